/*
 * Drives the desktop against a terminal held in memory and checks the cells, colours and counts it
 * leaves there. Input is queued on the terminal first; a test then either takes one event itself
 * and dispatches it, or calls message_box, whose own loop uses up the queue. Because that call
 * blocks until the box closes, checks on an open box are queued as actions that run between the
 * keys.
 */
#include "platform/forms/windows/desktop.h"

#include <gtest/gtest.h>

#include "platform/forms/look/test_scheme.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/screen/cp437_glyphs.h"
#include "platform/forms/windows/test_control.h"
#include "platform/forms/windows/test_fixture.h"

namespace forms {
namespace {

using DesktopTest = testing::AppTest;
using testing::TestControl;

// Loading alone leaves the form hidden and the terminal down. Hiding the last form takes the
// terminal down without presenting a frame, so the second show brings the count of presents to 2,
// not 3.
TEST_F(DesktopTest, ScreenIsUpWhileAFormIsShowing) {
  Form& form = app.desktop().load(titled_form());
  EXPECT_FALSE(terminal.is_up());
  form.show();
  EXPECT_TRUE(terminal.is_up());
  EXPECT_EQ(terminal.presents(), 1);
  form.hide();
  EXPECT_FALSE(terminal.is_up());
  form.show();
  EXPECT_TRUE(terminal.is_up());
  EXPECT_EQ(terminal.set_ups(), 2);
  EXPECT_EQ(terminal.presents(), 2);  // shown again: repainted
}

// The steps share one settings table and depend on their order: slot 5 repaints for the first 4
// and not for the second, which finds the value already there.
TEST_F(DesktopTest, RepaintRules) {
  Desktop& desktop = app.desktop();
  struct Step {
    std::int16_t slot, value;
    int repaints;
  } steps[] = {
      {5, 0, 0},                             // the value it holds already
      {5, 4, 1},   {5, 4, 0},    {3, 1, 0},  // on, stored as 255 already
      {3, 0, 1},   {15, 255, 0}, {15, 0, 1},
      {7, 176, 1},  // the pattern slot: always, even with the value it holds
      {7, 176, 1}, {17, 15, 0},
  };
  show(titled_form());
  for (const auto& s : steps) {
    // Showing the form has presented a frame already, so each step is measured as a difference.
    const int before = terminal.presents();
    desktop.set_screen_setting(s.slot, s.value);
    EXPECT_EQ(terminal.presents() - before, s.repaints) << s.slot << "=" << s.value;
  }
}

// Both values are stored while nothing shows, and the first frame then has them together:
// character 178 from slot 7, in the red set through slot 5.
TEST_F(DesktopTest, NoRepaintWhileNoFormIsShowingButTheValuesAreUsedLater) {
  Form& form = app.desktop().load(borderless_form());
  app.set_screen_setting(5, 4);
  app.set_screen_setting(7, 178);
  EXPECT_EQ(terminal.presents(), 0);
  form.show();
  EXPECT_EQ(terminal.cell(0, 0), (Cell{178, attr(red, light_grey)}));
}

// Slots 18 and -1 are refused as slots, whatever the value; slots 4 and 7 exist, and there it is
// the value that is refused.
TEST_F(DesktopTest, SetErrors) {
  struct Case {
    std::int16_t slot, value;
    const char* error;
  } cases[] = {{18, 0, "Property not found"},
               {-1, 0, "Property not found"},
               {4, 16, "Invalid property value"},
               {7, 256, "Invalid property value"}};
  show(titled_form());
  for (const auto& c : cases) {
    try {
      app.set_screen_setting(c.slot, c.value);
      // Does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << c.slot << "=" << c.value << " was taken";
    } catch (const RuntimeError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

TEST_F(DesktopTest, PatternZeroKeepsTheScreenOfThatMoment) {
  Form& form = show(titled_form());
  // A copy, since the terminal's frame is replaced by the repaints that follow.
  const Screen before = terminal.frame();
  app.set_screen_setting(7, 0);
  // The window now covers rows 14 to 18 and columns 0 to 19, so the three cells checked below lie
  // clear of it and can come from the snapshot alone.
  form.set_bounds(14, 0, 5, 20);  // the window moves away; its old picture stays behind
  app.desktop().refresh();
  EXPECT_EQ(terminal.cell(3, 10), before.at(3, 10));
  EXPECT_EQ(terminal.cell(8, 40), before.at(8, 40));
  EXPECT_EQ(terminal.cell(0, 0), before.at(0, 0));
}

// Builds its own app because the screen has to be 132 columns wide.
TEST(DesktopScreenMode, PatternZeroNeedsAScreen80ColumnsWide) {
  MemoryTerminal wide({25, 132});
  std::ostringstream errors;
  App app(wide, errors);
  try {
    app.set_screen_setting(7, 0);
    FAIL() << "taken";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "Invalid screen mode");
  }
  // The mode is checked before the table is written, so the refused 0 has left 176 in place.
  EXPECT_EQ(app.desktop().settings().value(7), 176);
  app.set_screen_setting(7, 178);  // any other pattern is fine
}

// The form ends at row 22 and column 71. Its shadow takes columns 72 and 73 from row 4 on, one row
// below the form's top, and row 23 from column 11 on; the cells just before those starts must
// still be desktop.
TEST_F(DesktopTest, MenuScreenWithTheScheme) {
  for (auto [slot, value] : testing::menu_scheme) app.set_screen_setting(slot, value);
  show(borderless_form());
  const Cell desktop{cp437::dark_shade, attr(red, light_grey)};
  const Cell shadow{cp437::dark_shade, attr(black, dark_grey)};
  EXPECT_EQ(terminal.cell(0, 0), desktop);
  EXPECT_EQ(terminal.cell(2, 40), desktop);
  EXPECT_EQ(terminal.cell(3, 72), desktop);  // beside the first row: no shadow
  EXPECT_EQ(terminal.cell(4, 72), shadow);
  EXPECT_EQ(terminal.cell(22, 73), shadow);
  EXPECT_EQ(terminal.cell(23, 11), shadow);
  EXPECT_EQ(terminal.cell(23, 10), desktop);
  EXPECT_EQ(terminal.cell(24, 79), desktop);
  // The form itself: no border, no title bar, its inside from its first row.
  EXPECT_EQ(terminal.cell(3, 9), (Cell{' ', attr(cyan, black)}));
  EXPECT_EQ(terminal.cell(22, 71), (Cell{' ', attr(cyan, black)}));
}

TEST_F(DesktopTest, ViewerScreenWithTheScheme) {
  for (auto [slot, value] : testing::menu_scheme) app.set_screen_setting(slot, value);
  // Comes after the scheme so that this pattern replaces whatever the scheme put in slot 7.
  app.set_screen_setting(7, 176);
  show(titled_form());
  EXPECT_EQ(terminal.cell(0, 0), (Cell{cp437::light_shade, attr(red, light_grey)}));
  EXPECT_EQ(terminal.cell(5, 10), (Cell{cp437::box_v, attr(cyan, black)}));
  const auto caption = terminal.find("Virk3");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->row, 3);
  EXPECT_EQ(terminal.attr(3, caption->col), attr(magenta, bright_white));
}

// Cell (4, 71) tells which window is active: it lies beside the lower form, so it has desktop
// colours while the upper form is active and shadow colours once the click has raised the lower
// one.
TEST_F(DesktopTest, InactiveWindowTakesItsOwnColoursAndTheActiveOneTheShadow) {
  for (auto [slot, value] : testing::menu_scheme) app.set_screen_setting(slot, value);
  Form& lower = show(titled_form());
  auto upper_form = titled_form();
  upper_form->set_bounds(14, 0, 5, 20);
  upper_form->set_caption("Top");
  upper_form->set_back_color(blue);
  upper_form->set_fore_color(yellow);
  Form& upper = show(std::move(upper_form));
  EXPECT_EQ(app.desktop().active(), &upper);
  EXPECT_EQ(terminal.attr(3, 12), attr(cyan, black));            // lower: inactive title bar
  EXPECT_EQ(terminal.attr(14, 1), attr(magenta, bright_white));  // upper: active
  EXPECT_EQ(terminal.attr(15, 0), attr(cyan, black));            // active border: slots 2 on 1
  EXPECT_EQ(terminal.attr(4, 71), attr(red, light_grey));        // no shadow of the lower one
  EXPECT_EQ(terminal.attr(15, 20), attr(black, dark_grey));
  // A click on the lower window makes it the active one.
  terminal.click(8, 40);
  // Takes the press alone, the first event of the click; that is enough to activate the window.
  // Activating does not repaint, hence the refresh before the colours are read.
  app.desktop().dispatch(*terminal.next_event());
  app.desktop().refresh();
  EXPECT_EQ(app.desktop().active(), &lower);
  EXPECT_EQ(terminal.attr(4, 71), attr(black, dark_grey));
}

TEST_F(DesktopTest, ResizeRepaintsTheWholeScreen) {
  show(titled_form());
  terminal.resize({30, 100});
  // The resize waits in the queue as an event; the desktop's grid takes the new size when it is
  // dispatched. Cell (29, 99), the new last one, then shows the desktop pattern.
  app.desktop().dispatch(*terminal.next_event());
  EXPECT_EQ(terminal.frame().size(), (Size{30, 100}));
  EXPECT_EQ(terminal.ch(29, 99), cp437::light_shade);
}

// Each \r ends a line, so the box shows three lines of text.
constexpr const char* notice =
    "This is where the zantor program\rwould send control to exe/com\rselected.";

// Shows a form with one focused control that records the keys and mouse events reaching it, so a
// test can prove that the desktop or the box kept them. Both pointers are borrowed: the desktop
// owns the form, and the form its control.
class MessageBoxTest : public DesktopTest {
 protected:
  MessageBoxTest() {
    auto f = titled_form();
    // The pointer outlives the move below, which hands over the unique_ptr and leaves the form
    // itself where it is.
    list = &f->add<TestControl>("List");
    list->set_bounds(0, 0, 4, 20);
    form = &show(std::move(f));
    list->set_focus();
  }
  Form* form;
  TestControl* list;
};

TEST_F(MessageBoxTest, ShowsTheLinesAndOneOkButtonWithoutTitle) {
  // Proves that the action ran; without it, checks that were never reached would pass.
  bool seen = false;
  terminal.push_action([&] {
    seen = true;
    const auto first = terminal.find("This is where the zantor program");
    const auto second = terminal.find("would send control to exe/com");
    const auto third = terminal.find("selected.");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(second->row, first->row + 1);
    EXPECT_EQ(third->row, first->row + 2);
    EXPECT_EQ(second->col, first->col);
    const auto ok = terminal.find("< OK >");
    ASSERT_TRUE(ok);
    // Two rows down, so one row lies between the text and the button.
    EXPECT_EQ(ok->row, third->row + 2);
    // No title bar: the top edge is a plain border line, in the active border colours.
    const int top = first->row - 2;
    EXPECT_EQ(terminal.ch(top, first->col), cp437::box_h);
    EXPECT_EQ(terminal.row_text(top).find("OK"), std::string::npos);
    EXPECT_EQ(terminal.attr(top, first->col), attr(light_grey, black));
    // The window under it is drawn as inactive: its title bar in its own colours.
    EXPECT_EQ(terminal.attr(3, 12), attr(cyan, black));
  });
  terminal.push(key(Key::Enter));
  app.message_box(notice);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(app.desktop().modal());
  // message_box repaints before it returns, so the text has already left the frame.
  EXPECT_FALSE(terminal.find("selected."));
}

// The button's place is known only once the box is drawn, so the click beside it and the closing
// event are queued from inside an action.
TEST_F(MessageBoxTest, ClosedByEnterSpaceEscAndAClickOnOk) {
  struct Case {
    const char* name;
    std::function<void(MemoryTerminal&, Point ok)> close;
  } cases[] = {
      {"Enter", [](MemoryTerminal& t, Point) { t.push(key(Key::Enter)); }},
      {"Space", [](MemoryTerminal& t, Point) { t.push(char_key(' ')); }},
      {"Esc", [](MemoryTerminal& t, Point) { t.push(key(Key::Escape)); }},
      {"click", [](MemoryTerminal& t, Point ok) { t.click(ok.row, ok.col + 3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys that do not close it first; they reach no control of the form.
    terminal.type("x\t");
    terminal.push(key(Key::Down));
    bool after = false;
    terminal.push_action([&] {
      const auto ok = terminal.find("< OK >");
      ASSERT_TRUE(ok);
      terminal.click(ok->row - 2, ok->col);  // a click beside the button
      // For the click case, three columns past the start of "< OK >" is its K.
      c.close(terminal, *ok);
      // Queued behind the closing event: it would run, and set the flag, if the box went on
      // reading after that.
      terminal.push_action([&] { after = true; });
    });
    app.message_box(notice);
    EXPECT_FALSE(after);  // it returned at the closing event, not later
    EXPECT_TRUE(list->keys.empty());
    EXPECT_TRUE(list->mice.empty());
    // Empties the queue within this round, because the action left in it refers to the local flag
    // and would otherwise run in the next case.
    while (terminal.next_event()) {}
  }
}

// The value changes under the box but its change event is lost, not held back: after the box
// closes, setting 8 brings the count to 1, not 2.
TEST_F(MessageBoxTest, NoEventOfTheFormIsRaisedWhileItIsShown) {
  int changes = 0;
  list->on_change = [&] { ++changes; };
  terminal.push_action([&] { list->set_value(7); });
  terminal.push(key(Key::Enter));
  app.message_box("text");
  EXPECT_EQ(list->value(), 7);
  EXPECT_EQ(changes, 0);
  list->set_value(8);
  EXPECT_EQ(changes, 1);
}

TEST_F(MessageBoxTest, UserScreenKeysShowTheNormalScreenUntilAKeyThenTheSameForm) {
  const KeyEvent alt_f5{Key::F5, 0, false, false, true};
  int round = 0;
  for (const KeyEvent& user_screen_key : {ctrl_key('o'), alt_f5}) {
    const Screen before = terminal.frame();
    terminal.push(user_screen_key);
    // If this key were not used up by the user screen it would stay queued; the empty key list
    // below shows that the dispatch did not pass it to the control.
    terminal.push(char_key('x'));  // the key that ends the user screen, used up
    app.desktop().dispatch(*terminal.next_event());
    EXPECT_EQ(terminal.user_screens(), ++round);
    EXPECT_TRUE(terminal.is_up());
    EXPECT_EQ(terminal.frame(), before);
    EXPECT_TRUE(list->keys.empty());
  }
}

TEST_F(MessageBoxTest, WithoutAnAlternateScreenTheUserScreenKeySaysSo) {
  terminal.set_alternate_screen(false);
  bool said = false;
  terminal.push(ctrl_key('o'));
  terminal.push_action([&] {
    said = terminal.find("No user screen").has_value() && terminal.find("altscreen on").has_value();
  });
  terminal.push(key(Key::Enter));
  // The dispatch takes Ctrl-O and blocks in the message box it opens; the action and Enter queued
  // behind it are read by that box's loop.
  app.desktop().dispatch(*terminal.next_event());
  EXPECT_TRUE(said);
  EXPECT_EQ(terminal.user_screens(), 0);
  EXPECT_FALSE(terminal.find("No user screen"));
  EXPECT_TRUE(list->keys.empty());
}

TEST_F(MessageBoxTest, F1ShowsTheKeyHelpOnceTheProgramHasOne) {
  terminal.push(key(Key::F1));
  app.desktop().dispatch(*terminal.next_event());
  // An ASSERT, as the later check that the count is still 1 means something only if this first F1
  // arrived.
  ASSERT_EQ(list->keys.size(), 1u);  // no help yet: the key is the form's
  app.set_key_help("Tab  next control\rEsc  leave");
  bool shown = false;
  terminal.push(key(Key::F1));
  terminal.push_action([&] { shown = terminal.find("next control") && terminal.find("leave"); });
  terminal.push(key(Key::Enter));
  app.desktop().dispatch(*terminal.next_event());
  EXPECT_TRUE(shown);
  EXPECT_EQ(list->keys.size(), 1u);
}

// At 60 columns a line longer than the screen wraps at its blanks inside the box, whose
// border stays on the screen.
TEST_F(MessageBoxTest, ALongLineWrapsAtWordsWithinTheScreen) {
  terminal.resize({20, 60});
  app.desktop().dispatch(*terminal.next_event());
  const std::string text =
      "Drive C: laid out in /home/ann/.local/share/zantor/drive_c: COMMAND.COM "
      "MENU\\KORVELIN.EXE MENU\\VIRK3.EXE MENU\\COMMAND.DAT";
  std::vector<std::string> rows;
  terminal.push_action([&] {
    const auto first = terminal.find("Drive C: laid out in");
    ASSERT_TRUE(first);
    for (int r = first->row; r < 20 && !terminal.row_text(r).empty(); ++r) {
      // 56 columns from the start of the text reach past the 54 it may fill, so the slice can take
      // in the right border, which is cut off below.
      std::string inside = terminal.row_text(r).substr(static_cast<std::size_t>(first->col), 56);
      if (inside.find("OK") != std::string::npos) break;
      inside = inside.substr(0, inside.find(static_cast<char>(cp437::box_v)));  // the border
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row is stored
      // as an empty string.
      rows.push_back(inside.substr(0, inside.find_last_not_of(' ') + 1));
    }
    // The border stands three columns left of the text. With the same margin on the right, 60
    // columns leave 60 - 6 = 54 for text, the limit checked below.
    EXPECT_EQ(terminal.ch(first->row - 2, first->col - 3), cp437::box_tl) << "the box's left edge";
  });
  terminal.push(key(Key::Enter));
  app.message_box(text);
  // Every word whole, in order, on rows of at most 54 characters.
  std::string joined;
  for (const auto& row : rows) {
    EXPECT_LE(row.size(), 54u) << row;
    // Rows are joined with one blank, so a word cut in two would gain a blank and the comparison
    // with the whole text would fail.
    if (!row.empty()) joined += (joined.empty() ? "" : " ") + row;
  }
  EXPECT_EQ(joined, text);
}

// While the terminal is smaller than the first form needs, its last row says so; once it
// is large enough again the line is gone.
TEST_F(DesktopTest, ATerminalTooSmallForTheFormSaysSoOnItsLastRow) {
  app.set_size_line_name("menu");
  show(borderless_form());
  EXPECT_FALSE(terminal.find("needs"));
  // Sizes are rows first, the message columns first. The second case lacks one column and the
  // third one row; 23 by 72 fits exactly and must give no line.
  const struct {
    Size size;
    std::string line;
  } cases[] = {
      {{20, 60}, "The menu needs 72 x 23; this terminal is 60 x 20"},
      {{25, 71}, "The menu needs 72 x 23; this terminal is 71 x 25"},
      {{22, 80}, "The menu needs 72 x 23; this terminal is 80 x 22"},
      {{23, 72}, ""},
      {{25, 80}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    terminal.resize(c.size);
    app.desktop().dispatch(*terminal.next_event());
    const std::string last = terminal.row_text(c.size.rows - 1);
    if (c.line.empty()) {
      EXPECT_FALSE(terminal.find("needs"));
    } else {
      EXPECT_EQ(last.substr(0, c.line.size()), c.line);
      // The last column lies beyond the end of the text, so its colours show that the whole row
      // was filled.
      EXPECT_EQ(terminal.attr(c.size.rows - 1, c.size.cols - 1), attr(light_grey, black));
    }
  }
}

// The box alone sets the terminal up once; when it closes, the last refresh finds nothing showing
// and takes the terminal down.
TEST_F(DesktopTest, MessageBoxWithNoFormShowingPutsTheScreenUpForItself) {
  terminal.push(key(Key::Escape));
  app.message_box("alone");
  EXPECT_EQ(terminal.set_ups(), 1);
  EXPECT_FALSE(terminal.is_up());
}

}  // namespace
}  // namespace forms
