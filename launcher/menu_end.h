#pragma once
// How the menu's run ended, as far as the launcher cares.

#include "platform/dos/exec.h"

#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// Nothing when the menu ran and ended normally with exit status 0; else the line that
// says why the launcher cannot go on: the command file was not written by this run.
std::optional<std::string> menu_failure(std::string_view menu_program, const dos::ExecResult& menu);

// The line when a menu that failed after its form was shown fails at every start.
std::string menu_keeps_failing(std::string_view failure);

// Whether the menu ended as a window program's error report ends it: normally, status 1.
bool ended_by_error_report(const dos::ExecResult& menu);

}  // namespace launcher
