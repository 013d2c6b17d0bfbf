/*
 * Starts the real interpreter for the tests and lets them see what it did. One way feeds it text
 * through a pipe, waits with a time limit and returns its output, errors and exit status; the
 * other hands the test a pseudo-terminal session to drive. Both use the same environment and start
 * in the root of drive C:. The other helpers put shell scripts on the drive as programs, read a
 * session's screen and search /proc for a running program.
 */
#include "tests/e2e/interpreter/interpreter_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e::interpreter {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string, which the search through /proc relies on
  // when a process has just ended.
  return {std::istreambuf_iterator<char>(in), {}};
}

void Interpreter::SetUp() { fs::create_directories(c_ / "BIN"); }

std::vector<std::string> Interpreter::environment() const {
  std::vector<std::string> env = {
      "ZANTOR_DRIVES=C=" + c_.string() + ";D=" + d_.string() + ";Z=/",
      "PATH=/usr/local/bin:/usr/bin:/bin",
      "XDG_RUNTIME_DIR=" + drive_.run().string(),
  };
  // The host's own values of the names set above are left out, so that none appears twice; the
  // ZANTOR_ prefix also drops ZANTOR_SESSION.
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text = *entry;
    if (!text.starts_with("ZANTOR_") && !text.starts_with("PATH=") &&
        !text.starts_with("XDG_RUNTIME_DIR=") && !text.starts_with("COMSPEC="))
      env.emplace_back(text);
  }
  return env;
}

Ran Interpreter::run(std::vector<std::string> args, std::string_view input,
                     std::vector<std::string> wrapper) {
  args.insert(args.begin(), bin("command"));
  // Inserted last, so it comes first: wrapper {"sh", "-c", s} with args {"/C", "dir"} gives sh -c
  // s command /C dir.
  args.insert(args.begin(), wrapper.begin(), wrapper.end());
  const auto out_file = root_ / "stdout";
  const auto err_file = root_ / "stderr";
  int in[2];
  EXPECT_EQ(::pipe(in), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  // A child that kept the writing end open would never see the end of its own input.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  constexpr int created = O_WRONLY | O_CREAT | O_TRUNC;
  // Files rather than pipes, so the child cannot block on output that nobody reads during the
  // wait.
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), created, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), created, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, c_.c_str());
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  auto env = environment();
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  EXPECT_EQ(spawned, 0);
  // The interpreter may end before it has read everything (EXIT): no SIGPIPE for us.
  const auto written = ::write(in[1], input.data(), input.size());
  EXPECT_TRUE(written == static_cast<ssize_t>(input.size()) || written < 0);
  ::close(in[1]);
  Ran ran;
  if (spawned != 0) return ran;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  // WNOHANG returns 0 while the child still runs, which leaves room to check the deadline.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the interpreter did not end";
      break;
    }
    std::this_thread::sleep_for(5ms);
  }
  ran.out = contents(out_file);
  ran.err = contents(err_file);
  // Exit code 1 stays 1; a child ended by a signal, as by the SIGKILL above, gives -1.
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

PtySession Interpreter::start_on_terminal(int rows, int cols) const {
  return PtySession({.argv = {bin("command")},
                     .env = environment(),
                     .unset = {"ZANTOR_SESSION"},
                     .cwd = c_.string(),
                     .rows = rows,
                     .cols = cols});
}

void Interpreter::put_program(const fs::path& path, std::string_view script) const {
  // The temporary stream is closed at the end of this statement, so the script is complete before
  // it can be run.
  std::ofstream(path) << "#!/bin/sh\n" << script << '\n';
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

std::vector<std::string> rows(const PtySession& pty) {
  std::vector<std::string> rows;
  for (int row = 0; row < pty.rows(); ++row) {
    auto text = pty.row_text(row);
    // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole row is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

bool has_row(const PtySession& pty, std::string_view text) {
  const auto all = rows(pty);
  return std::find(all.begin(), all.end(), text) != all.end();
}

namespace {

// Whether `process` or one of its descendants runs the program `name`.
bool runs_below(const std::string& process, const std::string& name) {
  // The kernel lists the child process IDs separated by blanks. It cuts the names in comm to 15
  // characters, so a longer name would never match.
  std::istringstream children(contents("/proc/" + process + "/task/" + process + "/children"));
  for (std::string child; children >> child;)
    if (contents("/proc/" + child + "/comm") == name + "\n" || runs_below(child, name)) return true;
  return false;
}

}  // namespace

bool wait_for_descendant(pid_t ancestor, const std::string& name) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (runs_below(std::to_string(ancestor), name)) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

}  // namespace e2e::interpreter
