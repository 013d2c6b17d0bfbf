#pragma once
// The launcher's lines on the standard error stream.

#include "platform/dos/exec.h"

#include <string>
#include <string_view>

namespace launcher {

// "exec error: " and the error text of a failed start; for a refused environment also
// its size and the limit.
std::string exec_error(const dos::ExecResult& failed);
std::string exec_error(int cause);

// The command file the menu should have left cannot be read, and why.
std::string unreadable_command_file(std::string_view reason);

// Writes one line, with the host's line end.
void report(std::string_view line);
// The same, and leaves the line in the session for the next menu to show, with `detail`
// (failure_detail.h) as its second line there.
void report_to_the_menu(std::string_view line, std::string_view detail);

}  // namespace launcher
