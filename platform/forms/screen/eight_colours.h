#pragma once
// The PC's 16 colours on a terminal that has only eight.

#include <cstdint>

#include "platform/forms/screen/cell.h"

namespace forms {

// A cell's colours on an eight-colour terminal: PC colour numbers 0 to 7, and whether
// the fore colour is drawn bold (which many terminals show bright).
struct EightColours {
  std::uint8_t fore = light_grey;
  std::uint8_t back = black;
  bool bold = false;

  friend bool operator==(const EightColours&, const EightColours&) = default;
};

// A bright fore colour becomes its dark half, bold; a bright back colour its dark half,
// but dark grey, which becomes light grey, so that blue on dark grey stays readable. A
// fore colour that would then be the back colour itself (light cyan on cyan, dark grey on
// black), and so vanish where bold does not brighten, becomes light grey (black on light
// grey), not bold.
EightColours eight_colours(Attr a);

}  // namespace forms
