#include "platform/forms/windows/window_operations.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/forms/look/test_scheme.h"
#include "platform/forms/screen/cp437_glyphs.h"
#include "platform/forms/windows/test_control.h"
#include "platform/forms/windows/test_fixture.h"

namespace forms {
namespace {

using testing::TestControl;

MouseEvent mouse(MouseAction action, int row, int col) {
  return {action, MouseButton::Left, row, col};
}

// The viewer's window (rows 3 to 12, columns 10 to 70) with the viewer's scheme and one
// control filling the top of its inside.
class WindowOps : public testing::AppTest {
 protected:
  static constexpr Rect normal{3, 10, 10, 61};
  // The control menu of the window in its normal place: rows 4 to 12, columns 10 to 21;
  // the items' captions from column 12, Restore on row 5 down to Close on row 11.
  static constexpr int menu_top = 4, caption_col = 12;
  static constexpr int restore_row = 5, move_row = 6, size_row = 7, minimize_row = 8,
                       maximize_row = 9, close_row = 11;

  WindowOps() {
    for (auto [slot, value] : testing::menu_scheme) app.set_screen_setting(slot, value);
    app.set_screen_setting(7, 176);
    auto f = titled_form();
    text = &f->add<TestControl>("Text1");
    text->set_bounds(0, 0, 4, 59);
    text->set_back_color(blue);
    text->set_fore_color(yellow);
    form = &show(std::move(f));
  }

  // Hands the events to the desktop one at a time, as the event loop does.
  void send(std::initializer_list<Event> events) {
    for (const Event& e : events) terminal.push(e);
    while (auto e = terminal.next_event()) {
      app.desktop().dispatch(*e);
      app.desktop().reap();
      app.desktop().refresh();
    }
  }
  void click(int row, int col) {
    send({mouse(MouseAction::Press, row, col), mouse(MouseAction::Release, row, col)});
  }
  void drag(Point from, Point to) {
    send({mouse(MouseAction::Press, from.row, from.col), mouse(MouseAction::Drag, to.row, to.col),
          mouse(MouseAction::Release, to.row, to.col)});
  }
  bool menu_shown() const {
    return terminal.row_text(restore_row).substr(caption_col, 7) == "Restore";
  }
  std::string text_at(int row, int col, int width) const {
    return terminal.row_text(row).substr(static_cast<std::size_t>(col),
                                         static_cast<std::size_t>(width));
  }

  Form* form;
  TestControl* text;
};

const KeyEvent alt_minus = alt_key('-');

TEST_F(WindowOps, ControlMenuShowsItsItemsBelowTheControlBox) {
  send({alt_minus});
  ASSERT_TRUE(form->window_operations().menu_open());
  const char* rows[] = {"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
                        "\xB3 Restore  \xB3",
                        "\xB3 Move     \xB3",
                        "\xB3 Size     \xB3",
                        "\xB3 Minimize \xB3",
                        "\xB3 Maximize \xB3",
                        "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4",
                        "\xB3 Close    \xB3",
                        "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(text_at(menu_top + i, 10, 12), rows[i]) << i;
  EXPECT_FALSE(terminal.frame().cursor());  // the keys are the menu's
  EXPECT_EQ(text_at(menu_top + 9, 10, 12), std::string(12, static_cast<char>(cp437::light_shade)));
}

// The viewer's scheme: items blue on cyan, the highlighted one bright white on blue,
// access keys light magenta, disabled items dark grey.
TEST_F(WindowOps, ControlMenuColours) {
  send({alt_minus});
  const Attr item = attr(cyan, blue), lit = attr(blue, bright_white);
  EXPECT_EQ(terminal.cell(menu_top, 10), (Cell{cp437::box_tl, item}));
  EXPECT_EQ(terminal.cell(restore_row, caption_col), (Cell{'R', attr(cyan, dark_grey)}));
  EXPECT_EQ(terminal.cell(restore_row, caption_col + 1).attr, attr(cyan, dark_grey));
  EXPECT_EQ(terminal.cell(move_row, caption_col), (Cell{'M', attr(blue, light_magenta)}));
  EXPECT_EQ(terminal.cell(move_row, caption_col + 1), (Cell{'o', lit}));
  EXPECT_EQ(terminal.cell(move_row, 11).attr, lit);  // the whole row is lit
  EXPECT_EQ(terminal.cell(size_row, caption_col), (Cell{'S', attr(cyan, light_magenta)}));
  EXPECT_EQ(terminal.cell(size_row, caption_col + 1), (Cell{'i', item}));
  EXPECT_EQ(terminal.cell(minimize_row, caption_col + 2), (Cell{'n', attr(cyan, light_magenta)}));
  EXPECT_EQ(terminal.cell(maximize_row, caption_col + 2), (Cell{'x', attr(cyan, light_magenta)}));
  EXPECT_EQ(terminal.cell(close_row, caption_col), (Cell{'C', attr(cyan, light_magenta)}));
}

// Which items each state offers: the others are drawn in the disabled colour and can
// be neither highlighted nor chosen.
TEST_F(WindowOps, ItemsThatDoNotApplyAreDisabled) {
  struct Case {
    const char* name;
    WindowState state;
    bool buttons;         // minimize and maximize buttons
    const char* enabled;  // Restore Move Size Minimize Maximize Close
    int first_lit;        // the row highlighted at first
  } cases[] = {
      {"normal", WindowState::Normal, true, "-MSNXC", move_row},
      {"minimized", WindowState::Minimized, true, "R---XC", restore_row},
      {"maximized", WindowState::Maximized, true, "R--N-C", restore_row},
      {"normal, no buttons", WindowState::Normal, false, "-MS--C", move_row},
      {"maximized, no buttons", WindowState::Maximized, false, "R----C", restore_row},
  };
  const WindowCommand commands[] = {WindowCommand::Restore,  WindowCommand::Move,
                                    WindowCommand::Size,     WindowCommand::Minimize,
                                    WindowCommand::Maximize, WindowCommand::Close};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form->set_window_state(c.state);
    form->set_min_button(c.buttons);
    form->set_max_button(c.buttons);
    send({alt_minus});
    const Rect box = ControlMenu::box(form->outer({25, 80}), {25, 80});
    for (int i = 0; i < 6; ++i) {
      const bool on = c.enabled[i] != '-';
      EXPECT_EQ(form->window_operations().enabled(commands[i]), on) << i;
      const int row = box.top + 1 + (i == 5 ? 6 : i);
      const Attr want = row == box.top + 1 + (c.first_lit - restore_row) ? attr(blue, bright_white)
                        : on                                             ? attr(cyan, blue)
                                                                         : attr(cyan, dark_grey);
      EXPECT_EQ(terminal.attr(row, box.left + 3), want) << i;
    }
    // A disabled item's access key does nothing; the menu stays open.
    for (int i = 0; i < 6; ++i)
      if (c.enabled[i] == '-') send({char_key(static_cast<std::uint8_t>("rmsnxc"[i]))});
    EXPECT_TRUE(form->window_operations().menu_open());
    EXPECT_EQ(form->window_state(), c.state);
    EXPECT_EQ(form->bounds(), normal);
    send({key(Key::Escape)});
    EXPECT_FALSE(form->window_operations().menu_open());
  }
}

// The menu by the keyboard: what each key sequence after Alt+- leaves behind.
TEST_F(WindowOps, ControlMenuByKeys) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> keys;
    WindowState state;
    bool menu_open;
    bool loaded = true;
  } cases[] = {
      {"Esc closes it", {key(Key::Escape)}, WindowState::Normal, false},
      {"Alt+- again closes it", {alt_minus}, WindowState::Normal, false},
      {"other keys are kept",
       {char_key('q'), key(Key::Tab), key(Key::Left)},
       WindowState::Normal,
       true},
      {"access key", {char_key('x')}, WindowState::Maximized, false},
      {"access key in upper case", {char_key('N')}, WindowState::Minimized, false},
      {"access key with Alt", {alt_key('x')}, WindowState::Maximized, false},
      {"Down over Size to Minimize",
       {key(Key::Down), key(Key::Down), key(Key::Enter)},
       WindowState::Minimized,
       false},
      {"three Downs reach Maximize",
       {key(Key::Down), key(Key::Down), key(Key::Down), key(Key::Enter)},
       WindowState::Maximized,
       false},
      {"Up from Move wraps to Close",
       {key(Key::Up), key(Key::Enter)},
       WindowState::Normal,
       false,
       false},
      {"End is Close", {key(Key::End), key(Key::Enter)}, WindowState::Normal, false, false},
      {"Home skips the disabled Restore",
       {key(Key::End), key(Key::Home), key(Key::Down), key(Key::Down), key(Key::Enter)},
       WindowState::Minimized,
       false},
      {"c closes the window", {char_key('c')}, WindowState::Normal, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryTerminal t;
    std::ostringstream report;
    App a(t, report);
    auto f = titled_form();
    auto& control = f->add<TestControl>("Text1");
    control.set_bounds(0, 0, 4, 59);
    Form& shown = a.desktop().load(std::move(f));
    shown.show();
    t.push(alt_minus);
    for (const KeyEvent& k : c.keys) t.push(k);
    while (auto e = t.next_event()) {
      a.desktop().dispatch(*e);
      if (!a.desktop().has_forms()) break;
      EXPECT_TRUE(control.keys.empty());  // no key reaches the control while the menu is open
    }
    EXPECT_EQ(a.desktop().has_forms(), c.loaded);
    if (!c.loaded) continue;
    EXPECT_EQ(shown.window_state(), c.state);
    EXPECT_EQ(shown.window_operations().menu_open(), c.menu_open);
  }
}

TEST_F(WindowOps, MoveByKeysKeepsOrGoesBack) {
  send({alt_minus, char_key('m'), key(Key::Right), key(Key::Right), key(Key::Right), key(Key::Down),
        key(Key::Down)});
  EXPECT_TRUE(form->window_operations().tracking());
  EXPECT_EQ(form->bounds(), (Rect{5, 13, 10, 61}));
  EXPECT_EQ(terminal.cell(5, 13).ch, cp437::box_tl);  // drawn where it is now
  EXPECT_TRUE(text->keys.empty());
  send({key(Key::Enter)});
  EXPECT_FALSE(form->window_operations().tracking());
  EXPECT_EQ(form->bounds(), (Rect{5, 13, 10, 61}));

  send({alt_minus, char_key('m'), key(Key::Left), key(Key::Up), key(Key::Escape)});
  EXPECT_EQ(form->bounds(), (Rect{5, 13, 10, 61}));  // Esc: back to where the move began
  send({key(Key::Right)});
  EXPECT_EQ(text->keys.size(), 1u);  // the keys are the control's again
}

TEST_F(WindowOps, MoveAndSizeStayOnTheScreen) {
  struct Case {
    char command;
    Key key;
    int times;
    Rect after;
  } cases[] = {
      {'m', Key::Up, 5, {0, 10, 10, 61}},
      {'m', Key::Right, 30, {3, 19, 10, 61}},  // 19 + 61 = 80
      {'m', Key::Down, 30, {15, 10, 10, 61}},  // 15 + 10 = 25
      {'s', Key::Right, 30, {3, 10, 10, 70}},
      {'s', Key::Down, 30, {3, 10, 22, 61}},
      {'s', Key::Left, 70, {3, 10, 10, 11}},  // the border and the three boxes still fit
      {'s', Key::Up, 30, {3, 10, 2, 61}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.command) + " " + std::to_string(static_cast<int>(c.key)));
    form->set_bounds(normal);
    send({alt_minus, char_key(static_cast<std::uint8_t>(c.command))});
    for (int i = 0; i < c.times; ++i) send({key(c.key)});
    send({key(Key::Enter)});
    EXPECT_EQ(form->bounds(), c.after);
  }
}

TEST_F(WindowOps, SizeByKeysMovesTheLowerRightCornerAndClipsTheControls) {
  send({alt_minus, char_key('s')});
  for (int i = 0; i < 20; ++i) send({key(Key::Left)});
  send({key(Key::Up), key(Key::Up), key(Key::Up), key(Key::Up), key(Key::Up), key(Key::Enter)});
  ASSERT_EQ(form->bounds(), (Rect{3, 10, 5, 41}));
  // The control keeps its place in the inside; what does not fit is cut off.
  EXPECT_EQ(terminal.cell(4, 11), (Cell{'T', attr(blue, yellow)}));
  EXPECT_EQ(terminal.cell(6, 49).attr, attr(blue, yellow));
  EXPECT_EQ(terminal.cell(6, 50), (Cell{cp437::box_v, attr(cyan, black)}));
  EXPECT_EQ(terminal.cell(7, 30), (Cell{cp437::box_h, attr(cyan, black)}));
  // A click on the border where the control would lie goes to the window, not to it.
  click(7, 30);
  EXPECT_TRUE(text->mice.empty());
  click(5, 30);
  EXPECT_EQ(text->mice.size(), 2u);

  send({alt_minus, char_key('s'), key(Key::Right), key(Key::Escape)});
  EXPECT_EQ(form->bounds(), (Rect{3, 10, 5, 41}));
}

TEST_F(WindowOps, MinimizeMaximizeRestore) {
  send({alt_minus, char_key('n')});
  EXPECT_EQ(form->window_state(), WindowState::Minimized);
  // One row, the title, on the bottom row in the title colours; the controls are gone.
  const Rect icon = form->outer({25, 80});
  EXPECT_EQ(icon.top, 24);
  EXPECT_EQ(icon.height, 1);
  for (int col = icon.left; col < icon.right(); ++col)
    EXPECT_EQ(terminal.attr(24, col), attr(magenta, bright_white)) << col;
  EXPECT_TRUE(terminal.find("Virk3"));
  EXPECT_FALSE(terminal.find("Text1"));
  EXPECT_EQ(terminal.cell(4, 11).ch, cp437::light_shade);
  // Keys and pasted text do not reach the controls of a minimized window.
  send({char_key('a'), key(Key::Tab), PasteEvent{"pasted"}});
  EXPECT_TRUE(text->keys.empty());

  // Its control menu opens above it.
  send({alt_minus});
  EXPECT_EQ(ControlMenu::box(icon, {25, 80}).top, 15);
  EXPECT_EQ(text_at(16, icon.left + 2, 7), "Restore");
  send({char_key('x')});
  EXPECT_EQ(form->window_state(), WindowState::Maximized);
  EXPECT_EQ(form->outer({25, 80}), (Rect{0, 0, 25, 80}));
  EXPECT_EQ(terminal.cell(1, 1),
            (Cell{'T', attr(blue, yellow)}));  // the control at its place in the inside
  EXPECT_EQ(terminal.cell(24, 79).ch, cp437::box_br);

  send({alt_minus, char_key('r')});
  EXPECT_EQ(form->window_state(), WindowState::Normal);
  EXPECT_EQ(form->outer({25, 80}), normal);
  EXPECT_EQ(terminal.cell(4, 11), (Cell{'T', attr(blue, yellow)}));
}

TEST_F(WindowOps, ControlMenuByMouse) {
  click(3, 11);  // the control box
  ASSERT_TRUE(form->window_operations().menu_open());
  click(20, 40);  // outside: closes it and does nothing else
  EXPECT_FALSE(form->window_operations().menu_open());
  EXPECT_EQ(form->window_state(), WindowState::Normal);

  click(3, 12);
  click(restore_row, 14);  // disabled: nothing
  click(12, 15);           // the menu's border: nothing
  EXPECT_TRUE(form->window_operations().menu_open());
  click(3, 11);  // the box again closes it
  EXPECT_FALSE(form->window_operations().menu_open());

  click(3, 11);
  click(maximize_row, 14);
  EXPECT_EQ(form->window_state(), WindowState::Maximized);
  EXPECT_FALSE(form->window_operations().menu_open());

  // Press on the box, drag down the menu, release over an item.
  send({mouse(MouseAction::Press, 0, 1), mouse(MouseAction::Drag, 1 + 1, 5)});
  EXPECT_EQ(terminal.attr(2, 3), attr(blue, bright_white));  // Restore lit under the mouse
  send({mouse(MouseAction::Drag, 1 + 4, 5), mouse(MouseAction::Release, 1 + 4, 5)});
  EXPECT_EQ(form->window_state(), WindowState::Minimized);
  EXPECT_TRUE(text->mice.empty());
}

TEST_F(WindowOps, TitleBarButtons) {
  // [≡] at columns 11 to 13; the minimize button [▼] at 64 to 66, maximize [▲] at 67 to 69.
  struct Case {
    WindowState before;
    Point at;
    WindowState after;
  } cases[] = {
      {WindowState::Normal, {3, 65}, WindowState::Minimized},
      {WindowState::Normal, {3, 68}, WindowState::Maximized},
      {WindowState::Maximized, {0, 77}, WindowState::Normal},  // maximize shows restore
      {WindowState::Maximized, {0, 74}, WindowState::Minimized},
  };
  for (const auto& c : cases) {
    form->set_window_state(c.before);
    click(c.at.row, c.at.col);
    EXPECT_EQ(form->window_state(), c.after) << c.at.col;
  }
  // On the minimized window, its minimize button restores and its maximize button maximizes.
  form->set_window_state(WindowState::Minimized);
  app.desktop().refresh();
  const auto layout = Look::title_bar_layout(form->window_look({25, 80}, true));
  ASSERT_TRUE(layout.min_button && layout.max_button);
  EXPECT_EQ(terminal.ch(24, layout.min_button->left + 1), cp437::arrow_up_down);
  click(24, layout.min_button->left + 1);
  EXPECT_EQ(form->window_state(), WindowState::Normal);
  form->set_window_state(WindowState::Minimized);
  click(24, layout.max_button->left + 1);
  EXPECT_EQ(form->window_state(), WindowState::Maximized);
  // A press that leaves the button before the release does nothing.
  send({mouse(MouseAction::Press, 0, 74), mouse(MouseAction::Drag, 0, 60),
        mouse(MouseAction::Release, 0, 60)});
  EXPECT_EQ(form->window_state(), WindowState::Maximized);
}

// Dragging with the mouse: the title bar moves the window, the border and the corners
// size it; Esc during a drag puts the window back.
TEST_F(WindowOps, DragTheTitleBarOrTheBorder) {
  struct Case {
    const char* name;
    Point from, to;
    Rect after;
  } cases[] = {
      {"title bar", {3, 40}, {5, 45}, {5, 15, 10, 61}},
      {"title bar past the edge", {3, 40}, {0, 0}, {0, 0, 10, 61}},
      {"lower-right corner", {12, 70}, {14, 75}, {3, 10, 12, 66}},
      {"right border", {8, 70}, {2, 60}, {3, 10, 10, 51}},
      {"bottom border", {12, 40}, {9, 60}, {3, 10, 7, 61}},
      {"left border", {8, 10}, {8, 5}, {3, 5, 10, 66}},
      {"upper-left corner", {3, 10}, {5, 12}, {5, 12, 8, 59}},
      {"lower-left corner too far", {12, 10}, {1, 79}, {3, 60, 2, 11}},
      {"the inside is no border", {8, 40}, {9, 41}, normal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form->set_bounds(normal);
    drag(c.from, c.to);
    EXPECT_EQ(form->bounds(), c.after);
    EXPECT_FALSE(form->holds_mouse());
  }

  form->set_bounds(normal);
  const auto mice = text->mice.size();
  send({mouse(MouseAction::Press, 3, 40), mouse(MouseAction::Drag, 8, 45)});
  EXPECT_EQ(form->bounds(), (Rect{8, 15, 10, 61}));
  send({key(Key::Escape), mouse(MouseAction::Drag, 9, 41), mouse(MouseAction::Release, 9, 41)});
  EXPECT_EQ(form->bounds(), normal);
  EXPECT_EQ(text->mice.size(), mice);  // the rest of the drag went nowhere

  // A maximized window is neither moved nor sized.
  form->set_window_state(WindowState::Maximized);
  drag({0, 40}, {5, 45});
  drag({24, 79}, {20, 70});
  EXPECT_EQ(form->bounds(), normal);
  EXPECT_EQ(form->window_state(), WindowState::Maximized);
}

TEST_F(WindowOps, DoubleClicks) {
  const auto twice = [&](int row, int col) {
    send({mouse(MouseAction::Press, row, col), mouse(MouseAction::Release, row, col),
          mouse(MouseAction::DoubleClick, row, col), mouse(MouseAction::Release, row, col)});
  };
  twice(3, 40);  // the caption maximizes...
  EXPECT_EQ(form->window_state(), WindowState::Maximized);
  twice(0, 40);  // ...and restores
  EXPECT_EQ(form->window_state(), WindowState::Normal);
  EXPECT_EQ(form->bounds(), normal);
  twice(3, 11);  // the control box closes the window
  EXPECT_FALSE(app.desktop().has_forms());
}

TEST_F(WindowOps, MenuItemsMoveAndSizeByMouseThenKeys) {
  click(3, 11);
  click(size_row, 14);
  ASSERT_TRUE(form->window_operations().tracking());
  send({key(Key::Right), key(Key::Down)});
  click(20, 5);  // a click keeps the size reached
  EXPECT_FALSE(form->window_operations().tracking());
  EXPECT_EQ(form->bounds(), (Rect{3, 10, 11, 62}));
  EXPECT_TRUE(text->mice.empty());
}

TEST_F(WindowOps, CloseEndsTheProgramWithStatusZero) {
  struct Case {
    const char* name;
    std::function<void(MemoryTerminal&)> close;
  } cases[] = {
      {"Alt+- and C",
       [](MemoryTerminal& t) {
         t.push(alt_minus);
         t.type("c");
       }},
      {"Alt+-, End and Enter",
       [](MemoryTerminal& t) {
         t.push(alt_minus);
         t.push(key(Key::End));
         t.push(key(Key::Enter));
       }},
      {"the mouse",
       [](MemoryTerminal& t) {
         t.click(3, 11);
         t.click(close_row, 14);
       }},
      {"Alt+F4",
       [](MemoryTerminal& t) {
         t.push(KeyEvent{Key::F4, 0, false, false, true});
       }},
      {"Ctrl+F4",
       [](MemoryTerminal& t) {
         t.push(KeyEvent{Key::F4, 0, false, true, false});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryTerminal t;
    std::ostringstream report;
    App a(t, report);
    c.close(t);
    t.type("never read");
    EXPECT_EQ(a.run(titled_form()), 0);
    EXPECT_FALSE(t.script_done());
    EXPECT_FALSE(t.is_up());
    EXPECT_TRUE(report.str().empty());
  }
}

TEST_F(WindowOps, ClosingOneOfTwoFormsLeavesTheProgramRunning) {
  auto other = titled_form();
  other->set_bounds(14, 0, 5, 30);
  other->set_caption("Other");
  show(std::move(other));
  send({alt_minus, char_key('c')});
  ASSERT_EQ(app.desktop().forms().size(), 1u);
  EXPECT_EQ(app.desktop().active(), form);
  EXPECT_FALSE(terminal.find("Other"));
}

using OtherWindows = testing::AppTest;

TEST_F(OtherWindows, AltMinusDoesNothingWithoutATitleBar) {
  auto form = borderless_form();
  auto& list = form->add<TestControl>("List");
  list.set_bounds(0, 0, 4, 20);
  Form& f = show(std::move(form));
  const Screen before = terminal.frame();
  terminal.push(alt_minus);
  app.desktop().dispatch(*terminal.next_event());
  app.desktop().refresh();
  EXPECT_FALSE(f.window_operations().has_control_menu());
  EXPECT_FALSE(f.window_operations().menu_open());
  EXPECT_EQ(terminal.frame(), before);
  EXPECT_TRUE(list.keys.empty());
  // Alt+F4 closes only a window with a control menu: here the control gets it.
  const KeyEvent alt_f4{Key::F4, 0, false, false, true};
  terminal.push(alt_f4);
  app.desktop().dispatch(*terminal.next_event());
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(list.keys, std::vector<KeyEvent>{alt_f4});
}

TEST_F(OtherWindows, WithoutAControlBoxNoControlMenuButTheTitleBarStillDrags) {
  auto form = titled_form();
  form->set_control_box(false);
  Form& f = show(std::move(form));
  terminal.push(alt_minus);
  terminal.push(MouseEvent{MouseAction::Press, MouseButton::Left, 3, 30});
  terminal.push(MouseEvent{MouseAction::Drag, MouseButton::Left, 4, 30});
  terminal.push(MouseEvent{MouseAction::Release, MouseButton::Left, 4, 30});
  while (auto e = terminal.next_event()) app.desktop().dispatch(*e);
  EXPECT_FALSE(f.window_operations().menu_open());
  EXPECT_EQ(f.bounds(), (Rect{4, 10, 10, 61}));
}

}  // namespace
}  // namespace forms
