#pragma once
// The program's exception classes. Every failure a command does not handle itself travels as an
// Exception and ends up in the default error box, which shows message().

#include <stdexcept>
#include <string>

namespace zorvik {

// The general error class: carries its message text and nothing else.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// A picture file whose content cannot be read as the kind its extension names.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened or created ("Cannot open file %s", "Cannot create file %s").
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// libjpeg reported an error; message is "JPEG error #<library message number>".
class EJPEG : public Exception {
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
