#include "platform/graphics/picture.h"

#include "platform/graphics/bmp_reader.h"
#include "platform/graphics/bmp_writer.h"
#include "platform/graphics/picture_errors.h"
#include "platform/graphics/write_file_atomically.h"
#include "platform/os/file_path.h"

#include <algorithm>

namespace zorvik {

namespace {

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

} // namespace

std::string Picture::extensionOf(const std::string& path)
{
    const std::string extension = ExtractFileExt(path);
    return extension.empty() ? extension : extension.substr(1);
}

bool Picture::empty() const
{
    if (const JpegImage* image = jpeg())
        return image->empty();
    if (const Raster* bitmap = raster())
        return bitmap->empty();
    return true;
}

int Picture::width() const
{
    if (const JpegImage* image = jpeg())
        return image->width();
    if (const Raster* bitmap = raster())
        return bitmap->width();
    return 0;
}

int Picture::height() const
{
    if (const JpegImage* image = jpeg())
        return image->height();
    if (const Raster* bitmap = raster())
        return bitmap->height();
    return 0;
}

void Picture::loadFromFile(const std::string& path)
{
    load(path, false);
}

void Picture::openFile(const std::string& path)
{
    load(path, true);
}

void Picture::load(const std::string& path, bool readLater)
{
    const std::string extension = extensionOf(path);
    const std::string kind = lowerCase(extension);
    if (kind == "jpg" || kind == "jpeg") {
        JpegImage image;
        if (readLater)
            image.openFile(path);
        else
            image.loadFromFile(path);
        content_ = std::move(image);
    } else if (kind == "bmp") {
        content_ = readBmpFile(path);
    } else {
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    }
}

void Picture::saveToFile(const std::string& path) const
{
    if (empty())
        return;
    if (const JpegImage* image = jpeg())
        image->saveToFile(path);
    else
        writeFileAtomically(path, [this](std::ostream& out) { writeBmp(*raster(), out); });
}

} // namespace zorvik
