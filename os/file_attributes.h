#pragma once
// The attribute word of a file, as the rest of the program knows it. POSIX has no attribute word,
// so only the read-only bit is carried over: it stands for "nobody may write the file"; every
// other bit reads as 0 and is ignored when written.

#include <cstdint>
#include <optional>
#include <string>

namespace zorvik {

inline constexpr std::uint16_t kReadOnlyAttribute = 0x0001;

// The file's attribute word, or nothing when the file's status cannot be read (e.g. it is missing).
std::optional<std::uint16_t> readFileAttributes(const std::string& path);

// Sets or clears write permission to match the read-only bit; true when the file now matches.
bool writeFileAttributes(const std::string& path, std::uint16_t attributes);

} // namespace zorvik
