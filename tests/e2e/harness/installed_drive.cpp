/*
 * Lays out a temporary drive and builds the options that start a program on it. The constructor
 * makes the state directory and the layout, so a test can replace entries at once and then hand
 * the options to a PtySession.
 */
#include "tests/e2e/harness/installed_drive.h"

#include "common/drive_c.h"
#include "platform/dos/drive_layout.h"

namespace e2e {

namespace fs = std::filesystem;

InstalledDrive::InstalledDrive(std::string_view prefix, fs::path programs)
    : drives_(prefix),
      programs_(programs.empty() ? fs::path(bin("")).parent_path() : std::move(programs)) {
  dos::test::make_dir(run(), 0700);
  lay_out();
}

void InstalledDrive::lay_out() const {
  dos::lay_out_drive(c(), common::drive_c_layout(), programs_);
}

void InstalledDrive::link(const fs::path& entry, const fs::path& target) const {
  fs::create_directories((c() / entry).parent_path());
  // create_symlink fails on an existing name; remove takes away a link itself, not its target, and
  // accepts a missing entry.
  fs::remove(c() / entry);
  fs::create_symlink(target, c() / entry);
}

Options InstalledDrive::options(std::vector<std::string> argv,
                                std::vector<std::string> extra) const {
  Options o;
  o.argv = std::move(argv);
  o.env = {"ZANTOR_DRIVES=C=" + c().string() + ";Z=/", "XDG_RUNTIME_DIR=" + run().string(),
           "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  // Appended last because the session applies the entries in order: an extra "LANG=C" replaces the
  // "LANG=C.UTF-8" above.
  o.env.insert(o.env.end(), extra.begin(), extra.end());
  o.unset = {"ZANTOR_SESSION", "COMSPEC"};
  o.cwd = c().string();
  return o;
}

std::optional<std::string> InstalledDrive::command_file() const {
  return dos::test::file_in_any_case(menu(), "COMMAND.DAT");
}

void InstalledDrive::put_command_file(std::string_view bytes) const {
  dos::test::write_file(menu() / "COMMAND.DAT", bytes);
}

}  // namespace e2e
