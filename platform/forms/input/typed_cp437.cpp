/*
 * Converts UTF-8 to code page 437 one decoded character at a time, cutting each from the front of
 * the view until it is empty.
 */
#include "platform/forms/input/typed_cp437.h"

#include "platform/dos/cp437_text.h"
#include "platform/dos/utf8.h"

namespace forms::cp437 {

std::string from_utf8(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const dos::Utf8Char c = dos::decode_utf8(utf8);
    // Length 0 means the front does not decode; skipping one byte keeps the loop moving and
    // resumes at the next.
    if (c.length == 0) {
      utf8.remove_prefix(1);
      continue;
    }
    utf8.remove_prefix(c.length);
    if (c.value < 0x20 || c.value == 0x7F) {
      out.push_back(static_cast<char>(c.value));  // control codes stay what they are
    } else if (auto b = dos::unicode_to_cp437(c.value)) {
      out.push_back(static_cast<char>(*b));
    }
  }
  return out;
}

}  // namespace forms::cp437
