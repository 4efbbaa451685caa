/*
 * Keeps one variant that holds nothing, a JPEG image or a raster, and beside it the format used
 * for writing. Loading finds the format by extension and hands this object to its open function,
 * which calls back into an assign method; saving goes through the write function of the stored
 * format. While pendingRows_ is set the raster is a placeholder, until keepRows puts the real one
 * in its place.
 */
#include "platform/graphics/picture.h"

#include "platform/graphics/bmp_reader.h"
#include "platform/graphics/picture_errors.h"
#include "platform/graphics/picture_formats.h"
#include "platform/os/file_path.h"

namespace zorvik {

std::string Picture::extensionOf(const std::string& path)
{
    const std::string extension = ExtractFileExt(path);
    // The extension comes with its dot, which substr(1) drops. The empty case is kept apart
    // because substr(1) of an empty string throws std::out_of_range.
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
    const PictureFormat* format = formatForExtension(extension);
    if (!format)
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    // If open throws, the line below is not reached and format_ stays in step with the old
    // content.
    format->open(*this, path, readLater);
    format_ = format;
}

void Picture::assign(JpegImage jpeg)
{
    content_ = std::move(jpeg);
    format_ = &jpegFormat();
    pendingRows_.reset();
}

void Picture::assign(Raster raster)
{
    assign(std::move(raster), bmpFormat());
}

void Picture::assign(Raster raster, const PictureFormat& format)
{
    content_ = std::move(raster);
    format_ = &format;
    pendingRows_.reset();
}

void Picture::clear()
{
    content_ = std::monostate{};
    format_ = nullptr;
    pendingRows_.reset();
}

void Picture::assignPending(std::shared_ptr<BmpBands> bands)
{
    // Not a byte of it is touched here: its pages come from the system as zeros when first used.
    Raster placeholder(bands->width(), bands->height(), bands->format());
    placeholder.setPalette(bands->palette());
    content_ = std::move(placeholder);
    format_ = &bmpFormat();
    // Moved last, since the lines above still read the size, format and palette through bands.
    pendingRows_ = std::move(bands);
    rowsFailure_ = nullptr;
}

void Picture::keepRows(Raster raster)
{
    // format_ stays as assignPending set it, so the finished raster is still written as BMP.
    content_ = std::move(raster);
    pendingRows_.reset();
    rowsFailure_ = nullptr;
}

void Picture::saveToFile(const std::string& path) const
{
    // This also stops a cleared picture, whose format_ is null and would be dereferenced below.
    if (empty())
        return;
    // Rows that never arrived are not written as if they were the picture.
    if (pendingRows_)
        throw Exception(kStreamReadError);
    if (!format_->write)
        throw EInvalidGraphic("Запись в формате " + std::string(format_->name) + " не поддерживается");
    format_->write(*this, path);
}

} // namespace zorvik
