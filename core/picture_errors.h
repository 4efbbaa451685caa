#pragma once
// The kinds of Exception that reading, decoding, allocating and writing pictures raise.

#include "base/exception.h"

namespace zorvik {

// The messages of a stream that runs dry or refuses the bytes written to it.
inline constexpr char kStreamReadError[] = "Stream read error";
inline constexpr char kStreamWriteError[] = "Stream write error";

// A picture file whose content cannot be read as the kind its extension names.
class InvalidPictureError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened or created ("Cannot open file %s", "Cannot create file %s").
class FileOpenError : public Exception {
public:
    using Exception::Exception;
};

// libjpeg reported an error; message is "JPEG error #<library message number>".
class JpegError : public Exception {
public:
    using Exception::Exception;
};

// A picture whose size asks for more memory than the program allows itself.
class OutOfMemoryError : public Exception {
public:
    using Exception::Exception;
};

// A picture of one kind taken for another ("Invalid class typecast").
class InvalidCastError : public Exception {
public:
    using Exception::Exception;
};

} // namespace zorvik
