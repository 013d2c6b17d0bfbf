#pragma once
// The menu's side of the command file.

#include <string_view>

namespace common {

// Writes a command line (a run line or the exit line) from the first byte of the command
// file on, opened for reading and writing without shortening (made when missing) only when
// it is a plain file of that name (a link there is neither followed nor made), and closes it.
// Throws dos::Error when the file cannot be opened, the write fails or falls short, or the close
// reports that the line did not all reach the file, so the menu never ends as if a line had been
// written that was not.
void write_command_line(std::string_view line);

}  // namespace common
