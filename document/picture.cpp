/*
 * Holds a picture as one of three alternatives, nothing, compressed bytes or a raster, and keeps
 * its format, origin and pending rows in step with it. Loading picks a format by extension and
 * lets its opener fill the picture through one of the assign methods. A large raster may go in as
 * a placeholder by assignPending; a worker's result later arrives through keepRows, or
 * keepRowsFailure leaves the rows pending. Saving refuses pending rows, then writes either the
 * original bytes or what the format's writer makes.
 */
#include "document/picture.h"

#include "core/picture_errors.h"
#include "formats/picture_formats.h"
#include "os/atomic_file.h"
#include "os/file_path.h"

namespace zorvik {

std::string Picture::extensionOf(const std::string& path)
{
    // The extension comes with its dot, so ".jpg" gives "jpg"; an empty one is returned as it is,
    // because substr(1) would throw on it.
    const std::string extension = fileExtension(path);
    return extension.empty() ? extension : extension.substr(1);
}

Picture::Content Picture::copyOf(const Content& content)
{
    if (const auto* encoded = std::get_if<std::unique_ptr<EncodedPicture>>(&content))
        return (*encoded)->clone();
    if (const Raster* raster = std::get_if<Raster>(&content))
        return *raster;
    return std::monostate{};
}

// The compressed picture is cloned and a raster copied, but the pending row source and the failure
// are shared with the original.
Picture::Picture(const Picture& other)
    : content_(copyOf(other.content_)),
      format_(other.format_),
      origin_(other.origin_),
      changed_(other.changed_),
      pendingRows_(other.pendingRows_),
      rowsFailure_(other.rowsFailure_)
{}

Picture& Picture::operator=(const Picture& other)
{
    // The copy is built in full before it is moved in, so a clone that throws leaves this picture
    // unchanged.
    if (this != &other)
        *this = Picture(other);
    return *this;
}

EncodedPicture* Picture::encoded()
{
    auto* encoded = std::get_if<std::unique_ptr<EncodedPicture>>(&content_);
    return encoded ? encoded->get() : nullptr;
}

const EncodedPicture* Picture::encoded() const
{
    const auto* encoded = std::get_if<std::unique_ptr<EncodedPicture>>(&content_);
    return encoded ? encoded->get() : nullptr;
}

bool Picture::empty() const
{
    if (const EncodedPicture* image = encoded())
        return image->empty();
    if (const Raster* bitmap = raster())
        return bitmap->empty();
    return true;
}

int Picture::width() const
{
    if (const EncodedPicture* image = encoded())
        return image->width();
    if (const Raster* bitmap = raster())
        return bitmap->width();
    return 0;
}

int Picture::height() const
{
    if (const EncodedPicture* image = encoded())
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
    // An unknown extension throws before anything is touched. An empty `admit` is swapped for one
    // that accepts everything, since calling an empty std::function throws.
    const std::string extension = extensionOf(path);
    const PictureFormat* format = formatForExtension(extension);
    if (!format)
        throw InvalidPictureError("Unknown picture file extension (." + extension + ")");
    // The opener assigns the content, with its format and origin, only once it has read it.
    format->open(
        *this, path, page, readLater, admit ? admit : [](const PictureShape&) {});
}

void Picture::assign(std::unique_ptr<EncodedPicture> encoded, const PictureFormat& format)
{
    content_ = std::move(encoded);
    format_ = &format;
    // With no origin bytes matchesOrigin() is false, so saving goes through the format's writer.
    origin_ = {};
    pendingRows_.reset();
}

void Picture::assign(Raster raster)
{
    assign(std::move(raster), formatForNewRasters());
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
    // Set on request, whether or not the caller then alters a pixel: saving stops using the
    // original bytes and incomplete() turns false.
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
    // Moved from last, because the shape and palette are read from `rows` above.
    pendingRows_ = std::make_shared<const RowSource>(std::move(rows));
    // A failure left from earlier rows would make rowsForTheBackground refuse these.
    rowsFailure_ = nullptr;
}

bool Picture::incomplete() const
{
    if (const EncodedPicture* image = encoded())
        return image->incomplete();
    // Like a compressed picture, a changed raster is no longer what the file gave.
    return raster() && origin_.incomplete && !changed_;
}

void Picture::keepRows(Raster raster, bool incomplete)
{
    // The format and the rest of the origin stay, so an unchanged raster can still be saved as its
    // file's bytes.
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
    // Tested after the pending rows, as a placeholder with origin bytes would match too.
    if (matchesOrigin()) {
        const PixelBuffer& bytes = *origin_.bytes;
        writeFileAtomically(path, [&bytes](std::ostream& out) {
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        });
        return;
    }
    if (!format_->write)
        throw InvalidPictureError("Запись в формате " + std::string(format_->name) + " не поддерживается");
    format_->write(*this, path);
}

} // namespace zorvik
