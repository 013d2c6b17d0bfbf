#include "platform/dos/boot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/dos/error.h"
#include "platform/dos/session.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::file_content;
using test::make_dir;
using test::ScopedEnv;
using test::TempDir;

// A host environment with no session yet: its own runtime directory and drives.
class BootTest : public ::testing::Test {
 protected:
  // A drive C: of one file and no programs, so that only the file is laid out.
  const DriveLayout layout_{.comspec = "C:\\SHELL.COM", .files = {{"ETC\\START.DAT", "start"}}};

  std::filesystem::path c() const { return temp_.path() / "c"; }
  std::filesystem::path runtime() const { return temp_.path() / "run"; }

  TempDir temp_;
  ScopedEnv session_{"ZANTOR_SESSION", std::nullopt};
  ScopedEnv comspec_{"COMSPEC", std::nullopt};
  ScopedEnv runtime_{"XDG_RUNTIME_DIR", (temp_.path() / "run").native()};
  ScopedEnv drives_{"ZANTOR_DRIVES", "C=" + (temp_.path() / "c").native()};

  void SetUp() override {
    make_dir(c());
    make_dir(runtime(), 0700);
  }
};

TEST_F(BootTest, NewSession) {
  BootedSession booted = boot(layout_, false);
  EXPECT_TRUE(booted.created());
  EXPECT_FALSE(booted.locked());
  const char* file = std::getenv("ZANTOR_SESSION");
  ASSERT_NE(file, nullptr);
  const std::filesystem::path state(file);
  EXPECT_EQ(state.parent_path().parent_path(), runtime());
  struct stat dir {};
  ASSERT_EQ(::stat(state.parent_path().c_str(), &dir), 0);
  EXPECT_EQ(dir.st_mode & 07777, 0700u);
  EXPECT_STREQ(std::getenv("COMSPEC"), "C:\\SHELL.COM");
  EXPECT_EQ(session().state_file(), state);
}

TEST_F(BootTest, ComspecThatIsSetStays) {
  const ScopedEnv comspec("COMSPEC", "D:\\OTHER.COM");
  const BootedSession booted = boot(layout_, false);
  EXPECT_STREQ(std::getenv("COMSPEC"), "D:\\OTHER.COM");
}

TEST_F(BootTest, JoinsALiveSessionAndReplacesAStaleOne) {
  BootedSession first = boot(layout_, false);
  const std::string state = std::getenv("ZANTOR_SESSION");
  const std::string joined = test::in_child([this] {
    BootedSession second = boot(layout_, true);
    return std::string(second.created() ? "created " : "joined ") + std::getenv("ZANTOR_SESSION");
  });
  EXPECT_EQ(joined, "joined " + state);

  const ScopedEnv stale("ZANTOR_SESSION", (temp_.path() / "gone/session").native());
  BootedSession fresh = boot(layout_, false);
  EXPECT_TRUE(fresh.created());
  EXPECT_NE(std::string(std::getenv("ZANTOR_SESSION")), state);
}

// One session per drive C:: a second new session on the same drive C: is refused.
TEST_F(BootTest, LockRefusesASecondSession) {
  BootedSession first = boot(layout_, true);
  EXPECT_TRUE(first.locked());
  auto second_session = [this] {
    ::unsetenv("ZANTOR_SESSION");  // a session of its own, not a program of the first
    try {
      BootedSession second = boot(layout_, true);
      return std::string("started");
    } catch (const Error& e) {
      return std::string(e.what());
    }
  };
  const std::string refused = test::in_child(second_session);
  EXPECT_NE(refused.find("Drive C:"), std::string::npos) << refused;
  EXPECT_NE(refused.find(c().native()), std::string::npos) << refused;

  // Another drive C: is another system.
  make_dir(temp_.path() / "c2");
  {
    const ScopedEnv other("ZANTOR_DRIVES", "C=" + (temp_.path() / "c2").native());
    EXPECT_EQ(test::in_child(second_session), "started");
  }
  first = BootedSession();
  EXPECT_EQ(test::in_child(second_session), "started");
}

TEST_F(BootTest, LaysOutTheDefaultDriveC) {
  const ScopedEnv no_table("ZANTOR_DRIVES", std::nullopt);
  const ScopedEnv data("XDG_DATA_HOME", (temp_.path() / "data").native());
  ::testing::internal::CaptureStderr();
  BootedSession booted = boot(layout_, false);
  const std::string said = ::testing::internal::GetCapturedStderr();
  const auto drive = temp_.path() / "data/zantor/drive_c";
  EXPECT_EQ(file_content(drive / "ETC/START.DAT"), "start");
  EXPECT_EQ(said, "Drive C: laid out in " + drive.native() + ": ETC\\START.DAT\n");

  // A drive C: of the user's own is left alone.
  booted = BootedSession();
  const ScopedEnv table("ZANTOR_DRIVES", "C=" + c().native());
  booted = boot(layout_, false);
  EXPECT_FALSE(std::filesystem::exists(c() / "ETC"));
}

// What a start in a child makes of the session: "created" or "joined", "locked" when it
// holds drive C:'s lock, or the error that stopped it. The alarm ends a child that hangs.
std::string start_in_child(const DriveLayout& layout, bool lock_drive_c) {
  return test::in_child([&layout, lock_drive_c] {
    ::alarm(10);
    try {
      const BootedSession booted = boot(layout, lock_drive_c);
      return std::string(booted.created() ? "created" : "joined") +
             (booted.locked() ? " locked" : "");
    } catch (const Error& e) {
      return std::string(e.what());
    }
  });
}

// The lock that keeps one session per drive C: is a file of mode 0600 with a hidden name
// in drive C:'s root, which only the drive's owner can open.
TEST_F(BootTest, TheLockIsAPrivateFileInDriveCsRoot) {
  const BootedSession first = boot(layout_, true);
  ASSERT_TRUE(first.locked());
  struct stat st {};
  ASSERT_EQ(::lstat((c() / ".zantor.lock").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

// Another user who may read drive C: but not write it takes every lock within reach and
// holds it: a start on the drive goes on. That user's own start on it goes on too, without
// the lock (there is no command file it could write).
TEST_F(BootTest, AnotherUserCannotStopAStart) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to be another user";
  { const BootedSession made = boot(layout_, true); }  // the lock file as a first start leaves it
  ::unsetenv("ZANTOR_SESSION");
  int ready[2];
  int done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t outsider = ::fork();
  if (outsider == 0) {
    ::close(ready[0]);
    ::close(done[1]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    for (const auto& p : {c(), c() / ".zantor.lock"}) {
      const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
    }
    [[maybe_unused]] const ssize_t said = ::write(ready[1], "x", 1);
    char byte;
    [[maybe_unused]] const ssize_t heard = ::read(done[0], &byte, 1);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(done[0]);
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(start_in_child(layout_, true), "created locked");
  const std::string theirs = test::as_unprivileged([this] {
    ::unsetenv("ZANTOR_SESSION");
    ::setenv("XDG_RUNTIME_DIR", "/tmp", 1);
    try {
      const BootedSession booted = boot(layout_, true);
      return std::string(booted.locked() ? "locked" : "not locked");
    } catch (const Error& e) {
      return std::string(e.what());
    }
  });
  EXPECT_EQ(theirs, "not locked");
  ::close(done[1]);
  ::close(ready[0]);
  ::waitpid(outsider, nullptr, 0);
}

// Whatever stands where the lock file should be, the start does not follow it.
TEST_F(BootTest, TheLockFileIsMadeWithoutFollowingALink) {
  const auto target = temp_.path() / "target";
  std::filesystem::create_symlink(target, c() / ".zantor.lock");
  const std::string outcome = start_in_child(layout_, true);
  EXPECT_EQ(outcome, "Drive C: (" + c().native() + ") cannot be locked: " +
                         (c() / ".zantor.lock").native() + " is not a plain file");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
}

// A lock file that is another name of some file, another user's, or one this user cannot
// open on a drive of theirs is not taken: the start stops with one line naming the file
// and what to do, and nothing is changed through it.
TEST_F(BootTest, ALockFileThatIsNotTheUsersOwnStopsTheStart) {
  const auto lock = c() / ".zantor.lock";
  const auto notes = temp_.path() / "notes.txt";
  const std::string refused =
      "Drive C: (" + c().native() + ") cannot be locked: " + lock.native() + " ";
  struct Case {
    const char* what;
    bool needs_root;
    std::function<void()> plant;
    bool unprivileged;
    std::string outcome;
  };
  const Case cases[] = {
      {"a hard link", false, [&] { std::filesystem::create_hard_link(notes, lock); }, false,
       refused + "has more than one link; remove it"},
      {"another user's", true,
       [&] {
         test::write_file(lock, "", 0600);
         ASSERT_EQ(::chown(lock.c_str(), 65534, 65534), 0);
       },
       false, refused + "belongs to another user; remove it, or start as that user"},
      {"made by root on nobody's drive", true,
       [&] {
         test::write_file(lock, "", 0600);
         ASSERT_EQ(::chown(c().c_str(), 65534, 65534), 0);
       },
       true, refused + "cannot be opened (Permission denied); remove it, or start as its owner"},
  };
  for (const auto& each : cases) {
    if (each.needs_root && ::geteuid() != 0) continue;
    test::write_file(notes, "mine", 0644);
    each.plant();
    const std::string outcome = each.unprivileged ? test::as_unprivileged([this] {
      ::setenv("XDG_RUNTIME_DIR", "/tmp", 1);
      return start_in_child(layout_, true);
    })
                                                  : start_in_child(layout_, true);
    EXPECT_EQ(outcome, each.outcome) << each.what;
    struct stat st {};
    ASSERT_EQ(::stat(notes.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << each.what;
    std::filesystem::remove(lock);
    std::filesystem::remove(notes);
  }
}

// A session file that is not a regular file of ours (a FIFO here) starts a new session
// without blocking; one started so by a program of a session that holds drive C:'s lock
// goes on under that lock, while a start from outside is still refused.
TEST_F(BootTest, ASessionFileThatIsAFifoStartsANewSession) {
  BootedSession first = boot(layout_, true);
  const std::filesystem::path state(std::getenv("ZANTOR_SESSION"));
  std::filesystem::remove(state);
  ASSERT_EQ(::mkfifo(state.c_str(), 0600), 0);
  EXPECT_EQ(start_in_child(layout_, false), "created");
  EXPECT_EQ(start_in_child(layout_, true), "created");
  const ScopedEnv outside("ZANTOR_SESSION", std::nullopt);
  EXPECT_EQ(start_in_child(layout_, true),
            "Drive C: (" + c().native() + ") is in use by another session");
}

// A start removes the private directories of sessions that nobody holds any more (their
// programs ended without removing them); live sessions and what is not ours stay.
TEST_F(BootTest, AStartRemovesStaleSessions) {
  BootedSession live = boot(layout_, false);
  const auto live_dir = std::filesystem::path(std::getenv("ZANTOR_SESSION")).parent_path();
  test::in_child([this]() -> std::string {
    ::unsetenv("ZANTOR_SESSION");
    const BootedSession gone = boot(layout_, false);
    ::_exit(0);  // ends without removing it
  });
  make_dir(runtime() / "zantor-session-THEIRS", 0700);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((runtime() / "zantor-session-THEIRS").c_str(), 65534, 65534), 0);
  }
  make_dir(runtime() / "other", 0700);
  std::vector<std::string> before;
  for (const auto& e : std::filesystem::directory_iterator(runtime()))
    before.push_back(e.path().filename());
  ASSERT_EQ(before.size(), 4u);

  ::unsetenv("ZANTOR_SESSION");
  BootedSession next = boot(layout_, false);
  const auto next_dir = std::filesystem::path(std::getenv("ZANTOR_SESSION")).parent_path();
  std::vector<std::filesystem::path> after;
  for (const auto& e : std::filesystem::directory_iterator(runtime())) after.push_back(e.path());
  std::sort(after.begin(), after.end());
  std::vector<std::filesystem::path> expected = {live_dir, next_dir, runtime() / "other"};
  if (::geteuid() == 0) expected.push_back(runtime() / "zantor-session-THEIRS");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(after, expected);
}

// A stale session directory loses only the entries of the names a session makes there (a
// link itself, not what it leads to); one that holds anything else stays with it, and a
// directory merely named like one keeps its files.
TEST_F(BootTest, AStaleSessionLosesOnlyWhatASessionMakes) {
  const auto backup = runtime() / "zantor-session-backup";
  const auto mixed = runtime() / "zantor-session-MIXED1";
  const auto plain = runtime() / "zantor-session-PLAIN1";
  make_dir(backup, 0700);
  test::write_file(backup / "thesis.txt", "x");
  make_dir(mixed, 0700);
  for (const char* name : {"session", "session.123.new", "report.new", "drive-c-lock"})
    test::write_file(mixed / name, "");
  test::write_file(mixed / "notes.txt", "mine");
  test::write_file(mixed / "session.old", "mine too");
  std::filesystem::create_symlink(backup / "thesis.txt", mixed / "report");
  make_dir(plain, 0700);
  for (const char* name : {"session", "form-shown", "report", "no-cursor-report", "command-42"})
    test::write_file(plain / name, "");

  const BootedSession next = boot(layout_, false);
  auto names = [](const std::filesystem::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      found.push_back(e.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  };
  EXPECT_EQ(names(backup), std::vector<std::string>{"thesis.txt"});
  EXPECT_EQ(file_content(backup / "thesis.txt"), "x");
  EXPECT_EQ(names(mixed), (std::vector<std::string>{"notes.txt", "session.old"}));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(plain)));
}

// The default drive C: is private to its owner: laid out so, and made so at a start.
TEST_F(BootTest, TheDefaultDriveCIsPrivate) {
  const ScopedEnv no_table("ZANTOR_DRIVES", std::nullopt);
  const ScopedEnv data("XDG_DATA_HOME", (temp_.path() / "data").native());
  const auto drive = temp_.path() / "data/zantor/drive_c";
  auto mode = [&] {
    struct stat st {};
    return ::stat(drive.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  };
  ::testing::internal::CaptureStderr();
  BootedSession booted = boot(layout_, false);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(mode(), 0700u);
  booted = BootedSession();
  ASSERT_EQ(::chmod(drive.c_str(), 0755), 0);
  booted = boot(layout_, false);
  EXPECT_EQ(mode(), 0700u);
}

}  // namespace
}  // namespace dos
