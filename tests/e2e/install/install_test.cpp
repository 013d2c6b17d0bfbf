// The system as `cmake --install` lays it out: zantor on PATH, the other programs under
// libexec/zantor, and the first start of the installed zantor laying out drive C: in the
// user's data directory, which a second start leaves as it is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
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

  // One start of `zantor` (the installed one when empty): the menu comes up (a box the
  // first menu shows is closed, its screen kept in box_shown), Tab three times to "Exit
  // Menu Program to Sytsem", Enter, and zantor ends. Gives what the terminal got.
  std::string start_and_exit(const fs::path& zantor = {}) {
    e2e::PtySession session(options(zantor));
    EXPECT_TRUE(session.wait_for_text("ZANTOR Menu Control Panel")) << session.screen_text();
    exit_menu(session);
    return session.output();
  }

  // `zantor` (the installed one when empty) started as a user starts it: the default
  // drive C: in the user's data directory.
  e2e::Options options(const fs::path& zantor = {}) const {
    e2e::Options options;
    options.argv = {(zantor.empty() ? prefix / "bin/zantor" : zantor).string()};
    options.env = {"HOME=" + (root / "home").string(), "XDG_DATA_HOME=" + (root / "data").string(),
                   "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    options.unset = {"ZANTOR_DRIVES", "ZANTOR_SESSION", "COMSPEC"};
    options.cwd = (root / "home").string();
    return options;
  }

  void exit_menu(e2e::PtySession& session) {
    EXPECT_TRUE(session.wait_quiet());
    box_shown.clear();
    if (session.screen_text().find("< OK >") != std::string::npos) {
      box_shown = session.screen_text();
      session.send("\r");
      EXPECT_TRUE(session.wait_quiet());
    }
    session.send("\t\t\t\r");
    const auto status = session.wait_exit();
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << session.output();
  }

  std::string box_shown;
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
  const fs::path doc_dir = prefix / "share/doc/zantor";
  for (const char* doc : {"README.md", "copyright", "changelog.gz"})
    EXPECT_TRUE(fs::is_regular_file(doc_dir / doc)) << doc;
  // Every picture the installed README shows is installed where its link leads.
  const std::string readme = contents(doc_dir / "README.md");
  int pictures = 0;
  for (auto at = readme.find("]("); at != std::string::npos; at = readme.find("](", at + 2)) {
    const std::string link = readme.substr(at + 2, readme.find(')', at) - at - 2);
    if (!link.ends_with(".svg") && !link.ends_with(".png")) continue;
    ++pictures;
    EXPECT_TRUE(fs::is_regular_file(doc_dir / link)) << link;
  }
  EXPECT_GT(pictures, 0) << "the README shows the menu and the viewer";
  // Where bash-completion looks for a command's completion: by the command's name, and
  // only for what a user types: korvelin is not on PATH.
  const fs::path completions = prefix / "share/bash-completion/completions";
  EXPECT_NE(contents(completions / "zantor").find("--help --version"), std::string::npos);
  EXPECT_FALSE(fs::exists(completions / "korvelin"));

  const std::string first = start_and_exit();
  EXPECT_NE(
      first.find("Drive C: laid out in " + drive_c().string() + ": COMMAND.COM MENU\\KORVELIN.EXE"),
      std::string::npos)
      << first;
  // The line is covered at once by the menu, whose first frame shows it again in a box.
  EXPECT_NE(box_shown.find("Drive C: laid out in"), std::string::npos) << box_shown;
  EXPECT_NE(box_shown.find("ZANTOR Menu Control Panel"), std::string::npos) << box_shown;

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
  EXPECT_EQ(box_shown, "") << "a later start shows no box";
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

// Drive C: as the first release's first start left it, its links leading to the programs
// in `programs`: folders 0755, the command file 0644 holding the exit line, no record of
// the links and no lock file (that release locked the folder itself). `VIRK1.EXE` is a run
// choice the user added.
void lay_out_as_the_first_release(const fs::path& drive, const fs::path& programs,
                                  const fs::path& users_viewer) {
  for (const fs::path& dir : {drive.parent_path(), drive, drive / "MENU"}) {
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms(0755));
  }
  fs::create_symlink(programs / "command", drive / "COMMAND.COM");
  fs::create_symlink(programs / "korvelin", drive / "MENU/KORVELIN.EXE");
  fs::create_symlink(programs / "virk3", drive / "MENU/VIRK3.EXE");
  fs::create_symlink(users_viewer, drive / "MENU/VIRK1.EXE");
  std::ofstream(drive / "MENU/COMMAND.DAT", std::ios::binary) << std::string(255, '\0');
  fs::permissions(drive / "MENU/COMMAND.DAT", fs::perms(0644));
}

mode_t mode_of(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// An upgrade from the first release, whose drive C: keeps no record of its links: the
// installed zantor starting on it points the links that lead into the old installation's
// program directory at its own programs, whether the old one was removed or is still
// there, with one line; the drive and the record are its owner's alone, and the drive one
// session's at a time; the user's run choice stays, and the command file is not laid out
// again.
TEST_F(InstalledSystem, DriveCOfTheFirstReleaseFollowsTheUpgrade) {
  ASSERT_EQ(run_quietly({CMAKE_PROGRAM, "--install", BUILD_DIR, "--prefix", prefix.string()}), 0);
  const fs::path installed = prefix / "libexec/zantor";
  const fs::path users_viewer = root / "tools/view";
  fs::create_directories(users_viewer.parent_path());
  std::ofstream(users_viewer) << "#!/bin/sh\n";
  const struct {
    const char* entry;
    const char* dos_name;
    const char* program;
  } layout_links[] = {{"COMMAND.COM", "COMMAND.COM", "command"},
                      {"MENU/KORVELIN.EXE", "MENU\\KORVELIN.EXE", "korvelin"},
                      {"MENU/VIRK3.EXE", "MENU\\VIRK3.EXE", "virk3"}};
  std::string repointed = "Drive C: links pointed at the programs in " + installed.string() + ":";
  for (const auto& link : layout_links) {
    if (fs::exists(installed / link.program)) repointed += std::string(" ") + link.dos_name;
  }

  for (const bool old_one_removed : {true, false}) {
    SCOPED_TRACE(old_one_removed ? "the old installation removed" : "the old one still there");
    fs::remove_all(root / "data");
    const fs::path old_programs = root / (old_one_removed ? "gone" : "old") / "libexec/zantor";
    if (!old_one_removed) {
      fs::create_directories(old_programs);
      for (const char* program : {"command", "korvelin", "virk3"})
        std::ofstream(old_programs / program) << "#!/bin/sh\n";
    }
    lay_out_as_the_first_release(drive_c(), old_programs, users_viewer);

    e2e::PtySession session(options());
    ASSERT_TRUE(session.wait_for_text("ZANTOR Menu Control Panel")) << session.screen_text();
    for (const auto& link : layout_links) {
      if (fs::exists(installed / link.program)) {
        EXPECT_EQ(fs::read_symlink(drive_c() / link.entry), installed / link.program) << link.entry;
      }
    }
    EXPECT_EQ(fs::read_symlink(drive_c() / "MENU/VIRK1.EXE"), users_viewer);
    EXPECT_EQ(mode_of(drive_c()), 0700u);
    EXPECT_EQ(mode_of(drive_c() / ".zantor-links"), 0600u);

    e2e::PtySession second(options());
    const auto refused = second.wait_exit();
    EXPECT_TRUE(refused && WIFEXITED(*refused) && WEXITSTATUS(*refused) == 1) << second.output();
    EXPECT_NE(second.output().find("is in use by another session"), std::string::npos)
        << second.output();

    exit_menu(session);
    EXPECT_NE(session.output().find(repointed + "\r\n"), std::string::npos) << session.output();
    // A drive C: of the first release lacks DOS's external commands alone: laid out once.
    const std::string dos_commands =
        "Drive C: laid out in " + drive_c().string() +
        ": DOS\\ATTRIB.EXE DOS\\CHOICE.COM DOS\\DELTREE.EXE DOS\\FC.EXE DOS\\FIND.EXE "
        "DOS\\SORT.EXE DOS\\TREE.COM DOS\\XCOPY.EXE\r\n";
    // Once on the standard error stream, before the menu's screen; again in its box.
    const std::string before_menu =
        session.output().substr(0, session.output().find("\x1b[?1049h"));
    const std::size_t laid_out = before_menu.find("laid out");
    EXPECT_EQ(before_menu.find(dos_commands), laid_out - std::string("Drive C: ").size())
        << session.output();
    EXPECT_EQ(before_menu.find("laid out", laid_out + 1), std::string::npos) << session.output();
    EXPECT_NE(box_shown.find("Drive C: links pointed at the programs in"), std::string::npos)
        << box_shown;
    // The menu's load removed the command file and its end made it anew, named as the menu
    // writes it: the start refused laid nothing out in between.
    EXPECT_EQ(contents(drive_c() / "MENU/command.dat"), std::string(255, '\0'));
    EXPECT_FALSE(fs::exists(fs::symlink_status(drive_c() / "MENU/COMMAND.DAT")));
    EXPECT_EQ(start_and_exit().find("Drive C:"), std::string::npos) << "changes nothing again";
  }
}

}  // namespace
