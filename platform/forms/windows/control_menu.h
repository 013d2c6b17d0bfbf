#pragma once
// A window's control menu: what it offers, and its keys and drawing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/forms/input/event.h"
#include "platform/forms/screen/geometry.h"

namespace forms {

class Look;
class Screen;

// What a window's control menu offers.
enum class WindowCommand : std::uint8_t { Restore, Move, Size, Minimize, Maximize, Close };
inline constexpr std::size_t window_command_count = 6;

// Alt+-: the key that opens (and closes) the control menu.
bool is_control_menu_key(const KeyEvent& key);
// Whether the event is of the left button, the one the window operations answer.
bool is_left(const MouseEvent& mouse);

// The control menu of a window's control box: the six window commands, each with its
// access key, those that do not apply now disabled, one enabled item highlighted.
class ControlMenu {
 public:
  using Enabled = std::array<bool, window_command_count>;  // by WindowCommand

  // The highlight starts on the first enabled item.
  explicit ControlMenu(const Enabled& enabled);

  // Where the menu's box lies for a window: below the window's top-left corner (the
  // control box), else above the window when there is no room below; on the screen.
  static Rect box(const Rect& window, Size screen);

  bool enabled(WindowCommand command) const { return enabled_[static_cast<std::size_t>(command)]; }
  std::optional<WindowCommand> highlighted() const { return highlighted_; }

  struct Outcome {
    bool closed = false;                  // the menu goes away...
    std::optional<WindowCommand> chosen;  // ...and this command runs
  };
  // Up and Down (wrapping), Home and End move the highlight over the enabled items;
  // Enter chooses the highlighted item, an item's access key (with or without Alt)
  // chooses it; Esc and Alt+- close the menu. Every other key is kept from the window.
  Outcome on_key(const KeyEvent& key);
  // The mouse in screen cells, the menu's box at `box`: a press or a drag over an
  // enabled item highlights it, a release over it chooses it; a press outside the box
  // closes the menu.
  Outcome on_mouse(const MouseEvent& mouse, const Rect& box);

  void draw(Screen& screen, const Look& look, const Rect& box) const;

 private:
  // The command on a screen row of the box, if an enabled item lies there.
  std::optional<WindowCommand> enabled_item_at(const MouseEvent& mouse, const Rect& box) const;
  void step(int direction);

  Enabled enabled_;
  std::optional<WindowCommand> highlighted_;
};

}  // namespace forms
