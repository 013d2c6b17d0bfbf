#include "tests/e2e/faults/installed_system.h"

#include "tests/e2e/harness/drive_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace faults {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

InstalledSystem::InstalledSystem() {
  char pattern[] = "/tmp/zantor-faults-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  // Open to every user: some cases run the programs as nobody.
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  fs::create_directories(run());
  fs::permissions(run(), fs::perms::owner_all);
  // Writable by whoever runs the first run choice, so that no start of it goes unnoted.
  std::ofstream(root_ / "runs") << "";
  fs::permissions(root_ / "runs", fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                     fs::perms::others_exec));
  lay_out_drive_c();
}

void InstalledSystem::lay_out_drive_c() const {
  fs::create_directories(menu());
  fs::create_symlink(e2e::bin("command"), c() / "COMMAND.COM");
  fs::create_symlink(e2e::bin("korvelin"), menu() / "KORVELIN.EXE");
  fs::create_symlink(e2e::bin("virk3"), menu() / "VIRK3.EXE");
  const fs::path virk1 = menu() / "VIRK1.EXE";
  std::ofstream(virk1) << "#!/bin/sh\necho \"$*\" >> '" << (root_ / "runs").native() << "'\n";
  fs::permissions(virk1, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  put_command_file(exit_line);
}

InstalledSystem::~InstalledSystem() {
  std::error_code ec;
  // A case may have left a directory without its write bit.
  for (const auto& entry : fs::recursive_directory_iterator(root_, ec)) {
    if (entry.is_directory(ec) && !entry.is_symlink(ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(root_, ec);
}

std::unique_ptr<e2e::PtySession> InstalledSystem::start(std::vector<std::string> argv,
                                                        std::vector<std::string> extra,
                                                        std::optional<fs::path> drive_c) const {
  e2e::Options options;
  options.argv = std::move(argv);
  options.env = {"ZANTOR_DRIVES=C=" + drive_c.value_or(c()).string() + ";Z=/",
                 "XDG_RUNTIME_DIR=" + run().string(), "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  options.env.insert(options.env.end(), extra.begin(), extra.end());
  options.unset = {"ZANTOR_SESSION", "COMSPEC"};
  // In the root of drive C:, as `make run` starts the system, when there is one.
  options.cwd =
      fs::is_directory(drive_c.value_or(c())) ? drive_c.value_or(c()).string() : root_.string();
  return std::make_unique<e2e::PtySession>(std::move(options));
}

std::unique_ptr<e2e::PtySession> InstalledSystem::start_zantor(
    std::vector<std::string> extra) const {
  auto s = start({e2e::bin("zantor")}, std::move(extra));
  if (!menu_shown(*s)) throw std::runtime_error("the menu did not come up:\n" + s->screen_text());
  return s;
}

std::string InstalledSystem::runs() const { return contents(root_ / "runs"); }

std::optional<std::string> InstalledSystem::command_file() const {
  return e2e::file_in_any_case(menu(), "COMMAND.DAT");
}

void InstalledSystem::put_command_file(const std::string& bytes) const {
  std::ofstream(menu() / "COMMAND.DAT", std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> InstalledSystem::session_directories() const {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(run())) found.push_back(entry.path());
  return found;
}

bool menu_shown(e2e::PtySession& s) { return s.wait_for_text(menu_title) && s.wait_quiet(); }

void click(e2e::PtySession& s, At at) {
  s.click(at.row, at.col);
  s.wait_quiet(50ms);
}

std::optional<int> exit_status(e2e::PtySession& s, std::chrono::milliseconds timeout) {
  const auto status = s.wait_exit(timeout);
  if (!status || !WIFEXITED(*status)) return std::nullopt;
  return WEXITSTATUS(*status);
}

}  // namespace faults
