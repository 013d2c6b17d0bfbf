#pragma once
// DELTREE [/Y] [drive:]path ...: each file and each directory with all below it that the
// paths name (wild cards allowed, hidden and system entries too), after a question for
// each unless /Y. The tree is walked by open directories, never through a link: a link is
// removed as a link, whatever it leads to. A read-only file, an entry that may not be
// removed and a directory of another file system below are kept, each reported, and so are
// the directories above them; the root of a drive loses what it holds, but not the root of
// a drive that is the host's root.

#include <string>
#include <vector>

#include "utils/streams.h"

namespace utils {

// The exit status: 0, or 1 when something was not found, not removed, or the command line
// was wrong.
int deltree_command(const std::vector<std::string>& args, Streams& streams);

}  // namespace utils
