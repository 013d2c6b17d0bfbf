/*
 * Sets up the drive the fault tests run on and starts programs there on pseudo-terminals. The
 * constructor creates an empty log, and the script laid out as VIRK1.EXE appends its arguments to
 * it for runs() to read back. Each start goes through start(), whose session the free functions at
 * the end click in and wait on.
 */
#include "tests/e2e/faults/installed_system.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace faults {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

InstalledSystem::InstalledSystem() {
  // Writable by whoever runs the first run choice, so that no start of it goes unnoted.
  dos::test::write_file(root() / "runs", "", 0666);
  lay_out_drive_c();
}

void InstalledSystem::lay_out_drive_c() const {
  drive_.lay_out();
  // A start without arguments still appends an empty line, so one such start makes runs() return
  // "\n".
  dos::test::write_file(menu() / "VIRK1.EXE",
                        "#!/bin/sh\necho \"$*\" >> '" + (root() / "runs").native() + "'\n", 0755);
}

std::unique_ptr<e2e::PtySession> InstalledSystem::start(
    std::vector<std::string> argv, std::vector<std::string> extra,
    const std::optional<fs::path>& drive_c) const {
  // Goes in front, so a ZANTOR_DRIVES that the caller passes in `extra` comes after it.
  if (drive_c) extra.insert(extra.begin(), "ZANTOR_DRIVES=C=" + drive_c->string() + ";Z=/");
  e2e::Options options = drive_.options(std::move(argv), std::move(extra));
  // In the root of drive C:, as `make run` starts the system, when there is one.
  const fs::path drive = drive_c.value_or(c());
  // A test may name a drive directory that does not exist; root() then serves as the working
  // directory.
  options.cwd = fs::is_directory(drive) ? drive.string() : root().string();
  return std::make_unique<e2e::PtySession>(std::move(options));
}

std::unique_ptr<e2e::PtySession> InstalledSystem::start_zantor(
    std::vector<std::string> extra) const {
  auto s = start({e2e::bin("zantor")}, std::move(extra));
  if (!menu_shown(*s)) throw std::runtime_error("the menu did not come up:\n" + s->screen_text());
  return s;
}

fs::path InstalledSystem::programs_for_everyone() const {
  fs::path bin = root() / "bin";
  fs::create_directory(bin);
  // Sets mode 0755 explicitly, because the umask may have narrowed what create_directory gave.
  fs::permissions(bin, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  for (const char* program : {"zantor", "korvelin", "virk3", "command"}) {
    fs::copy_file(e2e::bin(program), bin / program, fs::copy_options::overwrite_existing);
  }
  drive_.link("COMMAND.COM", bin / "command");
  drive_.link("MENU/KORVELIN.EXE", bin / "korvelin");
  drive_.link("MENU/VIRK3.EXE", bin / "virk3");
  return bin;
}

std::string InstalledSystem::runs() const { return dos::test::file_content(root() / "runs"); }

std::optional<std::string> InstalledSystem::command_file() const { return drive_.command_file(); }

void InstalledSystem::put_command_file(const std::string& bytes) const {
  drive_.put_command_file(bytes);
}

std::vector<fs::path> InstalledSystem::session_directories() const {
  std::vector<fs::path> found;
  // Order is unspecified, and a missing run directory throws.
  for (const auto& entry : fs::directory_iterator(run())) found.push_back(entry.path());
  return found;
}

// The title can appear before the rest of the frame, hence the second wait.
bool menu_shown(e2e::PtySession& s) { return s.wait_for_text(menu_title) && s.wait_quiet(); }

void click(e2e::PtySession& s, At at) {
  s.click(at.row, at.col);
  s.wait_quiet(50ms);
}

std::optional<int> exit_status(e2e::PtySession& s, std::chrono::milliseconds timeout) {
  const auto status = s.wait_exit(timeout);
  if (!status || !WIFEXITED(*status)) return std::nullopt;
  // On Linux, exit code 3 arrives as status 0x0300, from which this takes 3.
  return WEXITSTATUS(*status);
}

}  // namespace faults
