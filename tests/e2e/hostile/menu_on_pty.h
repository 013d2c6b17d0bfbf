#pragma once
// KORVELIN on its own on a pseudo-terminal, on a drive C: as installed (the real
// interpreter as C:\COMMAND.COM), started as often as a test likes on the same drive.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/installed_drive.h"
#include "tests/e2e/harness/pty_session.h"

namespace hostile {

// The part of the title that shows on a screen of 33 columns or more.
inline const std::string menu_title = "ZANTOR Menu Control";

class MenuOnPty : public ::testing::Test {
 protected:
  MenuOnPty();

  std::filesystem::path c() const { return drive_.c(); }
  std::filesystem::path menu() const { return drive_.menu(); }

  // The menu at `rows` by `cols`, its host working directory `cwd` (drive C:'s root when
  // empty); waits for its first frame.
  std::unique_ptr<e2e::PtySession> start(int rows, int cols, const std::filesystem::path& cwd = {});
  // Another of the programs, `argv`, at `rows` by `cols` on the same drive; not waited for.
  std::unique_ptr<e2e::PtySession> start_program(std::vector<std::string> argv, int rows,
                                                 int cols) const;
  // Waits until the menu has drawn what the last keys or sizes asked for.
  static void settle(e2e::PtySession& s);
  static void keys(e2e::PtySession& s, const std::string& bytes, int times = 1);
  // Exit Menu Program to Sytsem, by the keyboard from the first frame; the menu's end.
  void exit_from_first_frame(e2e::PtySession& s);
  // The exit status of a normal end, nothing for a crash or a hang.
  static std::optional<int> exit_status(e2e::PtySession& s);

  // The command file, whatever the case of its name; none when missing.
  std::optional<std::string> command_file() const;

 private:
  e2e::InstalledDrive drive_{"zantor-hostile-e2e"};
};

// Every cell of the screen.
std::vector<e2e::Cell> cells_of(const e2e::PtySession& s);
// The cells (row,col) where two screens of `cols` columns differ.
std::vector<std::string> differences(const std::vector<e2e::Cell>& a,
                                     const std::vector<e2e::Cell>& b, int cols);

inline constexpr const char* tab = "\t";
inline constexpr const char* down = "\x1b[B";
inline constexpr const char* up = "\x1b[A";

}  // namespace hostile
