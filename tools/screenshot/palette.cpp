/*
 * Resolves a cell's colour numbers to RGB values. The fore and back lookups first replace a
 * negative number by the default one, and bold may then raise the fore number. Both end in the
 * same palette function, and no state is kept between calls.
 */
#include "tools/screenshot/palette.h"

#include <array>
#include <cstdio>

namespace screenshot {
namespace {

// The PC's text colours, in the terminal's numbering (xterm 1 is the PC's red, 4 its blue).
constexpr std::array<Rgb, 16> pc_colours = {{
    {0x00, 0x00, 0x00},
    {0xAA, 0x00, 0x00},
    {0x00, 0xAA, 0x00},
    {0xAA, 0x55, 0x00},
    {0x00, 0x00, 0xAA},
    {0xAA, 0x00, 0xAA},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0xFF, 0x55, 0x55},
    {0x55, 0xFF, 0x55},
    {0xFF, 0xFF, 0x55},
    {0x55, 0x55, 0xFF},
    {0xFF, 0x55, 0xFF},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};
constexpr int default_fore = 7;
constexpr int default_back = 0;

// Steps 0 to 5 give 0, 95, 135, 175, 215 and 255; the first gap is wider than the rest, so 0 is a
// case of its own.
std::uint8_t cube_level(int step) {
  return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + 40 * step);
}

}  // namespace

std::string Rgb::hex() const {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
  return text;
}

Rgb palette_colour(int index) {
  if (index < 0) return pc_colours[default_back];
  if (index < 16) return pc_colours[static_cast<std::size_t>(index)];
  // The cube holds 6 levels each of red, green and blue: 196 gives n = 180, so steps 5, 0, 0 and
  // #ff0000.
  if (index < 232) {
    const int n = index - 16;
    return {cube_level(n / 36), cube_level(n / 6 % 6), cube_level(n % 6)};
  }
  if (index < 256) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  // The casts keep the low eight bits, so no masks are needed: 0x123456 >> 8 is 0x1234 and becomes
  // 0x34.
  const int rgb = index - 256;
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

Rgb fore_colour(const e2e::Cell& cell) {
  int index = cell.fg < 0 ? default_fore : cell.fg;
  // Bold default text goes from 7 to 15, white; 8 and above stay as they are.
  if (cell.bold && index < 8) index += 8;
  return palette_colour(index);
}

Rgb back_colour(const e2e::Cell& cell) {
  return palette_colour(cell.bg < 0 ? default_back : cell.bg);
}

}  // namespace screenshot
