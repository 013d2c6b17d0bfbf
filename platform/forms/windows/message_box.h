#pragma once
// The message box the run time opens by itself.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/input/event.h"
#include "platform/forms/look/look.h"

namespace forms {

// The message box the run time opens by itself: the text's lines (a CR, code 13, starts
// a new one), wrapped at word boundaries within the screen, a single "OK" button, no
// title; centred on the screen. When the lines do not fit the screen's height, the box
// takes the whole height, shows as many as fit with a scroll bar in its right border,
// and the keys and the wheel scroll them while the button row stays in place.
class MessageBox {
 public:
  MessageBox(std::string_view text, Size screen);

  const std::vector<std::string>& lines() const { return lines_; }
  const Rect& outer() const { return outer_; }
  const Rect& ok_button() const { return ok_; }
  // The index of the first line shown and how many are shown at once.
  std::size_t first_line() const { return first_; }
  std::size_t shown_lines() const { return shown_; }

  void draw(Screen& screen, const Look& look) const;
  // True when the event closes the box: Enter, Space or Esc; a click on OK (press and
  // release on the button).
  bool closes(const Event& event);
  // True when the event scrolls the lines of a box too tall for the screen: Up, Down,
  // PgUp, PgDn, Home, End and the wheel. In a box that shows every line it does nothing.
  bool scrolls(const Event& event);

 private:
  void scroll_to(std::ptrdiff_t first);
  void draw_scroll_bar(Screen& screen, const Look& look) const;

  std::vector<std::string> lines_;
  Rect outer_;
  Rect ok_;
  std::size_t first_ = 0;
  std::size_t shown_ = 0;
  bool pressed_on_ok_ = false;
};

}  // namespace forms
