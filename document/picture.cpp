#include "document/picture.h"

#include "core/picture_errors.h"
#include "formats/picture_formats.h"
#include "os/atomic_file.h"
#include "os/file_path.h"

namespace zorvik {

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

void Picture::loadFromFile(const std::string& path, int page)
{
    load(path, page, false, {});
}

void Picture::openFile(const std::string& path, int page, const PictureAdmission& admit)
{
    load(path, page, true, admit);
}

void Picture::load(const std::string& path, int page, bool readLater, const PictureAdmission& admit)
{
    const std::string extension = extensionOf(path);
    const PictureFormat* format = formatForExtension(extension);
    if (!format)
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    // The opener assigns the content, with its format and origin, only once it has read it.
    format->open(*this, path, page, readLater, admit ? admit : [](const PictureShape&) {});
}

void Picture::assign(JpegImage jpeg)
{
    content_ = std::move(jpeg);
    format_ = &jpegFormat();
    origin_ = {};
    pendingRows_.reset();
}

void Picture::assign(Raster raster)
{
    assign(std::move(raster), bmpFormat());
}

void Picture::assign(Raster raster, const PictureFormat& format, PictureOrigin origin)
{
    content_ = std::move(raster);
    format_ = &format;
    origin_ = std::move(origin);
    changed_ = false;
    pendingRows_.reset();
}

void Picture::clear()
{
    content_ = std::monostate{};
    format_ = nullptr;
    origin_ = {};
    pendingRows_.reset();
}

Raster* Picture::rasterToChange()
{
    Raster* raster = std::get_if<Raster>(&content_);
    if (raster)
        changed_ = true;
    return raster;
}

void Picture::assignPending(RowSource rows, const PictureFormat& format, PictureOrigin origin)
{
    // Not a byte of it is touched here: its pages come from the system as zeros when first used.
    Raster placeholder(rows.shape.width, rows.shape.height, rows.shape.format);
    if (!rows.shape.palette.empty())
        placeholder.setPalette(rows.shape.palette);
    content_ = std::move(placeholder);
    format_ = &format;
    origin_ = std::move(origin);
    changed_ = false;
    pendingRows_ = std::make_shared<const RowSource>(std::move(rows));
    rowsFailure_ = nullptr;
}

bool Picture::incomplete() const
{
    if (const JpegImage* image = jpeg())
        return image->incomplete();
    // Like a JPEG picture, a changed raster is no longer what the file gave.
    return raster() && origin_.incomplete && !changed_;
}

void Picture::keepRows(Raster raster, bool incomplete)
{
    content_ = std::move(raster);
    origin_.incomplete = incomplete;
    pendingRows_.reset();
    rowsFailure_ = nullptr;
}

void Picture::saveToFile(const std::string& path) const
{
    if (empty())
        return;
    // Rows that never arrived are not written as if they were the picture.
    if (pendingRows_)
        throw Exception(kStreamReadError);
    if (matchesOrigin()) {
        const PixelBuffer& bytes = *origin_.bytes;
        writeFileAtomically(path, [&bytes](std::ostream& out) {
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        });
        return;
    }
    if (!format_->write)
        throw EInvalidGraphic("Запись в формате " + std::string(format_->name) + " не поддерживается");
    format_->write(*this, path);
}

} // namespace zorvik
