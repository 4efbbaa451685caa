/*
 * Connects the TIFF reader and writer to a Picture. Opening loads the whole file into a shared
 * buffer, parses the page header, reports the shape to admit, and only then decodes rows, either
 * at once or through a function kept for later. The buffer goes along in the picture's origin,
 * from which saving takes the original bytes, the page index and the resolution.
 */
#include "formats/tiff/tiff_format.h"

#include "core/read_whole_file.h"
#include "formats/picture_formats.h"
#include "formats/read_at_once.h"
#include "formats/tiff/tiff_orientation.h"
#include "formats/tiff/tiff_page_decoder.h"
#include "formats/tiff/tiff_reader.h"
#include "formats/tiff/tiff_writer.h"
#include "os/atomic_file.h"

#include <algorithm>

namespace zorvik {
namespace {

bool startsWith(std::span<const std::uint8_t> head, std::initializer_list<std::uint8_t> signature)
{
    return head.size() >= signature.size() && std::equal(signature.begin(), signature.end(), head.begin());
}

std::span<const std::uint8_t> bytesOf(const PixelBuffer& buffer)
{
    return {buffer.data(), buffer.size()};
}

} // namespace

bool isTiffSignature(std::span<const std::uint8_t> head)
{
    return startsWith(head, {'I', 'I', 42, 0}) || startsWith(head, {'M', 'M', 0, 42}) ||
           startsWith(head, {'I', 'I', 43, 0}) || startsWith(head, {'M', 'M', 0, 43});
}

void openTiffFile(Picture& picture, const std::string& path, int page, bool readLater, const PictureAdmission& admit)
{
    auto bytes = std::make_shared<const PixelBuffer>(readWholeFile(path));
    // One decoder reads the header and, when the page is read now, its rows.
    TiffPageDecoder decoder(bytesOf(*bytes), page);
    const TiffPageHeader& header = decoder.header();
    // Orientations 5 to 8 stand the stored rows on end.
    const bool onEnd = header.orientation >= 5;
    // The shape is the one seen, not stored: a 300 by 200 page with orientation 6 is announced as
    // 200 by 300. If admit throws, no rows have been decoded yet.
    admit({onEnd ? header.height : header.width, onEnd ? header.width : header.height, header.format, header.palette});
    PictureOrigin origin{bytes, page, header.pageCount, header.xResolution, header.yResolution, header.resolutionUnit};
    const bool upright = header.orientation == 1;
    // Turning needs a complete raster, so a page with another orientation is decoded here whatever
    // its size.
    if (readLater && upright && !ReadAtOnce::pictureIsSmall(header.width, header.height)) {
        RowSource rows{{header.width, header.height, header.format, header.palette}, {}, {}, {}};
        // The function holds its own reference to the bytes, because the decoder above is gone
        // when it runs.
        rows.send = [bytes, page](RowSink& sink) { decodeTiffRows(bytesOf(*bytes), page, sink); };
        picture.assignPending(std::move(rows), tiffFormat(), std::move(origin));
        return;
    }
    // Receives the address of origin.incomplete, so it has to run before origin is moved away
    // below.
    Raster stored = readWholePage(decoder, &origin.incomplete);
    picture.assign(uprightFromStored(std::move(stored), header.orientation), tiffFormat(), std::move(origin));
}

void writeTiffFile(const Picture& picture, const std::string& path)
{
    const PictureOrigin& origin = picture.origin();
    const TiffPageFacts facts{origin.xResolution, origin.yResolution, origin.resolutionUnit};
    const std::span<const std::uint8_t> original =
        origin.bytes ? bytesOf(*origin.bytes) : std::span<const std::uint8_t>();
    writeFileAtomically(path,
                        [&](std::ostream& out) { writeTiff(*picture.raster(), facts, original, origin.page, out); });
}

} // namespace zorvik
