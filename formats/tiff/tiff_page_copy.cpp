/*
 * Copies one page from an open TIFF into another being written, normally without decoding it. The
 * tags go first, in an order that lets the writer know the layout, then each strip or tile as its
 * compressed bytes, and last the directory that ends the page. Pages in old-style JPEG take
 * another route: they are decoded to pixels and handed to the page encoder. Trouble with the
 * source is reported as a damaged picture, and trouble with writing data goes through the output's
 * own fail.
 */
#include "formats/tiff/tiff_page_copy.h"

#include "core/picture_errors.h"
#include "core/raster.h"
#include "formats/tiff/tiff_page_encoder.h"

#include <cstring>
#include <string>
#include <vector>

namespace zorvik {

namespace {

// Says which argument types a tag takes in TIFFGetField and TIFFSetField. Both are variadic, so
// the compiler cannot check them, and a wrong kind here would make libtiff read or write memory of
// the wrong type.
enum class Kind { U16, U32, Float, Text, Floats, CountedBytes, U16Pair };

struct CopiedTag {
    ttag_t tag;
    Kind kind;
};

// Everything the size of a strip or tile depends on comes first, and the compression before the
// tags its codec defines.
constexpr CopiedTag layoutTags[] = {
    {TIFFTAG_SUBFILETYPE, Kind::U32},
    {TIFFTAG_IMAGEWIDTH, Kind::U32},
    {TIFFTAG_IMAGELENGTH, Kind::U32},
    {TIFFTAG_BITSPERSAMPLE, Kind::U16},
    {TIFFTAG_SAMPLESPERPIXEL, Kind::U16},
    {TIFFTAG_PLANARCONFIG, Kind::U16},
    {TIFFTAG_PHOTOMETRIC, Kind::U16},
    {TIFFTAG_SAMPLEFORMAT, Kind::U16},
    {TIFFTAG_YCBCRSUBSAMPLING, Kind::U16Pair},
    {TIFFTAG_COMPRESSION, Kind::U16},
    {TIFFTAG_PREDICTOR, Kind::U16},
    {TIFFTAG_GROUP3OPTIONS, Kind::U32},
    {TIFFTAG_GROUP4OPTIONS, Kind::U32},
    {TIFFTAG_JPEGTABLES, Kind::CountedBytes},
};

// Copied after the layout, the colour map and the extra samples. A tag that is in neither list and
// not named in the functions below is not carried over.
constexpr CopiedTag descriptionTags[] = {
    {TIFFTAG_FILLORDER, Kind::U16},
    {TIFFTAG_ORIENTATION, Kind::U16},
    {TIFFTAG_XRESOLUTION, Kind::Float},
    {TIFFTAG_YRESOLUTION, Kind::Float},
    {TIFFTAG_RESOLUTIONUNIT, Kind::U16},
    {TIFFTAG_THRESHHOLDING, Kind::U16},
    {TIFFTAG_MINSAMPLEVALUE, Kind::U16},
    {TIFFTAG_MAXSAMPLEVALUE, Kind::U16},
    {TIFFTAG_INKSET, Kind::U16},
    {TIFFTAG_YCBCRPOSITIONING, Kind::U16},
    {TIFFTAG_YCBCRCOEFFICIENTS, Kind::Floats},
    {TIFFTAG_REFERENCEBLACKWHITE, Kind::Floats},
    {TIFFTAG_WHITEPOINT, Kind::Floats},
    {TIFFTAG_PRIMARYCHROMATICITIES, Kind::Floats},
    {TIFFTAG_ICCPROFILE, Kind::CountedBytes},
    {TIFFTAG_DOCUMENTNAME, Kind::Text},
    {TIFFTAG_PAGENAME, Kind::Text},
    {TIFFTAG_IMAGEDESCRIPTION, Kind::Text},
    {TIFFTAG_MAKE, Kind::Text},
    {TIFFTAG_MODEL, Kind::Text},
    {TIFFTAG_SOFTWARE, Kind::Text},
    {TIFFTAG_DATETIME, Kind::Text},
    {TIFFTAG_ARTIST, Kind::Text},
    {TIFFTAG_HOSTCOMPUTER, Kind::Text},
    {TIFFTAG_COPYRIGHT, Kind::Text},
};

// False only when the page has the tag and `to` refused it.
bool copyTag(TIFF* from, TIFF* to, const CopiedTag& copied)
{
    const ttag_t tag = copied.tag;
    switch (copied.kind) {
        case Kind::U16: {
            std::uint16_t value = 0;
            // TIFFGetField fails for a tag the page does not have, which counts as success here
            // and leaves the tag unset in the copy. The other kinds follow the same pattern.
            return !TIFFGetField(from, tag, &value) || TIFFSetField(to, tag, value);
        }
        case Kind::U32: {
            std::uint32_t value = 0;
            return !TIFFGetField(from, tag, &value) || TIFFSetField(to, tag, value);
        }
        case Kind::Float: {
            float value = 0;
            // A float is read through a float pointer but passed on as a double, as variadic
            // arguments are.
            return !TIFFGetField(from, tag, &value) || TIFFSetField(to, tag, static_cast<double>(value));
        }
        case Kind::Text: {
            const char* value = nullptr;
            // The text stays the property of the source handle; TIFFSetField makes its own copy.
            // The same holds for the arrays below.
            return !TIFFGetField(from, tag, &value) || !value || TIFFSetField(to, tag, value);
        }
        case Kind::Floats: { // as many as the tag always has; libtiff knows how many
            const float* values = nullptr;
            return !TIFFGetField(from, tag, &values) || !values || TIFFSetField(to, tag, values);
        }
        case Kind::CountedBytes: {
            std::uint32_t count = 0;
            const void* data = nullptr;
            return !TIFFGetField(from, tag, &count, &data) || !data || count == 0 || TIFFSetField(to, tag, count, data);
        }
        case Kind::U16Pair: {
            std::uint16_t first = 0, second = 0;
            return !TIFFGetField(from, tag, &first, &second) || TIFFSetField(to, tag, first, second);
        }
    }
    return true;
}

bool copyColorMapAndExtraSamples(TIFF* from, TIFF* to)
{
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // No length is passed for the colour map: libtiff derives it from the bits per sample, 256
    // entries a channel for 8 bits and 16 for 4. So that tag must already be set in the output,
    // and so must the samples per pixel, against which the number of extra samples is checked.
    if (TIFFGetField(from, TIFFTAG_COLORMAP, &red, &green, &blue) &&
        !TIFFSetField(to, TIFFTAG_COLORMAP, red, green, blue))
        return false;
    std::uint16_t extraCount = 0;
    const std::uint16_t* extra = nullptr;
    return !TIFFGetField(from, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) ||
           TIFFSetField(to, TIFFTAG_EXTRASAMPLES, extraCount, extra);
}

void copyTags(TiffHandle& from, TiffOutputFile& to, std::uint16_t number, std::uint16_t count)
{
    TIFF* in = from.get();
    TIFF* out = to.tiff();
    bool copied = true;
    // After the first refusal nothing more is copied, so the output's last error still belongs to
    // the tag that was refused.
    for (const CopiedTag& tag : layoutTags)
        copied = copied && copyTag(in, out, tag);
    // Setting a tile size is what makes the output tiled. It has to match the source, since
    // copyData picks tile or strip calls by the source alone.
    if (TIFFIsTiled(in))
        copied = copied && copyTag(in, out, {TIFFTAG_TILEWIDTH, Kind::U32}) &&
                 copyTag(in, out, {TIFFTAG_TILELENGTH, Kind::U32});
    else
        copied = copied && copyTag(in, out, {TIFFTAG_ROWSPERSTRIP, Kind::U32});
    copied = copied && copyColorMapAndExtraSamples(in, out);
    for (const CopiedTag& tag : descriptionTags)
        copied = copied && copyTag(in, out, tag);
    std::uint16_t oldNumber = 0, oldCount = 0;
    // A page that carried a number gets its new place and the new total; one without a number
    // stays without.
    if (copied && TIFFGetField(in, TIFFTAG_PAGENUMBER, &oldNumber, &oldCount))
        copied = TIFFSetField(out, TIFFTAG_PAGENUMBER, number, count);
    // What the page holds was read from it, so a value the writer refuses is the page's fault.
    if (!copied)
        throw InvalidPictureError("Файл TIFF повреждён: " +
                                  (to.lastError().empty() ? std::string("неверное значение тега") : to.lastError()));
}

void copyData(TiffHandle& from, std::span<const std::uint8_t> fromBytes, TiffOutputFile& to)
{
    TIFF* in = from.get();
    TIFF* out = to.tiff();
    const bool tiled = TIFFIsTiled(in);
    const std::uint32_t pieces = tiled ? TIFFNumberOfTiles(in) : TIFFNumberOfStrips(in);
    std::vector<std::uint8_t> buffer;
    for (std::uint32_t i = 0; i < pieces; ++i) {
        const std::uint64_t size = TIFFGetStrileByteCount(in, i);
        // A piece never written stays unwritten; one larger than the whole file is damage.
        if (size == 0)
            continue;
        // Checked before the buffer is resized, so that a damaged byte count does not lead to a
        // huge allocation.
        if (size > fromBytes.size())
            from.fail("блок данных выходит за конец файла");
        // One buffer serves all pieces and keeps its capacity from one to the next.
        buffer.resize(static_cast<std::size_t>(size));
        const auto wanted = static_cast<tmsize_t>(size);
        const tmsize_t got =
            tiled ? TIFFReadRawTile(in, i, buffer.data(), wanted) : TIFFReadRawStrip(in, i, buffer.data(), wanted);
        // A short read counts as failure too, as the rest of the buffer would hold bytes of an
        // earlier piece or zeros.
        if (got != wanted)
            from.fail("блок данных не читается");
        const tmsize_t put =
            tiled ? TIFFWriteRawTile(out, i, buffer.data(), wanted) : TIFFWriteRawStrip(out, i, buffer.data(), wanted);
        if (put != wanted)
            to.fail();
    }
}

// Old-style JPEG pages do not give their compressed data away (the library reassembles it from
// places outside the strips), so they are decoded and written anew.
void reencodePage(TiffHandle& from, TiffOutputFile& to, std::uint16_t number, std::uint16_t count)
{
    TIFF* in = from.get();
    std::uint32_t width = 0, height = 0;
    TIFFGetField(in, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(in, TIFFTAG_IMAGELENGTH, &height);
    // A size tag that is missing leaves its zero and is refused here as well. The upper limit is
    // there because Raster takes int.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX)
        from.fail("неверный размер страницы");
    Raster page(static_cast<int>(width), static_cast<int>(height), PixelFormat::Bits32);
    // libtiff fills the page as one array of width times height values, which relies on the 32-bit
    // rows lying one after another in memory, starting with row 0.
    auto* pixels = reinterpret_cast<std::uint32_t*>(page.scanLine(0));
    // Asks for the top row first, where libtiff's plain RGBA call would start at the bottom. The
    // last argument makes it stop at the first error instead of carrying on with a partly read
    // page.
    if (!TIFFReadRGBAImageOriented(in, width, height, pixels, ORIENTATION_TOPLEFT, 1))
        from.fail("страница не читается");
    for (int y = 0; y < page.height(); ++y) {
        std::uint8_t* row = page.scanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            std::uint32_t abgr = 0;
            std::memcpy(&abgr, row + 4 * x, 4);
            // libtiff packs red into the lowest byte, while the raster wants blue first. The value
            // 0xFF112233 has blue 11, green 22 and red 33, and becomes the bytes 11 22 33 FF. The
            // alpha read is dropped and replaced by 255.
            const std::uint8_t bgrx[4] = {static_cast<std::uint8_t>(TIFFGetB(abgr)),
                                          static_cast<std::uint8_t>(TIFFGetG(abgr)),
                                          static_cast<std::uint8_t>(TIFFGetR(abgr)), 255};
            std::memcpy(row + 4 * x, bgrx, 4);
        }
    }
    // Resolution and page number are all that is passed on besides the pixels, so texts and colour
    // profiles do not survive this route. A field whose tag is missing keeps its default from
    // TiffPageFacts.
    TiffPageFacts facts;
    TIFFGetField(in, TIFFTAG_XRESOLUTION, &facts.xResolution);
    TIFFGetField(in, TIFFTAG_YRESOLUTION, &facts.yResolution);
    TIFFGetField(in, TIFFTAG_RESOLUTIONUNIT, &facts.resolutionUnit);
    std::uint16_t oldNumber = 0, oldCount = 0;
    const bool numbered = TIFFGetField(in, TIFFTAG_PAGENUMBER, &oldNumber, &oldCount) != 0;
    writeTiffPage(to, page, facts, numbered, number, count);
}

} // namespace

// Copies the page `from` currently stands on, so the caller selects it beforehand. `fromBytes`
// only supplies the file size that limits a piece.
void copyTiffPage(TiffHandle& from, std::span<const std::uint8_t> fromBytes, TiffOutputFile& to, std::uint16_t number,
                  std::uint16_t count)
{
    std::uint16_t compression = COMPRESSION_NONE;
    // A page without a compression tag keeps the value for uncompressed data and is copied raw.
    if (TIFFGetField(from.get(), TIFFTAG_COMPRESSION, &compression) && compression == COMPRESSION_OJPEG) {
        reencodePage(from, to, number, count);
        return;
    }
    copyTags(from, to, number, count);
    copyData(from, fromBytes, to);
    // Comes after the data because the directory records where each piece ended up. It also leaves
    // the output with a fresh directory, so the next page starts without this one's tags.
    if (!TIFFWriteDirectory(to.tiff()))
        to.fail();
}

} // namespace zorvik
