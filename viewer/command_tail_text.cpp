#include "viewer/command_tail_text.h"

#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"

namespace viewer {
namespace {

// The text ends at the tail's CR, or at a NUL before it.
constexpr std::string_view text_end("\r\0", 2);

}  // namespace

std::string command_tail_text(std::string_view tail) {
  tail = dos::skip_blanks(tail);
  return dos::upper(tail.substr(0, tail.find_first_of(text_end)));
}

}  // namespace viewer
