#include "interpreter/console/key_wait.h"

#include <csignal>
#include <ostream>
#include <variant>

namespace interpreter {

bool wait_for_key(LineReader& input, std::ostream& out) {
  const auto show = [&out] { out << "Press any key to continue . . ." << std::flush; };
  show();
  const auto key = input.read_key(show);
  // Ctrl-C is a key while the terminal is read so: it interrupts as the signal would.
  if (std::holds_alternative<Cancelled>(key)) std::raise(SIGINT);
  out << (std::holds_alternative<Cancelled>(key) ? "^C\n" : "\n");
  return std::holds_alternative<Line>(key);
}

}  // namespace interpreter
