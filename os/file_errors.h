#pragma once
// The kinds of Exception that opening, reading and writing files raise.

#include "base/exception.h"

namespace zorvik {

// The messages of a stream that runs dry or refuses the bytes written to it.
inline constexpr char kStreamReadError[] = "Stream read error";
inline constexpr char kStreamWriteError[] = "Stream write error";

// A file that cannot be opened or created ("Cannot open file %s", "Cannot create file %s").
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

} // namespace zorvik
