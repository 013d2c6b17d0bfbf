#pragma once
// The standard streams a command of C:\DOS reads and writes.

#include "utils/output.h"

namespace utils {

struct Streams {
  int in;
  Output& out;
  Output& err;
};

}  // namespace utils
