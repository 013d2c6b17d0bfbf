#include "platform/forms/screen/terminal_type.h"

#include <curses.h>
#include <term.h>

#include "platform/dos/control_bytes.h"

namespace forms {

std::optional<std::string> terminal_type_problem(const char* term) {
  if (term == nullptr || *term == '\0') return "cannot use the terminal: TERM is not set";
  const std::string cannot =
      "cannot use the terminal of type " + dos::without_control_bytes(term, '?') + ": ";
  int kind = 0;
  // Only the description is read: nothing is written to the terminal.
  if (setupterm(term, -1, &kind) != OK) {
    if (kind == 1) return cannot + "it cannot place the cursor";  // a printing terminal
    if (kind == -1) return cannot + "there is no terminal database";
    return cannot + "it is not in the terminal database";
  }
  const char* placing = tigetstr("cup");
  const bool places_the_cursor = placing != nullptr && placing != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!places_the_cursor) return cannot + "it cannot place the cursor";
  return std::nullopt;
}

}  // namespace forms
