#pragma once
// The % forms of a batch file's lines.

#include <span>
#include <string>
#include <string_view>

namespace interpreter {

// The line with its % forms replaced, as DOS does before it reads a batch line: %0 to %9
// by the parameters (nothing for one not given), %% by one %, %NAME% by the value of the
// variable NAME, looked up as written and then in upper case (nothing when it is not
// set). A % with no closing one is dropped.
// `expanded` is replaced, its room kept: every line of a batch file is expanded.
void expand_batch_line(std::string_view line, std::span<const std::string> parameters,
                       std::string& expanded);
inline std::string expand_batch_line(std::string_view line,
                                     std::span<const std::string> parameters) {
  std::string expanded;
  expand_batch_line(line, parameters, expanded);
  return expanded;
}

}  // namespace interpreter
