#pragma once
// Runs a real program to its end with its output streams on pipes.

#include <string>
#include <vector>

namespace launcher_e2e {

struct Ended {
  int status = -1;  // the raw wait status
  std::string out;
  std::string err;
};

// argv[0] is the program's path; env is the whole environment; the program starts in cwd
// with standard input from /dev/null. A program still running after 30 s is killed.
Ended piped_run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                const std::string& cwd);

}  // namespace launcher_e2e
