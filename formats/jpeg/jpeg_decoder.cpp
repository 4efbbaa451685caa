#include "formats/jpeg/jpeg_decoder.h"

#include "formats/jpeg/jpeg_decompressor.h"
#include "formats/jpeg/jpeg_errors.h"
#include "formats/jpeg/jpeg_scan_budget.h"
#include "formats/jpeg/jpeg_truncation.h"
#include "core/picture_errors.h"

#include <algorithm>
#include <climits>
#include <cstring>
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

// Reads from `source` when there is one, else from the bytes in memory.
void openDecompressor(jpeg_decompress_struct& cinfo, const std::uint8_t* data, std::size_t size,
                      jpeg_source_mgr* source)
{
    jpeg_create_decompress(&cinfo);
    if (source)
        cinfo.src = source;
    else
        jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
}

[[noreturn]] void refuseBeyondBudget(const JpegHeader& header, std::uint64_t needed, std::size_t budget)
{
    constexpr std::uint64_t mebibyte = 1 << 20;
    throw OutOfMemoryError("Out of memory: a JPEG picture of " + std::to_string(header.width) + " x " +
                           std::to_string(header.height) + " pixels needs " + std::to_string(needed / mebibyte) +
                           " MB to decode, more than the " + std::to_string(budget / mebibyte) + " MB allowed");
}

// Sizes the decoding against one budget: our raster and libjpeg's own memory together. A file that
// is read in several scans keeps every coefficient of the picture until its last scan (two bytes for
// each of the 64 coefficients of every block, padded to whole MCUs); one read in a single scan needs
// only a few rows. libjpeg gets what is left after the raster, so it cannot pass the budget either.
JpegHeader headerOf(jpeg_decompress_struct& cinfo, std::size_t budget)
{
    JpegHeader header;
    header.width = static_cast<int>(cinfo.image_width);
    header.height = static_cast<int>(cinfo.image_height);
    header.progressive = cinfo.progressive_mode != 0;
    header.grayscale = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const PixelFormat format = header.grayscale ? PixelFormat::Bits8 : PixelFormat::Bits24;
    const std::uint64_t rasterBytes =
        std::uint64_t{Raster::strideFor(header.width, format)} * static_cast<std::uint64_t>(header.height);
    std::uint64_t coefficientBytes = 0;
    for (int i = 0; i < cinfo.num_components; ++i) {
        const jpeg_component_info& component = cinfo.comp_info[i];
        const auto roundUp = [](std::uint64_t value, int step) { return (value + step - 1) / step * step; };
        coefficientBytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                            roundUp(component.height_in_blocks, component.v_samp_factor) * DCTSIZE2 * sizeof(JCOEF);
    }
    if (!jpeg_has_multiple_scans(&cinfo))
        coefficientBytes = 0;
    if (!Raster::fitsInMemory(header.width, header.height, format) || rasterBytes + coefficientBytes > budget)
        refuseBeyondBudget(header, rasterBytes + coefficientBytes, budget);
    cinfo.mem->max_memory_to_use = static_cast<long>(std::min<std::uint64_t>(budget - rasterBytes, LONG_MAX));
    return header;
}

bool isFourComponent(J_COLOR_SPACE space)
{
    return space == JCS_CMYK || space == JCS_YCCK;
}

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

} // namespace

// The functions that call setjmp hold nothing with a destructor: the objects that need one live
// in the caller, so a longjmp never skips or clobbers them.
JpegHeader openAndReadHeader(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, const std::uint8_t* data,
                             std::size_t size, std::size_t budget)
{
    if (setjmp(errors.jump))
        errors.throwError();
    openDecompressor(cinfo, data, size, nullptr);
    return headerOf(cinfo, budget);
}

JpegHeader openAndReadHeader(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, jpeg_source_mgr& source,
                             std::size_t budget)
{
    if (setjmp(errors.jump))
        errors.throwError();
    openDecompressor(cinfo, nullptr, 0, &source);
    return headerOf(cinfo, budget);
}

namespace {

// Once the data has run out, libjpeg is fed a made-up end marker from outside our buffer, and every
// later block of a single-scan file is empty: mid grey. A few bytes that declare a huge picture
// would otherwise cost minutes of decoding grey.
bool ranOutOfData(const jpeg_decompress_struct& cinfo, const std::uint8_t* data, std::size_t size)
{
    const auto next = reinterpret_cast<std::uintptr_t>(cinfo.src->next_input_byte);
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    return next < start || next > start + size;
}

// Rows from here on are grey: the iMCU rows after the one being read when the data ran out hold
// only empty blocks, and one more iMCU row of margin covers the upsampling that blends in the
// neighbouring rows.
int firstSurelyGreyRow(const jpeg_decompress_struct& cinfo)
{
    const long iMcuHeight = static_cast<long>(cinfo.max_v_samp_factor) * DCTSIZE;
    return static_cast<int>(std::min<long>((static_cast<long>(cinfo.input_iMCU_row) + 3) * iMcuHeight,
                                           static_cast<long>(cinfo.output_height)));
}

void fillGrey(Raster& raster, int fromRow, int bytesPerPixel)
{
    const std::size_t rowBytes = static_cast<std::size_t>(raster.width()) * static_cast<std::size_t>(bytesPerPixel);
    for (int y = fromRow; y < raster.height(); ++y)
        std::memset(raster.scanLine(y), 128, rowBytes);
}

void decodeRows(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, JpegScanBudget& scans, Raster& raster,
                JSAMPLE* cmykRow, const std::uint8_t* data, std::size_t size)
{
    if (setjmp(errors.jump))
        errors.throwError();
    if (cmykRow != nullptr)
        cinfo.out_color_space = JCS_CMYK;
    else if (cinfo.jpeg_color_space == JCS_GRAYSCALE)
        cinfo.out_color_space = JCS_GRAYSCALE;
    else
        cinfo.out_color_space = JCS_EXT_BGR;
    if (jpeg_has_multiple_scans(&cinfo)) {
        // Read scan by scan, so that the reading can stop where the budget ends.
        scans.begin(cinfo);
        cinfo.buffered_image = TRUE;
        jpeg_start_decompress(&cinfo);
        while (scans.readOn(cinfo)) {
        }
        jpeg_start_output(&cinfo, scans.lastScanToShow(cinfo));
    } else {
        jpeg_start_decompress(&cinfo);
    }
    constexpr int batch = 16;
    JSAMPROW rows[batch];
    // Grey is the same in every colour space but CMYK and YCCK; a file of several scans may still
    // refine earlier rows from its later scans.
    const bool greyWhenEmpty = cmykRow == nullptr && !jpeg_has_multiple_scans(&cinfo);
    int greyFrom = -1;
    while (cinfo.output_scanline < cinfo.output_height) {
        const int first = static_cast<int>(cinfo.output_scanline);
        if (greyWhenEmpty && greyFrom < 0 && ranOutOfData(cinfo, data, size))
            greyFrom = firstSurelyGreyRow(cinfo);
        if (greyFrom >= 0 && first >= greyFrom) {
            fillGrey(raster, first, cinfo.output_components);
            break;
        }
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

Raster decodeWhole(const std::uint8_t* data, std::size_t size, std::size_t budget, bool* scansLeftOut)
{
    JpegErrorManager errors;
    JpegScanBudget scans;
    DecompressorGuard guard;
    guard.cinfo.err = errors.install();
    const JpegHeader header = openAndReadHeader(guard.cinfo, errors, data, size, budget);
    Raster raster(header.width, header.height, header.grayscale ? PixelFormat::Bits8 : PixelFormat::Bits24);
    std::vector<JSAMPLE> cmykRow;
    if (isFourComponent(guard.cinfo.jpeg_color_space))
        cmykRow.resize(static_cast<std::size_t>(header.width) * 4);
    decodeRows(guard.cinfo, errors, scans, raster, cmykRow.empty() ? nullptr : cmykRow.data(), data, size);
    if (scansLeftOut)
        *scansLeftOut = scans.scansLeftOut();
    return raster;
}

} // namespace

JpegHeader readJpegHeader(const std::uint8_t* data, std::size_t size, std::size_t budget)
{
    JpegErrorManager errors;
    DecompressorGuard guard;
    guard.cinfo.err = errors.install();
    return openAndReadHeader(guard.cinfo, errors, data, size, budget);
}

Raster decodeJpeg(const std::uint8_t* data, std::size_t size, std::size_t budget, bool* scansLeftOut)
{
    try {
        return decodeWhole(data, size, budget, scansLeftOut);
    } catch (const JpegError&) {
        const std::size_t complete = lengthOfCompleteSegments(data, size);
        if (complete >= size)
            throw;
        try {
            return decodeWhole(data, complete, budget, scansLeftOut);
        } catch (const Exception&) {
        }
        throw; // the error of the whole file, not of our shortened copy
    }
}

} // namespace zorvik
