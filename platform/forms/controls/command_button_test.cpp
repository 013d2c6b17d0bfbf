// How command buttons look on the screen, up and held down.
#include <gtest/gtest.h>

#include "platform/forms/controls/command_button.h"
#include "platform/forms/controls/test_fixture.h"

namespace forms {
namespace {

class CommandButtonTest : public testing::ControlsTest {};

TEST_F(CommandButtonTest, CommandButtonsUseTheButtonRuleOfTheLook) {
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
