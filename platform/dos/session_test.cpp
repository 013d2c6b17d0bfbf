#include "platform/dos/session.h"
#include "platform/dos/directories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <functional>

#include "platform/dos/error.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::make_dir;
using test::write_file;

std::string cd(std::string_view path) {
  try {
    change_directory(path);
    return session().current_path();
  } catch (const Error& e) {
    return e.what();
  }
}

class SessionTest : public DosTest {};

TEST_F(SessionTest, StartsWhereTheHostWorkingDirectoryIs) {
  make_dir(d() / "Sub/deeper");
  const DriveTable drives = DriveTable::parse("C=" + c().native() + ";D=" + d().native());
  const Session on_d = Session::start(drives, d() / "Sub/deeper");
  EXPECT_EQ(on_d.current_drive(), 'D');
  EXPECT_EQ(on_d.current_directory('D'), "\\SUB\\DEEPER");
  EXPECT_EQ(on_d.current_host_directory('D'), d() / "Sub/deeper");
  EXPECT_EQ(on_d.current_directory('C'), "\\");
  const Session elsewhere = Session::start(drives, "/usr");
  EXPECT_EQ(elsewhere.current_drive(), 'C');
  EXPECT_EQ(elsewhere.current_path(), "C:\\");
}

TEST_F(SessionTest, ChangeDirectory) {
  make_dir(c() / "MENU/SUB");
  make_dir(d() / "data");
  write_file(c() / "FILE.TXT", "");
  const std::pair<const char*, const char*> steps[] = {
      {"c:\\menu", "C:\\MENU"},
      {"sub", "C:\\MENU\\SUB"},
      {"..", "C:\\MENU"},
      {"/", "C:\\"},
      {"..\\..\\..", "C:\\"},
      {"MENU/SUB", "C:\\MENU\\SUB"},
      {"D:\\DATA", "C:\\MENU\\SUB"},  // D:'s directory changes, not the current drive
      {"nope", "Invalid directory"},
      {"\\FILE.TXT", "Invalid directory"},
      {"Q:\\", "Invalid drive specification"},
  };
  for (const auto& [path, result] : steps) EXPECT_EQ(cd(path), result) << path;
  EXPECT_EQ(session().current_directory('D'), "\\DATA");
  session().set_current_drive('d');
  EXPECT_EQ(session().current_path(), "D:\\DATA");
  EXPECT_EQ(session().current_host_directory('D'), d() / "data");
  EXPECT_THROW(session().set_current_drive('Q'), Error);
  EXPECT_EQ(session().current_drive(), 'D');
}

// Another process of the session sees every change, and its changes are seen here.
TEST_F(SessionTest, SharedBetweenProcesses) {
  make_dir(c() / "MENU");
  make_dir(d() / "odd\nname");
  change_directory("D:\\ODD_NAME");
  const std::string seen = test::in_child([] {
    reset_session();  // forget the copy of the parent's: join through ZANTOR_SESSION
    std::string out = session().current_path() + " " + session().current_directory('D');
    change_directory("c:\\menu");
    session().set_current_drive('D');
    return out;
  });
  EXPECT_EQ(seen, "C:\\ \\ODD_NAME");
  EXPECT_EQ(session().current_drive(), 'D');
  EXPECT_EQ(session().current_directory('C'), "\\MENU");
  EXPECT_EQ(session().current_host_directory('D'), d() / "odd\nname");
  // A drive another process took back to its root is at its root here too.
  test::in_child([] {
    reset_session();
    change_directory("D:\\");
    return std::string();
  });
  EXPECT_EQ(session().current_directory('D'), "\\");
  EXPECT_EQ(session().current_host_directory('D'), d());
}

TEST_F(SessionTest, StateFileIsPrivateAndReplacedWhole) {
  const char* file = std::getenv("ZANTOR_SESSION");
  ASSERT_NE(file, nullptr);
  const std::filesystem::path state(file);
  struct stat before {};
  struct stat dir {};
  ASSERT_EQ(::stat(state.c_str(), &before), 0);
  ASSERT_EQ(::stat(state.parent_path().c_str(), &dir), 0);
  EXPECT_EQ(dir.st_mode & 07777, 0700u);
  EXPECT_EQ(before.st_mode & 0077, 0u);
  make_dir(c() / "MENU");
  change_directory("C:\\MENU");
  struct stat after {};
  ASSERT_EQ(::stat(state.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file renamed over the old one
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(state.parent_path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

// A command that leaves the state as it was writes nothing: the file stays the same file,
// with the same time (on a disk each replaced file costs the release of its blocks).
TEST_F(SessionTest, AChangeToTheStateAsItIsWritesNothing) {
  const std::filesystem::path state(std::getenv("ZANTOR_SESSION"));
  make_dir(c() / "MENU");
  change_directory("C:\\MENU");
  struct stat before {};
  ASSERT_EQ(::stat(state.c_str(), &before), 0);
  const std::function<void()> same_state[] = {
      [] { change_directory("c:\\menu"); },
      [] { change_directory("."); },
      [] { change_directory("D:\\"); },
      [] { session().set_current_drive('c'); },
  };
  for (const auto& command : same_state) {
    command();
    struct stat after {};
    ASSERT_EQ(::stat(state.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }
  change_directory("\\");
  struct stat changed {};
  ASSERT_EQ(::stat(state.c_str(), &changed), 0);
  EXPECT_NE(changed.st_ino, before.st_ino);
  EXPECT_EQ(test::in_child([] {
              reset_session();
              return session().current_path();
            }),
            "C:\\");
}

// A state file removed from outside is written again at the next read, so that a process
// started after that joins the same session.
TEST_F(SessionTest, StateFileRemovedFromOutsideIsWrittenAgain) {
  const std::filesystem::path state(std::getenv("ZANTOR_SESSION"));
  make_dir(c() / "MENU");
  change_directory("C:\\MENU");
  ASSERT_TRUE(std::filesystem::remove(state));
  EXPECT_EQ(session().current_path(), "C:\\MENU");
  EXPECT_TRUE(std::filesystem::exists(state));
  const std::string joined = test::in_child([] {
    reset_session();
    return session().current_path();
  });
  EXPECT_EQ(joined, "C:\\MENU");
}

TEST_F(SessionTest, RemovedAtTheEnd) {
  const std::filesystem::path state(std::getenv("ZANTOR_SESSION"));
  ASSERT_TRUE(std::filesystem::exists(state));
  booted_ = BootedSession();
  EXPECT_FALSE(std::filesystem::exists(state));
  EXPECT_FALSE(std::filesystem::exists(state.parent_path()));
  EXPECT_EQ(std::getenv("ZANTOR_SESSION"), nullptr);
}

// The session's private directory removed from outside (a cleaner of temporary files):
// the next read lays it out again, private, with the state last seen in it.
TEST_F(SessionTest, SessionDirectoryRemovedFromOutsideIsLaidOutAgain) {
  const std::filesystem::path state(std::getenv("ZANTOR_SESSION"));
  make_dir(c() / "MENU");
  change_directory("C:\\MENU");
  std::filesystem::remove_all(state.parent_path());
  EXPECT_EQ(session().current_path(), "C:\\MENU");
  struct stat dir {};
  ASSERT_EQ(::lstat(state.parent_path().c_str(), &dir), 0);
  EXPECT_TRUE(S_ISDIR(dir.st_mode));
  EXPECT_EQ(dir.st_mode & 07777, 0700u);
  EXPECT_EQ(dir.st_uid, ::geteuid());
  EXPECT_EQ(Session::join(DriveTable::from_environment(), state).current_path(), "C:\\MENU");
}

// A directory someone else made where the session's was is never written into: the
// change fails and the state stays as it was.
TEST_F(SessionTest, SessionDirectoryMadeBySomeoneElseIsNotUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a directory of another user";
  const std::filesystem::path state(std::getenv("ZANTOR_SESSION"));
  make_dir(c() / "MENU");
  std::filesystem::remove_all(state.parent_path());
  make_dir(state.parent_path(), 0777);
  ASSERT_EQ(::chown(state.parent_path().c_str(), 65534, 65534), 0);
  EXPECT_EQ(cd("C:\\MENU"), "Path/File access error");
  EXPECT_EQ(session().current_path(), "C:\\");
  EXPECT_TRUE(std::filesystem::is_empty(state.parent_path()));
  std::filesystem::remove_all(state.parent_path());
}

// A state file whose close reports that the write did not all reach it is not put in
// place: the change fails with the system's word for it, and the last state stays.
TEST_F(SessionTest, AFailedCloseOfTheStateFileFailsTheChange) {
  make_dir(c() / "MENU");
  const std::string outcome = test::in_child([] {
    const std::string before = test::file_content(session().state_file());
    test::fail_every_close(ENOSPC);
    const std::string said = cd("C:\\MENU");
    const bool kept = test::file_content(session().state_file()) == before;
    return said + ", " + session().current_path() + ", " + (kept ? "kept" : "replaced");
  });
  EXPECT_EQ(outcome, "Disk full, C:\\, kept");
}

// Only a regular file of this user is joined, and nothing is opened in a way that could
// block (the alarm ends a child that hangs on a FIFO).
TEST_F(SessionTest, JoinRefusesWhatIsNotARegularFileOfOurs) {
  const std::filesystem::path state(std::getenv("ZANTOR_SESSION"));
  ASSERT_EQ(::mkfifo((root() / "fifo").c_str(), 0600), 0);
  make_dir(root() / "dir");
  std::filesystem::create_symlink(state, root() / "link");
  std::filesystem::copy_file(state, root() / "theirs");
  const bool root_user = ::geteuid() == 0;
  if (root_user) {
    ASSERT_EQ(::chown((root() / "theirs").c_str(), 65534, 65534), 0);
  }
  for (const char* name : {"fifo", "dir", "link", "theirs"}) {
    if (std::string_view(name) == "theirs" && !root_user) continue;
    const std::string outcome = test::in_child([&] {
      ::alarm(10);
      return test::error_of([&] { Session::join(DriveTable::from_environment(), root() / name); });
    });
    EXPECT_EQ(outcome, "The session state " + (root() / name).native() + " cannot be read") << name;
  }
}

TEST_F(SessionTest, JoinRefusesWhatIsNoSessionState) {
  const DriveTable drives = DriveTable::parse("C=" + c().native());
  write_file(root() / "junk", "not a session");
  EXPECT_THROW(Session::join(drives, root() / "junk"), Error);
  EXPECT_THROW(Session::join(drives, root() / "missing"), Error);
}

}  // namespace
}  // namespace dos
