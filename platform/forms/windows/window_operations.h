#pragma once
// What a window does with the keys and the mouse besides handing them to its controls.

#include <optional>

#include "platform/forms/input/event.h"
#include "platform/forms/screen/geometry.h"
#include "platform/forms/windows/control_menu.h"
#include "platform/forms/windows/window_tracking.h"

namespace forms {

class Window;
class Look;
class Screen;

// What a window does with the keys and the mouse besides handing them to its controls:
// the control menu (Alt+- or the control box), Alt+F4 and Ctrl+F4 for its Close, moving and sizing
// by the keyboard (arrows, Enter keeps, Esc goes back) and by dragging the title bar or the border,
// and the minimize and maximize buttons of the title bar.
//
// The mouse: a press on the control box opens the menu, a double click there closes the
// window; a click on the minimize or maximize button minimizes, maximizes or restores; a
// double click on the caption maximizes a normal window and restores the others.
class WindowOperations {
 public:
  explicit WindowOperations(Window& window) : window_(window) {}

  // A window with a title bar and a control box has a control menu.
  bool has_control_menu() const;
  // Whether a command applies to the window now: Restore to a minimized or maximized
  // window, Move and Size to a normal one, Minimize and Maximize when the window has
  // that button and is not so already, Close always.
  bool enabled(WindowCommand command) const;
  // Runs a command that applies now (else nothing): Move and Size begin moving or
  // sizing by the keyboard; Close unloads the form.
  void run(WindowCommand command);

  void open_menu();
  bool menu_open() const { return menu_.has_value(); }
  bool tracking() const { return tracking_.has_value(); }
  // The menu is open, the window is being moved or sized, or a title-bar button is held:
  // every key and mouse event is the operation's, wherever the mouse is.
  bool busy() const { return menu_ || tracking_ || pressed_; }

  // True when the event was used here; the form's controls get the others.
  bool on_key(const KeyEvent& key);
  bool on_mouse(const MouseEvent& mouse);

  // The open menu over the window.
  void draw(Screen& screen, const Look& look) const;

 private:
  // Moving or sizing in progress.
  struct Tracking {
    enum class By : std::uint8_t { Keys, Mouse, Cancelled } by;
    Edges edges;     // none: the window moves
    Rect start;      // the window's place before, for Esc
    Point anchor{};  // the mouse press it started from
  };
  // A title-bar button held down; its command runs when the button is released over it.
  struct Pressed {
    Rect box;
    WindowCommand command;
  };

  Size screen() const;
  Rect outer() const;
  Rect menu_box() const;
  std::optional<Rect> control_box() const;
  Size least_size() const;
  void menu_key(const KeyEvent& key);
  void menu_mouse(const MouseEvent& mouse);
  void track_key(const KeyEvent& key);
  void track_mouse(const MouseEvent& mouse);
  void frame_press(const MouseEvent& mouse);
  void end(const ControlMenu::Outcome& outcome);

  Window& window_;
  std::optional<ControlMenu> menu_;
  std::optional<Tracking> tracking_;
  std::optional<Pressed> pressed_;
};

}  // namespace forms
