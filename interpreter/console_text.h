#pragma once
// Text typed at the console for COPY CON: read a line at a time until Ctrl-Z.

#include <optional>
#include <string>

#include "interpreter/internal_commands.h"

namespace interpreter {

// The lines of the input, each ended by a line feed, up to a Ctrl-Z (typed, then Enter)
// or F6, or the end of the input; what stands before the Ctrl-Z on its line is kept.
// While a terminal is read its suspend character is off, so that Ctrl-Z is text.
// nullopt when Ctrl-C cancels the reading.
std::optional<std::string> read_console_text(Context& context);

}  // namespace interpreter
