/*
 * Sorts out the keys and mouse events a window uses itself and turns them into changes of its
 * place and state. Three optional members hold what is in progress: the open menu, a move or size,
 * and a held title-bar button. on_key() and on_mouse() ask them in that order before they look at
 * the event, so an operation once begun receives the events until it ends. Menu choices, close
 * keys, buttons and double clicks go through run(), which checks enabled(); a drag begins in
 * frame_press(), which makes that check itself.
 */
#include "platform/forms/windows/window_operations.h"

#include <algorithm>

#include "platform/forms/look/look.h"
#include "platform/forms/screen/screen.h"
#include "platform/forms/windows/window.h"

namespace forms {
namespace {

// Alt+F4 and Ctrl+F4: what users of character-mode windows press to close one.
bool is_close_key(const KeyEvent& key) {
  // Exactly one of Alt and Ctrl: with both held, or with Shift, F4 is no close key.
  return key.key == Key::F4 && !key.shift && key.alt != key.ctrl;
}

// The second press of a double click arrives as DoubleClick instead of Press, so both count.
bool is_press(const MouseEvent& mouse) {
  return is_left(mouse) &&
         (mouse.action == MouseAction::Press || mouse.action == MouseAction::DoubleClick);
}

}  // namespace

bool WindowOperations::has_control_menu() const {
  return window_.has_title_bar() && window_.control_box();
}

bool WindowOperations::enabled(WindowCommand command) const {
  const WindowState state = window_.window_state();
  switch (command) {
    case WindowCommand::Restore: return state != WindowState::Normal;
    case WindowCommand::Move: return state == WindowState::Normal;
    case WindowCommand::Size:
      return state == WindowState::Normal && window_.border_style() == BorderStyle::Sizable;
    case WindowCommand::Minimize: return state != WindowState::Minimized && window_.min_button();
    case WindowCommand::Maximize: return state != WindowState::Maximized && window_.max_button();
    case WindowCommand::Close: return true;
  }
  return false;
}

void WindowOperations::run(WindowCommand command) {
  if (!enabled(command)) return;
  // A copy, because bounds() returns a reference and Esc needs the place from before the first
  // step.
  const Rect bounds = window_.bounds();
  switch (command) {
    case WindowCommand::Restore: window_.set_window_state(WindowState::Normal); break;
    case WindowCommand::Minimize: window_.set_window_state(WindowState::Minimized); break;
    case WindowCommand::Maximize: window_.set_window_state(WindowState::Maximized); break;
    case WindowCommand::Move: tracking_ = Tracking{Tracking::By::Keys, 0, bounds}; break;
    case WindowCommand::Size:
      // The arrows move the lower-right corner; the upper-left one stays where it is.
      tracking_ = Tracking{Tracking::By::Keys, edge_right | edge_bottom, bounds};
      break;
    case WindowCommand::Close: window_.unload(); break;
  }
}

void WindowOperations::open_menu() {
  if (!has_control_menu()) return;
  ControlMenu::Enabled on{};
  // The table is indexed by the command's numeric value, so the enumerators must run from zero
  // without gaps. It is filled once, at opening; run() checks again when an item is chosen.
  for (std::size_t i = 0; i < window_command_count; ++i)
    on[i] = enabled(static_cast<WindowCommand>(i));
  menu_.emplace(on);
}

Size WindowOperations::screen() const { return window_.screen_size(); }
Rect WindowOperations::outer() const { return window_.outer(screen()); }
Rect WindowOperations::menu_box() const { return ControlMenu::box(outer(), screen()); }

std::optional<Rect> WindowOperations::control_box() const {
  return Look::title_bar_layout(window_.window_look(screen(), true)).control_box;
}

// Room for the border and the boxes of the title bar.
Size WindowOperations::least_size() const {
  const WindowLook w = window_.window_look(screen(), true);
  const int boxes = w.control_box + w.min_button + w.max_button;
  // Two border columns and three for each box: all three boxes need 2 + 9 = 11 columns, none needs
  // 3.
  return {2, std::max(3, 2 + 3 * boxes)};
}

bool WindowOperations::on_key(const KeyEvent& key) {
  if (menu_) {
    end(menu_->on_key(key));
    return true;
  }
  if (tracking_) {
    track_key(key);
    return true;
  }
  // While a title-bar button is held the keys are swallowed, so they cannot start a second
  // operation.
  if (pressed_) return true;
  if (is_control_menu_key(key)) {
    open_menu();  // a window without a control menu does nothing with the key
    return true;
  }
  // The control menu's Close without the menu; a window without one leaves the keys to
  // its controls.
  if (is_close_key(key) && has_control_menu()) {
    run(WindowCommand::Close);
    return true;
  }
  return false;
}

void WindowOperations::end(const ControlMenu::Outcome& outcome) {
  if (!outcome.closed) return;
  // The menu must go before the command runs: Move and Size set tracking_, but on_key() asks menu_
  // first, and the arrows would still go to the menu.
  menu_.reset();
  if (outcome.chosen) run(*outcome.chosen);
}

void WindowOperations::track_key(const KeyEvent& key) {
  // A reference, because Cancelled has to be stored in tracking_ itself.
  Tracking& t = *tracking_;
  if (t.by != Tracking::By::Keys) {
    // Esc puts a dragged window back; the drag's remaining events are then ignored.
    if (key.key == Key::Escape && t.by == Tracking::By::Mouse) {
      window_.set_bounds(t.start);
      t.by = Tracking::By::Cancelled;
    }
    return;
  }
  int rows = 0, cols = 0;
  switch (key.key) {
    case Key::Up: rows = -1; break;
    case Key::Down: rows = 1; break;
    case Key::Left: cols = -1; break;
    case Key::Right: cols = 1; break;
    case Key::Enter: tracking_.reset(); return;
    case Key::Escape:
      window_.set_bounds(t.start);
      tracking_.reset();
      return;
    default: return;
  }
  // Each key steps from the present place, already held within the screen. Five Ups from row 3 end
  // on row 0, and one Down then gives row 1.
  const Rect now = window_.bounds();
  window_.set_bounds(t.edges ? sized(now, t.edges, rows, cols, least_size(), screen())
                             : moved(now, rows, cols, screen()));
}

void WindowOperations::track_mouse(const MouseEvent& mouse) {
  // A copy, because the release resets tracking_ before the values are used.
  const Tracking t = *tracking_;
  if (t.by == Tracking::By::Keys) {
    if (is_press(mouse)) tracking_.reset();  // a click keeps the place reached by the keys
    return;
  }
  if (mouse.action != MouseAction::Drag && mouse.action != MouseAction::Release) return;
  // Comes before the Cancelled check, so that the release also ends a drag Esc has called off.
  if (mouse.action == MouseAction::Release) tracking_.reset();
  if (t.by == Tracking::By::Cancelled) return;
  // The whole distance from the press is applied to the starting place, so nothing adds up between
  // events. Pressed at (3, 40) and now at (5, 45), a window from (3, 10) goes to (5, 15).
  const int rows = mouse.row - t.anchor.row, cols = mouse.col - t.anchor.col;
  window_.set_bounds(t.edges ? sized(t.start, t.edges, rows, cols, least_size(), screen())
                             : moved(t.start, rows, cols, screen()));
}

void WindowOperations::menu_mouse(const MouseEvent& mouse) {
  // The first press of a double click on the control box has already opened the menu, so the
  // DoubleClick is met here and not in frame_press().
  const auto box = control_box();
  if (box && is_press(mouse) && box->contains(mouse.row, mouse.col)) {
    // Pressed again the box closes the menu; a double click closes the window.
    menu_.reset();
    if (mouse.action == MouseAction::DoubleClick) run(WindowCommand::Close);
    return;
  }
  end(menu_->on_mouse(mouse, menu_box()));
}

bool WindowOperations::on_mouse(const MouseEvent& mouse) {
  if (menu_) {
    menu_mouse(mouse);
    return true;
  }
  if (tracking_) {
    track_mouse(mouse);
    return true;
  }
  if (pressed_) {
    if (mouse.action == MouseAction::Release) {
      const Pressed p = *pressed_;
      pressed_.reset();
      // The command chosen at the press runs only if the release is over the same button;
      // elsewhere the press is dropped.
      if (p.box.contains(mouse.row, mouse.col)) run(p.command);
    }
    return true;
  }
  const Point at{mouse.row, mouse.col};
  // The frame is what lies in the outer rectangle but not inside the border. A minimized window
  // has an empty inside, so all of it is frame.
  if (!outer().contains(at) || window_.inside(screen()).contains(at)) return false;
  if (is_press(mouse)) frame_press(mouse);
  return true;  // the frame takes every other event and does nothing with it
}

void WindowOperations::frame_press(const MouseEvent& mouse) {
  const WindowLook w = window_.window_look(screen(), true);
  const Point at{mouse.row, mouse.col};
  const bool twice = mouse.action == MouseAction::DoubleClick;
  const WindowState state = w.state;
  if (w.title_bar || state == WindowState::Minimized) {
    const TitleBarLayout title = Look::title_bar_layout(w);
    const auto on = [&](const std::optional<Rect>& box) { return box && box->contains(at); };
    if (on(title.control_box)) {
      if (twice)
        run(WindowCommand::Close);
      else
        open_menu();
      return;
    }
    if (on(title.min_button)) {
      // Only remembers the button; on_mouse() runs the command at the release. The window's state
      // at the press decides which command that is.
      pressed_ =
          Pressed{*title.min_button, state == WindowState::Minimized ? WindowCommand::Restore
                                                                     : WindowCommand::Minimize};
      return;
    }
    if (on(title.max_button)) {
      pressed_ =
          Pressed{*title.max_button, state == WindowState::Maximized ? WindowCommand::Restore
                                                                     : WindowCommand::Maximize};
      return;
    }
    // On a minimized window every cell that is not a box counts as the caption, and the return
    // keeps it from the border test below.
    if (title.caption.contains(at) || state == WindowState::Minimized) {
      if (twice)
        run(state == WindowState::Normal ? WindowCommand::Maximize : WindowCommand::Restore);
      else if (enabled(WindowCommand::Move))
        tracking_ = Tracking{Tracking::By::Mouse, 0, window_.bounds(), at};
      return;
    }
  }
  // A press on a corner such as (3, 10) is not in the caption and comes here, where it sizes two
  // edges at once.
  if (const Edges edges = edges_at(w.outer, at, w.title_bar); edges && enabled(WindowCommand::Size))
    tracking_ = Tracking{Tracking::By::Mouse, edges, window_.bounds(), at};
}

void WindowOperations::draw(Screen& screen, const Look& look) const {
  if (!menu_ && !tracking_) return;
  screen.hide_cursor();  // the keys are the operation's, not the focused control's
  // The box is worked out again from the window's present place, just as menu_mouse() does, so
  // clicks match what is drawn.
  if (menu_) menu_->draw(screen, look, menu_box());
}

}  // namespace forms
