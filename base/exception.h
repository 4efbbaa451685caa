#pragma once
// The general error class. Every failure a command does not handle itself travels as an Exception
// (or one of its kinds, declared where they are raised) and ends up in the default error box,
// which shows message().

#include <stdexcept>
#include <string>

namespace zorvik {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

} // namespace zorvik
