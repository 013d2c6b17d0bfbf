// How labels, frames, buttons and option buttons look on the screen.
#include <gtest/gtest.h>

#include "platform/forms/controls/command_button.h"
#include "platform/forms/controls/controls_test_fixture.h"
#include "platform/forms/controls/frame.h"
#include "platform/forms/controls/label.h"
#include "platform/forms/controls/option_button.h"
#include "platform/forms/screen/cp437.h"

namespace forms {
namespace {

class DrawingTest : public testing::ControlsTest {};

TEST_F(DrawingTest, LabelsShowTheirCaptionCharacterForCharacter) {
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
    label.set_bounds(row++, 0, 1, c.width);
    label.set_caption(c.caption);
    label.set_back_color(magenta);
    label.set_fore_color(yellow);
  }
  auto& tall = form().add<Label>("Tall");
  tall.set_bounds(10, 0, 2, 12);
  tall.set_caption("two rows of words");
  show();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(terminal.row_text(static_cast<int>(i)).substr(0, c.shown.size()), c.shown);
    EXPECT_EQ(terminal.attr(static_cast<int>(i), c.width - 1), attr(magenta, yellow));
    EXPECT_EQ(terminal.attr(static_cast<int>(i), c.width),
              attr(cyan, black));  // the form beyond it
  }
  EXPECT_EQ(terminal.row_text(10).substr(0, 12), "two rows of ");
  EXPECT_EQ(terminal.row_text(11).substr(0, 12), "words       ");
}

TEST_F(DrawingTest, AFrameDrawsALineRoundItsInside) {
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
  EXPECT_EQ(form().screen_rect(option), (Rect{2, 1, 1, 26}));
  EXPECT_EQ(terminal.ch(1, 0), cp437::box_tl);
  EXPECT_EQ(terminal.ch(11, 29), cp437::box_br);
  EXPECT_EQ(terminal.ch(5, 0), cp437::box_v);
  EXPECT_EQ(terminal.attr(1, 0), attr(blue, black));
  EXPECT_EQ(terminal.row_text(2).substr(1, 23), "(\x07) Run VIRK 1 as child");
  EXPECT_EQ(terminal.attr(2, 1), attr(dark_grey, blue));
  EXPECT_EQ(terminal.row_text(14).substr(0, 7),
            "\xda"
            "Types\xc4");
}

TEST_F(DrawingTest, CommandButtonsUseTheButtonRuleOfTheLook) {
  auto& button = form().add<CommandButton>("Command1");
  button.set_bounds(13, 6, 3, 29);
  button.set_caption("Exit Menu Program to Sytsem");
  button.set_back_color(cyan);
  show();
  app.set_screen_setting(4, 15);  // the button-caption colour
  EXPECT_EQ(terminal.row_text(14).substr(7, 27), "Exit Menu Program to Sytsem");
  EXPECT_EQ(terminal.attr(14, 7), attr(cyan, bright_white));
  EXPECT_EQ(terminal.attr(13, 6), attr(cyan, light_cyan));  // shaded edges
  EXPECT_EQ(terminal.attr(15, 34), attr(cyan, black));
  mouse(MouseAction::Press, 14, 10);
  EXPECT_EQ(terminal.attr(13, 6), attr(cyan, black));  // held down: the edges swap
  mouse(MouseAction::Release, 14, 10);
}

}  // namespace
}  // namespace forms
