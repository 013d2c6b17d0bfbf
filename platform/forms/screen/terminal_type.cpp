#include "platform/forms/screen/terminal_type.h"

#include <curses.h>
#include <term.h>

#include "platform/dos/control_bytes.h"

namespace forms {

std::string string_capability(const char* name) {
  const char* s = tigetstr(name);
  // (char*)-1 is tigetstr's mark of a capability that is not a string.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return s && s != reinterpret_cast<const char*>(-1) ? s : "";
}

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
  const bool places_the_cursor = !string_capability("cup").empty();
  del_curterm(cur_term);
  if (!places_the_cursor) return cannot + "it cannot place the cursor";
  return std::nullopt;
}

}  // namespace forms
