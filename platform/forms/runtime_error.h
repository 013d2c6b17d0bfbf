#pragma once
// The run-time error of a window program, and the message texts the run time raises.

#include "platform/error/error.h"

namespace forms {

using platform::Code;

// A run-time error of a window program. code() says what failed; what() is the message
// text the standard error report shows, e.g. "Illegal function call"; concerns() the file,
// directory or drive that failed, in its DOS form, shown on the report's next line ("" for
// none). The App catches it (and dos::Error) and ends the program through the report.
class RuntimeError : public platform::Error {
 public:
  using platform::Error::Error;
};

namespace message = platform::message;

}  // namespace forms
