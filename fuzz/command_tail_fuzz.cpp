// The viewer's text of its command tail, on any tail: the blanks at the start skipped,
// then the tail up to its first CR or NUL, with a to z in upper case and every other
// byte as it is.
//
// Input: the command tail.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "viewer/command_tail_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::require;
  const std::string_view tail(reinterpret_cast<const char*>(data), size);
  const std::string text = viewer::command_tail_text(tail);

  const std::string_view rest = dos::skip_blanks(tail);
  require(text.size() <= rest.size(), "the text is no longer than the tail after its blanks");
  for (std::size_t i = 0; i < text.size(); ++i) {
    require(text[i] == dos::upper(rest[i]), "each character copied, a to z in upper case");
    require(text[i] != '\r' && text[i] != '\0', "the text ends before a CR or NUL");
  }
  require(text.size() == rest.size() || rest[text.size()] == '\r' || rest[text.size()] == '\0',
          "the text goes on to the first CR or NUL");
  require(viewer::command_tail_text(text) == text, "the text of the text is itself");
  return 0;
}
