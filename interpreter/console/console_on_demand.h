#pragma once
// The interpreter's console, opened when a command first needs the terminal.

#include <optional>

#include "interpreter/console/console.h"

namespace interpreter {

// A command that never reads a key nor asks the terminal's size (most of those run with
// /C) opens no terminal: the console is opened at the first get().
class ConsoleOnDemand {
 public:
  // The console; nullptr when the process has no controlling terminal.
  const Console* get() const;

 private:
  mutable bool tried_ = false;
  mutable std::optional<Console> console_;
};

}  // namespace interpreter
