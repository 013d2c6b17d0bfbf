/*
 * Builds a child's environment and times one run of a program from its start until it is reaped.
 * The environment is a plain list of "NAME=value" strings, which the run turns into the
 * null-terminated pointer lists that posix_spawn takes. Failure to start and, unless the caller
 * allows it, a bad end are thrown, so a returned time stands for a finished run.
 */
#include "bench/prompt/timed_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace bench {
namespace {

// The pointers borrow from `texts`, which must outlive them unchanged. The final null ends the
// list, as exec requires.
std::vector<char*> pointers(const std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (const auto& text : texts) out.push_back(const_cast<char*>(text.c_str()));
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::vector<std::string> environment_with(const std::vector<std::string>& set,
                                          const std::vector<std::string>& unset) {
  std::vector<std::string> env;
  const auto overridden = [&](std::string_view entry) {
    // Whole names are compared: setting "TMPDIR=/x" drops an inherited TMPDIR but keeps a TMPDIR2.
    const std::string_view name = entry.substr(0, entry.find('='));
    for (const auto& s : set)
      if (std::string_view(s).substr(0, s.find('=')) == name) return true;
    for (const auto& u : unset)
      if (u == name) return true;
    return false;
  };
  for (char** e = environ; *e != nullptr; ++e)
    if (!overridden(*e)) env.emplace_back(*e);
  // Added last and unfiltered, so a name in both `set` and `unset` is still set.
  env.insert(env.end(), set.begin(), set.end());
  return env;
}

double timed_run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& directory, bool any_status) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  auto args = pointers(argv);
  auto envp = pointers(env);
  // The clock starts after the lists and file actions are ready, leaving their cost out of the
  // figure.
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int error = ::posix_spawnp(&child, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself and does not report through errno.
  if (error != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  int status = 0;
  ::waitpid(child, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  // Death by a signal counts as failure too. The message shows the raw wait status, so exit code 1
  // reads as 256.
  if (!any_status && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
    throw std::runtime_error(argv[0] + " " + (argv.size() > 1 ? argv.back() : "") +
                             " failed with status " + std::to_string(status));
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace bench
