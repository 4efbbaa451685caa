/*
 * Keeps the picture formats in two constant tables and answers every question about a format from
 * them. rows() holds the formats that can be opened and feeds the extension lookup and the dialog
 * filters; signatureOnlyRows() holds those that are merely recognised, so only formatForSignature
 * and the named accessors reach them. Both tables are built on first use and live until the
 * program ends, so the references and pointers handed out stay valid and may be compared by
 * address.
 */
#include "formats/picture_formats.h"

#include "document/picture.h"
#include "formats/bmp/bmp_format.h"
#include "formats/jpeg/jpeg_format.h"
#include "formats/png/png_format.h"
#include "formats/tiff/tiff_format.h"

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

// The size test comes first because std::equal reads as many bytes of head as the signature has; a
// shorter head would be read past its end.
bool startsWith(std::span<const std::uint8_t> head, std::initializer_list<std::uint8_t> signature)
{
    return head.size() >= signature.size() && std::equal(signature.begin(), signature.end(), head.begin());
}

// Only text is folded, so lower must already be in lower case: "jpg" matches "JPG", but "JPG" as
// the first argument would not match "jpg". Only A to Z are folded, whatever the locale.
bool isLowerCaseOf(std::string_view lower, std::string_view text)
{
    return lower.size() == text.size() && std::equal(lower.begin(), lower.end(), text.begin(), [](char l, char c) {
               return l == (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
           });
}

// Indices into rows(), which must list its entries in this same order: a row inserted at the front
// of the table alone would make jpegFormat() return the new format.
enum Row : std::size_t { kJpeg, kBmp, kTiff, kPng };

const std::vector<PictureFormat>& rows()
{
    // The dialogs list the rows in this order; JPEG, then BMP, came first.
    static const std::vector<PictureFormat> formats = {
        {.name = "JPEG",
         .extensions = {"jpg", "jpeg"},
         .mimeTypes = {"image/jpeg"},
         .hasSignature = isJpegSignature,
         .open = openJpegFile,
         .write = writeJpegFile,
         .dialogFilters = {{"JPEG Image File (*.jpg)", false}, {"JPEG Image File (*.jpeg)", false}},
         .turnAsFile = turnAsJpeg,
         .mirrorAsFile = mirrorAsJpeg,
         .drawOn = drawOnJpeg},
        {.name = "BMP",
         .extensions = {"bmp"},
         .mimeTypes = {"image/bmp"},
         .hasSignature = isBmpSignature,
         .open = openBmpFile,
         .write = writeBmpFile,
         .dialogFilters = {{"BMP-файлы (*.bmp)"}},
         .turnAsFile = turnAsBmp,
         .mirrorAsFile = mirrorAsBmp},
        {.name = "TIFF",
         .extensions = {"tif", "tiff"},
         .mimeTypes = {"image/tiff"},
         .hasSignature = isTiffSignature,
         .open = openTiffFile,
         .write = writeTiffFile,
         .editsKeepPixelFormat = true,
         .dialogFilters = {{"TIFF-файлы (*.tif *.tiff)"}}},
        {.name = "PNG",
         .extensions = {"png"},
         .mimeTypes = {"image/png"},
         .hasSignature = isPngSignature,
         .open = openPngFile,
         .write = writePngFile,
         .editsKeepPixelFormat = true,
         .dialogFilters = {{"PNG-файлы (*.png)"}}},
    };
    return formats;
}

// Indices into signatureOnlyRows(), bound to the order of its entries in the same way.
enum SignatureOnlyRow : std::size_t { kDcx, kPcx, kMetafile };

const std::vector<PictureFormat>& signatureOnlyRows()
{
    // These rows are filled by position: name, extensions, MIME types, signature test, open,
    // write. The last two are null, so a caller must check them before calling; the remaining
    // fields keep their defaults.
    static const std::vector<PictureFormat> formats = {
        {"DCX",
         {},
         {},
         [](std::span<const std::uint8_t> head) {
             return startsWith(head, {0xB1, 0x68, 0xDE, 0x3A});
         },
         nullptr,
         nullptr},
        {"PCX", {}, {}, [](std::span<const std::uint8_t> head) { return startsWith(head, {0x0A}); }, nullptr, nullptr},
        // Placeable or enhanced.
        {"metafile",
         {},
         {},
         [](std::span<const std::uint8_t> head) {
             return startsWith(head, {0xD7, 0xCD, 0xC6, 0x9A}) || startsWith(head, {0x01, 0x00, 0x00, 0x00});
         },
         nullptr,
         nullptr},
    };
    return formats;
}

// The signatures in the order they are tried, each match overriding the ones before it.
std::array<const PictureFormat*, 7> signatureOrder()
{
    // This order is precedence, not the order of the dialogs, and is kept apart from rows() so
    // that rearranging one leaves the other alone.
    return {&bmpFormat(), &tiffFormat(), &jpegFormat(), &pngFormat(), &dcxFormat(), &pcxFormat(), &metafileFormat()};
}

} // namespace

const std::vector<PictureFormat>& pictureFormats()
{
    return rows();
}

const PictureFormat& formatForNewRasters()
{
    return bmpFormat();
}

Picture placeholderPictureOf(const Raster& raster)
{
    return jpegPictureOf(raster);
}

const PictureFormat& jpegFormat()
{
    return rows()[kJpeg];
}

const PictureFormat& bmpFormat()
{
    return rows()[kBmp];
}

const PictureFormat& tiffFormat()
{
    return rows()[kTiff];
}

const PictureFormat& pngFormat()
{
    return rows()[kPng];
}

const PictureFormat& dcxFormat()
{
    return signatureOnlyRows()[kDcx];
}

const PictureFormat& pcxFormat()
{
    return signatureOnlyRows()[kPcx];
}

const PictureFormat& metafileFormat()
{
    return signatureOnlyRows()[kMetafile];
}

const PictureFormat* formatForExtension(std::string_view extension)
{
    // The first row that knows the extension wins. An empty extension finds nothing, since no row
    // lists an empty one.
    for (const PictureFormat& format : rows())
        for (std::string_view known : format.extensions)
            if (isLowerCaseOf(known, extension))
                return &format;
    return nullptr;
}

const PictureFormat* formatForSignature(std::span<const std::uint8_t> head)
{
    const PictureFormat* shown = nullptr;
    // The loop runs on after a match so that a later format can replace it: if both the JPEG and
    // the metafile tests accept head, shown ends as the metafile row.
    for (const PictureFormat* format : signatureOrder())
        if (format->hasSignature(head))
            shown = format;
    return shown;
}

std::vector<FileDialogFilter> fileDialogFilters()
{
    std::vector<FileDialogFilter> filters;
    for (const PictureFormat& format : rows())
        filters.insert(filters.end(), format.dialogFilters.begin(), format.dialogFilters.end());
    return filters;
}

std::string_view defaultDialogExtension()
{
    // Relies on the first row having at least one extension; with JPEG in front this gives "jpg".
    return rows().front().extensions.front();
}

void drawOnPicture(Picture& picture, const std::function<void(Raster&)>& draw)
{
    const PictureFormat* format = picture.format();
    if (!format || picture.empty())
        return;
    // A format's own drawOn takes over completely, and draw is not run a second time on the raster
    // below. JPEG is the one row that sets it; BMP, TIFF and PNG go on to rasterToChange, and draw
    // is skipped when that gives null.
    if (format->drawOn) {
        format->drawOn(picture, draw);
        return;
    }
    if (Raster* raster = picture.rasterToChange())
        draw(*raster);
}

} // namespace zorvik
