#pragma once
// What an image control holds: nothing, a picture kept as its file's compressed bytes or a raster,
// with the format it is written in and what it keeps of the file it was read from. Files are read by the format their extension
// names (see picture_formats.h).

#include "document/picture_memory.h"
#include "core/encoded_picture.h"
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
    int page = 0; // from 0
    int pageCount = 1;
    // Pixels per resolution unit as the file gave them; 0 when it gave none.
    float xResolution = 0;
    float yResolution = 0;
    std::uint16_t resolutionUnit = 2; // 1 none, 2 inch, 3 centimetre
    // The file ends before the picture does: the rows after the last that decoded are blank.
    bool incomplete = false;
};

class Picture {
public:
    Picture() = default;
    // A copy holds a copy of the compressed picture.
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&&) noexcept = default;
    Picture& operator=(Picture&&) noexcept = default;
    ~Picture() = default;

    bool empty() const;
    int width() const;
    int height() const;

    // Reads the file with the format its extension names (see formatForExtension), in any letter
    // case: a compressed picture of header only, or a raster. Throws
    // InvalidPictureError("Unknown picture file extension (.%s)") for an extension no format has,
    // or none, FileOpenError("Cannot open file %s"), and the readers' errors for damaged files. The
    // current content is replaced only once the new one has been read completely. `page` (from 0)
    // chooses the page of a file of several; other files have only page 0.
    void loadFromFile(const std::string& path, int page = 0);
    // The same for a view that reads large files in the background: of a large file only the
    // header may be read here, the rest being left to a worker. `admit`, when given, decides from
    // the header whether the picture may come in.
    void openFile(const std::string& path, int page = 0, const PictureAdmission& admit = {});
    // Writes the picture in its format, whatever the extension says: a compressed picture in its
    // own, a raster as the format it was read in, or in the format for rasters of no file (see
    // formatForNewRasters). A raster that keeps its file's bytes and was not changed writes exactly
    // those bytes. An empty picture writes nothing and creates no file. The target is replaced only
    // when the whole picture has been written (see writeFileAtomically). A format the program
    // cannot write is refused with InvalidPictureError before the target is touched.
    void saveToFile(const std::string& path) const;

    // The content, or nullptr when the picture holds something else.
    EncodedPicture* encoded();
    const EncodedPicture* encoded() const;
    const Raster* raster() const { return std::get_if<Raster>(&content_); }
    // The raster, to be changed: from now on the picture no longer matches its file's bytes.
    Raster* rasterToChange();

    // A compressed picture written back in `format`, which must outlive the picture.
    void assign(std::unique_ptr<EncodedPicture> encoded, const PictureFormat& format);
    // A raster that came from no file.
    void assign(Raster raster);
    // A raster to be written back in `format`, which must outlive the picture, as read from `origin`.
    void assign(Raster raster, const PictureFormat& format, PictureOrigin origin = {});
    void clear();
    // The format the picture is written in; nullptr for an empty picture.
    const PictureFormat* format() const { return format_; }
    const PictureOrigin& origin() const { return origin_; }
    // Whether the file stops before the picture's end, or shows less than it holds (see
    // EncodedPicture::incomplete and PictureOrigin::incomplete).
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

    using Content = std::variant<std::monostate, std::unique_ptr<EncodedPicture>, Raster>;
    static Content copyOf(const Content& content);

    Content content_;
    const PictureFormat* format_ = nullptr;
    PictureOrigin origin_;
    bool changed_ = false;
    std::shared_ptr<const RowSource> pendingRows_;
    std::exception_ptr rowsFailure_;
};

} // namespace zorvik
