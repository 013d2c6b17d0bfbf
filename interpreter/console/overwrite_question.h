#pragma once
// COPY's and MOVE's question before a file that is there is replaced.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "interpreter/console/line_reader.h"

namespace interpreter {

// Whether to ask: /Y says no and /-Y yes (`given`: the last of them on the line); without
// either, COPYCMD's /Y or /-Y; else yes at the prompt and no in a batch file.
bool asks_before_overwriting(std::optional<bool> given, bool in_batch_file);

// The switch word /Y (false: do not ask) or /-Y (true), else nullopt.
std::optional<bool> overwrite_switch(std::string_view word);

class OverwriteQuestion {
 public:
  explicit OverwriteQuestion(bool ask) : ask_(ask) {}
  // "Overwrite D:\NOTE.TXT (Yes/No/All)?" unless the user answered All before or was
  // not to be asked. An answer that is none of Y, N, A asks again; the end of the input
  // or Ctrl-C is No.
  bool allows(const std::string& shown, LineReader& input, std::ostream& out);
  // Whether it would ask before a file is replaced.
  bool asks() const { return ask_; }

 private:
  bool ask_;
};

}  // namespace interpreter
