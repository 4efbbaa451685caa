#pragma once
// The picture file formats the program reads and writes, one row each. Everything that depends on
// a format (opening by extension, telling it by its first bytes, writing it back, the file dialog
// and the desktop entry) comes from this table, so that a new format is one reader and one row.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

class Picture;
struct PictureShape;

struct PictureFormat {
    std::string_view name;
    // Lower case, without the dot; a file name matches in any letter case.
    std::vector<std::string_view> extensions;
    std::vector<std::string_view> mimeTypes;
    // Whether a file beginning with `head` is of this format; `head` may be shorter than any
    // signature, which then does not match.
    bool (*hasSignature)(std::span<const std::uint8_t> head);
    // Reads page `page` (from 0) of the file at `path` into the picture, or with `readLater` only
    // as much as its header when the rest can come in the background. `admit` is told the
    // picture's shape once the header is read, before any row is decoded, and may throw to stop.
    // Throws the reader's errors; the picture is left as it was unless the whole opening succeeded.
    void (*open)(Picture& picture, const std::string& path, int page, bool readLater,
                 const std::function<void(const PictureShape&)>& admit);
    // Writes the whole picture; nullptr for a format the program only reads.
    void (*write)(const Picture& picture, const std::string& path);
    // Whether turns and mirrors keep the raster's pixel format (a bilevel picture stays at one
    // bit); otherwise they work on it as 24-bit colour.
    bool editsKeepPixelFormat = false;
};

const std::vector<PictureFormat>& pictureFormats();

// The row for a file name extension (without its dot, any letter case), or nullptr.
const PictureFormat* formatForExtension(std::string_view extension);
// The row whose signature the first bytes of a file show, or nullptr.
const PictureFormat* formatForSignature(std::span<const std::uint8_t> head);
// The formats written for a raster that came from no file, and for a JPEG picture.
const PictureFormat& bmpFormat();
const PictureFormat& jpegFormat();
const PictureFormat& tiffFormat();
const PictureFormat& pngFormat();

} // namespace zorvik
