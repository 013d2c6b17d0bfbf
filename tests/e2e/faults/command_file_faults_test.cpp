// The real zantor and korvelin on a pseudo-terminal with the command file, drive C:, the
// session state and the disk failing under them: each fault ends with a clear message,
// never a hang, and never runs a command the user did not choose (the first run choice
// notes every start of it).
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/dos/test_support.h"
#include "tests/e2e/faults/installed_system.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using faults::InstalledSystem;

const std::string access_error = "Path/File access error";
const std::string menu_ended_with_1 =
    "zantor: the menu C:\\menu\\korvelin.EXE ended with exit status 1";
const std::string menu_cannot_start =
    "zantor: the menu C:\\menu\\korvelin.EXE cannot be started: exec error: No such file or "
    "directory";
const std::string old_run_line = "c:\\menu\\virk1.exe old \0"s;

// Whether the programs wrote `text` to the terminal (a long line wraps on the screen).
bool shows(const e2e::PtySession& s, const std::string& text) {
  return s.output().find(text) != std::string::npos;
}

// zantor ended with status 1 after the menu stopped with `error`; nothing was run.
void expect_stopped(e2e::PtySession& s, const InstalledSystem& system, const std::string& error) {
  EXPECT_EQ(faults::exit_status(s), 1) << s.screen_text();
  EXPECT_TRUE(shows(s, error)) << s.screen_text();
  EXPECT_TRUE(shows(s, menu_ended_with_1)) << s.screen_text();
  EXPECT_EQ(system.runs(), "");
}

class CommandFileFaults : public ::testing::Test {
 protected:
  InstalledSystem system;
};

// A read-only command file cannot be deleted at the menu's load: the menu stops, and
// zantor does not run the old line again.
TEST_F(CommandFileFaults, ReadOnlyAtTheMenusLoad) {
  system.put_command_file(old_run_line);
  fs::permissions(system.menu() / "COMMAND.DAT",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  auto s = system.start({e2e::bin("zantor")});
  expect_stopped(*s, system, access_error);
  EXPECT_EQ(system.command_file(), old_run_line);
}

enum class Replacement { directory, fifo, link, dangling_link };

struct ReplacedCase {
  const char* name;
  Replacement by;
  bool at_load;  // else while the menu is shown, before "Run selected exe prog"
  // Else the menu reports the error and is started again, whose load deletes a link.
  bool stops = true;
};

class CommandFileReplaced : public CommandFileFaults,
                            public ::testing::WithParamInterface<ReplacedCase> {
 protected:
  void replace() const {
    const fs::path file = system.menu() / "COMMAND.DAT";
    fs::remove(file);
    switch (GetParam().by) {
      case Replacement::directory: fs::create_directory(file); break;
      case Replacement::fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); break;
      case Replacement::link: fs::create_symlink(target(), file); break;
      case Replacement::dangling_link: fs::create_symlink(system.root() / "nowhere", file); break;
    }
  }
  fs::path target() const { return system.root() / "target"; }
};

// The menu neither deletes nor writes into anything but a plain file, never waits on a FIFO
// and never writes or makes a link's target.
TEST_P(CommandFileReplaced, IsNeitherWrittenNorFollowed) {
  if (GetParam().at_load) replace();
  std::ofstream(target()) << "target's own";
  auto s = system.start({e2e::bin("zantor")});
  if (!GetParam().at_load) {
    ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
    replace();
    faults::click(*s, faults::command3);
  }
  if (GetParam().stops) {
    expect_stopped(*s, system, access_error);
  } else {
    EXPECT_TRUE(s->wait_for_text(access_error) && s->wait_quiet()) << s->screen_text();
    EXPECT_EQ(system.runs(), "");
  }
  EXPECT_EQ(fs::is_directory(system.menu() / "COMMAND.DAT"),
            GetParam().by == Replacement::directory);
  EXPECT_EQ(dos::test::file_content(target()), "target's own");
  EXPECT_FALSE(fs::exists(system.root() / "nowhere"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandFileReplaced,
    ::testing::Values(ReplacedCase{"DirectoryAtLoad", Replacement::directory, true},
                      ReplacedCase{"FifoAtLoad", Replacement::fifo, true},
                      ReplacedCase{"DirectoryBeforeTheRun", Replacement::directory, false},
                      ReplacedCase{"FifoBeforeTheRun", Replacement::fifo, false},
                      ReplacedCase{"LinkBeforeTheRun", Replacement::link, false, false},
                      ReplacedCase{"DanglingLinkBeforeTheRun", Replacement::dangling_link, false,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandFileFaults, DriveCMissing) {
  auto s = system.start({e2e::bin("zantor")}, {}, system.root() / "missing");
  EXPECT_EQ(faults::exit_status(*s), 1) << s->screen_text();
  EXPECT_EQ(s->output(), "zantor: the directory of drive C: (" +
                             (system.root() / "missing").string() + ") is missing\r\n");
  EXPECT_EQ(system.runs(), "");
}

// Drive C: moved away while the menu is shown: the run line has nowhere to go, and the
// menu cannot be started again.
TEST_F(CommandFileFaults, DriveCRemovedWhileTheMenuIsShown) {
  auto s = system.start_zantor();
  const fs::path moved = system.root() / "moved";
  fs::rename(system.c(), moved);
  faults::click(*s, faults::command3);
  const auto status = faults::exit_status(*s);
  fs::rename(moved, system.c());
  EXPECT_EQ(status, 1) << s->screen_text();
  EXPECT_TRUE(shows(*s, "Path not found")) << s->screen_text();
  EXPECT_TRUE(shows(*s, menu_cannot_start)) << s->screen_text();
  EXPECT_EQ(system.runs(), "");
}

// Drive C: of a user who may not write to it: the menu cannot delete the old command line.
TEST_F(CommandFileFaults, DriveCReadOnly) {
  system.put_command_file(old_run_line);
  const fs::path zantor = system.programs_for_everyone() / "zantor";
  for (const auto& entry : fs::recursive_directory_iterator(system.root())) {
    ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
  }
  for (const fs::path& dir : {system.c(), system.menu()})
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string outcome = dos::test::as_unprivileged([&] {
    auto s = system.start({zantor});
    const auto status = faults::exit_status(*s);
    return "status " + (status ? std::to_string(*status) : "none") +
           (shows(*s, access_error) ? ", access error" : "") +
           (shows(*s, menu_ended_with_1) ? ", the menu ended with 1" : "") + "\n" +
           s->screen_text();
  });
  EXPECT_TRUE(outcome.starts_with("status 1, access error, the menu ended with 1\n")) << outcome;
  EXPECT_EQ(system.runs(), "");
  EXPECT_EQ(system.command_file(), old_run_line);
}

// The session's state file removed while the menu is shown (a cleaner of old files, say):
// the chosen program runs and the menu comes back, in the same session.
TEST_F(CommandFileFaults, SessionStateFileRemovedWhileRunning) {
  auto s = system.start_zantor();
  const auto sessions = system.session_directories();
  ASSERT_EQ(sessions.size(), 1u);
  ASSERT_TRUE(fs::remove(sessions.front() / "session"));
  faults::click(*s, faults::virk1_choice);
  faults::click(*s, faults::command3);
  EXPECT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  EXPECT_EQ(system.runs(), "\n");
  faults::click(*s, faults::command1);
  EXPECT_EQ(faults::exit_status(*s), 0) << s->screen_text();
  EXPECT_EQ(system.command_file(), faults::exit_line);
}

// Drive C: on a disk that is full when the command file is written: a small tmpfs in a
// mount namespace of this test's own, filled up once the menu has deleted the old command
// file at its load. Where no file system can be mounted (or FAULTS_FULL_DISK=injected asks
// for it), the menu runs under failing_writes instead, whose writes of exactly 255 bytes
// fail as on a full disk.
class FullDisk {
 public:
  explicit FullDisk(const InstalledSystem& system) : drive_(system.c()) {
    const char* asked = std::getenv("FAULTS_FULL_DISK");
    mounted_ = !(asked && std::string(asked) == "injected") && mount_tmpfs();
    if (mounted_) {
      system.lay_out_drive_c();
    } else {
      fs::remove(system.menu() / "KORVELIN.EXE");
      fs::create_symlink(FAILING_WRITES, system.menu() / "KORVELIN.EXE");
    }
    std::cout << "[          ] the disk is full "
              << (mounted_ ? "on a tmpfs" : "by injected write errors") << '\n';
  }
  ~FullDisk() {
    if (mounted_) ::umount2(drive_.c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  std::vector<std::string> environment() const {
    if (mounted_) return {};
    return {"FAILING_WRITES_PROGRAM=" + e2e::bin("korvelin")};
  }
  // Takes what space is left.
  void fill() const {
    if (!mounted_) return;
    std::FILE* filler = std::fopen((drive_ / "FILLER").c_str(), "w");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'x');
    std::size_t written = 0;
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size())
      written += block.size();
    std::fclose(filler);
    std::FILE* probe = std::fopen((drive_ / "PROBE").c_str(), "w");
    ASSERT_NE(probe, nullptr);
    const bool full = std::fwrite("x", 1, 1, probe) != 1 || std::fflush(probe) != 0;
    std::fclose(probe);
    fs::remove(drive_ / "PROBE");
    ASSERT_TRUE(full) << "the tmpfs is not full after " << written << " bytes";
  }

 private:
  bool mount_tmpfs() const {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", drive_.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
  }

  fs::path drive_;
  bool mounted_ = false;
};

struct FullCase {
  const char* name;
  faults::At button;
  std::string parameters;  // typed into Text1 first
};

class DiskFull : public CommandFileFaults, public ::testing::WithParamInterface<FullCase> {};

// Both command lines are 255 bytes long: the exit line, and the run line with these
// parameters. The menu ends through its error report once its form was shown: the
// launcher starts it again, and the new menu shows the report.
TEST_P(DiskFull, WhenTheCommandFileIsWritten) {
  const FullDisk disk(system);
  auto s = system.start_zantor(disk.environment());
  disk.fill();
  if (!GetParam().parameters.empty()) {
    faults::click(*s, faults::text1);
    s->send(GetParam().parameters);
    s->wait_quiet();
  }
  faults::click(*s, GetParam().button);
  EXPECT_TRUE(s->wait_for_text("< OK >") && s->wait_quiet()) << s->screen_text();
  EXPECT_TRUE(s->screen_text().find("Disk full") != std::string::npos) << s->screen_text();
  EXPECT_TRUE(shows(*s, "Disk full\r\n")) << s->output();
  EXPECT_EQ(system.runs(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskFull,
                         ::testing::Values(FullCase{"Run", faults::command3, std::string(235, 'p')},
                                           FullCase{"Exit", faults::command1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SecondCase {
  const char* name;
  const char* program;
};

class SecondSession : public CommandFileFaults, public ::testing::WithParamInterface<SecondCase> {};

// A second zantor or menu on the same drive C: ends at once with one line naming the
// drive, without touching the terminal; the first session goes on undisturbed.
TEST_P(SecondSession, EndsAtOnceAndTheFirstGoesOn) {
  auto first = system.start_zantor();
  auto second = system.start({e2e::bin(GetParam().program)});
  EXPECT_EQ(faults::exit_status(*second), 1);
  const std::string line = std::string(GetParam().program) + ": Drive C: (" + system.c().string() +
                           ") is in use by another session\r\n";
  EXPECT_EQ(second->output(), line);
  faults::click(*first, faults::command1);
  EXPECT_EQ(faults::exit_status(*first), 0) << first->screen_text();
  EXPECT_EQ(system.command_file(), faults::exit_line);
  EXPECT_EQ(system.runs(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondSession,
                         ::testing::Values(SecondCase{"Zantor", "zantor"},
                                           SecondCase{"Menu", "korvelin"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
