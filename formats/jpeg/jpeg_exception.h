#pragma once
// The exception a JPEG picture raises when libjpeg cannot read or write it.

#include "base/exception.h"

namespace zorvik {

// libjpeg reported an error; message is "JPEG error #<library message number>".
class EJPEG : public Exception {
public:
    using Exception::Exception;
};

} // namespace zorvik
