#pragma once
// FIND [/V] [/C] [/N] [/I] "string" [[drive:][path]filename ...]: the lines that hold the
// string (/V those that do not), of the standard input or of each file named (wild cards
// allowed; hidden and system files do not count), each file's under a line
// "---------- NAME"; /C their count alone, /N each with its number, /I letters in either
// case alike. Lines are written with the bytes they had.

#include <string>
#include <vector>

#include "utils/streams.h"

namespace utils {

// The exit status, as DOS's: 0 some line was written (or counted), 1 none, 2 an error.
int find_command(const std::vector<std::string>& args, Streams& streams);

}  // namespace utils
