#pragma once
// Text typed at the console for COPY CON and TYPE CON: read a line at a time until Ctrl-Z.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "interpreter/console/line_reader.h"

namespace interpreter {

// The lines of the input, each ended by a line feed, up to a Ctrl-Z (typed, then Enter)
// or F6, or the end of the input; what stands before the Ctrl-Z on its line is kept.
// While a terminal is read its suspend character is off, so that Ctrl-Z is text.
// nullopt when Ctrl-C cancels the reading.
std::optional<std::string> read_console_text(LineReader& input);
// The same, each line given to `take` as soon as it is typed; false on Ctrl-C.
bool read_console_lines(LineReader& input, const std::function<void(std::string_view)>& take);

}  // namespace interpreter
