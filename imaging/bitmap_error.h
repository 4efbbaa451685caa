#pragma once
// The error raised by the quarter-turn routines; it carries its message text and nothing else.

#include "base/exception.h"

namespace zorvik {

class BitmapError : public Exception {
public:
    using Exception::Exception;
};

} // namespace zorvik
