#pragma once
// A program run to its end with its output thrown away, and how long that took.

#include <string>
#include <vector>

namespace bench {

// The environment of the runs: this process's, with `set` ("NAME=value") put over it and
// the variables named in `unset` left out.
std::vector<std::string> environment_with(const std::vector<std::string>& set,
                                          const std::vector<std::string>& unset);

// Runs `argv` in `directory` with `env`, standard input from /dev/null and its output to
// /dev/null; the wall time in milliseconds. Throws when it cannot be started or does not
// end with status 0 (unless `any_status`).
double timed_run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& directory, bool any_status = false);

}  // namespace bench
