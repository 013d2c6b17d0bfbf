/*
 * Copies the text and overwrites control bytes in place, so its length never changes.
 */
#include "platform/dos/control_bytes.h"

namespace dos {

std::string without_control_bytes(std::string_view text, char stand_in) {
  std::string shown(text);
  for (char& c : shown) {
    if (is_control_byte(c)) c = stand_in;
  }
  return shown;
}

}  // namespace dos
