#pragma once
// The show commands the launch routines take. They have no meaning on this desktop and are
// passed along only so that every caller names the same ones.

#include <cstdint>

namespace zorvik {

constexpr std::uint16_t kShowMaximised = 3;
constexpr std::uint16_t kShowNormal = 5;

} // namespace zorvik
