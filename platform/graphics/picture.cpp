#include "platform/graphics/picture.h"

#include "platform/graphics/bmp_reader.h"
#include "platform/graphics/bmp_writer.h"
#include "platform/graphics/incoming_file.h"
#include "platform/graphics/picture_errors.h"
#include "platform/graphics/write_file_atomically.h"
#include "platform/os/file_path.h"

#include <algorithm>

namespace zorvik {

namespace {

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

} // namespace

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
    const std::string kind = lowerCase(extension);
    if (kind == "jpg" || kind == "jpeg") {
        JpegImage image;
        if (readLater)
            image.openFile(path);
        else
            image.loadFromFile(path);
        content_ = std::move(image);
        pendingRows_.reset();
    } else if (kind == "bmp") {
        loadBitmap(path, readLater);
    } else {
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    }
}

void Picture::loadBitmap(const std::string& path, bool readLater)
{
    auto source = std::make_shared<FileSource>(path);
    std::shared_ptr<BmpBands> bands;
    // A small file reads in a moment; only a large one is worth leaving to the background.
    if (readLater && source->size() > IncomingFile::readAtOnceBytes)
        bands = BmpBands::open(source);
    if (!bands) {
        content_ = readBmp(*source);
        pendingRows_.reset();
        return;
    }
    // Not a byte of it is touched here: its pages come from the system as zeros when first used.
    Raster placeholder(bands->width(), bands->height(), bands->format());
    placeholder.setPalette(bands->palette());
    content_ = std::move(placeholder);
    pendingRows_ = std::move(bands);
    rowsFailure_ = nullptr;
}

void Picture::keepRows(Raster raster)
{
    content_ = std::move(raster);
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
    if (const JpegImage* image = jpeg())
        image->saveToFile(path);
    else
        writeFileAtomically(path, [this](std::ostream& out) { writeBmp(*raster(), out); });
}

} // namespace zorvik
