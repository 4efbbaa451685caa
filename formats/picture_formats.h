#pragma once
// The picture file formats the program reads and writes, one row each. Everything that depends on
// a format (opening by extension, telling it by its first bytes, writing it back, turning and
// labelling it, the file dialog and the desktop entry) comes from this table, so that a new format
// is one folder under formats/ and one row. Outside formats/ no code names a format.

#include "core/raster.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

class Picture;
struct PictureShape;

// One filter of the open and save dialogs, as it reads in the Russian interface; a `translated`
// one goes through the interface's translation.
struct FileDialogFilter {
    std::string_view text;
    bool translated = true;
};

struct PictureFormat {
    std::string_view name;
    // Lower case, without the dot; a file name matches in any letter case.
    std::vector<std::string_view> extensions;
    std::vector<std::string_view> mimeTypes;
    // Whether a file beginning with `head` shows this format's signature; `head` may be shorter
    // than the signature, which then does not match.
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
    // The filters the open and save dialogs offer for the format, in their order.
    std::vector<FileDialogFilter> dialogFilters = {};
    // Turns and mirrors of a picture whose own format does not keep its pixel format, when its
    // file on disk shows this format's signature; nullptr where they leave such a picture alone.
    void (*turnAsFile)(Picture& picture, int counterClockwiseDegrees) = nullptr;
    void (*mirrorAsFile)(Picture& picture, bool horizontal) = nullptr;
    // Lets `draw` change the pixels of a picture of this format; nullptr when it draws on the
    // picture's raster itself.
    void (*drawOn)(Picture& picture, const std::function<void(Raster&)>& draw) = nullptr;
};

// The formats the program opens, in the order the file dialogs offer them.
const std::vector<PictureFormat>& pictureFormats();

// The row for a file name extension (without its dot, any letter case), or nullptr.
const PictureFormat* formatForExtension(std::string_view extension);
// The row whose signature the first bytes of a file show, or nullptr. Besides the formats above,
// a few the program does not open (DCX, PCX, metafiles) are told by their signatures, so that such
// a file is never taken for one of ours. Where two signatures show, the later of BMP, TIFF, JPEG,
// PNG, DCX, PCX, metafile wins: a BMP whose bytes 6-9 read JFIF is a JPEG, a JFIF file whose first
// byte is 0A a PCX.
const PictureFormat* formatForSignature(std::span<const std::uint8_t> head);

// The format written for a raster that came from no file.
const PictureFormat& formatForNewRasters();
// What a pane shows before it is first given a file: `raster`, held as a compressed picture that is
// saved, turned and labelled as an edited one of its format is.
Picture placeholderPictureOf(const Raster& raster);

const PictureFormat& bmpFormat();
const PictureFormat& jpegFormat();
const PictureFormat& tiffFormat();
const PictureFormat& pngFormat();
// Formats told by their signature only; they have no extension, reader or writer.
const PictureFormat& dcxFormat();
const PictureFormat& pcxFormat();
const PictureFormat& metafileFormat();

// The dialogs' filters: every row's, in the table's order.
std::vector<FileDialogFilter> fileDialogFilters();
// The extension the save dialog adds to a name given without one: the first row's.
std::string_view defaultDialogExtension();

// Lets `draw` change the picture's pixels as its format allows (see PictureFormat::drawOn); an
// empty picture is left alone.
void drawOnPicture(Picture& picture, const std::function<void(Raster&)>& draw);

} // namespace zorvik
