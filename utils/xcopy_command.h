#pragma once
// XCOPY source [target] [/A] [/M] [/D:date] [/P] [/S] [/E] [/V] [/W] [/Y] [/-Y]: the files a
// source names (a directory: all of its files; hidden and system files left out) copied to
// the target, /S with the subdirectories that hold any (/E those that do not too), /A and /M
// those with the archive attribute (/M then clears it), /D those changed on or after the
// date, /P each after a question, /W after a key. COPY's rules hold: a copy is written
// beside its target and renamed over it once whole and on the disk (a batch at a time),
// nothing is written through a link, a read-only target stays. A tree is never copied
// into itself, and a linked directory that leads into the tree copied is never entered.

#include <string>
#include <vector>

#include "utils/streams.h"

namespace utils {

// The exit status: 0 copied, 1 no file found, 2 Ctrl-C, 4 a wrong command line, drive or
// path, or a cyclic copy, 5 a file that could not be written.
int xcopy_command(const std::vector<std::string>& args, Streams& streams);

}  // namespace utils
