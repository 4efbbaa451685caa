/*
 * Wraps a libspng context that reads a PNG from memory. The constructor takes in the header,
 * palette and transparent colour, which fix the layout; then rows are pulled one by one, through
 * decodeRow or, for interlaced files, decodeInterlacedRow. The first row call starts the library's
 * decoding, the last one sets lastRowDone_, and finish() must follow it to check the rest of the
 * file. Library errors become EInvalidGraphic.
 */
#include "platform/graphics/png_file_decoder.h"

#include "platform/graphics/picture_errors.h"

#include <spng.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace zorvik {

namespace {

// Text chunks and colour profiles are all the library keeps in memory besides the pixels; a
// damaged or hostile file must not make it hold more than this.
constexpr std::size_t maxChunkBytes = std::size_t{16} << 20;
constexpr std::size_t maxChunkCacheBytes = std::size_t{64} << 20;

[[noreturn]] void throwDamaged(int error)
{
    throw EInvalidGraphic(std::string("Файл PNG повреждён: ") + spng_strerror(error));
}

void check(int error)
{
    if (error != 0)
        throwDamaged(error);
}

PaletteEntry overWhite(const spng_plte_entry& entry, std::uint32_t alpha)
{
    const auto blend = [alpha](std::uint32_t v) {
        // Adding 127 before dividing by 255 rounds to the nearest value. Black at alpha 128 gives
        // (0 + 255 * 127 + 127) / 255 = 127, while alpha 255 returns v unchanged.
        return static_cast<std::uint8_t>((v * alpha + 255 * (255 - alpha) + 127) / 255);
    };
    return {blend(entry.blue), blend(entry.green), blend(entry.red)};
}

void readPalette(spng_ctx* context, PngLayout& layout)
{
    spng_plte plte{};
    // A missing palette is accepted unless the picture is indexed, where check() turns it into an
    // error.
    const int error = spng_get_plte(context, &plte);
    if (error == SPNG_ECHUNKAVAIL && layout.colorType != png::indexed)
        return;
    check(error);
    // Only an indexed picture shows its palette; in the others it is a mere suggestion.
    if (layout.colorType != png::indexed)
        return;
    spng_trns trns{};
    const int trnsError = spng_get_trns(context, &trns);
    if (trnsError != SPNG_ECHUNKAVAIL)
        check(trnsError);
    for (std::uint32_t i = 0; i < plte.n_entries; ++i) {
        // The transparency chunk may be shorter than the palette: with 3 alphas for 4 colours, the
        // fourth counts as opaque. The same holds for every colour when the chunk is absent.
        const std::uint32_t alpha = trnsError == 0 && i < trns.n_type3_entries ? trns.type3_alpha[i] : 255;
        layout.palette.push_back(overWhite(plte.entries[i], alpha));
    }
}

void readTransparentKey(spng_ctx* context, PngLayout& layout)
{
    if (layout.colorType != png::grey && layout.colorType != png::rgb)
        return;
    spng_trns trns{};
    const int error = spng_get_trns(context, &trns);
    // Having no transparent colour is normal, so transparentKey is left as it was.
    if (error == SPNG_ECHUNKAVAIL)
        return;
    check(error);
    if (layout.colorType == png::grey)
        layout.transparentKey = std::array<std::uint16_t, 3>{trns.gray, trns.gray, trns.gray};
    else
        layout.transparentKey = std::array<std::uint16_t, 3>{trns.red, trns.green, trns.blue};
}

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Whether the chunks, followed from the signature on, reach a whole IEND chunk. The library stops
// reading once it has the pixels, so a file cut in its last bytes would otherwise pass for sound.
bool endChunkIsWhole(std::span<const std::uint8_t> file)
{
    constexpr std::size_t signatureBytes = 8, chunkOverhead = 12;
    // IEND carries no data, so its checksum is the same in every file and can be compared with a
    // constant.
    constexpr std::uint32_t endChunkCrc = 0xAE426082;
    std::size_t at = signatureBytes;
    while (file.size() - at >= chunkOverhead) {
        const std::uint64_t length = bigEndian32(&file[at]);
        // Compared by subtraction, so a huge length cannot overflow. It also keeps `at` within the
        // file, so the unsigned difference in the loop condition does not wrap.
        if (length > file.size() - at - chunkOverhead)
            return false;
        if (std::memcmp(&file[at + 4], "IEND", 4) == 0)
            return length == 0 && bigEndian32(&file[at + 8]) == endChunkCrc;
        // The overhead is 4 bytes each of length, type and checksum: from 8, a 13-byte IHDR leads
        // to 8 + 12 + 13 = 33.
        at += chunkOverhead + static_cast<std::size_t>(length);
    }
    return false;
}

} // namespace

PngFileDecoder::PngFileDecoder(std::span<const std::uint8_t> file) : context_(spng_ctx_new(0)), file_(file)
{
    if (!context_)
        throw EOutOfMemory("Out of memory");
    // These limits keep width and height within int, which the casts below rely on. The file's
    // bytes must outlive the decoder, as finish() goes through them again.
    spng_set_image_limits(context_.get(), INT32_MAX, INT32_MAX);
    spng_set_chunk_limits(context_.get(), maxChunkBytes, maxChunkCacheBytes);
    check(spng_set_png_buffer(context_.get(), file.data(), file.size()));

    spng_ihdr ihdr{};
    check(spng_get_ihdr(context_.get(), &ihdr));
    layout_.width = static_cast<int>(ihdr.width);
    layout_.height = static_cast<int>(ihdr.height);
    layout_.colorType = ihdr.color_type;
    layout_.bitDepth = ihdr.bit_depth;
    layout_.interlaced = ihdr.interlace_method != SPNG_INTERLACE_NONE;
    const PixelFormat format = layout_.rasterFormat();
    if (!Raster::fitsInMemory(layout_.width, layout_.height, format))
        Raster(layout_.width, layout_.height, format); // refuses before allocating, in the words every reader uses

    readPalette(context_.get(), layout_);
    readTransparentKey(context_.get(), layout_);
}

void PngFileDecoder::ContextFree::operator()(spng_ctx* context) const { spng_ctx_free(context); }

void PngFileDecoder::startRows()
{
    if (started_)
        return;
    // SPNG_FMT_PNG keeps the file's own samples, and the progressive flag makes this call only
    // prepare the decoding, hence the null output. started_ is set after it succeeds.
    check(spng_decode_image(context_.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_DECODE_PROGRESSIVE));
    started_ = true;
}

void PngFileDecoder::decodeRow(std::uint8_t* out)
{
    startRows();
    if (lastRowDone_)
        throwDamaged(SPNG_EOI);
    const int error = spng_decode_row(context_.get(), out, layout_.fileRowBytes());
    // SPNG_EOI comes together with the last row, whose pixels are already in `out`, so it has to
    // be told apart before check() would throw on it.
    if (error == SPNG_EOI)
        lastRowDone_ = true;
    else
        check(error);
}

void PngFileDecoder::decodeInterlacedRow(std::uint8_t* image)
{
    startRows();
    if (lastRowDone_)
        throwDamaged(SPNG_EOI);
    spng_row_info row{};
    // Asked before decoding, because it describes the row that comes next. row_num is a row of the
    // whole picture, and the same one can come up in several passes.
    check(spng_get_row_info(context_.get(), &row));
    const std::size_t rowBytes = layout_.fileRowBytes();
    const int error = spng_decode_row(context_.get(), image + rowBytes * row.row_num, rowBytes);
    if (error == SPNG_EOI)
        lastRowDone_ = true;
    else
        check(error);
}

std::int64_t PngFileDecoder::interlacedRowCount() const
{
    struct Pass {
        int x0, y0, dx, dy;
    };
    constexpr Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::int64_t rows = 0;
    // A pass with no column or no row in the picture is skipped; the others round up. An 8x8
    // picture has 1 + 1 + 1 + 2 + 2 + 4 + 4 = 15 rows, a 1x1 picture has 1.
    for (const Pass& pass : adam7)
        if (layout_.width > pass.x0 && layout_.height > pass.y0)
            rows += (layout_.height - pass.y0 + pass.dy - 1) / pass.dy;
    return rows;
}

void PngFileDecoder::finish()
{
    // Calling this before the last row counts as a damaged pixel stream.
    if (!lastRowDone_)
        throwDamaged(SPNG_EIDAT_STREAM);
    check(spng_decode_chunks(context_.get()));
    if (!endChunkIsWhole(file_))
        throwDamaged(SPNG_EOF);
}

} // namespace zorvik
