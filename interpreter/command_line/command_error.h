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
// The texts a command puts together itself (a file's line of COPY or MOVE, a word after
// " - "); every other failure is thrown by its code.
inline constexpr const char* access_denied = platform::message::attributes_denied;
using platform::message::duplicate_file_name;
using platform::message::insufficient_disk_space;
using platform::message::too_many_parameters;
inline constexpr const char* terminate_batch_job = "Terminate batch job (Y/N)?";
}  // namespace message

}  // namespace interpreter
