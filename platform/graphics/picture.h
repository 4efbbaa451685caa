#pragma once
// What an image control holds: nothing, a JPEG picture or a raster, with the format it is written
// in. Files are read by the format their extension names (see picture_formats.h).

#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/raster.h"

#include <exception>
#include <memory>
#include <string>
#include <variant>

namespace zorvik {

class BmpBands;
struct PictureFormat;

class Picture {
public:
    bool empty() const;
    int width() const;
    int height() const;

    // "jpg" and "jpeg" load a JpegImage (header only), "bmp" a raster in the file's own format, in
    // any letter case. Throws EInvalidGraphic("Unknown picture file extension (.%s)") for any other
    // extension or none, EFOpenError("Cannot open file %s"), and the loaders' errors for damaged
    // files. The current content is replaced only once the new one has been read completely.
    void loadFromFile(const std::string& path);
    // The same for a view that reads large files in the background: of a large JPEG file only the
    // header is read here (see JpegImage::openFile).
    void openFile(const std::string& path);
    // Writes the picture in its format, whatever the extension says: a JPEG picture as JPEG, a
    // raster as the format it was read in, or as BMP when it came from no file. An empty picture
    // writes nothing and creates no file. The target is replaced only when the whole picture has
    // been written (see writeFileAtomically). A format the program cannot write is refused with
    // EInvalidGraphic before the target is touched.
    void saveToFile(const std::string& path) const;

    // The content, or nullptr when the picture holds something else.
    JpegImage* jpeg() { return std::get_if<JpegImage>(&content_); }
    const JpegImage* jpeg() const { return std::get_if<JpegImage>(&content_); }
    Raster* raster() { return std::get_if<Raster>(&content_); }
    const Raster* raster() const { return std::get_if<Raster>(&content_); }

    void assign(JpegImage jpeg);
    void assign(Raster raster);
    // A raster to be written back in `format`, which must outlive the picture.
    void assign(Raster raster, const PictureFormat& format);
    void clear();
    // The format the picture is written in; nullptr for an empty picture.
    const PictureFormat* format() const { return format_; }

    // A large BMP file opened with openFile: the raster has the file's size, format and palette,
    // but its rows are still in the file, for the view to read in the background. Until they are
    // kept, the raster is no picture: it is neither drawn, nor changed, nor saved.
    const std::shared_ptr<BmpBands>& pendingRows() const { return pendingRows_; }
    // Takes a raster of the file's size, format and palette, whose rows are to come from `bands`.
    void assignPending(std::shared_ptr<BmpBands> bands);
    void keepRows(Raster raster);
    // The reading of the rows failed: the picture stays without them, for good.
    void keepRowsFailure(std::exception_ptr failure) { rowsFailure_ = std::move(failure); }
    std::exception_ptr rowsFailure() const { return rowsFailure_; }

    // The extension of the path's file name, without its dot; empty when there is none.
    static std::string extensionOf(const std::string& path);

private:
    void load(const std::string& path, bool readLater);

    std::variant<std::monostate, JpegImage, Raster> content_;
    const PictureFormat* format_ = nullptr;
    std::shared_ptr<BmpBands> pendingRows_;
    std::exception_ptr rowsFailure_;
};

} // namespace zorvik
