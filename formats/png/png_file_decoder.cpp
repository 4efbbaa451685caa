#include "formats/png/png_file_decoder.h"

#include "core/picture_errors.h"
#include "formats/refusal_messages.h"

#include <png.h>
#include <zlib.h>

#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace zorvik {

namespace {

// Limits on what the library keeps of the chunks besides the pixels, should it keep any: a damaged
// or hostile file must not make it hold more than this, nor keep on counting chunks.
constexpr png_alloc_size_t maxChunkBytes = png_alloc_size_t{16} << 20;
constexpr png_uint_32 maxAncillaryChunks = 1000;
// The library takes the pixel data from the file in pieces of this many bytes (8 KB unless told).
// A file cut short loses the rows of the piece it ends in: small pieces keep that loss small.
constexpr std::size_t pixelDataPieceBytes = 1024;

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The library reads every chunk up to the pixels before it tells the picture's size, so a sound
// header declaring more pixels than memory holds is refused here, before anything else is read.
void refuseHugeDeclaredSize(std::span<const std::uint8_t> file)
{
    constexpr std::size_t ihdrEnd = 8 + 8 + 13 + 4;
    if (file.size() < ihdrEnd || bigEndian32(&file[8]) != 13 || std::memcmp(&file[12], "IHDR", 4) != 0 ||
        crc32(0, &file[12], 17) != bigEndian32(&file[29]))
        return;
    PngLayout declared;
    const std::uint32_t width = bigEndian32(&file[16]), height = bigEndian32(&file[20]);
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return;
    declared.width = static_cast<int>(width);
    declared.height = static_cast<int>(height);
    declared.bitDepth = file[24];
    declared.colorType = file[25];
    const PixelFormat format = declared.rasterFormat();
    if (!Raster::fitsInMemory(declared.width, declared.height, format))
        Raster(declared.width, declared.height, format); // refuses before allocating, in the words every reader uses
}

PaletteEntry overWhite(const png_color& entry, std::uint32_t alpha)
{
    const auto blend = [alpha](std::uint32_t v) {
        return static_cast<std::uint8_t>((v * alpha + 255 * (255 - alpha) + 127) / 255);
    };
    return {blend(entry.blue), blend(entry.green), blend(entry.red)};
}

} // namespace

struct PngFileDecoder::Library {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const std::uint8_t> file;
    std::size_t at = 0;
    bool ranOut = false;
    char message[160] = {};

    ~Library() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }

    // Runs `call`, which enters the library and holds nothing that needs destroying: the library's
    // errors jump back here and leave as InvalidPictureError.
    template <typename Call>
    void guarded(Call call)
    {
        if (setjmp(png_jmpbuf(png)))
            throw InvalidPictureError(refusalMessage("PNG", message));
        call();
    }

    static void onError(png_structp png, png_const_charp text)
    {
        auto* library = static_cast<Library*>(png_get_error_ptr(png));
        std::snprintf(library->message, sizeof library->message, "%s", text);
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}
    static void read(png_structp png, png_bytep out, std::size_t length)
    {
        auto* library = static_cast<Library*>(png_get_io_ptr(png));
        if (length > library->file.size() - library->at) {
            library->ranOut = true;
            png_error(png, kReasonEndsTooSoon);
        }
        std::memcpy(out, library->file.data() + library->at, length);
        library->at += length;
    }
};

PngFileDecoder::PngFileDecoder(std::span<const std::uint8_t> file) : library_(std::make_unique<Library>())
{
    refuseHugeDeclaredSize(file);
    Library& library = *library_;
    library.file = file;
    library.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &library, Library::onError, Library::onWarning);
    if (library.png)
        library.info = png_create_info_struct(library.png);
    if (!library.info)
        throw OutOfMemoryError("Out of memory");
    png_set_read_fn(library.png, &library, Library::read);
    // A strip may be longer than the million rows the library allows by default.
    png_set_user_limits(library.png, INT_MAX, INT_MAX);
    png_set_chunk_cache_max(library.png, maxAncillaryChunks);
    png_set_chunk_malloc_max(library.png, maxChunkBytes);
    png_set_compression_buffer_size(library.png, pixelDataPieceBytes);
    // Only the palette and the transparency matter here. Every other chunk is passed over unread:
    // the library would otherwise set aside memory for whatever length a chunk claims before
    // finding that the file is far shorter.
    png_set_keep_unknown_chunks(library.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    library.guarded([&library] { png_read_info(library.png, library.info); });

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(library.png, library.info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    layout_.width = static_cast<int>(width);
    layout_.height = static_cast<int>(height);
    layout_.bitDepth = bitDepth;
    layout_.colorType = colorType;
    layout_.interlaced = interlace != PNG_INTERLACE_NONE;
    passes_ = layout_.interlaced ? PNG_INTERLACE_ADAM7_PASSES : 1;
    const PixelFormat format = layout_.rasterFormat();
    if (!Raster::fitsInMemory(layout_.width, layout_.height, format))
        Raster(layout_.width, layout_.height, format);

    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p key = nullptr;
    const bool transparency = png_get_tRNS(library.png, library.info, &alphas, &alphaCount, &key) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int entries = 0;
        png_get_PLTE(library.png, library.info, &palette, &entries);
        for (int i = 0; i < entries; ++i)
            layout_.palette.push_back(overWhite(palette[i], transparency && i < alphaCount ? alphas[i] : 255));
    } else if (transparency && key && (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_RGB)) {
        layout_.transparentKey = colorType == PNG_COLOR_TYPE_GRAY
                                     ? std::array<std::uint16_t, 3>{key->gray, key->gray, key->gray}
                                     : std::array<std::uint16_t, 3>{key->red, key->green, key->blue};
    }
}

PngFileDecoder::~PngFileDecoder() = default;

void PngFileDecoder::startRows()
{
    if (started_)
        return;
    Library& library = *library_;
    if (layout_.bitDepth == 16 && std::endian::native == std::endian::little)
        png_set_swap(library.png);
    png_set_interlace_handling(library.png);
    library.guarded([&library] { png_start_read_image(library.png); });
    started_ = true;
}

void PngFileDecoder::decodeRow(std::uint8_t* out)
{
    startRows();
    if (allRowsDecoded())
        throw InvalidPictureError(refusalMessage("PNG", "лишняя строка"));
    Library& library = *library_;
    library.guarded([&library, out] { png_read_row(library.png, out, nullptr); });
    ++rowsDecoded_;
}

void PngFileDecoder::decodeInterlacedRow(std::uint8_t* image)
{
    startRows();
    if (allRowsDecoded())
        throw InvalidPictureError(refusalMessage("PNG", "лишняя строка"));
    // Each pass goes over every row; the library puts the pass's pixels into it and skips the rest.
    std::uint8_t* row = image + layout_.fileRowBytes() * static_cast<std::size_t>(rowsDecoded_ % layout_.height);
    Library& library = *library_;
    library.guarded([&library, row] { png_read_row(library.png, row, nullptr); });
    ++rowsDecoded_;
}

bool PngFileDecoder::fileRanOut() const
{
    return library_->ranOut;
}

void PngFileDecoder::finish()
{
    if (!allRowsDecoded())
        throw InvalidPictureError(refusalMessage("PNG", "не все строки прочитаны"));
    Library& library = *library_;
    library.guarded([&library] { png_read_end(library.png, nullptr); });
}

} // namespace zorvik
