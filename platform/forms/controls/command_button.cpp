/*
 * Turns keys and mouse events into on_click and passes the button's state to the look, which does
 * the painting. held_ and inside_ carry a mouse press from on_mouse over to draw.
 */
#include "platform/forms/controls/command_button.h"

#include "platform/forms/look/look.h"

namespace forms {

void CommandButton::draw(Screen& screen, Rect inside, const Look& look) const {
  ButtonLook button;
  button.caption = caption_;
  button.back = back_color();
  button.enabled = enabled();
  button.focused = has_focus();
  button.default_shown = host() && host()->default_shown(*this);
  button.pressed = held_ && inside_;
  look.draw_command_button(screen, rect_in(inside), button);
}

bool CommandButton::on_key(const KeyEvent& key) {
  const auto handled = key_press(key);
  // With no key left there is nothing to act on, and the key counts as used.
  if (!handled) return true;
  if (handled->key == Key::Enter ||
      (handled->key == Key::Char && handled->ch == ' ' && !handled->alt)) {
    raise(on_click);
    return true;
  }
  return key.code() != 0;
}

bool CommandButton::on_mouse(const MouseEvent& mouse) {
  const bool over = mouse.row >= 0 && mouse.row < height() && mouse.col >= 0 && mouse.col < width();
  switch (mouse.action) {
    case MouseAction::Press:
    case MouseAction::DoubleClick: held_ = inside_ = over; return true;
    case MouseAction::Drag: inside_ = over; return true;
    case MouseAction::Release: {
      const bool click = held_ && over;
      // Cleared before the click is raised, so a handler that redraws the form finds the button
      // up.
      held_ = inside_ = false;
      if (click) raise(on_click);
      return true;
    }
    default: return false;
  }
}

std::optional<char> CommandButton::access_key() const { return forms::access_key(caption_); }

}  // namespace forms
