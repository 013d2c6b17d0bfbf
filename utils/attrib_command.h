#pragma once
// ATTRIB [+R|-R] [+A|-A] [+S|-S] [+H|-H] [[drive:][path]name] [/S]: the attributes of the
// files a name names (wild cards allowed, hidden and system files too; every file of the
// current directory without one), in their columns before each DOS path, or changed
// (dos_attributes.h); /S through every subdirectory too. A directory named without a wild
// card is that directory.

#include <string>
#include <vector>

#include "utils/streams.h"

namespace utils {

// The exit status: 0, or 1 when something was not found or could not be changed.
int attrib_command(const std::vector<std::string>& args, Streams& streams);

}  // namespace utils
