#pragma once
// The kinds of Exception that reading, decoding, allocating and writing pictures raise.

#include "base/exception.h"
#include "os/file_errors.h"

namespace zorvik {

// A picture file whose content cannot be read as the kind its extension names.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A picture whose size asks for more memory than the program allows itself.
class EOutOfMemory : public Exception {
public:
    using Exception::Exception;
};

// A picture of one kind taken for another ("Invalid class typecast").
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

} // namespace zorvik
