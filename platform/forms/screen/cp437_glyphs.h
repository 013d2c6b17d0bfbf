#pragma once
// The code page 437 characters the run time draws with, and how a cell's character is
// shown on a terminal: as Unicode on a UTF-8 terminal, else through the terminal's
// line-drawing set or as the nearest ASCII character.

#include <cstdint>

namespace forms::cp437 {

inline constexpr std::uint8_t light_shade = 176;
inline constexpr std::uint8_t medium_shade = 177;
inline constexpr std::uint8_t dark_shade = 178;
inline constexpr std::uint8_t full_block = 219;
inline constexpr std::uint8_t lower_half_block = 220;
inline constexpr std::uint8_t upper_half_block = 223;
inline constexpr std::uint8_t small_square = 254;
inline constexpr std::uint8_t triple_bar = 240;
inline constexpr std::uint8_t arrow_up = 24;
inline constexpr std::uint8_t arrow_down = 25;
inline constexpr std::uint8_t arrow_right = 26;
inline constexpr std::uint8_t arrow_left = 27;
inline constexpr std::uint8_t arrow_up_down = 18;
inline constexpr std::uint8_t triangle_up = 30;
inline constexpr std::uint8_t triangle_down = 31;
inline constexpr std::uint8_t triangle_right = 16;
inline constexpr std::uint8_t triangle_left = 17;
inline constexpr std::uint8_t bullet = 7;

// Single-line box parts.
inline constexpr std::uint8_t box_h = 196, box_v = 179;
inline constexpr std::uint8_t box_tl = 218, box_tr = 191, box_bl = 192, box_br = 217;
inline constexpr std::uint8_t box_tee_left = 195, box_tee_right = 180;  // ├ and ┤
// Double-line box parts.
inline constexpr std::uint8_t dbox_h = 205, dbox_v = 186;
inline constexpr std::uint8_t dbox_tl = 201, dbox_tr = 187, dbox_bl = 200, dbox_br = 188;

// How a character is shown on a terminal without UTF-8: a character of the terminal's
// line-drawing set (the VT100 letter of it, e.g. 'q' for a horizontal line), or ASCII.
struct NarrowGlyph {
  char ch;
  bool line_drawing;
  friend bool operator==(const NarrowGlyph&, const NarrowGlyph&) = default;
};
NarrowGlyph to_narrow(std::uint8_t ch);

}  // namespace forms::cp437
