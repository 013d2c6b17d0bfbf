#pragma once
// Character cells: the 16 text-mode colours, attribute bytes and a cell.

#include <cstdint>

namespace forms {

// The 16 text-mode colours, by their PC numbers.
enum Colour : std::uint8_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  light_grey,
  dark_grey,
  light_blue,
  light_green,
  light_cyan,
  light_red,
  light_magenta,
  yellow,
  bright_white,
};

// An attribute byte: back colour * 16 + fore colour (blinking is never used, so back
// colours 8 to 15 are bright back colours).
using Attr = std::uint8_t;

constexpr Attr attr(std::uint8_t back, std::uint8_t fore) {
  return static_cast<Attr>(((back & 0x0F) << 4) | (fore & 0x0F));
}
constexpr std::uint8_t back_of(Attr a) { return a >> 4; }
constexpr std::uint8_t fore_of(Attr a) { return a & 0x0F; }

// One character cell: a code page 437 character and its attribute.
struct Cell {
  std::uint8_t ch = ' ';
  Attr attr = forms::attr(black, light_grey);
  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace forms
