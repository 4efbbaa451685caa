#pragma once
// Reading and writing single values of the settings file. Every call opens the file afresh;
// nothing is cached between calls.

#include <string>

namespace zorvik {

// The value of `key` in `section`, or `defaultValue` when the file, the section or the key is
// missing or the file cannot be read; trimmed, and cut to at most 2047 bytes (never in the middle
// of a UTF-8 character). Never fails.
std::string readIniValue(const std::string& fileName, const std::string& section, const std::string& key,
                         const std::string& defaultValue);

// writeIniValue, but only when isLocationWritable(fileName): on a location that takes no
// writes nothing happens and nothing is reported.
void writeIniValueIfWritable(const std::string& fileName, const std::string& section, const std::string& key,
                             const std::string& value);

// Stores the trimmed value, creating the file, the section and the key as needed; every other
// byte of the file stays as it was. The file is a single-line format, so a value is stored up to
// its first line break. The file is replaced in one step and never left damaged or half written.
// Throws Exception("Unable to write to <fileName>") when the file cannot be written, including
// when an existing file cannot be read (rewriting it would lose its content).
void writeIniValue(const std::string& fileName, const std::string& section, const std::string& key,
                   const std::string& value);

} // namespace zorvik
