#pragma once
// "Press any key to continue . . ." and the wait for the key.

#include <ostream>

#include "interpreter/console/line_reader.h"

namespace interpreter {

// Shows the line and waits: on a terminal for one key (read as it is typed, not echoed),
// else for the next line of the input. False at the end of the input or on Ctrl-C.
bool wait_for_key(LineReader& input, std::ostream& out);

}  // namespace interpreter
