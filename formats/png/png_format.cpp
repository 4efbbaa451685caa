/*
 * Joins the PNG reader and writer to Picture. Opening loads the whole file into memory and passes
 * the picture's shape to `admit` before any row is decoded. The rows are then decoded at once, or
 * the picture gets a row source that decodes them later. Saving streams the picture's raster
 * through an atomic file write.
 */
#include "formats/png/png_format.h"

#include "core/read_whole_file.h"
#include "formats/picture_formats.h"
#include "formats/png/png_reader.h"
#include "formats/png/png_writer.h"
#include "formats/read_at_once.h"
#include "os/atomic_file.h"

#include <algorithm>

namespace zorvik {
namespace {

std::span<const std::uint8_t> bytesOf(const PixelBuffer& buffer)
{
    return {buffer.data(), buffer.size()};
}

} // namespace

bool isPngSignature(std::span<const std::uint8_t> head)
{
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return head.size() >= std::size(kSignature) &&
           std::equal(std::begin(kSignature), std::end(kSignature), head.begin());
}

void openPngFile(Picture& picture, const std::string& path, int /*page*/, bool readLater, const PictureAdmission& admit)
{
    // Shared because the row source's lambda keeps its own pointer: the bytes must outlive this
    // call when decoding comes later.
    auto bytes = std::make_shared<const PixelBuffer>(readWholeFile(path));
    const PngHeader header = readPngHeader(bytesOf(*bytes));
    admit({header.width, header.height, header.format, header.palette});
    PictureOrigin origin{bytes};
    if (readLater && !ReadAtOnce::pictureIsSmall(header.width, header.height)) {
        RowSource rows{{header.width, header.height, header.format, header.palette}, {}, {}, {}};
        rows.send = [bytes](RowSink& sink) { decodePngRows(bytesOf(*bytes), sink); };
        picture.assignPending(std::move(rows), pngFormat(), std::move(origin));
        return;
    }
    // Decoding sets origin.incomplete, so it has to run before origin is moved into the picture.
    Raster raster = readPng(bytesOf(*bytes), &origin.incomplete);
    picture.assign(std::move(raster), pngFormat(), std::move(origin));
}

void writePngFile(const Picture& picture, const std::string& path)
{
    writeFileAtomically(path, [&picture](std::ostream& out) { writePng(*picture.raster(), out); });
}

} // namespace zorvik
