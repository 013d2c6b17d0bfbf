#pragma once
// The files a session keeps in its private directory, by their names: all that is removed
// of it when it ends or is found stale.

#include <string_view>

namespace dos::session_files {

// The state file (session.h).
inline constexpr std::string_view state = "session";
// The notes the session's programs leave one another (session_notes.h).
inline constexpr std::string_view report = "report";
inline constexpr std::string_view form_shown = "form-shown";
inline constexpr std::string_view form_touched = "form-touched";
inline constexpr std::string_view run_input = "run-input";
// The drive whose lock the session holds (drive_c_lock.h).
inline constexpr std::string_view drive_c_lock = "drive-c-lock";
// That the terminal did not answer the interpreter's cursor query (the interpreter's
// console).
inline constexpr std::string_view no_cursor_report = "no-cursor-report";
// The interpreters' history of lines typed at the prompt, and their macros.
inline constexpr std::string_view doskey_history = "doskey-history";
inline constexpr std::string_view doskey_macros = "doskey-macros";
// An interpreter's depth, "command-<process id>" (command_nesting.h).
inline constexpr std::string_view command_prefix = "command-";

// Whether `name` is one of those (an interpreter's record with its process id), or a
// temporary one written before it is renamed over it: "<name>.new", "<name>.<process
// id>.new". Safe in a signal handler.
bool is_session_file(std::string_view name) noexcept;

}  // namespace dos::session_files
