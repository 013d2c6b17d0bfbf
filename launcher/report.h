#pragma once
// The launcher's lines on the standard error stream.

#include "platform/dos/exec.h"

#include <string>
#include <string_view>

namespace launcher {

// "exec error: " and the error text of a failed start, with the platform's detail (the
// environment's size and the limit) when it gives one.
std::string exec_error(const dos::ExecResult& failed);
std::string exec_error(int cause);

// Writes one line, with the host's line end.
void report(std::string_view line);

}  // namespace launcher
