#include "formats/jpeg/jpeg_format.h"

#include "formats/jpeg/jpeg_editing.h"
#include "formats/jpeg/jpeg_picture.h"
#include "formats/picture_content.h"
#include "formats/picture_formats.h"

#include <algorithm>

namespace zorvik {

bool isJpegSignature(std::span<const std::uint8_t> head)
{
    static constexpr std::uint8_t kJfif[] = {'J', 'F', 'I', 'F'};
    constexpr std::size_t kOffset = 6;
    return head.size() >= kOffset + std::size(kJfif) &&
           std::equal(std::begin(kJfif), std::end(kJfif), head.begin() + kOffset);
}

void openJpegFile(Picture& picture, const std::string& path, int /*page*/, bool readLater,
                  const PictureAdmission& admit)
{
    // Either way only the header is parsed here; the rows decode when first drawn.
    JpegImage image;
    if (readLater)
        image.openFile(path);
    else
        image.loadFromFile(path);
    admit(image.shape());
    picture.assign(std::make_unique<JpegImage>(std::move(image)), jpegFormat());
}

Picture jpegPictureOf(const Raster& raster)
{
    auto image = std::make_unique<JpegImage>();
    image->assign(raster);
    Picture picture;
    picture.assign(std::move(image), jpegFormat());
    return picture;
}

void writeJpegFile(const Picture& picture, const std::string& path)
{
    jpegImageOf(picture)->saveToFile(path);
}

void turnAsJpeg(Picture& picture, int counterClockwiseDegrees)
{
    rotateJpegImage(counterClockwiseDegrees, pictureAs(picture, jpegImageOf(picture)));
}

void mirrorAsJpeg(Picture& picture, bool horizontal)
{
    mirrorJpegImage(pictureAs(picture, jpegImageOf(picture)), horizontal);
}

void drawOnJpeg(Picture& picture, const std::function<void(Raster&)>& draw)
{
    JpegImage* jpeg = jpegImageOf(picture);
    if (!jpeg)
        return;
    Raster drawn = jpeg->bitmap();
    // A greyscale JPEG decodes to grey levels; what is drawn keeps its colours, and the picture
    // is encoded anew from a 24-bit raster when it is saved.
    drawn.setPixelFormat(PixelFormat::Bits24);
    draw(drawn);
    jpeg->assign(std::move(drawn));
}

} // namespace zorvik
