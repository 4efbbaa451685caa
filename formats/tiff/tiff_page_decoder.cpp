/*
 * Turns the stored strips or tiles of one TIFF page into raster rows. The constructor reads the
 * tags, settles the page's kind and sizes the buffers. Rows then come line by line from a page of
 * one whole strip, or else by units, a unit being one strip or one row of tiles. Plain grey,
 * bilevel and palette samples pass through stored_ and convertSamples; other kinds go through
 * libtiff's RGBA reader. Flags gathered while rows are read let checkEnd report a truncated page,
 * so it is called last.
 */
#include "formats/tiff/tiff_page_decoder.h"

#include "core/blank_rows.h"
#include "core/picture_errors.h"
#include "formats/refusal_messages.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace zorvik {

// The image starts zeroed so that ending it finds null pointers even when beginning it failed.
// colour_ is declared after handle_ and so is destroyed first, while the handle still exists.
struct TiffPageDecoder::ColourReader {
    TIFFRGBAImage image{};
    std::vector<std::uint32_t> pixels;
    ~ColourReader() { TIFFRGBAImageEnd(&image); }
};

namespace {

// libtiff's explanation names a feature in its own terms; the user learns that the kind is not shown.
[[noreturn]] void refuseKind()
{
    throw InvalidPictureError(refusalMessage("TIFF", "not supported"));
}

constexpr PaletteEntry kBlack{0, 0, 0};
constexpr PaletteEntry kWhite{255, 255, 255};

// Adding half of `largest` before dividing rounds to the nearest level: 7 of 15 gives (1785 + 7) /
// 15 = 119, and `largest` itself gives 255.
std::uint8_t scaledTo8Bits(unsigned value, unsigned largest)
{
    return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
}

// Copies `count` bits from the start of `source` to bit `firstBit` of `out`, most significant first.
void copyBits(const std::uint8_t* source, std::uint8_t* out, int firstBit, int count)
{
    // On a byte boundary whole bytes are copied, so bits after the last wanted one are overwritten
    // too: 10 bits write 2 bytes. Tiles are drawn left to right, so the next one replaces those
    // bits.
    if (firstBit % 8 == 0) {
        std::memcpy(out + firstBit / 8, source, static_cast<std::size_t>(count + 7) / 8);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const bool set = (source[i / 8] >> (7 - i % 8)) & 1;
        const int bit = firstBit + i;
        // For firstBit 12 the first bit lands in byte 1 under mask 0x08; the other bits of that
        // byte keep their values.
        const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (bit % 8));
        out[bit / 8] = set ? (out[bit / 8] | mask) : (out[bit / 8] & ~mask);
    }
}

} // namespace

TiffPageDecoder::TiffPageDecoder(std::span<const std::uint8_t> file, int page) : handle_(file)
{
    describePage(page);
}

// Defined here because unique_ptr can delete a ColourReader only where that type is complete.
TiffPageDecoder::~TiffPageDecoder() = default;

// `page` counts from zero. The directory is selected first, since the tags read afterwards are
// those of the current directory; chooseUnits comes last because it needs the kind and size found
// here.
void TiffPageDecoder::describePage(int page)
{
    TIFF* tiff = handle_.get();
    const int pages = static_cast<int>(std::min<tdir_t>(TIFFNumberOfDirectories(tiff), INT_MAX));
    if (page < 0 || page >= pages || !TIFFSetDirectory(tiff, static_cast<tdir_t>(page)))
        handle_.fail("нет страницы " + std::to_string(page + 1));
    header_.pageCount = pages;

    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) ||
        width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        handle_.fail("неверный размер страницы");
    header_.width = static_cast<int>(width);
    header_.height = static_cast<int>(height);

    std::uint16_t bits = 1, samples = 1, sampleFormat = SAMPLEFORMAT_UINT, orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    std::uint16_t photometric = 0;
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        photometric = samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    header_.orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
    bitsPerSample_ = bits;
    minIsWhite_ = photometric == PHOTOMETRIC_MINISWHITE;

    const bool plain = samples == 1 && sampleFormat == SAMPLEFORMAT_UINT;
    const bool grey = photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK;
    if (plain && (grey || photometric == PHOTOMETRIC_PALETTE) && bits == 1) {
        kind_ = Kind::Bilevel;
        header_.format = PixelFormat::Bits1;
        // The stored bits are kept as they are and the palette's order carries their meaning: with
        // min-is-white, index 0 is white, so nothing needs inverting.
        header_.palette = photometric == PHOTOMETRIC_PALETTE ? colourMap(2)
                          : minIsWhite_                      ? std::vector{kWhite, kBlack}
                                                             : std::vector{kBlack, kWhite};
    } else if (plain && grey && (bits == 2 || bits == 4 || bits == 8 || bits == 16)) {
        kind_ = Kind::Grey;
        header_.format = PixelFormat::Bits8;
    } else if (plain && photometric == PHOTOMETRIC_PALETTE && (bits == 2 || bits == 4 || bits == 8)) {
        kind_ = Kind::Palette;
        header_.format = PixelFormat::Bits8;
        header_.palette = colourMap(1 << bits);
    } else {
        kind_ = Kind::Colour;
        char why[1024] = "";
        if (!TIFFRGBAImageOK(tiff, why))
            refuseKind();
        header_.format = grey ? PixelFormat::Bits8 : PixelFormat::Bits24;
    }
    // The fill is in stored form, before conversion: min-is-white grey uses 0x00, which
    // convertSamples inverts to 255. The depth is capped at 8 because a colour page may have wider
    // samples.
    blankStored_ = kind_ == Kind::Grey ? (minIsWhite_ ? 0x00 : 0xFF)
                                       : repeatedSample(lightestIndex(header_.palette), std::min<int>(bits, 8));
    Raster::checkFitsInMemory(header_.width, header_.height, header_.format);
    stride_ = Raster::strideFor(header_.width, header_.format);

    float x = 0, y = 0;
    std::uint16_t unit = RESUNIT_INCH;
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y)) {
        header_.xResolution = x;
        header_.yResolution = y;
    }
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    header_.resolutionUnit = unit;

    chooseUnits();
}

// The three arrays belong to libtiff and hold 1 << BitsPerSample values each, so `entries` must
// not be larger.
std::vector<PaletteEntry> TiffPageDecoder::colourMap(int entries) const
{
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (!TIFFGetField(handle_.get(), TIFFTAG_COLORMAP, &red, &green, &blue))
        handle_.fail("нет палитры");
    // Some writers store 8-bit values in the 16-bit map; a map without any value over 255 is one.
    bool sixteenBits = false;
    // The whole map is scanned before anything is converted, since one value over 255 decides for
    // all entries: 0xFFFF then becomes 255, while in an 8-bit map 200 stays 200.
    for (int i = 0; i < entries; ++i)
        sixteenBits = sixteenBits || red[i] > 255 || green[i] > 255 || blue[i] > 255;
    const int shift = sixteenBits ? 8 : 0;
    std::vector<PaletteEntry> palette(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i)
        palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(blue[i] >> shift),
                                                static_cast<std::uint8_t>(green[i] >> shift),
                                                static_cast<std::uint8_t>(red[i] >> shift)};
    return palette;
}

void TiffPageDecoder::chooseUnits()
{
    TIFF* tiff = handle_.get();
    tiled_ = TIFFIsTiled(tiff);
    std::uint64_t storedBytes = 0;
    if (tiled_) {
        std::uint32_t tileWidth = 0, tileLength = 0;
        if (!TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth) ||
            !TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength) || tileWidth == 0 || tileLength == 0 ||
            tileWidth > INT_MAX)
            handle_.fail("неверный размер плиток");
        tileWidth_ = static_cast<int>(tileWidth);
        // A 256-row tile on a page of 100 rows makes one unit of 100. The buffer still takes the
        // full tile, since libtiff decodes it whole.
        unitRows_ = static_cast<int>(std::min<std::uint32_t>(tileLength, static_cast<std::uint32_t>(header_.height)));
        storedBytes = TIFFTileSize64(tiff);
    } else {
        std::uint32_t rowsPerStrip = 0;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        // Without the tag libtiff's default is the largest 32-bit value, which the clamp turns
        // into one strip of the whole height. The lower bound of 1 keeps unitCount, called next,
        // from dividing by zero.
        unitRows_ =
            static_cast<int>(std::clamp<std::uint32_t>(rowsPerStrip, 1, static_cast<std::uint32_t>(header_.height)));
        // A single strip cut short cannot be read line by line: libtiff wants all of its bytes.
        scanlines_ = kind_ != Kind::Colour && unitCount() == 1 && !cutShort(0);
        storedBytes = scanlines_ ? TIFFScanlineSize64(tiff) : TIFFStripSize64(tiff);
    }
    header_.anyOrder = unitCount() > 1;
    if (kind_ == Kind::Colour) {
        // libtiff's colour reader gives 4 bytes a pixel for a whole strip or row of tiles at once.
        storedBytes = std::max<std::uint64_t>(storedBytes, 4ull * header_.width * unitRows_);
        if (storedBytes > TiffHandle::maxSingleAllocation)
            handle_.fail("слишком большие полосы");
        colour_ = std::make_unique<ColourReader>();
        char why[1024] = "";
        // Stopping at the first error: a damaged strip is reported, never shown as if it were the picture.
        if (!TIFFRGBAImageBegin(&colour_->image, tiff, 1, why))
            refuseKind();
        // Rows as stored, top row first: the orientation is applied to the whole picture afterwards.
        colour_->image.orientation = ORIENTATION_TOPLEFT;
        colour_->image.req_orientation = ORIENTATION_TOPLEFT;
        return;
    }
    // libtiff gives a size of 0 when it cannot work one out, so that is refused along with sizes
    // over the limit. Colour pages have returned by now and leave stored_ empty.
    if (storedBytes == 0 || storedBytes > TiffHandle::maxSingleAllocation)
        handle_.fail("слишком большие полосы");
    stored_.resize(static_cast<std::size_t>(storedBytes));
}

// The last unit holds what is left: 100 rows in units of 64 give 64 and then 36.
int TiffPageDecoder::rowsIn(int unit) const
{
    return std::min(unitRows_, header_.height - unit * unitRows_);
}

// Walks the units that the range touches. With 64-row units on a page of 200 rows, rows 50 to 149
// take 50 to 63 from the cached unit 0, decode unit 1 straight into `out`, and take 128 to 149
// from the cached unit 2. The range must lie within the page.
void TiffPageDecoder::readRows(int first, int count, std::uint8_t* out, std::size_t stride)
{
    if (scanlines_) {
        readScanlines(first, count, out, stride);
        return;
    }
    const int end = first + count;
    for (int y = first; y < end;) {
        const int unit = y / unitRows_;
        const int unitTop = unit * unitRows_;
        const int unitEnd = unitTop + rowsIn(unit);
        std::uint8_t* target = out + static_cast<std::size_t>(y - first) * stride;
        if (y == unitTop && end >= unitEnd) {
            decodeUnit(unit, target, stride);
        } else {
            const Unit& decoded = cachedUnit(unit);
            for (int row = y; row < std::min(end, unitEnd); ++row)
                std::memcpy(out + static_cast<std::size_t>(row - first) * stride,
                            decoded.rows.data() + static_cast<std::size_t>(row - unitTop) * stride_, stride_);
        }
        y = std::min(end, unitEnd);
    }
}

// Keeps two units, so that reading in small steps across a boundary does not decode a unit again
// for each step. The slots are refilled in turn, whichever was used last.
const TiffPageDecoder::Unit& TiffPageDecoder::cachedUnit(int index)
{
    for (const Unit& unit : cache_)
        if (unit.index == index)
            return unit;
    Unit& slot = cache_[static_cast<std::size_t>(nextCacheSlot_)];
    nextCacheSlot_ = 1 - nextCacheSlot_;
    // Marked empty until decoding succeeds: if decodeUnit throws, the slot must not offer
    // half-written rows under its old index.
    slot.index = -1;
    slot.rows.resize(stride_ * static_cast<std::size_t>(rowsIn(index)));
    decodeUnit(index, slot.rows.data(), stride_);
    slot.index = index;
    return slot;
}

void TiffPageDecoder::decodeUnit(int index, std::uint8_t* out, std::size_t stride)
{
    if (kind_ == Kind::Colour)
        decodeColour(index, out, stride);
    else if (tiled_)
        decodeTiles(index, out, stride);
    else
        decodeStrip(index, out, stride);
}

void TiffPageDecoder::decodeStrip(int index, std::uint8_t* out, std::size_t stride)
{
    TIFF* tiff = handle_.get();
    const std::uint64_t lineBytes = TIFFScanlineSize64(tiff);
    const int rows = rowsIn(index);
    if (cutShort(static_cast<std::uint32_t>(index))) {
        decodeCutShort(static_cast<std::uint32_t>(index));
    } else {
        clearStored();
        const tmsize_t got = TIFFReadEncodedStrip(tiff, static_cast<std::uint32_t>(index), stored_.data(),
                                                  static_cast<tmsize_t>(stored_.size()));
        // Fewer bytes than the unit's rows need count as damage: a 1-bit page 1728 pixels wide has
        // 216-byte lines, so 64 rows need 13,824 bytes.
        if (got < 0 || static_cast<std::uint64_t>(got) < lineBytes * static_cast<std::uint64_t>(rows))
            handle_.fail("полоса " + std::to_string(index + 1) + " не читается");
        anyRowDecoded_ = true;
    }
    for (int row = 0; row < rows; ++row)
        convertSamples(stored_.data() + row * lineBytes, 0, header_.width, out + row * stride);
}

void TiffPageDecoder::decodeTiles(int index, std::uint8_t* out, std::size_t stride)
{
    TIFF* tiff = handle_.get();
    const std::uint32_t top = static_cast<std::uint32_t>(index * unitRows_);
    const std::uint64_t tileRowBytes = TIFFTileRowSize64(tiff);
    const int rows = rowsIn(index);
    // The step shrinks at the right edge so that `left` ends exactly on the width: 1000 pixels in
    // 256-pixel tiles go 0, 256, 512, 768, then 232 more.
    for (int left = 0; left < header_.width; left += std::min(tileWidth_, header_.width - left)) {
        const std::uint32_t tile = TIFFComputeTile(tiff, static_cast<std::uint32_t>(left), top, 0, 0);
        if (cutShort(tile)) {
            decodeCutShort(tile);
        } else {
            clearStored();
            if (TIFFReadEncodedTile(tiff, tile, stored_.data(), static_cast<tmsize_t>(stored_.size())) < 0)
                handle_.fail("плитка " + std::to_string(tile + 1) + " не читается");
            anyRowDecoded_ = true;
        }
        // Tiles are stored at full size, so the padding beyond the page's right and lower edges is
        // decoded but not copied to `out`.
        const int pixels = std::min(tileWidth_, header_.width - left);
        for (int row = 0; row < rows; ++row)
            convertSamples(stored_.data() + row * tileRowBytes, left, pixels, out + row * stride);
    }
}

void TiffPageDecoder::decodeColour(int index, std::uint8_t* out, std::size_t stride)
{
    TIFFRGBAImage& image = colour_->image;
    const int rows = rowsIn(index);
    const std::size_t width = static_cast<std::size_t>(header_.width);
    colour_->pixels.resize(width * static_cast<std::size_t>(rows));
    image.row_offset = index * unitRows_;
    image.col_offset = 0;
    // libtiff's colour reader takes whole strips and tiles: the rows of one cut short stay blank.
    if (colourUnitCutShort(index)) {
        // anyRowDecoded_ is left alone: blank rows do not count as decoded, and a page made only
        // of such units fails in checkEnd.
        cutShort_ = true;
        for (int row = 0; row < rows; ++row)
            fillBlankRow(out + row * stride, header_.width, header_.format, header_.palette);
        return;
    }
    anyRowDecoded_ = true;
    if (!TIFFRGBAImageGet(&image, colour_->pixels.data(), static_cast<std::uint32_t>(width),
                          static_cast<std::uint32_t>(rows)))
        handle_.fail("полоса " + std::to_string(index + 1) + " не читается");
    const bool grey = header_.format == PixelFormat::Bits8;
    for (int row = 0; row < rows; ++row) {
        const std::uint32_t* in = colour_->pixels.data() + static_cast<std::size_t>(row) * width;
        std::uint8_t* line = out + row * stride;
        for (std::size_t x = 0; x < width; ++x) {
            // libtiff gives colours already multiplied by their alpha: over white adds what alpha leaves.
            const std::uint32_t pixel = in[x];
            // Alpha 255 adds nothing and alpha 0 gives white. In between, a premultiplied 100 at
            // alpha 128 becomes 100 + 127 = 227.
            const unsigned white = 255 - TIFFGetA(pixel);
            if (grey) {
                line[x] = static_cast<std::uint8_t>(TIFFGetR(pixel) + white);
            } else {
                line[3 * x] = static_cast<std::uint8_t>(TIFFGetB(pixel) + white);
                line[3 * x + 1] = static_cast<std::uint8_t>(TIFFGetG(pixel) + white);
                line[3 * x + 2] = static_cast<std::uint8_t>(TIFFGetR(pixel) + white);
            }
        }
    }
}

// Used only for a single strip that lies wholly inside the file, so cutShort_ stays false here and
// checkEnd has nothing to report.
void TiffPageDecoder::readScanlines(int first, int count, std::uint8_t* out, std::size_t stride)
{
    TIFF* tiff = handle_.get();
    for (int row = first; row < first + count; ++row) {
        clearStored();
        // libtiff starts the strip again by itself when asked for a row above the last one read.
        if (TIFFReadScanline(tiff, stored_.data(), static_cast<std::uint32_t>(row), 0) < 0)
            handle_.fail("строка " + std::to_string(row + 1) + " не читается");
        convertSamples(stored_.data(), 0, header_.width, out + static_cast<std::size_t>(row - first) * stride);
    }
}

void TiffPageDecoder::clearStored()
{
    std::fill(stored_.begin(), stored_.end(), blankStored_);
}

// Compares by subtraction because offset + bytes could wrap around in 64 bits. In a file of 1000
// bytes, offset 900 with 100 bytes fits and with 101 does not.
bool TiffPageDecoder::cutShort(std::uint32_t strile) const
{
    TIFF* tiff = handle_.get();
    const std::uint64_t size = handle_.file().size();
    const std::uint64_t offset = TIFFGetStrileOffset(tiff, strile);
    const std::uint64_t bytes = TIFFGetStrileByteCount(tiff, strile);
    return offset > size || bytes > size - offset;
}

bool TiffPageDecoder::colourUnitCutShort(int index) const
{
    TIFF* tiff = handle_.get();
    const std::uint32_t top = static_cast<std::uint32_t>(index * unitRows_);
    std::uint16_t planes = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planes);
    std::uint16_t samples = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    // With separate planes each sample has strips or tiles of its own, and a single missing plane
    // would spoil the colours of the unit.
    const std::uint16_t planeCount = planes == PLANARCONFIG_SEPARATE ? samples : 1;
    for (std::uint16_t plane = 0; plane < planeCount; ++plane) {
        if (!tiled_) {
            if (cutShort(TIFFComputeStrip(tiff, top, plane)))
                return true;
            continue;
        }
        for (int left = 0; left < header_.width; left += tileWidth_)
            if (cutShort(TIFFComputeTile(tiff, static_cast<std::uint32_t>(left), top, 0, plane)))
                return true;
    }
    return false;
}

void TiffPageDecoder::decodeCutShort(std::uint32_t strile)
{
    cutShort_ = true;
    clearStored();
    TIFF* tiff = handle_.get();
    const std::span<const std::uint8_t> file = handle_.file();
    const std::uint64_t offset = TIFFGetStrileOffset(tiff, strile);
    if (offset >= file.size())
        return;
    const std::size_t available = file.size() - static_cast<std::size_t>(offset);
    // libtiff decodes from a buffer of ours without changing it, whatever its declaration says.
    auto* bytes = const_cast<std::uint8_t*>(file.data() + offset);
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    const std::uint64_t lineBytes = tiled_ ? TIFFTileRowSize64(tiff) : TIFFScanlineSize64(tiff);
    // Uncompressed rows are there or not; a codec gives the rows its data holds, then stops (the
    // fax codecs without calling it an error).
    const std::size_t wanted = compression == COMPRESSION_NONE && lineBytes > 0
                                   ? std::min<std::size_t>(stored_.size(), available / lineBytes * lineBytes)
                                   : stored_.size();
    // A codec that fails part way may still have written rows, which shows as a byte that differs
    // from the fill. The failure does not throw, as running out of data is expected here.
    if (wanted > 0 &&
        (TIFFReadFromUserBuffer(tiff, strile, bytes, static_cast<tmsize_t>(available), stored_.data(),
                                static_cast<tmsize_t>(wanted)) ||
         std::any_of(stored_.begin(), stored_.end(), [this](std::uint8_t b) { return b != blankStored_; })))
        anyRowDecoded_ = true;
    handle_.forgetError();
}

// Both flags only go from false to true and cover the units read so far, so an earlier call could
// give a different answer.
bool TiffPageDecoder::checkEnd() const
{
    if (cutShort_ && !anyRowDecoded_)
        handle_.fail(kReasonEndsTooSoon);
    return cutShort_;
}

void TiffPageDecoder::convertSamples(const std::uint8_t* samples, int x, int pixels, std::uint8_t* out) const
{
    if (kind_ == Kind::Bilevel) {
        copyBits(samples, out, x, pixels);
        return;
    }
    std::uint8_t* line = out + x;
    const int bits = bitsPerSample_;
    const std::uint8_t invert = kind_ == Kind::Grey && minIsWhite_ ? 0xFF : 0x00;
    if (bits == 8) {
        for (int i = 0; i < pixels; ++i)
            line[i] = samples[i] ^ invert;
    } else if (bits == 16) {
        for (int i = 0; i < pixels; ++i) {
            std::uint16_t value = 0;
            // libtiff has already put 16-bit samples in the machine's byte order, so 0x1234 gives
            // 0x12 on any machine.
            std::memcpy(&value, samples + 2 * i, 2);
            // The high byte, as libtiff's own colour reader takes it for every 16-bit kind.
            line[i] = static_cast<std::uint8_t>(value >> 8) ^ invert;
        }
    } else {
        const unsigned largest = (1u << bits) - 1;
        for (int i = 0; i < pixels; ++i) {
            const int bit = i * bits;
            // Samples of 2 or 4 bits are packed from the top of each byte and never straddle two.
            // For 4 bits, sample 3 starts at bit 12: byte 1, shift 0, the low half.
            const unsigned value = (samples[bit / 8] >> (8 - bits - bit % 8)) & largest;
            line[i] =
                kind_ == Kind::Palette ? static_cast<std::uint8_t>(value) : scaledTo8Bits(value, largest) ^ invert;
        }
    }
}

} // namespace zorvik
