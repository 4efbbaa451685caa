#pragma once
// File names kept in the settings file. A file name may hold any byte but "/" separators and
// NUL: "=", "[", ";", line breaks, spaces at its ends, bytes that are not UTF-8, and thousands
// of them. The settings file takes single trimmed lines of at most 2047 bytes, and its key
// names end at "=", so a name is never written raw: it is stored percent-encoded, in pieces.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

// Letters, digits and "/._-" stand for themselves; every other byte becomes "%XX".
std::string percentEncoded(std::string_view bytes);
// Nothing for text that percentEncoded cannot have made.
std::optional<std::string> percentDecoded(std::string_view text);

// The encoded name cut into pieces that each fit one settings value; never empty pieces, and no
// piece for an empty name.
std::vector<std::string> encodedPieces(std::string_view name);

// A 64-bit FNV-1a hash of the name's bytes as 16 upper-case hex digits: a key that depends on
// the name alone and holds nothing the settings file could misread.
std::string hashedKey(std::string_view name);

} // namespace zorvik
