/*
 * Encodes a raster as a PNG into a stream with libpng. targetFor first chooses the colour type and
 * bit depth from the raster's format and palette; writePng then writes the header, the rows and
 * the end, in that order. Each row is converted into one reused buffer before the library sees it.
 * Encoder owns the library's structures, and guarded() turns an error inside those writing calls
 * into an exception.
 */
#include "formats/png/png_writer.h"

#include "core/picture_errors.h"
#include "formats/png/png_layout.h"
#include "core/raster_rows.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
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
    std::vector<PaletteEntry> palette; // indexed only
    bool invertBits = false;           // 1-bit grey from a raster whose index 0 is white
};

PngTarget targetFor(const Raster& raster)
{
    const PixelFormat format = raster.pixelFormat();
    if (!Raster::isPaletteFormat(format))
        return {};
    const std::vector<PaletteEntry>& palette = raster.palette();
    // PNG grey has 0 as black, so white-first palettes need their bits inverted. Other two-colour
    // palettes are written as indexed.
    if (format == PixelFormat::Bits1 && palette.size() == 2 &&
        (palette == std::vector{black, white} || palette == std::vector{white, black}))
        return {png::grey, 1, {}, palette[0] == white};
    // With the full grey ramp an index is already its grey level, so no palette needs writing.
    if (format == PixelFormat::Bits8 && palette == Raster::greyPalette(256))
        return {png::grey, 8, {}, false};
    PngTarget target{png::indexed, 1, raster_rows::paletteToWrite(raster), false};
    // Doubling passes only through depths PNG allows for indexed pictures: 5 entries go from 1 to
    // 2 to 4, where 16 fit, and 256 entries stop at 8.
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
        // The buffer still holds the previous row, so a byte is cleared when its first pixel
        // arrives. This also leaves unused bits at the end of the row zero.
        if (x % perByte == 0)
            out[x / perByte] = 0;
        // The leftmost pixel takes the highest bits: at depth 4, x = 0 shifts by 4 and x = 1 by 0.
        // An index wider than bitDepth would spill into its neighbour.
        out[x / perByte] |= static_cast<std::uint8_t>(index << (8 - bitDepth * (x % perByte + 1)));
    }
}

void rgbRow(const Raster& raster, int y, std::uint8_t* out)
{
    const std::uint8_t* row = raster.scanLine(y);
    if (raster.pixelFormat() == PixelFormat::Bits24) {
        // The raster stores blue, green, red, and PNG wants red first.
        for (int x = 0; x < raster.width(); ++x) {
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
        // Both grey targets have the raster's own bit layout; `bytes` is the file row's length,
        // without any stride padding.
        std::memcpy(out, raster.scanLine(y), bytes);
        if (target.invertBits)
            for (std::size_t i = 0; i < bytes; ++i)
                out[i] = static_cast<std::uint8_t>(~out[i]);
    }
}

// The library's state for one file; its errors jump back into guarded() and leave as exceptions.
struct Encoder {
    std::ostream& out;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // A fixed array, since the long jump out of onError would skip the destructor of a string
    // built there.
    char message[160] = {};

    explicit Encoder(std::ostream& stream) : out(stream)
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, onError, onWarning);
        if (png)
            info = png_create_info_struct(png);
        // Covers a failure of either structure. The destructor does not run when a constructor
        // throws, so the write structure is freed here.
        if (!info) {
            png_destroy_write_struct(&png, nullptr);
            throw OutOfMemoryError("Out of memory");
        }
        png_set_write_fn(png, this, write, flush);
        // A strip may be longer than the million rows the library allows by default.
        png_set_user_limits(png, INT_MAX, INT_MAX);
    }
    ~Encoder() { png_destroy_write_struct(&png, &info); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Runs `call`, which enters the library and holds nothing that needs destroying.
    template <typename Call>
    void guarded(Call call)
    {
        // Set again for each call, because the jump target is valid only while this frame is live.
        // Throwing happens after the jump back, so no exception crosses the library's C code.
        if (setjmp(png_jmpbuf(png))) {
            // Checked first, so that a failed stream is reported as a write error and not as a PNG
            // one.
            if (!out)
                throw Exception(kStreamWriteError);
            throw Exception(std::string("PNG: ") + message);
        }
        call();
    }

    static void onError(png_structp png, png_const_charp text)
    {
        auto* encoder = static_cast<Encoder*>(png_get_error_ptr(png));
        std::snprintf(encoder->message, sizeof encoder->message, "%s", text);
        // libpng does not allow an error handler to return. Text too long for `message` has been
        // cut to fit by then.
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}
    static void write(png_structp png, png_bytep data, std::size_t length)
    {
        auto& out = static_cast<Encoder*>(png_get_io_ptr(png))->out;
        // Reported through png_error, which reaches onError and guarded(), instead of being thrown
        // from inside the library.
        if (!out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length)))
            png_error(png, kStreamWriteError);
    }
    static void flush(png_structp) {}
};

} // namespace

void writePng(const Raster& raster, std::ostream& out)
{
    if (raster.empty())
        throw Exception("Пустой рисунок нельзя сохранить в PNG");
    const PngTarget target = targetFor(raster);
    Encoder encoder(out);
    // Built outside guarded(), since a jump out of the call would skip the vector's destructor.
    std::vector<png_color> palette;
    for (const PaletteEntry& entry : target.palette)
        palette.push_back({entry.red, entry.green, entry.blue});
    encoder.guarded([&] {
        png_set_IHDR(encoder.png, encoder.info, static_cast<png_uint_32>(raster.width()),
                     static_cast<png_uint_32>(raster.height()), target.bitDepth, target.colorType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (target.colorType == png::indexed)
            png_set_PLTE(encoder.png, encoder.info, palette.data(), static_cast<int>(palette.size()));
        png_write_info(encoder.png, encoder.info);
    });

    // Used only to size the row buffer, which depends on width, colour type and bit depth; the
    // height is not needed.
    PngLayout layout;
    layout.width = raster.width();
    layout.colorType = target.colorType;
    layout.bitDepth = target.bitDepth;
    std::vector<std::uint8_t> row(layout.fileRowBytes());
    for (int y = 0; y < raster.height(); ++y) {
        fileRow(raster, target, y, row.data(), row.size());
        std::uint8_t* data = row.data();
        encoder.guarded([&encoder, data] { png_write_row(encoder.png, data); });
    }
    encoder.guarded([&encoder] { png_write_end(encoder.png, nullptr); });
    // Buffered bytes may fail to go out only now, and the library's own flush callback does
    // nothing.
    if (!out.flush())
        throw Exception(kStreamWriteError);
}

} // namespace zorvik
