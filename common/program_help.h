#pragma once
// --help and --version: the arguments every program of the system answers (any other
// argument keeps its meaning or is ignored). The usage ends with where drive C: is and the
// manual page.

#include <optional>
#include <string_view>

namespace common {

struct ProgramHelp {
  std::string_view name;        // as the user types it: "zantor"
  std::string_view usage;       // the lines before the drive C: line, each ended by '\n'
  std::string_view manual;      // "zantor(1)"
  bool slash_question = false;  // "/?" asks for the usage too, as DOS programs take it
};

// When the first argument asks for the usage or the version, writes it on standard output
// and returns the exit status (0, or 1 when it could not be written); otherwise nullopt.
std::optional<int> answer_help_request(int argc, char** argv, const ProgramHelp& help);

// Writes the usage on standard output; the exit status, as above.
int show_usage(const ProgramHelp& help);

}  // namespace common
