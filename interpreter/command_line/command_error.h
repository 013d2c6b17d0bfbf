#pragma once
// A command that fails with one of the interpreter's own messages.

#include <stdexcept>

#include "platform/error/error.h"

namespace interpreter {

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace message {
inline constexpr const char* bad_command = "Bad command or file name";
// copying, moving and renaming files
inline constexpr const char* access_denied = platform::message::attributes_denied;
inline constexpr const char* insufficient_disk_space = "Insufficient disk space";
inline constexpr const char* copied_onto_itself = "File cannot be copied onto itself";
inline constexpr const char* duplicate_file_name = "Duplicate file name or file not found";
using platform::message::invalid_parameter;
inline constexpr const char* multiple_files_to_one = "Cannot move multiple files to a single file";
// the system's settings
inline constexpr const char* date_not_set = "The date cannot be set here: the clock is the host's";
inline constexpr const char* time_not_set = "The time cannot be set here: the clock is the host's";
inline constexpr const char* label_not_set =
    "Volume labels cannot be set: every drive is a host directory";
inline constexpr const char* invalid_code_page = "Invalid code page";
inline constexpr const char* on_or_off = "Must specify ON or OFF";
inline constexpr const char* required_parameter_missing = "Required parameter missing";
using platform::message::invalid_switch;
using platform::message::syntax_error;
using platform::message::too_many_parameters;
inline constexpr const char* unable_to_create_directory = "Unable to create directory";
inline constexpr const char* unable_to_remove_directory =
    "Invalid path, not directory,\nor directory not empty";
// batch files
inline constexpr const char* label_not_found = "Label not found";
inline constexpr const char* for_cannot_be_nested = "FOR cannot be nested";
inline constexpr const char* insufficient_memory = "Insufficient memory";
inline constexpr const char* terminate_batch_job = "Terminate batch job (Y/N)?";
}  // namespace message

}  // namespace interpreter
