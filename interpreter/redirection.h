#pragma once
// A command's `<` and `>`/`>>`: its standard input and output taken from files for as
// long as it runs. Programs it starts inherit them.

#include "interpreter/parse_command_line.h"
#include "platform/dos/text_file.h"

namespace interpreter {

class Redirection {
 public:
  // Opens the files first, so that a failure (thrown as dos::Error) changes nothing:
  // `<` an existing file; `>` a file created or emptied, `>>` one created or appended
  // to; a read-only file is not written.
  explicit Redirection(const SimpleCommand& command);
  ~Redirection();
  Redirection(const Redirection&) = delete;
  Redirection& operator=(const Redirection&) = delete;

 private:
  dos::File saved_input_;  // what stdin was, while it is the file
  dos::File saved_output_;
};

}  // namespace interpreter
