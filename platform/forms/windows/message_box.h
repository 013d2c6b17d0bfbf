#pragma once
// The message box the run time opens by itself.

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/input/event.h"
#include "platform/forms/look/look.h"

namespace forms {

// The message box the run time opens by itself: the text's lines (a CR, code 13, starts
// a new one), wrapped at word boundaries within the screen, a single "OK" button, no
// title; centred on the screen. Lines that do not fit the screen's height are cut.
class MessageBox {
 public:
  MessageBox(std::string_view text, Size screen);

  const std::vector<std::string>& lines() const { return lines_; }
  const Rect& outer() const { return outer_; }
  const Rect& ok_button() const { return ok_; }

  void draw(Screen& screen, const Look& look) const;
  // True when the event closes the box: Enter, Space or Esc; a click on OK (press and
  // release on the button).
  bool closes(const Event& event);

 private:
  std::vector<std::string> lines_;
  Rect outer_;
  Rect ok_;
  bool pressed_on_ok_ = false;
};

}  // namespace forms
