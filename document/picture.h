#pragma once
// What an image control holds: nothing, a JPEG picture or a raster, with the format it is written
// in and what it keeps of the file it was read from. Files are read by the format their extension
// names (see picture_formats.h).

#include "formats/jpeg/jpeg_image.h"
#include "document/picture_memory.h"
#include "core/raster.h"
#include "core/row_source.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace zorvik {

struct PictureFormat;

// Told the picture's shape as soon as its header has been read, before any row is decoded and
// before memory is taken for them: it throws to stop the opening, leaving the picture as it was.
using PictureAdmission = std::function<void(const PictureShape&)>;

// What a raster keeps of the file it was read from, for a format that writes itself back: the
// file's bytes (an unchanged picture is saved as exactly these; a many-page file's other pages are
// copied from them), which of its pages it shows, and its resolution.
struct PictureOrigin {
    std::shared_ptr<const PixelBuffer> bytes;
    int page = 0;  // from 0
    int pageCount = 1;
    // Pixels per resolution unit as the file gave them; 0 when it gave none.
    float xResolution = 0;
    float yResolution = 0;
    std::uint16_t resolutionUnit = 2;  // 1 none, 2 inch, 3 centimetre
    // The file ends before the picture does: the rows after the last that decoded are blank.
    bool incomplete = false;
};

class Picture {
public:
    bool empty() const;
    int width() const;
    int height() const;

    // "jpg" and "jpeg" load a JpegImage (header only), "bmp" a raster in the file's own format, in
    // any letter case. Throws InvalidPictureError("Unknown picture file extension (.%s)") for any other
    // extension or none, FileOpenError("Cannot open file %s"), and the loaders' errors for damaged
    // files. The current content is replaced only once the new one has been read completely.
    // `page` (from 0) chooses the page of a file of several; other files have only page 0.
    void loadFromFile(const std::string& path, int page = 0);
    // The same for a view that reads large files in the background: of a large JPEG file only the
    // header is read here (see JpegImage::openFile). `admit`, when given, decides from the header
    // whether the picture may come in.
    void openFile(const std::string& path, int page = 0, const PictureAdmission& admit = {});
    // Writes the picture in its format, whatever the extension says: a JPEG picture as JPEG, a
    // raster as the format it was read in, or as BMP when it came from no file. A raster that
    // keeps its file's bytes and was not changed writes exactly those bytes. An empty picture
    // writes nothing and creates no file. The target is replaced only when the whole picture has
    // been written (see writeFileAtomically). A format the program cannot write is refused with
    // InvalidPictureError before the target is touched.
    void saveToFile(const std::string& path) const;

    // The content, or nullptr when the picture holds something else.
    JpegImage* jpeg() { return std::get_if<JpegImage>(&content_); }
    const JpegImage* jpeg() const { return std::get_if<JpegImage>(&content_); }
    const Raster* raster() const { return std::get_if<Raster>(&content_); }
    // The raster, to be changed: from now on the picture no longer matches its file's bytes.
    Raster* rasterToChange();

    void assign(JpegImage jpeg);
    void assign(Raster raster);
    // A raster to be written back in `format`, which must outlive the picture, as read from `origin`.
    void assign(Raster raster, const PictureFormat& format, PictureOrigin origin = {});
    void clear();
    // The format the picture is written in; nullptr for an empty picture.
    const PictureFormat* format() const { return format_; }
    const PictureOrigin& origin() const { return origin_; }
    // Whether the file stops before the picture's end, or shows less than it holds (see
    // JpegImage::incomplete and PictureOrigin::incomplete).
    bool incomplete() const;
    // Whether the raster still matches the bytes its origin keeps.
    bool matchesOrigin() const { return origin_.bytes && !changed_; }

    // A large file opened with openFile: the raster has the picture's size, format and palette,
    // but its rows are still to be read or decoded, for the view to do in the background. Until
    // they are kept, the raster is no picture: it is neither drawn, nor changed, nor saved.
    const std::shared_ptr<const RowSource>& pendingRows() const { return pendingRows_; }
    // Takes a raster of the source's size, format and palette, whose rows are to come from `rows`.
    void assignPending(RowSource rows, const PictureFormat& format, PictureOrigin origin = {});
    // `incomplete`: the file ended before the picture did (see PictureOrigin::incomplete).
    void keepRows(Raster raster, bool incomplete = false);
    // The reading of the rows failed: the picture stays without them, for good.
    void keepRowsFailure(std::exception_ptr failure) { rowsFailure_ = std::move(failure); }
    std::exception_ptr rowsFailure() const { return rowsFailure_; }

    // The extension of the path's file name, without its dot; empty when there is none.
    static std::string extensionOf(const std::string& path);

private:
    void load(const std::string& path, int page, bool readLater, const PictureAdmission& admit);

    std::variant<std::monostate, JpegImage, Raster> content_;
    const PictureFormat* format_ = nullptr;
    PictureOrigin origin_;
    bool changed_ = false;
    std::shared_ptr<const RowSource> pendingRows_;
    std::exception_ptr rowsFailure_;
};

} // namespace zorvik
