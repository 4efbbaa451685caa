/*
 * Holds the table that ties a format's extensions, MIME type and signature test to the functions
 * that open and write it. The lookups walk this table and return pointers into it, which a Picture
 * then keeps. Each open function reads the file into a local object first and assigns it to the
 * picture last, so a file that fails to read leaves the old content in place.
 */
#include "platform/graphics/picture_formats.h"

#include "platform/graphics/bmp_reader.h"
#include "platform/graphics/bmp_writer.h"
#include "platform/graphics/incoming_file.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/picture_errors.h"
#include "platform/graphics/write_file_atomically.h"

#include <algorithm>

namespace zorvik {
namespace {

bool startsWith(std::span<const std::uint8_t> head, std::initializer_list<std::uint8_t> signature)
{
    // The size test comes first, so a head shorter than the signature is a mismatch and std::equal
    // does not read past its end.
    return head.size() >= signature.size() && std::equal(signature.begin(), signature.end(), head.begin());
}

bool isLowerCaseOf(std::string_view lower, std::string_view text)
{
    // Just `text` is folded, and just for A to Z, so `lower` must be in lower case already: "jpg"
    // matches "JPG", since 'J' - 'A' + 'a' is 'j'.
    return lower.size() == text.size() && std::equal(lower.begin(), lower.end(), text.begin(), [](char l, char c) {
               return l == (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
           });
}

void openBmp(Picture& picture, const std::string& path, bool readLater)
{
    auto source = std::make_shared<FileSource>(path);
    std::shared_ptr<BmpBands> bands;
    // A small file reads in a moment; only a large one is worth leaving to the background.
    if (readLater && source->size() > IncomingFile::readAtOnceBytes)
        bands = BmpBands::open(source);
    // bands is null for a small file, for an immediate load and when BmpBands::open gives nothing;
    // the same source is then read whole.
    if (bands)
        picture.assignPending(std::move(bands));
    else
        picture.assign(readBmp(*source));
}

void writeBmpFile(const Picture& picture, const std::string& path)
{
    writeFileAtomically(path, [&picture](std::ostream& out) { writeBmp(*picture.raster(), out); });
}

void openJpeg(Picture& picture, const std::string& path, bool readLater)
{
    JpegImage image;
    if (readLater)
        image.openFile(path);
    else
        image.loadFromFile(path);
    picture.assign(std::move(image));
}

void writeJpegFile(const Picture& picture, const std::string& path)
{
    picture.jpeg()->saveToFile(path);
}

// The order matters: bmpFormat() and jpegFormat() pick their entries by index 0 and 1, so a new
// format belongs after these two.
const std::vector<PictureFormat> kFormats = {
    {"BMP", {"bmp"}, {"image/bmp"}, [](std::span<const std::uint8_t> head) { return startsWith(head, {'B', 'M'}); },
     openBmp, writeBmpFile},
    {"JPEG", {"jpg", "jpeg"}, {"image/jpeg"},
     [](std::span<const std::uint8_t> head) { return startsWith(head, {0xFF, 0xD8, 0xFF}); }, openJpeg, writeJpegFile},
};

} // namespace

const std::vector<PictureFormat>& pictureFormats()
{
    return kFormats;
}

const PictureFormat& bmpFormat()
{
    return kFormats[0];
}

const PictureFormat& jpegFormat()
{
    return kFormats[1];
}

const PictureFormat* formatForExtension(std::string_view extension)
{
    for (const PictureFormat& format : kFormats)
        for (std::string_view known : format.extensions)
            if (isLowerCaseOf(known, extension))
                return &format;
    // An empty extension ends here too, as no entry lists an empty one.
    return nullptr;
}

const PictureFormat* formatForSignature(std::span<const std::uint8_t> head)
{
    for (const PictureFormat& format : kFormats)
        if (format.hasSignature(head))
            return &format;
    return nullptr;
}

} // namespace zorvik
