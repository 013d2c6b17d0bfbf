#pragma once
// The system as installed, on a temporary drive C: of its own: the real interpreter, menu
// and viewer, the exit line as the command file, and as the first run choice a script
// that notes each start of it. The sessions' private directories go in a run directory
// of its own.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/installed_drive.h"
#include "tests/e2e/harness/pty_session.h"

namespace faults {

inline const std::string menu_title = "ZANTOR Menu Control Panel  -  Select File to Run";
inline const std::string viewer_notice = "Program Virk3.exe is now running.";
inline const std::string exit_line(255, '\0');

// Screen cells of the menu's controls.
struct At {
  int row, col;
};
inline constexpr At command1{17, 20}, command2{17, 55}, command3{12, 20}, virk1_choice{5, 20},
    virk3_choice{9, 20}, text1{21, 20};

class InstalledSystem {
 public:
  InstalledSystem();

  // Drive C:'s entries as installed, in c(): again after something was mounted over it.
  void lay_out_drive_c() const;

  const std::filesystem::path& root() const { return drive_.root(); }
  std::filesystem::path c() const { return drive_.c(); }
  std::filesystem::path menu() const { return drive_.menu(); }
  std::filesystem::path run() const { return drive_.run(); }

  // A program on a pseudo-terminal in the root of drive C:, with C: (`drive_c`, by
  // default the one above) and Z: as drives, and `extra` variables ("NAME=value").
  std::unique_ptr<e2e::PtySession> start(
      std::vector<std::string> argv, std::vector<std::string> extra = {},
      const std::optional<std::filesystem::path>& drive_c = std::nullopt) const;
  // zantor, up to the menu's first frame.
  std::unique_ptr<e2e::PtySession> start_zantor(std::vector<std::string> extra = {}) const;

  // The programs copied where every user can reach them, with drive C:'s links led to the
  // copies: for a test that runs the system as another user, who may not enter the
  // directory the checkout lies in. The copies' directory.
  std::filesystem::path programs_for_everyone() const;

  // The first run choice's starts so far: one line each, its argv.
  std::string runs() const;
  // The command file, whatever the case of its name; nothing when there is none.
  std::optional<std::string> command_file() const;
  void put_command_file(const std::string& bytes) const;
  // The entries of the run directory: the private directories of the live sessions.
  std::vector<std::filesystem::path> session_directories() const;

 private:
  e2e::InstalledDrive drive_{"zantor-faults"};
};

// Waits until the menu's frame is shown and quiet.
bool menu_shown(e2e::PtySession& s);
void click(e2e::PtySession& s, At at);
// The exit status of a normal end; nothing after a signal or on timeout.
std::optional<int> exit_status(e2e::PtySession& s,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace faults
