#include "formats/picture_formats.h"

#include "formats/bmp/bmp_in_bands.h"
#include "formats/bmp/bmp_layout.h"
#include "formats/bmp/bmp_reader.h"
#include "formats/bmp/bmp_writer.h"
#include "core/incoming_file.h"
#include "document/picture.h"
#include "core/picture_errors.h"
#include "formats/png/png_reader.h"
#include "formats/png/png_writer.h"
#include "core/read_whole_file.h"
#include "formats/tiff/tiff_orientation.h"
#include "formats/tiff/tiff_page_decoder.h"
#include "formats/tiff/tiff_reader.h"
#include "formats/tiff/tiff_writer.h"
#include "core/write_file_atomically.h"

#include <algorithm>

namespace zorvik {
namespace {

bool startsWith(std::span<const std::uint8_t> head, std::initializer_list<std::uint8_t> signature)
{
    return head.size() >= signature.size() && std::equal(signature.begin(), signature.end(), head.begin());
}

bool isLowerCaseOf(std::string_view lower, std::string_view text)
{
    return lower.size() == text.size() && std::equal(lower.begin(), lower.end(), text.begin(), [](char l, char c) {
               return l == (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
           });
}

void openBmp(Picture& picture, const std::string& path, int /*page*/, bool readLater, const PictureAdmission& admit)
{
    auto source = std::make_shared<FileSource>(path);
    const BmpLayout layout = readBmpLayout(*source);
    admit({layout.width, layout.height, rasterFormatFor(layout), layout.palette});
    std::shared_ptr<BmpBands> bands;
    // A small file reads in a moment; only a large one is worth leaving to the background.
    if (readLater && source->size() > IncomingFile::readAtOnceBytes)
        bands = BmpBands::open(source);
    if (bands)
        picture.assignPending(rowsOfBmpFile(std::move(bands)), bmpFormat());
    else
        picture.assign(readBmp(*source));
}

void writeBmpFile(const Picture& picture, const std::string& path)
{
    writeFileAtomically(path, [&picture](std::ostream& out) { writeBmp(*picture.raster(), out); });
}

void openJpeg(Picture& picture, const std::string& path, int /*page*/, bool readLater, const PictureAdmission& admit)
{
    // Either way only the header is parsed here; the rows decode when first drawn.
    JpegImage image;
    if (readLater)
        image.openFile(path);
    else
        image.loadFromFile(path);
    admit({image.width(), image.height(), image.isGrayscale() ? PixelFormat::Bits8 : PixelFormat::Bits24, {}});
    picture.assign(std::move(image));
}

void writeJpegFile(const Picture& picture, const std::string& path)
{
    picture.jpeg()->saveToFile(path);
}

// Pictures of fewer pixels are decoded while opening: showing them costs no more than that.
constexpr long long kDecodeAtOnceArea = 512LL * 512LL;

std::span<const std::uint8_t> bytesOf(const PixelBuffer& buffer)
{
    return {buffer.data(), buffer.size()};
}

void openTiff(Picture& picture, const std::string& path, int page, bool readLater, const PictureAdmission& admit)
{
    auto bytes = std::make_shared<const PixelBuffer>(readWholeFile(path));
    // One decoder reads the header and, when the page is read now, its rows.
    TiffPageDecoder decoder(bytesOf(*bytes), page);
    const TiffPageHeader& header = decoder.header();
    // Orientations 5 to 8 stand the stored rows on end.
    const bool onEnd = header.orientation >= 5;
    admit({onEnd ? header.height : header.width, onEnd ? header.width : header.height, header.format, header.palette});
    PictureOrigin origin{bytes, page, header.pageCount, header.xResolution, header.yResolution, header.resolutionUnit};
    const bool upright = header.orientation == 1;
    if (readLater && upright && static_cast<long long>(header.width) * header.height > kDecodeAtOnceArea) {
        RowSource rows{header.width, header.height, header.format, header.palette, {}, {}, {}};
        rows.send = [bytes, page](RowSink& sink) { decodeTiffRows(bytesOf(*bytes), page, sink); };
        picture.assignPending(std::move(rows), tiffFormat(), std::move(origin));
        return;
    }
    Raster stored = readWholePage(decoder, &origin.incomplete);
    picture.assign(uprightFromStored(std::move(stored), header.orientation), tiffFormat(), std::move(origin));
}

void writeTiffFile(const Picture& picture, const std::string& path)
{
    const PictureOrigin& origin = picture.origin();
    const TiffPageFacts facts{origin.xResolution, origin.yResolution, origin.resolutionUnit};
    const std::span<const std::uint8_t> original = origin.bytes ? bytesOf(*origin.bytes) : std::span<const std::uint8_t>();
    writeFileAtomically(path, [&](std::ostream& out) { writeTiff(*picture.raster(), facts, original, origin.page, out); });
}

void openPng(Picture& picture, const std::string& path, int /*page*/, bool readLater, const PictureAdmission& admit)
{
    auto bytes = std::make_shared<const PixelBuffer>(readWholeFile(path));
    const PngHeader header = readPngHeader(bytesOf(*bytes));
    admit({header.width, header.height, header.format, header.palette});
    PictureOrigin origin{bytes};
    if (readLater && static_cast<long long>(header.width) * header.height > kDecodeAtOnceArea) {
        RowSource rows{header.width, header.height, header.format, header.palette, {}, {}, {}};
        rows.send = [bytes](RowSink& sink) { decodePngRows(bytesOf(*bytes), sink); };
        picture.assignPending(std::move(rows), pngFormat(), std::move(origin));
        return;
    }
    Raster raster = readPng(bytesOf(*bytes), &origin.incomplete);
    picture.assign(std::move(raster), pngFormat(), std::move(origin));
}

void writePngFile(const Picture& picture, const std::string& path)
{
    writeFileAtomically(path, [&picture](std::ostream& out) { writePng(*picture.raster(), out); });
}

bool isTiffSignature(std::span<const std::uint8_t> head)
{
    return startsWith(head, {'I', 'I', 42, 0}) || startsWith(head, {'M', 'M', 0, 42}) ||
           startsWith(head, {'I', 'I', 43, 0}) || startsWith(head, {'M', 'M', 0, 43});
}

const std::vector<PictureFormat> kFormats = {
    {"BMP", {"bmp"}, {"image/bmp"}, [](std::span<const std::uint8_t> head) { return startsWith(head, {'B', 'M'}); },
     openBmp, writeBmpFile},
    {"JPEG", {"jpg", "jpeg"}, {"image/jpeg"},
     [](std::span<const std::uint8_t> head) { return startsWith(head, {0xFF, 0xD8, 0xFF}); }, openJpeg, writeJpegFile},
    {"TIFF", {"tif", "tiff"}, {"image/tiff"}, isTiffSignature, openTiff, writeTiffFile, true},
    {"PNG", {"png"}, {"image/png"},
     [](std::span<const std::uint8_t> head) { return startsWith(head, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}); },
     openPng, writePngFile, true},
};

} // namespace

const std::vector<PictureFormat>& pictureFormats()
{
    return kFormats;
}

const PictureFormat& bmpFormat()
{
    return kFormats[0];
}

const PictureFormat& jpegFormat()
{
    return kFormats[1];
}

const PictureFormat& tiffFormat()
{
    return kFormats[2];
}

const PictureFormat& pngFormat()
{
    return kFormats[3];
}

const PictureFormat* formatForExtension(std::string_view extension)
{
    for (const PictureFormat& format : kFormats)
        for (std::string_view known : format.extensions)
            if (isLowerCaseOf(known, extension))
                return &format;
    return nullptr;
}

const PictureFormat* formatForSignature(std::span<const std::uint8_t> head)
{
    for (const PictureFormat& format : kFormats)
        if (format.hasSignature(head))
            return &format;
    return nullptr;
}

} // namespace zorvik
