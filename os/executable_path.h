#pragma once
// Where the running program lives. Everything here is read afresh on every call.

#include <string>

namespace zorvik {

// The running executable's full path as the kernel reports it; "" if that cannot be read.
std::string executablePath();

// The executable's directory with its trailing "/" (ProgramDir).
std::string executableDirectory();

// The executable's file name, e.g. "zorvik" or "zorvik.bin".
std::string executableFileName();

// The file name without its extension: the name the single-instance lock goes by.
std::string executableBaseName();

} // namespace zorvik
