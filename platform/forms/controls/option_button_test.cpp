// Option groups, focus and tab order on a form laid out like the menu's: the drive,
// directory and file lists, buttons, labels, a text box and a frame holding its own group.
#include <gtest/gtest.h>

#include "platform/forms/controls/command_button.h"
#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/drive_list.h"
#include "platform/forms/controls/file_list.h"
#include "platform/forms/controls/frame.h"
#include "platform/forms/controls/label.h"
#include "platform/forms/controls/option_button.h"
#include "platform/forms/controls/test_fixture.h"
#include "platform/forms/controls/text_box.h"

namespace forms {
namespace {

using Names = std::vector<std::string>;

// Builds the form that the tests below share and gives them short ways to move the focus and read
// it back. The focus and the selection are read as strings, so that a failed comparison shows the
// control names.
class FocusTest : public testing::ControlsTest {
 protected:
  FocusTest() {
    Form& f = form();
    // The offset 3, 9 is part of every screen position used below: a control at row 12, column 47
    // of the form is clicked at 15, 56. Inside the frame its border adds one more row and column.
    f.set_bounds(3, 9, 20, 63);
    struct Place {
      int top, left, height, width, tab_index;
      bool tab_stop;
    };
    // Sets the tab index and tab stop after the control was added, so the order of the add calls
    // does not decide the tab order. It returns the control so that a container can be set in the
    // same statement.
    const auto place = [](Control& c, Place p) -> Control& {
      c.set_bounds(p.top, p.left, p.height, p.width);
      c.set_tab_index(p.tab_index);
      c.set_tab_stop(p.tab_stop);
      return c;
    };
    place(f.add<DriveList>("Drive1"), {1, 31, 1, 28, 0, true});
    place(f.add<DirList>("Dir1"), {2, 31, 5, 28, 1, true});
    place(f.add<FileList>("File1"), {7, 31, 5, 28, 2, true});
    place(f.add<CommandButton>("Command1"), {13, 6, 3, 29, 3, true});
    place(f.add<CommandButton>("Command2"), {13, 41, 3, 16, 4, true});
    place(f.add<OptionButton>("Option1", 0), {12, 31, 1, 16, 5, true});
    place(f.add<OptionButton>("Option1", 1), {12, 47, 1, 12, 6, false});
    place(f.add<Label>("Label1"), {12, 0, 1, 30, 7, false});
    place(f.add<Label>("Label2"), {0, 0, 1, 63, 8, false});
    place(f.add<TextBox>("Text1"), {17, 0, 3, 63, 9, true});
    place(f.add<Label>("Label3"), {16, 0, 1, 35, 10, false});
    Control& frame = place(f.add<Frame>("Frame1"), {1, 0, 11, 30, 11, false});
    // The tab indices differ from the order on the screen on purpose: member 1 lies below member 0
    // but comes before it by tab index (12 against 13). A test can thus tell movement by place
    // from movement by tab order.
    for (auto [member, top, tab_index, stop] :
         {std::tuple{0, 0, 13, true}, {1, 2, 12, false}, {2, 4, 14, false}})
      place(f.add<OptionButton>("Option2", member), {top, 0, 1, 26, tab_index, stop})
          .set_container(&frame);
    place(f.add<CommandButton>("Command3"), {6, 2, 3, 24, 15, true}).set_container(&frame);
    // Selected before the handlers are bound, so these two clicks are not logged and each test
    // starts with an empty log.
    option(1, 0).set_value(true);
    option(2, 0).set_value(true);
    for (int group : {1, 2})
      for (int member = 0; member < (group == 1 ? 2 : 3); ++member)
        option(group, member).on_click = [this, group](int& index) {
          log.push_back("Option" + std::to_string(group) + " click " + std::to_string(index));
        };
    show();
  }

  OptionButton& option(int group, int member) {
    return form().get<OptionButton>("Option" + std::to_string(group), member);
  }
  // The focus as a name: "Option2(0)" for a member.
  std::string focus() {
    const Control* c = app.desktop().active()->focus();
    if (!c) return "none";
    return c->index() < 0 ? c->name() : c->name() + "(" + std::to_string(c->index()) + ")";
  }
  // Presses Tab ten times, one more than the form's nine tab stops, so that the wrap shows. The
  // first name is the control reached from the present focus, not the focus itself.
  Names tab_round(bool backward = false) {
    Names seen;
    for (int i = 0; i < 10; ++i) {
      press(backward ? shifted(Key::Tab) : key(Key::Tab));
      seen.push_back(focus());
    }
    return seen;
  }
  Names values(int group, int members) {
    Names out;
    for (int m = 0; m < members; ++m) out.push_back(option(group, m).value() ? "on" : "off");
    return out;
  }
  void focus_on(const std::string& name, int index = -1) {
    app.desktop().active()->set_focus(form_control(name, index));
  }
  // The result of find is dereferenced at once, so the name and index must belong to a control on
  // the form.
  Control& form_control(const std::string& name, int index) {
    return *app.desktop().active()->find(name, index);
  }

  // Option1 member 1 on the screen, and Option2 member 2 inside the frame.
  static constexpr int option1_1_row = 15, option1_1_col = 56, option2_2_row = 9,
                       option2_2_col = 10;
};

// Labels, the frame and the unselected option buttons are no tab stops and must not appear in
// either direction. The backward round starts from Drive1 again, so its first step already wraps,
// to Command3.
TEST_F(FocusTest, TabVisitsTheTabStopsByTabIndexAndWraps) {
  EXPECT_EQ(focus(), "Drive1");  // the first tab stop when the form is first shown
  const Names forward{"Dir1",  "File1",      "Command1", "Command2", "Option1(0)",
                      "Text1", "Option2(0)", "Command3", "Drive1",   "Dir1"};
  EXPECT_EQ(tab_round(), forward);
  focus_on("Drive1");
  EXPECT_EQ(tab_round(true), (Names{"Command3", "Option2(0)", "Text1", "Option1(0)", "Command2",
                                    "Command1", "File1", "Dir1", "Drive1", "Command3"}));
}

// After the click, Tab from Command2 (tab index 4) must pass over Option1(0) at 5, which lost its
// tab stop, and land on Option1(1) at 6.
TEST_F(FocusTest, TheTabStopFollowsTheSelectionOfAGroup) {
  click(option1_1_row, option1_1_col);
  EXPECT_EQ(log, Names{"Option1 click 1"});
  EXPECT_EQ(values(1, 2), (Names{"off", "on"}));
  focus_on("Command2");
  press(Key::Tab);
  EXPECT_EQ(focus(), "Option1(1)");
  focus_on("Text1");
  EXPECT_EQ(tab_round().front(), "Option2(0)");  // the other group is untouched
}

// The same button is chosen by two clicks, by set_value and by Space, yet only the first choice
// may be logged.
TEST_F(FocusTest, OneSelectedPerGroupAndChoosingItAgainDoesNothing) {
  click(option2_2_row, option2_2_col);
  click(option2_2_row, option2_2_col);
  option(2, 2).set_value(true);
  EXPECT_EQ(log, Names{"Option2 click 2"});
  EXPECT_EQ(values(2, 3), (Names{"off", "off", "on"}));
  // The frame's group must not disturb the group that lies directly on the form.
  EXPECT_EQ(values(1, 2), (Names{"on", "off"}));
  EXPECT_TRUE(option(2, 2).tab_stop());
  EXPECT_FALSE(option(2, 0).tab_stop());
  focus_on("Option2", 2);
  press(char_key(' '));
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(FocusTest, ArrowKeysMoveThroughTheGroupByPlaceNotTabOrder) {
  focus_on("Option2", 0);  // top of the frame, tab index 13; member 1 (12) below, 2 (14) last
  struct Case {
    Key key;
    std::string focus;
    std::string click;
  } cases[] = {
      {Key::Down, "Option2(1)", "Option2 click 1"}, {Key::Right, "Option2(2)", "Option2 click 2"},
      {Key::Down, "Option2(0)", "Option2 click 0"},  // round to the top
      {Key::Up, "Option2(2)", "Option2 click 2"},    // and back to the bottom
      {Key::Left, "Option2(1)", "Option2 click 1"},
  };
  for (const auto& c : cases) {
    // Cleared before each key, so the comparison also catches a second click raised by the same
    // key.
    log.clear();
    press(c.key);
    EXPECT_EQ(focus(), c.focus);
    EXPECT_EQ(log, Names{c.click});
  }
  // The last key, Left, went from member 2 to member 1, which alone is left selected.
  EXPECT_EQ(values(2, 3), (Names{"off", "on", "off"}));
  EXPECT_EQ(values(1, 2), (Names{"on", "off"}));
  // From member 1 (tab index 12), Tab passes members 0 and 2, which are no tab stops now, and
  // reaches Command3 at 15.
  EXPECT_EQ(tab_round().front(), "Command3");  // Tab leaves the group by the tab indices
}

// Text1 covers screen rows 20 to 22 (17 + 3 onward), Label2 is on row 3, and the frame's top left
// corner is at 4, 9. Clicks on the last two must leave the focus where it was.
TEST_F(FocusTest, AClickFocusesAControlButNeverALabelOrTheFrame) {
  click(21, 20);  // Text1
  EXPECT_EQ(focus(), "Text1");
  click(3, 20);  // Label2
  click(4, 9);   // the frame's border
  EXPECT_EQ(focus(), "Text1");
  click(option2_2_row, option2_2_col);
  EXPECT_EQ(focus(), "Option2(2)");
  EXPECT_EQ(tab_round().front(), "Command3");
}

// Enter and Space click once each and a plain letter does not, which makes two; the mouse click on
// the button adds the third.
TEST_F(FocusTest, CommandButtonsClickOnEnterSpaceAndAReleaseOverThem) {
  auto& button = form_control("Command1", -1);
  static_cast<CommandButton&>(button).on_click = logs("Command1 click");
  focus_on("Command1");
  press(Key::Enter);
  press(char_key(' '));
  press(char_key('x'));
  EXPECT_EQ(log.size(), 2u);
  click(17, 20);  // inside Command1 (rows 16 to 18 on the screen)
  // A press on the button followed by a release far from it must leave the log as it was.
  mouse(MouseAction::Press, 17, 20);
  mouse(MouseAction::Drag, 10, 60);
  mouse(MouseAction::Release, 10, 60);  // released elsewhere: no click
  EXPECT_EQ(log, (Names{"Command1 click", "Command1 click", "Command1 click"}));
}

}  // namespace
}  // namespace forms
