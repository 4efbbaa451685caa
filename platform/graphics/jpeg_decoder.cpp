#include "platform/graphics/jpeg_decoder.h"

#include "platform/graphics/jpeg_decompressor.h"
#include "platform/graphics/jpeg_errors.h"
#include "platform/graphics/jpeg_truncation.h"
#include "platform/graphics/picture_errors.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace zorvik {

namespace {

// Destroys the decompressor on every way out of the function that owns it. It is created before the
// setjmp, so a longjmp back into that function never skips it.
struct DecompressorGuard {
    jpeg_decompress_struct cinfo{};
    ~DecompressorGuard() { jpeg_destroy_decompress(&cinfo); }
};

void refuseEndlessProgressions(j_common_ptr common)
{
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    if (cinfo->is_decompressor && cinfo->input_scan_number > maxProgressiveScans)
        ERREXIT4(cinfo, tooManyScansMessage, 0, 0, 0, 0);
}

} // namespace

void openDecompressor(jpeg_decompress_struct& cinfo, jpeg_progress_mgr& progress, const std::uint8_t* data, std::size_t size)
{
    jpeg_create_decompress(&cinfo);
    // libjpeg's own working memory (a progressive picture keeps all its coefficients) obeys the same
    // bound as our rasters; beyond it the library reports an error instead of exhausting memory.
    cinfo.mem->max_memory_to_use = static_cast<long>(std::min<std::size_t>(Raster::maxBytes(), LONG_MAX));
    progress.progress_monitor = refuseEndlessProgressions;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
}

namespace {

JpegHeader headerOf(const jpeg_decompress_struct& cinfo)
{
    JpegHeader header;
    header.width = static_cast<int>(cinfo.image_width);
    header.height = static_cast<int>(cinfo.image_height);
    header.progressive = cinfo.progressive_mode != 0;
    header.grayscale = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const PixelFormat format = header.grayscale ? PixelFormat::Bits8 : PixelFormat::Bits24;
    if (!Raster::fitsInMemory(header.width, header.height, format))
        throw EOutOfMemory("Out of memory: a JPEG picture of " + std::to_string(header.width) + " x " +
                           std::to_string(header.height) + " pixels needs more memory than is available");
    return header;
}

bool isFourComponent(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Adobe writes CMYK inverted (0 means full ink); other writers store the ink itself.
void cmykToBgr(const JSAMPLE* cmyk, std::uint8_t* bgr, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const int c = inverted ? cmyk[0] : 255 - cmyk[0];
        const int m = inverted ? cmyk[1] : 255 - cmyk[1];
        const int y = inverted ? cmyk[2] : 255 - cmyk[2];
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        bgr[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        bgr[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        bgr[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
}

// The functions below that call setjmp hold nothing with a destructor: the objects that need one
// live in the caller, so a longjmp never skips or clobbers them.
JpegHeader openAndReadHeader(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, jpeg_progress_mgr& progress,
                             const std::uint8_t* data, std::size_t size)
{
    if (setjmp(errors.jump))
        errors.throwError();
    openDecompressor(cinfo, progress, data, size);
    return headerOf(cinfo);
}

void decodeRows(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, Raster& raster, JSAMPLE* cmykRow)
{
    if (setjmp(errors.jump))
        errors.throwError();
    if (cmykRow != nullptr)
        cinfo.out_color_space = JCS_CMYK;
    else if (cinfo.jpeg_color_space == JCS_GRAYSCALE)
        cinfo.out_color_space = JCS_GRAYSCALE;
    else
        cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    constexpr int batch = 16;
    JSAMPROW rows[batch];
    while (cinfo.output_scanline < cinfo.output_height) {
        const int first = static_cast<int>(cinfo.output_scanline);
        if (cmykRow != nullptr) {
            rows[0] = cmykRow;
            if (jpeg_read_scanlines(&cinfo, rows, 1) == 1)
                cmykToBgr(cmykRow, raster.scanLine(first), raster.width(), cinfo.saw_Adobe_marker != 0);
            continue;
        }
        const int count = std::min(batch, raster.height() - first);
        for (int i = 0; i < count; ++i)
            rows[i] = raster.scanLine(first + i);
        jpeg_read_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
    }
    // jpeg_finish_decompress is left out on purpose: it would read whatever trails the picture and
    // could fail on junk there after every pixel has been decoded.
}

Raster decodeWhole(const std::uint8_t* data, std::size_t size)
{
    JpegErrorManager errors;
    jpeg_progress_mgr progress{};
    DecompressorGuard guard;
    guard.cinfo.err = errors.install();
    const JpegHeader header = openAndReadHeader(guard.cinfo, errors, progress, data, size);
    Raster raster(header.width, header.height, header.grayscale ? PixelFormat::Bits8 : PixelFormat::Bits24);
    std::vector<JSAMPLE> cmykRow;
    if (isFourComponent(guard.cinfo.jpeg_color_space))
        cmykRow.resize(static_cast<std::size_t>(header.width) * 4);
    decodeRows(guard.cinfo, errors, raster, cmykRow.empty() ? nullptr : cmykRow.data());
    return raster;
}

} // namespace

JpegHeader readJpegHeader(const std::uint8_t* data, std::size_t size)
{
    JpegErrorManager errors;
    jpeg_progress_mgr progress{};
    DecompressorGuard guard;
    guard.cinfo.err = errors.install();
    return openAndReadHeader(guard.cinfo, errors, progress, data, size);
}

Raster decodeJpeg(const std::uint8_t* data, std::size_t size)
{
    try {
        return decodeWhole(data, size);
    } catch (const EJPEG&) {
        const std::size_t complete = lengthOfCompleteSegments(data, size);
        if (complete >= size)
            throw;
        try {
            return decodeWhole(data, complete);
        } catch (const Exception&) {
        }
        throw; // the error of the whole file, not of our shortened copy
    }
}

} // namespace zorvik
