#pragma once
// The menu's side of the command file.

#include <string_view>

namespace common {

// Writes a command line (a run line or the exit line) from the first byte of the command
// file on, opened for reading and writing without shortening (made when missing), and
// closes it. Throws dos::Error when the file cannot be opened or the write fails or falls
// short, so the menu never ends as if a cut-short line had been written.
void write_command_line(std::string_view line);

}  // namespace common
