#pragma once
// What a pane shows before it is first given a file.

#include "document/picture.h"

namespace zorvik {

// A plain white `side` x `side` picture, kept as placeholders are (see placeholderPictureOf).
Picture whitePlaceholderPicture(int side);

} // namespace zorvik
