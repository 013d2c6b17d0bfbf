#pragma once
// The second line the menu's box shows under the launcher's report line: the program in
// its DOS form and, chosen by the cause of the failure, what went wrong or what to do.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos/exec.h"

namespace launcher {

// A start that failed: a missing program and how to put one there; a command tail or an
// environment over its limit, with its size and the limit; else the program alone.
std::string failed_start_detail(std::string_view program, const dos::ExecResult& failed);
// A command line that did not fit the launcher's buffer: its length and the limit.
std::string line_too_long_detail(std::string_view program, std::size_t bytes);
// A command line with more parameters than the launcher's table holds.
std::string too_many_parameters_detail(std::string_view program, std::size_t parameters);

}  // namespace launcher
