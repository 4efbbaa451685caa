/*
 * Writes a raster to a stream as PNG through libspng. targetFor first picks the kind of file: grey
 * when the palette is a plain grey scale, indexed for other palettes, 24-bit RGB for the rest. The
 * header and palette are set before encoding starts, then each scan line is converted to that kind
 * in one reused row buffer and handed to the encoder. A stream failure surfaces as a stream write
 * error, other library errors with their own text.
 */
#include "platform/graphics/png_writer.h"

#include "platform/graphics/picture_errors.h"
#include "platform/graphics/png_layout.h"
#include "platform/graphics/raster_rows.h"

#include <spng.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zorvik {

namespace {

constexpr PaletteEntry black{0, 0, 0};
constexpr PaletteEntry white{255, 255, 255};

// The kind of PNG a raster is written as.
struct PngTarget {
    int colorType = png::rgb;
    int bitDepth = 8;
    std::vector<PaletteEntry> palette;  // indexed only
    bool invertBits = false;            // 1-bit grey from a raster whose index 0 is white
};

// Every index a row uses must have an entry, or readers refuse the file; missing entries are black,
// which is also how the raster shows them.
std::vector<PaletteEntry> paletteToWrite(const Raster& raster)
{
    std::vector<PaletteEntry> palette = raster.palette();
    const int bits = Raster::bitsPerPixel(raster.pixelFormat());
    const std::size_t full = std::size_t{1} << bits;
    if (palette.size() > full)
        palette.resize(full);
    unsigned highest = 0;
    // The scan is skipped when the palette already has an entry for every possible index.
    for (int y = 0; y < raster.height() && palette.size() < full; ++y)
        for (int x = 0; x < raster.width(); ++x)
            highest = std::max(highest, raster_rows::readIndex(raster.scanLine(y), x, bits));
    // An 8-bit raster with 10 colours and a pixel of index 200 gets 201 entries. As highest starts
    // at 0, an empty palette still gets one.
    if (palette.size() <= highest)
        palette.resize(highest + 1, black);
    return palette;
}

PngTarget targetFor(const Raster& raster)
{
    const PixelFormat format = raster.pixelFormat();
    if (!Raster::isPaletteFormat(format))
        return {};
    const std::vector<PaletteEntry>& palette = raster.palette();
    // With black first the raster's bits already mean what 1-bit grey does; with white first they
    // are the opposite, and fileRow inverts them.
    if (format == PixelFormat::Bits1 && palette.size() == 2 && (palette == std::vector{black, white} || palette == std::vector{white, black}))
        return {png::grey, 1, {}, palette[0] == white};
    if (format == PixelFormat::Bits8 && palette == Raster::greyPalette(256))
        return {png::grey, 8, {}, false};
    PngTarget target{png::indexed, 1, paletteToWrite(raster), false};
    // Doubling goes through 1, 2, 4 and 8, the depths PNG allows for indexed pictures. Five
    // colours need 4 bits, since 2 bits hold just four.
    while ((std::size_t{1} << target.bitDepth) < target.palette.size())
        target.bitDepth *= 2;
    return target;
}

void packIndices(const Raster& raster, int y, int bitDepth, std::uint8_t* out)
{
    const std::uint8_t* row = raster.scanLine(y);
    const int bits = Raster::bitsPerPixel(raster.pixelFormat());
    const int perByte = 8 / bitDepth;
    for (int x = 0; x < raster.width(); ++x) {
        const unsigned index = raster_rows::readIndex(row, x, bits);
        // The first pixel of each byte clears it, because the buffer still holds the previous row
        // and the next line only adds bits. This leaves the unused bits at the row's end zero as
        // well.
        if (x % perByte == 0)
            out[x / perByte] = 0;
        // The leftmost pixel takes the highest bits: at depth 2, index 3 at x = 1 is shifted by 8
        // - 2 * 2 = 4 and gives 0x30. The index fits its depth because paletteToWrite covers the
        // highest one used.
        out[x / perByte] |= static_cast<std::uint8_t>(index << (8 - bitDepth * (x % perByte + 1)));
    }
}

void rgbRow(const Raster& raster, int y, std::uint8_t* out)
{
    const std::uint8_t* row = raster.scanLine(y);
    if (raster.pixelFormat() == PixelFormat::Bits24) {
        for (int x = 0; x < raster.width(); ++x) {
            // The raster stores blue first and PNG red first, so the outer two bytes change
            // places.
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
        return;
    }
    for (int x = 0; x < raster.width(); ++x) {
        const PaletteEntry c = raster_rows::colorAt(row, x, raster.pixelFormat(), raster.palette());
        out[3 * x] = c.red;
        out[3 * x + 1] = c.green;
        out[3 * x + 2] = c.blue;
    }
}

void fileRow(const Raster& raster, const PngTarget& target, int y, std::uint8_t* out, std::size_t bytes)
{
    if (target.colorType == png::rgb)
        rgbRow(raster, y, out);
    else if (target.colorType == png::indexed)
        packIndices(raster, y, target.bitDepth, out);
    else {
        // A plain copy is enough, as targetFor chooses grey at the raster's own depth of 1 or 8
        // bits.
        std::memcpy(out, raster.scanLine(y), bytes);
        if (target.invertBits)
            for (std::size_t i = 0; i < bytes; ++i)
                out[i] = static_cast<std::uint8_t>(~out[i]);
    }
}

int writeToStream(spng_ctx*, void* user, void* data, std::size_t length)
{
    auto& out = *static_cast<std::ostream*>(user);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(length));
    // A nonzero result makes the library give up and return the error to writePng, where check()
    // turns it into an exception.
    return out ? 0 : SPNG_IO_ERROR;
}

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

void check(int error, const std::ostream& out)
{
    if (error == 0)
        return;
    // The stream is looked at first, so a failed write is reported as such whatever code the
    // library returned.
    if (!out || error == SPNG_IO_ERROR)
        throw Exception(kStreamWriteError);
    throw Exception(std::string("PNG: ") + spng_strerror(error));
}

} // namespace

void writePng(const Raster& raster, std::ostream& out)
{
    if (raster.empty())
        throw Exception("Пустой рисунок нельзя сохранить в PNG");
    const PngTarget target = targetFor(raster);
    std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        throw EOutOfMemory("Out of memory");
    spng_ctx* ctx = context.get();
    check(spng_set_png_stream(ctx, writeToStream, &out), out);

    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(raster.width());
    ihdr.height = static_cast<std::uint32_t>(raster.height());
    ihdr.bit_depth = static_cast<std::uint8_t>(target.bitDepth);
    ihdr.color_type = static_cast<std::uint8_t>(target.colorType);
    check(spng_set_ihdr(ctx, &ihdr), out);
    if (target.colorType == png::indexed) {
        spng_plte plte{};
        plte.n_entries = static_cast<std::uint32_t>(target.palette.size());
        for (std::size_t i = 0; i < target.palette.size(); ++i)
            plte.entries[i] = {target.palette[i].red, target.palette[i].green, target.palette[i].blue, 255};
        check(spng_set_plte(ctx, &plte), out);
    }

    // Filled in just to compute the row length, which depends on the width, colour type and depth.
    PngLayout layout;
    layout.width = raster.width();
    layout.colorType = target.colorType;
    layout.bitDepth = target.bitDepth;
    std::vector<std::uint8_t> row(layout.fileRowBytes());
    // With the finalize flag the library writes the closing chunk itself after the last row.
    check(spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE), out);
    for (int y = 0; y < raster.height(); ++y) {
        fileRow(raster, target, y, row.data(), row.size());
        const int error = spng_encode_row(ctx, row.data(), row.size());
        // SPNG_EOI accompanies the last row and means success here.
        check(error == SPNG_EOI ? 0 : error, out);
    }
    // Flushing brings out errors that the stream's buffer would otherwise hide until after the
    // return.
    if (!out.flush())
        throw Exception(kStreamWriteError);
}

} // namespace zorvik
