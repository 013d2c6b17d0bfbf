/*
 * Works out the code a key press passes; Alt is tested first and so outranks Ctrl, and Ctrl with
 * 'c' gives 'c' - 'a' + 1 = 3.
 */
#include "platform/forms/input/event.h"

namespace forms {

std::uint8_t KeyEvent::code() const {
  if (alt) return 0;
  switch (key) {
    case Key::Char:
      if (ctrl) {
        if (ch >= 'a' && ch <= 'z') return static_cast<std::uint8_t>(ch - 'a' + 1);
        if (ch >= '@' && ch <= '_') return static_cast<std::uint8_t>(ch - '@');
        return 0;
      }
      return ch;
    case Key::Enter: return 13;
    case Key::Backspace: return 8;
    case Key::Escape: return 27;
    default: return 0;
  }
}

}  // namespace forms
