#pragma once
// SORT [/R] [/+n]: the lines of the standard input in DOS's collating order (collation.h)
// on the standard output, /R in the reverse order, /+n compared from the nth character on.
// Lines that collate alike keep their order. Any number of lines of any length.

#include <string>
#include <vector>

#include "utils/streams.h"

namespace utils {

// The exit status: 0, or 1 after a message on the error stream.
int sort_command(const std::vector<std::string>& args, Streams& streams);

}  // namespace utils
