#pragma once
// A drive C: in a temporary directory for the whole-program benchmarks, laid out as
// installed (the interpreter as C:\COMMAND.COM, the menu in C:\MENU with the exit line as
// its command file), and a private directory for the sessions' state on a tmpfs where
// there is one, as on a desktop.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/temp_drives.h"
#include "tests/e2e/harness/installed_drive.h"
#include "tests/e2e/harness/pty_session.h"

namespace bench {

class BenchDrive {
 public:
  // `bin`: where the programs were built.
  explicit BenchDrive(const std::filesystem::path& bin);

  std::filesystem::path menu() const { return drive_.menu(); }

  // `count` empty files in `dir`, named by `format` with a running number ("f%06d.exe").
  static void add_files(const std::filesystem::path& dir, int count, const char* format);
  // C:\MENU\VIRKn.EXE, a link to `program`.
  void set_run_choice(int n, const std::filesystem::path& program);

  // `program` on an 80x25 xterm-256color in UTF-8, started in C:\MENU as the first program
  // of a session, with `env` added.
  e2e::Options options(const std::filesystem::path& program,
                       std::vector<std::string> env = {}) const;
  // The variables that put a program started outside a terminal on this drive C:.
  std::vector<std::string> environment() const;

 private:
  e2e::InstalledDrive drive_;
  dos::test::TempDir runtime_;
};

}  // namespace bench
