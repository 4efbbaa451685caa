/*
 * Recognises, opens, writes, turns and mirrors BMP pictures by handing each job to the reader,
 * writer and imaging code. Opening parses the headers first, then assigns either a finished raster
 * or a source of rows for a worker to read later.
 */
#include "formats/bmp/bmp_format.h"

#include "core/incoming_file.h"
#include "formats/bmp/bmp_in_bands.h"
#include "formats/bmp/bmp_layout.h"
#include "formats/bmp/bmp_reader.h"
#include "formats/bmp/bmp_writer.h"
#include "formats/picture_content.h"
#include "formats/picture_formats.h"
#include "formats/read_at_once.h"
#include "imaging/raster_mirroring.h"
#include "imaging/raster_turns.h"
#include "os/atomic_file.h"

#include <algorithm>

namespace zorvik {

bool isBmpSignature(std::span<const std::uint8_t> head)
{
    static constexpr std::uint8_t kSignature[] = {'B', 'M'};
    return head.size() >= std::size(kSignature) &&
           std::equal(std::begin(kSignature), std::end(kSignature), head.begin());
}

void openBmpFile(Picture& picture, const std::string& path, int /*page*/, bool readLater, const PictureAdmission& admit)
{
    auto source = std::make_shared<FileSource>(path);
    const BmpLayout layout = readBmpLayout(*source);
    // Comes before any pixel memory is taken, so an exception thrown here leaves the picture as it
    // was.
    admit({layout.width, layout.height, rasterFormatFor(layout), layout.palette});
    std::shared_ptr<BmpBands> bands;
    // A small file reads in a moment; only a large one is worth leaving to the background.
    if (readLater && !ReadAtOnce::fileIsSmall(source->size()))
        bands = BmpBands::open(source);
    // Null bands do not mean failure: a large file also lands in the second branch when its rows
    // cannot be read separately, as with run-length data.
    if (bands)
        picture.assignPending(rowsOfBmpFile(std::move(bands)), bmpFormat());
    else
        picture.assign(readBmp(*source));
}

void writeBmpFile(const Picture& picture, const std::string& path)
{
    writeFileAtomically(path, [&picture](std::ostream& out) { writeBmp(*picture.raster(), out); });
}

void turnAsBmp(Picture& picture, int counterClockwiseDegrees)
{
    RotateBitmap(counterClockwiseDegrees, pictureAs(picture, picture.rasterToChange()));
}

void mirrorAsBmp(Picture& picture, bool horizontal)
{
    MirrorBitmap(pictureAs(picture, picture.rasterToChange()), horizontal);
}

} // namespace zorvik
