#pragma once
// Ctrl-C in a batch file: whether the user wants the batch job ended.

#include <ostream>

#include "interpreter/console/line_reader.h"

namespace interpreter {

// Asks "Terminate batch job (Y/N)? " until Y or N is answered: on a terminal one key
// (anything else is passed over, Ctrl-C too), else a line whose first letter counts. True
// for Y, and at the end of the input.
bool terminate_batch_job(LineReader& input, std::ostream& out);

}  // namespace interpreter
