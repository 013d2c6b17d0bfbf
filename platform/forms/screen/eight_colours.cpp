/*
 * Folds a 16-colour attribute into eight colours and bold.
 */
#include "platform/forms/screen/eight_colours.h"

namespace forms {

EightColours eight_colours(Attr a) {
  const std::uint8_t fore = fore_of(a), back = back_of(a);
  EightColours shown;
  shown.back = back == dark_grey ? std::uint8_t{light_grey} : static_cast<std::uint8_t>(back & 7);
  shown.fore = fore & 7;
  shown.bold = (fore & 8) != 0;
  // The folded colours are compared, so bright white (15) on light grey (7) clashes too, as 7 on
  // 7.
  if (shown.fore == shown.back) {
    shown.fore = shown.back == light_grey ? std::uint8_t{black} : std::uint8_t{light_grey};
    shown.bold = false;
  }
  return shown;
}

}  // namespace forms
