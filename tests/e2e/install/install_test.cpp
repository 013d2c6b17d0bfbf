// The system as `cmake --install` lays it out: zantor on PATH, the other programs under
// libexec/zantor, and the first start of the installed zantor laying out drive C: in the
// user's data directory, which a second start leaves as it is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/dos/ascii_case.h"
#include "platform/dos/temp_drives.h"
#include "tests/e2e/harness/pty_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs a program with its output thrown away; its exit status, or -1.
int run_quietly(std::vector<std::string> argv) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every entry of a directory tree by its DOS name: a link by its target, a file by its bytes.
std::map<std::string, std::string> tree(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = dos::upper(entry.path().lexically_relative(root).string());
    if (entry.is_symlink())
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      entries[name] = "file " + contents(entry.path());
    else
      entries[name] = "directory";
  }
  return entries;
}

class InstalledSystem : public ::testing::Test {
 protected:
  InstalledSystem() { fs::create_directories(root / "home"); }

  fs::path drive_c() const { return root / "data/zantor/drive_c"; }

  // One start of `zantor` (the installed one when empty): the menu comes up, Tab three
  // times to "Exit Menu Program to Sytsem", Enter, and zantor ends. Gives what the
  // terminal got.
  std::string start_and_exit(const fs::path& zantor = {}) {
    e2e::Options options;
    options.argv = {(zantor.empty() ? prefix / "bin/zantor" : zantor).string()};
    options.env = {"HOME=" + (root / "home").string(), "XDG_DATA_HOME=" + (root / "data").string(),
                   "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    options.unset = {"ZANTOR_DRIVES", "ZANTOR_SESSION", "COMSPEC"};
    options.cwd = (root / "home").string();
    e2e::PtySession session(options);
    EXPECT_TRUE(session.wait_for_text("Exit Menu Program to Sytsem")) << session.screen_text();
    EXPECT_TRUE(session.wait_quiet());
    session.send("\t\t\t\r");
    const auto status = session.wait_exit();
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << session.output();
    return session.output();
  }

  const dos::test::TempDir temp{"install-e2e"};
  const fs::path root = temp.path();
  const fs::path prefix = root / "prefix";
};

TEST_F(InstalledSystem, FirstStartLaysOutDriveCAndASecondChangesNothing) {
  ASSERT_EQ(run_quietly({CMAKE_PROGRAM, "--install", BUILD_DIR, "--prefix", prefix.string()}), 0);

  // On PATH only zantor; the others where the boot looks for them.
  std::vector<std::string> on_path;
  for (const auto& entry : fs::directory_iterator(prefix / "bin"))
    on_path.push_back(entry.path().filename());
  EXPECT_EQ(on_path, std::vector<std::string>{"zantor"});
  const fs::path libexec = prefix / "libexec/zantor";
  for (const char* program : {"command", "korvelin"})
    EXPECT_TRUE(fs::exists(libexec / program)) << program;
  for (const char* page : {"zantor", "korvelin", "virk3", "zantor-command"})
    EXPECT_TRUE(fs::exists(prefix / "share/man/man1" / (std::string(page) + ".1.gz"))) << page;
  for (const char* doc : {"README.md", "copyright", "changelog.gz"})
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/doc/zantor" / doc)) << doc;
  // Where bash-completion looks for a command's completion: by the command's name.
  for (const char* command : {"zantor", "korvelin"}) {
    const std::string completion = contents(prefix / "share/bash-completion/completions" / command);
    EXPECT_NE(completion.find("--help --version"), std::string::npos) << command;
  }

  const std::string first = start_and_exit();
  EXPECT_NE(
      first.find("Drive C: laid out in " + drive_c().string() + ": COMMAND.COM MENU\\KORVELIN.EXE"),
      std::string::npos)
      << first;

  // A link for each installed program, and the exit line the menu's Exit left.
  const struct {
    const char* entry;
    const char* program;
  } links[] = {
      {"COMMAND.COM", "command"}, {"MENU/KORVELIN.EXE", "korvelin"}, {"MENU/VIRK3.EXE", "virk3"}};
  for (const auto& link : links) {
    SCOPED_TRACE(link.entry);
    const fs::path entry = drive_c() / link.entry;
    if (!fs::exists(libexec / link.program)) {
      EXPECT_FALSE(fs::is_symlink(entry));
      continue;
    }
    ASSERT_TRUE(fs::is_symlink(entry));
    EXPECT_EQ(fs::canonical(entry), fs::canonical(libexec / link.program));
  }
  const auto laid_out = tree(drive_c());
  EXPECT_EQ(laid_out.at("MENU/COMMAND.DAT"), "file " + std::string(255, '\0'));

  const std::string second = start_and_exit();
  EXPECT_EQ(second.find("laid out"), std::string::npos) << second;
  EXPECT_EQ(tree(drive_c()), laid_out);
}

// The installation that starts wins: a link the boot made that leads into another
// installation's programs is pointed at the programs starting now; the user's own link
// stays where the user put it.
TEST_F(InstalledSystem, DriveCFollowsTheInstallationThatStarts) {
  ASSERT_EQ(run_quietly({CMAKE_PROGRAM, "--install", BUILD_DIR, "--prefix", prefix.string()}), 0);
  const fs::path installed = prefix / "libexec/zantor";
  // The user's own interpreter, kept outside any installation's program directory.
  const fs::path mine = root / "mine/command";
  fs::create_directories(mine.parent_path());
  fs::create_symlink(installed / "command", mine);
  fs::create_directories(drive_c());
  fs::create_symlink(mine, drive_c() / "COMMAND.COM");
  start_and_exit();
  ASSERT_EQ(fs::read_symlink(drive_c() / "MENU/KORVELIN.EXE"), installed / "korvelin");

  const fs::path built = fs::canonical(e2e::bin("zantor")).parent_path();
  const std::string said = start_and_exit(built / "zantor");
  EXPECT_NE(said.find("Drive C: links pointed at the programs in " + built.string() +
                      ": MENU\\KORVELIN.EXE"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("laid out"), std::string::npos) << said;
  EXPECT_EQ(fs::read_symlink(drive_c() / "MENU/KORVELIN.EXE"), built / "korvelin");
  EXPECT_EQ(fs::read_symlink(drive_c() / "COMMAND.COM"), mine);
}

}  // namespace
