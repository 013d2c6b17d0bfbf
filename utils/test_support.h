#pragma once
// What the tests of the commands of C:\DOS share: a command run on real descriptors (its
// input a file or a pipe, its output and errors files), and its steps in a table.

#include <string>
#include <vector>

#include "utils/program_main.h"

namespace utils::test {

struct Ran {
  std::string out;
  std::string err;
  int status = 0;
  bool operator==(const Ran&) const = default;
};

// Runs `command` with the words of `line` after its first (blanks between, double quotes
// grouping and removed, as the interpreter hands them to a program) on
// `input` given as a regular file, or as a pipe when `piped`.
Ran run(Command command, const std::string& line, const std::string& input = "",
        bool piped = false);

// One step of a table: the line, its input, and what it gives.
struct Step {
  std::string line;
  std::string input;
  Ran expected;
};

// Runs the steps in order; the lines that gave something else, each with what it gave.
std::string failed_steps(Command command, const std::vector<Step>& steps);

}  // namespace utils::test
