#pragma once
// The error a DOS service fails with, and the message texts it carries.

#include "platform/error/error.h"

namespace dos {

using platform::Code;

// A failed DOS service. code() says what failed and decides what a caller does; what() is
// the DOS message text, e.g. "Path not found"; concerns() the file, directory or drive
// that failed, in its DOS form ("C:\MENU", "D:"), or "" when the failure concerns none.
class Error : public platform::Error {
 public:
  using platform::Error::Error;
};

namespace message = platform::message;

}  // namespace dos
