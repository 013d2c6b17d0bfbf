#pragma once
// The real command interpreter, as a process of its own session, on a drive C: as
// installed and an empty D:, with Z: the host's root (so that PATH's host directories are on a
// drive): driven through a pipe, or on a pseudo-terminal.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/harness/installed_drive.h"
#include "tests/e2e/harness/pty_session.h"

namespace e2e::interpreter {

struct Ran {
  std::string out;
  std::string err;
  int status = -1;  // exit status; -1 when it did not end normally
};

std::string contents(const std::filesystem::path& path);

class Interpreter : public testing::Test {
 protected:
  void SetUp() override;

  // The environment of a fresh session: no ZANTOR_SESSION, the host PATH.
  std::vector<std::string> environment() const;

  // The interpreter started in drive C:'s root with `args`, `input` on its standard
  // input (a pipe), its output and errors collected. `wrapper` (a command and its
  // arguments) is put before the interpreter's path when given.
  Ran run(std::vector<std::string> args, std::string_view input = "",
          std::vector<std::string> wrapper = {});
  Ran run_lines(std::string_view input) { return run({}, input); }

  // The interactive interpreter on a pseudo-terminal of that size.
  PtySession start_on_terminal(int rows = 25, int cols = 80) const;

  void put_program(const std::filesystem::path& path, std::string_view script) const;

  const InstalledDrive drive_{"zantor-interp-e2e"};
  const std::filesystem::path root_ = drive_.root(), c_ = drive_.c(), d_ = drive_.d();
};

// The screen's rows without their trailing blanks.
std::vector<std::string> rows(const PtySession& pty);
bool has_row(const PtySession& pty, std::string_view text);
// Whether a descendant of `ancestor` (a child, a pipe stage's child) runs the program
// `name`, within a few seconds.
bool wait_for_descendant(pid_t ancestor, const std::string& name);

}  // namespace e2e::interpreter
