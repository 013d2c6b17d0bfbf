#include "platform/dos/boot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>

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

}  // namespace
}  // namespace dos
