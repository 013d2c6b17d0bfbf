#pragma once
// The base of the control kinds that take the focus.

#include <optional>

#include "platform/forms/controls/control.h"

namespace forms {

// The base of the control kinds that take the focus: their key-press event.
class InputControl : public Control {
 public:
  using Control::Control;

  bool can_focus() const override { return true; }

  // Key press: the character code of a key that types one (a character, 1 to 26 for Ctrl
  // and a letter, 13 Enter, 8 Backspace, 27 Esc; never Tab, arrows, page or function
  // keys), raised before the control handles the key. The handler may change the code:
  // the control then handles the key of the new code, and 0 drops the key.
  EventHandler<int&> on_key_press;

 protected:
  // Raises key press for `key`; the key the control is then to handle, nothing when the
  // handler dropped it.
  std::optional<KeyEvent> key_press(const KeyEvent& key) const;
};

}  // namespace forms
