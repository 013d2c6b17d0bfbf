#pragma once
// A command's `<` and `>`/`>>`: its standard input and output taken from files or devices
// for as long as it runs. Programs it starts inherit them.

#include <iosfwd>
#include <optional>

#include "interpreter/command_line/parse_command_line.h"
#include "interpreter/shell/checked_output.h"
#include "platform/dos/text_file.h"

namespace interpreter {

class Redirection {
 public:
  // Opens the files first, so that a failure (thrown as dos::Error) changes nothing:
  // `<` an existing file; `>` a file created or emptied, `>>` one created or appended
  // to; a read-only file is not written. A device name (NUL, CON, PRN, ...) in any
  // directory is the device. While it lasts, std::cout writes to the output.
  explicit Redirection(const SimpleCommand& command);
  // Restores the standard streams without a report (the command failed already).
  ~Redirection();
  Redirection(const Redirection&) = delete;
  Redirection& operator=(const Redirection&) = delete;

  // Restores the standard streams, then throws dos::Error ("Disk full" or the system's
  // text) when a write to the output or its close failed.
  void finish();

 private:
  void restore() noexcept;

  dos::File saved_input_;  // what stdin was, while it is the file
  dos::File saved_output_;
  dos::File output_;  // the output's own descriptor, closed and checked at the end
  std::optional<CheckedOutput> checked_;
  std::streambuf* saved_buffer_ = nullptr;  // std::cout's, while it writes to checked_
};

}  // namespace interpreter
