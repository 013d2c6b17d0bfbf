/*
 * Offers a typed character to the key-press handler before the control acts on it, and turns the
 * code the handler leaves behind back into a key event, or into nothing when the key is dropped.
 */
#include "platform/forms/controls/input_control.h"

namespace forms {
namespace {

// Codes 13, 8 and 27 must become the named keys, since controls compare against those; the cast
// relies on the caller having limited the code to 1 to 255.
KeyEvent key_of_code(int code) {
  switch (code) {
    case 13: return key(Key::Enter);
    case 8: return key(Key::Backspace);
    case 27: return key(Key::Escape);
    default: return char_key(static_cast<std::uint8_t>(code));
  }
}

}  // namespace

std::optional<KeyEvent> InputControl::key_press(const KeyEvent& key) const {
  const int code = key.code();
  if (code == 0) return key;
  int changed = code;
  raise(on_key_press, changed);
  // An unchanged code returns the original event, so whatever else it carries, such as ctrl or
  // alt, is kept.
  if (changed == code) return key;
  if (changed <= 0 || changed > 255) return std::nullopt;
  return key_of_code(changed);
}

}  // namespace forms
