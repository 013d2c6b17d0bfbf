/*
 * Carries a failed command's message as an exception. The text is all it holds, with no code
 * beside it, so callers can tell one failure from another only by that text.
 */
#pragma once
// A command that fails with one of the interpreter's own messages.

#include <stdexcept>

namespace interpreter {

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace message {
inline constexpr const char* bad_command = "Bad command or file name";
inline constexpr const char* required_parameter_missing = "Required parameter missing";
inline constexpr const char* too_many_parameters = "Too many parameters";
inline constexpr const char* syntax_error = "Syntax error";
inline constexpr const char* invalid_switch = "Invalid switch";
inline constexpr const char* unable_to_create_directory = "Unable to create directory";
// Holds a line break of its own, so it shows on two lines.
inline constexpr const char* unable_to_remove_directory =
    "Invalid path, not directory,\nor directory not empty";
}  // namespace message

}  // namespace interpreter
