/*
 * Tests Form on its own, with no desktop, so the screen size falls back to 25 by 80 wherever the
 * form asks for it. Events go straight into on_key and on_mouse, and the test controls record the
 * keys, mouse events and activations that reach them. The checks cover geometry, the title bar,
 * lookup, colours, tab order and the routing of input.
 */
#include "platform/forms/windows/form.h"

#include <gtest/gtest.h>

#include "platform/forms/runtime_error.h"
#include "platform/forms/windows/test_control.h"

namespace forms {
namespace {

using testing::TestControl;
using testing::TestFrame;

// The border takes one cell on each side: (3, 10) with 10 by 61 becomes (4, 11) with 8 by 59.
// Maximized ignores the bounds, and minimized sits on row 24, the last of 25.
TEST(Form, InsideIsWithinTheBorderOrTheWholeForm) {
  Form form("F");
  form.set_bounds(3, 10, 10, 61);
  EXPECT_EQ(form.inside({25, 80}), (Rect{4, 11, 8, 59}));
  form.set_border_style(BorderStyle::None);
  EXPECT_EQ(form.inside({25, 80}), (Rect{3, 10, 10, 61}));
  form.set_window_state(WindowState::Maximized);
  EXPECT_EQ(form.outer({25, 80}), (Rect{0, 0, 25, 80}));
  form.set_window_state(WindowState::Minimized);
  EXPECT_TRUE(form.inside({25, 80}).empty());
  EXPECT_EQ(form.outer({25, 80}).top, 24);
  EXPECT_EQ(form.outer({25, 80}).height, 1);
}

// The three boxes are switched together. Without a border neither caption nor boxes bring a title
// bar; with one, either is enough.
TEST(Form, TitleBarNeedsABorderAndSomethingToShow) {
  struct Case {
    BorderStyle border;
    std::string caption;
    bool boxes;
    bool title_bar;
  } cases[] = {
      {BorderStyle::None, "", true, false},  // the menu form
      {BorderStyle::None, "Caption", true, false},
      {BorderStyle::Sizable, "Virk3", true, true},  // the viewer
      {BorderStyle::Sizable, "", true, true},
      {BorderStyle::Sizable, "Caption", false, true},
      {BorderStyle::Sizable, "", false, false},
  };
  for (const auto& c : cases) {
    Form form("F");
    form.set_border_style(c.border);
    form.set_caption(c.caption);
    form.set_control_box(c.boxes);
    form.set_min_button(c.boxes);
    form.set_max_button(c.boxes);
    EXPECT_EQ(form.has_title_bar(), c.title_bar) << c.caption;
  }
}

TEST(Form, ControlsByNameAndMemberIndex) {
  Form form("F");
  auto& a0 = form.add<TestControl>("Option", 0);
  auto& a1 = form.add<TestControl>("Option", 1);
  auto& b = form.add<TestControl>("Text1");
  EXPECT_EQ(form.find("Option", 1), &a1);
  EXPECT_EQ(&form.get<TestControl>("Option", 0), &a0);
  EXPECT_EQ(&form.get<TestControl>("Text1"), &b);
  // Both controls of this name have a member index, and the default index of -1 matches neither.
  EXPECT_EQ(form.find("Option"), nullptr);
  EXPECT_THROW(form.get<TestControl>("Missing"), std::logic_error);
}

TEST(Form, ColourSettingsAreChecked) {
  Form form("F");
  form.set_back_color(15);
  EXPECT_THROW(form.set_back_color(16), RuntimeError);
  auto& c = form.add<TestControl>("C");
  EXPECT_THROW(c.set_fore_color(-1), RuntimeError);
  // The rejected 16 left the earlier colour in place, because the check throws before the
  // assignment.
  EXPECT_EQ(form.back_color(), 15);
}

// Tab order: stops by tab index, skips controls without a tab stop or that cannot take
// the focus now, wraps at both ends.
class TabOrder : public ::testing::Test {
 protected:
  // Defined out of tab order so that the sorting matters. Only B (0), A (2) and C (6) are real
  // stops; Label, Hidden and Off each fail one condition for the focus, and NoStop (3) can take it
  // but is no stop.
  TabOrder() {
    //                name  tab index  tab stop
    add("A", 2, true);
    add("B", 0, true);
    add("Label", 1, true).set_focusable(false);
    add("NoStop", 3, false);
    add("Hidden", 4, true).set_visible(false);
    add("Off", 5, true).set_enabled(false);
    add("C", 6, true);
  }
  TestControl& add(const char* name, int tab_index, bool stop) {
    auto& c = form.add<TestControl>(name);
    c.set_tab_index(tab_index);
    c.set_tab_stop(stop);
    return c;
  }
  // Single-letter names let a run of Tabs be checked as one string; a dash marks no focus.
  std::string focus() const { return form.focus() ? form.focus()->name() : "-"; }
  Form form{"F"};
};

TEST_F(TabOrder, TabAndShiftTabWrap) {
  form.focus_first();
  EXPECT_EQ(focus(), "B");
  std::string forward;
  // Four steps over three stops pass the end once: from B to A, C, B and A again. The backward run
  // starts from that A and wraps from B to C.
  for (int i = 0; i < 4; ++i) {
    form.on_key(key(Key::Tab));
    forward += focus();
  }
  EXPECT_EQ(forward, "ACBA");
  std::string backward;
  for (int i = 0; i < 4; ++i) {
    form.on_key(shifted(Key::Tab));
    backward += focus();
  }
  EXPECT_EQ(backward, "BCAB");
}

TEST_F(TabOrder, FromAControlWithoutTabStopTabGoesByTabIndex) {
  // NoStop has tab index 3 and is missing from the tab order, so the search goes by number: the
  // next stop above 3 is C with 6, the nearest below is A with 2.
  form.set_focus(form.get<TestControl>("NoStop"));
  EXPECT_EQ(focus(), "NoStop");
  form.on_key(key(Key::Tab));
  EXPECT_EQ(focus(), "C");
  form.set_focus(form.get<TestControl>("NoStop"));
  form.on_key(shifted(Key::Tab));
  EXPECT_EQ(focus(), "A");
}

TEST_F(TabOrder, AControlInAHiddenContainerIsSkipped) {
  auto& frame = form.add<TestFrame>("Frame");
  frame.set_visible(false);
  // Index 1 would put it between B (0) and A (2), so a Tab from B that lands on A shows it was
  // skipped. The control itself is visible; only its frame is hidden.
  auto& inner = add("Inner", 1, true);
  inner.set_container(&frame);
  form.set_focus(form.get<TestControl>("B"));
  form.on_key(key(Key::Tab));
  EXPECT_EQ(focus(), "A");
  form.set_focus(inner);
  EXPECT_EQ(focus(), "A");  // it cannot take the focus either
}

TEST(Form, KeysGoToTheFocusedControlAndEnterToTheDefaultButton) {
  Form form("F");
  auto& text = form.add<TestControl>("Text");
  auto& ok = form.add<TestControl>("OK");
  ok.set_command_button(true);
  auto& cancel = form.add<TestControl>("Cancel");
  cancel.set_command_button(true);
  form.set_focus(text);
  form.on_key(char_key('x'));
  form.on_key(key(Key::Enter));
  ASSERT_EQ(text.keys.size(), 2u);  // no default button: Enter is the control's
  form.set_default_button(&ok);
  form.set_cancel_button(&cancel);
  EXPECT_TRUE(form.default_shown(ok));
  form.on_key(key(Key::Enter));
  form.on_key(key(Key::Escape));
  // Still the two keys from before: Enter and Escape went to the buttons although the text control
  // kept the focus.
  EXPECT_EQ(text.keys.size(), 2u);
  EXPECT_EQ(ok.activations, 1);
  EXPECT_EQ(cancel.activations, 1);
  // On a command button, Enter is that button's and the default button is not shown.
  form.set_focus(cancel);
  EXPECT_FALSE(form.default_shown(ok));
  form.on_key(key(Key::Enter));
  EXPECT_EQ(ok.activations, 1);
  // Just the Enter pressed while it had the focus; the earlier Escape activated this button
  // without passing it a key.
  EXPECT_EQ(cancel.keys.size(), 1u);
}

// Each inside adds one cell of border to the offset: the form at (3, 10) starts its inside at (4,
// 11), the frame at 4 + 1 + 1 = 6 and 11 + 1 + 1 = 13, and the inner control lies at (7, 15).
TEST(Form, MouseGoesToTheControlUnderItRelativeToItAndStaysWhileHeld) {
  Form form("F");
  form.set_bounds(3, 10, 10, 61);  // inside from (4, 11)
  auto& frame = form.add<TestFrame>("Frame");
  frame.set_bounds(1, 1, 6, 20);  // inside from (6, 13)
  auto& inner = form.add<TestControl>("Inner");
  inner.set_container(&frame);
  inner.set_bounds(1, 2, 1, 5);  // at (7, 15)
  auto& other = form.add<TestControl>("Other");
  other.set_bounds(0, 30, 1, 5);  // at (4, 41)
  EXPECT_EQ(form.screen_rect(inner), (Rect{7, 15, 1, 5}));

  form.on_mouse({MouseAction::Press, MouseButton::Left, 7, 16});
  EXPECT_EQ(form.focus(), &inner);
  form.on_mouse({MouseAction::Drag, MouseButton::Left, 4, 42});  // over Other: still Inner's
  form.on_mouse({MouseAction::Release, MouseButton::Left, 4, 42});
  ASSERT_EQ(inner.mice.size(), 3u);
  EXPECT_EQ(inner.mice[0].row, 0);
  EXPECT_EQ(inner.mice[0].col, 1);
  // Positions stay relative to the holder and may be negative: row 4 - 7 = -3, column 42 - 15 =
  // 27.
  EXPECT_EQ(inner.mice[2].row, -3);
  EXPECT_EQ(inner.mice[2].col, 27);
  EXPECT_TRUE(other.mice.empty());
  // The release ended the hold, so a new press goes to the control under the mouse again.
  form.on_mouse({MouseAction::Press, MouseButton::Left, 4, 41});
  EXPECT_EQ(other.mice.size(), 1u);
}

TEST(Form, DisabledControlSwallowsTheMouse) {
  Form form("F");
  auto& c = form.add<TestControl>("C");
  c.set_bounds(0, 0, 1, 5);
  c.set_enabled(false);
  form.set_bounds(0, 0, 5, 20);
  form.set_border_style(BorderStyle::None);
  // The form reports the event as used although the control receives nothing. Without a border,
  // the control's (0, 0) is the screen's (0, 0).
  EXPECT_TRUE(form.on_mouse({MouseAction::Press, MouseButton::Left, 0, 1}));
  EXPECT_TRUE(c.mice.empty());
}

TEST(Form, AccessKeyFocusesAndChoosesItsControl) {
  struct Keyed : TestControl {
    using TestControl::TestControl;
    std::optional<char> access_key() const override { return 'O'; }
  };
  Form form("F");
  auto& other = form.add<TestControl>("Other");
  auto& keyed = form.add<Keyed>("Keyed");
  form.set_focus(other);
  // Lower case on purpose: the access key is 'O' and the comparison ignores case.
  form.on_key(alt_key('o'));
  EXPECT_EQ(form.focus(), &keyed);
  EXPECT_EQ(keyed.activations, 1);
  // The key was used before it could reach the control that had the focus.
  EXPECT_TRUE(other.keys.empty());
}

}  // namespace
}  // namespace forms
