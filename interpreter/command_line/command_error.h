#pragma once
// A command that fails: a code of the platform's beside the message shown, as every error of
// the system has; a caller decides by the code.

#include "platform/error/error.h"

namespace interpreter {

using platform::Code;

class CommandError : public platform::Error {
 public:
  using platform::Error::Error;
};

namespace message {
using platform::message::bad_command;
// copying, moving and renaming files
inline constexpr const char* access_denied = platform::message::attributes_denied;
using platform::message::copied_onto_itself;
using platform::message::duplicate_file_name;
using platform::message::insufficient_disk_space;
using platform::message::invalid_parameter;
using platform::message::multiple_files_to_one;
// the system's settings
using platform::message::date_not_set;
using platform::message::invalid_code_page;
using platform::message::invalid_switch;
using platform::message::label_not_set;
using platform::message::on_or_off;
using platform::message::required_parameter_missing;
using platform::message::syntax_error;
using platform::message::time_not_set;
using platform::message::too_many_parameters;
using platform::message::unable_to_create_directory;
using platform::message::unable_to_remove_directory;
// batch files
using platform::message::for_cannot_be_nested;
using platform::message::insufficient_memory;
using platform::message::label_not_found;
inline constexpr const char* terminate_batch_job = "Terminate batch job (Y/N)?";
}  // namespace message

}  // namespace interpreter
