#pragma once
// Drive C: as installed, for the end-to-end tests and the whole-program benchmarks: a
// temporary drive laid out through the system's own layout (COMMAND.COM, MENU\KORVELIN.EXE
// and MENU\VIRK3.EXE leading to the built programs, MENU\COMMAND.DAT the exit line), beside
// it an empty drive D: and a private directory for the sessions' state. Removed with all it
// holds.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/temp_drives.h"
#include "tests/e2e/harness/pty_session.h"

namespace e2e {

class InstalledDrive {
 public:
  // Its links lead to the programs in `programs` (by default $ZANTOR_BIN, where the tests
  // are told the programs were built).
  explicit InstalledDrive(std::string_view prefix = "zantor-e2e",
                          std::filesystem::path programs = {});

  const std::filesystem::path& root() const { return drives_.root(); }
  std::filesystem::path c() const { return drives_.c(); }
  std::filesystem::path d() const { return drives_.d(); }
  std::filesystem::path menu() const { return c() / "MENU"; }
  // Where the sessions keep their state ($XDG_RUNTIME_DIR): private to its owner.
  std::filesystem::path run() const { return root() / "run"; }

  // Lays out what is missing of drive C: again, as the boot does.
  void lay_out() const;
  // Puts a link to `target` at `entry` of drive C: ("MENU/VIRK1.EXE"), in place of what is
  // there.
  void link(const std::filesystem::path& entry, const std::filesystem::path& target) const;

  // `argv` as the first program of a session on C: and Z: (the host's root), started in
  // C:'s root as `make run` starts the system, in UTF-8; `extra` ("NAME=value") is set over
  // that, so that it may also name other drives.
  Options options(std::vector<std::string> argv, std::vector<std::string> extra = {}) const;

  // C:\MENU\COMMAND.DAT, whatever the case of its name (the menu makes it as it names it);
  // none when there is none.
  std::optional<std::string> command_file() const;
  void put_command_file(std::string_view bytes) const;

 private:
  dos::test::TempDrives drives_;
  std::filesystem::path programs_;
};

}  // namespace e2e
