/*
 * Checks the folding to eight colours twice: chosen pairs against exact results, then all 256
 * pairs against the rules that every result must keep.
 */
#include "platform/forms/screen/eight_colours.h"

#include <gtest/gtest.h>

#include <string>

namespace forms {
namespace {

// Dark grey on dark grey keeps its bold: the fore folds to black (8 & 7 = 0) and the back to light
// grey (7), so the two differ and the clash rule does not apply.
TEST(EightColours, ByCase) {
  struct Case {
    const char* name;
    std::uint8_t fore, back;
    EightColours shown;
  } cases[] = {
      {"the run choices: blue on dark grey", blue, dark_grey, {blue, light_grey, false}},
      {"the lists: yellow on blue", yellow, blue, {brown, blue, true}},
      {"a button's caption: bright white on cyan", bright_white, cyan, {light_grey, cyan, true}},
      {"a bright back: its dark half", black, light_cyan, {black, cyan, false}},
      {"black on dark grey", black, dark_grey, {black, light_grey, false}},
      {"a button's light edge: light cyan on cyan", light_cyan, cyan, {light_grey, cyan, false}},
      {"the shadow: dark grey on black", dark_grey, black, {light_grey, black, false}},
      {"bright white on light grey", bright_white, light_grey, {black, light_grey, false}},
      {"dark grey on dark grey", dark_grey, dark_grey, {black, light_grey, true}},
      {"the eight as they are", red, green, {red, green, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // attr takes the back colour first, while the table lists the fore first.
    EXPECT_EQ(eight_colours(attr(c.back, c.fore)), c.shown);
  }
}

// Whatever a program draws, its text stays apart from its back, bold or not.
TEST(EightColours, NoPairBecomesOneColourOnItself) {
  for (int back = 0; back < 16; ++back) {
    for (int fore = 0; fore < 16; ++fore) {
      const EightColours shown =
          eight_colours(attr(static_cast<std::uint8_t>(back), static_cast<std::uint8_t>(fore)));
      SCOPED_TRACE(std::to_string(fore) + " on " + std::to_string(back));
      // FrameWriter indexes an eight-entry table with both numbers, so 8 or more would read past
      // its end.
      EXPECT_LT(shown.fore, 8);
      EXPECT_LT(shown.back, 8);
      // Bold is left out of the comparison, since a terminal may not draw it brighter.
      EXPECT_NE(shown.fore, shown.back);
    }
  }
}

}  // namespace
}  // namespace forms
