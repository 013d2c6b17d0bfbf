#pragma once
// TREE [drive:][path] [/F] [/A]: the directories below a directory (the current one of its
// drive without a path) drawn as branches with the line-drawing characters of code page
// 437, or with ASCII under /A; /F lists each directory's files too. Directories in name
// order; a linked directory is drawn but not entered.

#include <string>
#include <vector>

#include "utils/streams.h"

namespace utils {

// The exit status: 0, or 1 for a path that is no directory or a wrong command line.
int tree_command(const std::vector<std::string>& args, Streams& streams);

}  // namespace utils
