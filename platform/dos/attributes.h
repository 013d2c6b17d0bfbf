#pragma once
// The DOS attribute bits, and those a host entry's status and name give.

#include <cstdint>
#include <string_view>

struct stat;

namespace dos {

// DOS attribute bits. Hidden, system and archive are also as user.DOSATTRIB says, where an
// entry has it (dos_attributes.h).
namespace attr {
inline constexpr std::uint8_t read_only = 0x01;  // the owner's write bit is clear
inline constexpr std::uint8_t hidden = 0x02;     // the name begins with '.'
inline constexpr std::uint8_t system = 0x04;     // neither a regular file nor a directory
inline constexpr std::uint8_t directory = 0x10;  // a host directory
inline constexpr std::uint8_t archive = 0x20;    // every regular file
}  // namespace attr

// The attributes a host entry's status and name give, the same for every user.
std::uint8_t attributes_of(const struct stat& st, std::string_view host_name);
}  // namespace dos
