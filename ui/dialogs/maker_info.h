#pragma once
// Who made the program and where to find it, as the About window and the run log show it.

namespace zorvik::maker {

inline constexpr const char* kVersion = "1.04  (04.07.2006)";
inline constexpr const char* kAuthorLine = "The zorvik project, 2006";
inline constexpr const char* kCopyright = "(c) The zorvik project";
inline constexpr const char* kEmail = "zorvik@example.org";
inline constexpr const char* kHost1 = "zorvik.example.org";
inline constexpr const char* kHost2 = "www.example.org";
inline constexpr const char* kStatus = "freeware";

} // namespace zorvik::maker
