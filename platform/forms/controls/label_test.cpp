// How labels show their captions on the screen.
#include <gtest/gtest.h>

#include "platform/forms/controls/label.h"
#include "platform/forms/controls/test_fixture.h"

namespace forms {
namespace {

class LabelTest : public testing::ControlsTest {};

TEST_F(LabelTest, LabelsShowTheirCaptionCharacterForCharacter) {
  // A caption shorter than its label is expected with trailing blanks: 53 characters in a width of
  // 63 are followed by 10 blanks.
  struct Case {
    std::string caption;
    int width;
    std::string shown;
  } cases[] = {
      {"           File Types to Show:", 30, "           File Types to Show:"},
      {"     ZANTOR Menu Control Panel  -  Select File to Run", 63,
       "     ZANTOR Menu Control Panel  -  Select File to Run          "},
      {"&Open && more", 14, "&Open && more "},  // no access keys
      {"cut at the width", 7, "cut at "},
  };
  int row = 0;
  for (const auto& c : cases) {
    auto& label = form().add<Label>("Label" + std::to_string(row));
    // The counter names the label and then places it, so case i lies on screen row i, which the
    // checks below rely on.
    label.set_bounds(row++, 0, 1, c.width);
    label.set_caption(c.caption);
    label.set_back_color(magenta);
    label.set_fore_color(yellow);
  }
  // Row 10 keeps this label clear of the one-row labels above it.
  auto& tall = form().add<Label>("Tall");
  tall.set_bounds(10, 0, 2, 12);
  tall.set_caption("two rows of words");
  show();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(terminal.row_text(static_cast<int>(i)).substr(0, c.shown.size()), c.shown);
    // The last column of the label has its colours even where no caption reaches, and the next
    // column does not.
    EXPECT_EQ(terminal.attr(static_cast<int>(i), c.width - 1), attr(magenta, yellow));
    EXPECT_EQ(terminal.attr(static_cast<int>(i), c.width),
              attr(cyan, black));  // the form beyond it
  }
  // With 12 columns the caption breaks at the blank in column 11, after "of"; that blank is seen
  // again here because the fill put it there.
  EXPECT_EQ(terminal.row_text(10).substr(0, 12), "two rows of ");
  EXPECT_EQ(terminal.row_text(11).substr(0, 12), "words       ");
}

}  // namespace
}  // namespace forms
