// How a frame and the option buttons it holds look on the screen.
#include <gtest/gtest.h>

#include "platform/forms/controls/frame.h"
#include "platform/forms/controls/option_button.h"
#include "platform/forms/controls/test_fixture.h"
#include "platform/forms/screen/cp437_glyphs.h"

namespace forms {
namespace {

class FrameTest : public testing::ControlsTest {};

TEST_F(FrameTest, AFrameDrawsALineRoundItsInside) {
  auto& frame = form().add<Frame>("Frame1");
  frame.set_bounds(1, 0, 11, 30);
  frame.set_back_color(blue);
  frame.set_fore_color(black);
  auto& option = form().add<OptionButton>("Option2", 0);
  option.set_container(&frame);
  option.set_bounds(0, 0, 1, 26);
  option.set_caption("Run VIRK 1 as child");
  option.set_back_color(dark_grey);
  option.set_fore_color(blue);
  option.set_value(true);
  auto& titled = form().add<Frame>("Frame2");
  titled.set_bounds(14, 0, 4, 20);
  titled.set_caption("Types");
  show();
  // An option placed in a frame counts its bounds from inside the frame's line: (0, 0) in a frame
  // at (1, 0) lands at row 1 + 1 = 2, column 0 + 1 = 1.
  EXPECT_EQ(form().screen_rect(option), (Rect{2, 1, 1, 26}));
  EXPECT_EQ(terminal.ch(1, 0), cp437::box_tl);
  // Height 11 from row 1 ends at row 11, and width 30 from column 0 ends at column 29.
  EXPECT_EQ(terminal.ch(11, 29), cp437::box_br);
  EXPECT_EQ(terminal.ch(5, 0), cp437::box_v);
  EXPECT_EQ(terminal.attr(1, 0), attr(blue, black));
  // Read from column 1, where the option starts: 4 characters for the mark and its blank, then 19
  // of caption.
  EXPECT_EQ(terminal.row_text(2).substr(1, 23), "(\x07) Run VIRK 1 as child");
  EXPECT_EQ(terminal.attr(2, 1), attr(dark_grey, blue));
  // The caption sits in the top edge itself, straight after the corner, and the line goes on
  // behind it.
  EXPECT_EQ(terminal.row_text(14).substr(0, 7),
            "\xda"
            "Types\xc4");
}

}  // namespace
}  // namespace forms
