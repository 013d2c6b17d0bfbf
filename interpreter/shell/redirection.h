#pragma once
// A command's `<` and `>`/`>>`: its standard input and output taken from files or devices
// for as long as it runs. Programs it starts inherit them as their descriptors; an internal
// command is handed the output's stream.

#include <optional>
#include <ostream>

#include "interpreter/command_line/parse_command_line.h"
#include "interpreter/shell/checked_output.h"
#include "platform/dos/text_file.h"

namespace interpreter {

class Redirection {
 public:
  // Opens the files first, so that a failure (thrown as dos::Error) changes nothing:
  // `<` an existing file; `>` a file created or emptied, `>>` one created or appended
  // to; a read-only file is not written. A device name (NUL, CON, PRN, ...) in any
  // directory is the device. `current` is the stream the command would write to
  // otherwise: what it holds is written out before the descriptors change.
  Redirection(const SimpleCommand& command, std::ostream& current);
  // Restores the standard streams without a report (the command failed already).
  ~Redirection();
  Redirection(const Redirection&) = delete;
  Redirection& operator=(const Redirection&) = delete;

  // Restores the standard streams, then throws dos::Error ("Disk full" or the system's
  // text) when a write to the output or its close failed.
  void finish();

  // The output's stream while the output is redirected, else nullptr.
  std::ostream* output() { return stream_ ? &*stream_ : nullptr; }

 private:
  void restore() noexcept;

  dos::File saved_input_;  // what stdin was, while it is the file
  dos::File saved_output_;
  dos::File output_;  // the output's own descriptor, closed and checked at the end
  std::optional<CheckedOutput> checked_;
  std::optional<std::ostream> stream_;  // on checked_
};

}  // namespace interpreter
