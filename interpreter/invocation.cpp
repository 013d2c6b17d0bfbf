/*
 * Sorts the command tail by its first characters into the prompt, one command or a bad switch;
 * "/cdir" gives the command "dir", since no blank is needed.
 */
#include "interpreter/invocation.h"

#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"

namespace interpreter {

Invocation parse_invocation(std::string_view tail) {
  tail = dos::skip_blanks_and_tabs(tail);
  if (tail.empty()) return Interactive{};
  if (tail.size() >= 2 && tail[0] == '/' && dos::upper(tail[1]) == 'C')
    return OneCommand{std::string(dos::skip_blanks_and_tabs(tail.substr(2)))};
  return BadSwitch{std::string(tail.substr(0, tail.find_first_of(" \t")))};
}

}  // namespace interpreter
