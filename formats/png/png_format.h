#pragma once
// The PNG format as the format table sees it; the other files of this folder are its insides.

#include "document/picture.h"

#include <cstdint>
#include <span>
#include <string>

namespace zorvik {

// The eight bytes every PNG file begins with.
bool isPngSignature(std::span<const std::uint8_t> head);
// Reads the header, tells `admit` the shape, then the rows: at once, or with `readLater` those of a
// large picture in the background.
void openPngFile(Picture& picture, const std::string& path, int page, bool readLater, const PictureAdmission& admit);
void writePngFile(const Picture& picture, const std::string& path);

} // namespace zorvik
