/*
 * Times the least work a program start or a directory listing can take, for the other figures to
 * be divided by. A start is timed from posix_spawn until the child has been waited for, a listing
 * from opendir to closedir. Both throw when the work did not come off, so that no figure stands
 * for a failed run. read_figure collects a number that a child wrote to a file.
 */
#include "bench/driver/floors.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The table points into the strings' own buffers, so `strings` must stay alive and unchanged while
// it is used. The closing null is how exec finds the end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> table;
  for (auto& s : strings) table.push_back(s.data());
  table.push_back(nullptr);
  return table;
}

}  // namespace

double spawn_and_wait_ms(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         int expected) {
  std::vector<std::string> args = argv, vars;
  for (char** entry = environ; *entry; ++entry) vars.emplace_back(*entry);
  vars.insert(vars.end(), env.begin(), env.end());
  auto arg_table = pointers(args);
  auto env_table = pointers(vars);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The clock starts once the tables and file actions are built, so their cost stays out of the
  // figure.
  const auto start = Clock::now();
  pid_t pid;
  const int spawned =
      ::posix_spawn(&pid, arg_table[0], &actions, nullptr, arg_table.data(), env_table.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const double ms = ms_since(start);
  // A child killed by a signal fails here too, whatever status was expected.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != expected)
    throw std::runtime_error(argv[0] + " failed");
  return ms;
}

long read_figure(const std::filesystem::path& file) {
  // A missing or empty file leaves the -1, which is reported as an error below.
  long value = -1;
  std::ifstream(file) >> value;
  std::filesystem::remove(file);
  if (value < 0) throw std::runtime_error("no figure in " + file.string());
  return value;
}

namespace {

double directory_pass_ms(const std::filesystem::path& dir, bool stat_each) {
  const auto start = Clock::now();
  DIR* stream = ::opendir(dir.c_str());
  if (stream == nullptr) throw std::runtime_error("cannot read " + dir.string());
  struct stat st {};
  std::size_t found = 0;
  // Without stat_each the || stops early and fstatat is not called.
  while (const dirent* entry = ::readdir(stream))
    found += !stat_each || ::fstatat(::dirfd(stream), entry->d_name, &st, 0) == 0;
  ::closedir(stream);
  const double ms = ms_since(start);
  if (found == 0) throw std::runtime_error("nothing in " + dir.string());
  return ms;
}

}  // namespace

double readdir_and_fstatat_ms(const std::filesystem::path& dir) {
  return directory_pass_ms(dir, true);
}

double readdir_ms(const std::filesystem::path& dir) { return directory_pass_ms(dir, false); }

}  // namespace bench
