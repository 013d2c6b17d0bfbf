#pragma once
// What the window operations act on: a window's place, state and title-bar settings.

#include <cstdint>

#include "platform/forms/look/look.h"
#include "platform/forms/screen/geometry.h"

namespace forms {

enum class BorderStyle : std::uint8_t { None, Sizable };

// A window as moving, sizing, minimizing, maximizing and closing it see it (the form is
// one).
class Window {
 public:
  // The normal window's place, from the screen's top-left corner, in cells.
  virtual const Rect& bounds() const = 0;
  virtual void set_bounds(const Rect& bounds) = 0;
  virtual WindowState window_state() const = 0;
  virtual void set_window_state(WindowState state) = 0;
  virtual BorderStyle border_style() const = 0;
  virtual bool control_box() const = 0;
  virtual bool min_button() const = 0;
  virtual bool max_button() const = 0;
  virtual bool has_title_bar() const = 0;
  // The window on a screen of `screen` cells, in its window state.
  virtual Rect outer(Size screen) const = 0;
  // Inside the border; empty while minimized.
  virtual Rect inside(Size screen) const = 0;
  virtual WindowLook window_look(Size screen, bool active) const = 0;
  virtual Size screen_size() const = 0;
  virtual void unload() = 0;

 protected:
  ~Window() = default;
};

}  // namespace forms
