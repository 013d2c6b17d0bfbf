#pragma once
// The colours a terminal cell is drawn in: palette numbers as the terminal reports them,
// turned into the 16 PC colours (and, for anything else, the xterm palette).

#include <cstdint>
#include <string>

#include "tests/e2e/harness/pty_session.h"

namespace screenshot {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
  std::string hex() const;  // "#rrggbb"
};

// Palette number 0..255 (0..15 in the terminal's order: 1 red, 3 yellow/brown, 4 blue),
// or 256 + 0xRRGGBB for a direct colour.
Rgb palette_colour(int index);

// A cell's fore and back colours as a PC text screen shows them: the default colours are
// light grey on black, and a bold dark fore colour is its bright half (as an eight-colour
// terminal draws bold).
Rgb fore_colour(const e2e::Cell& cell);
Rgb back_colour(const e2e::Cell& cell);

}  // namespace screenshot
