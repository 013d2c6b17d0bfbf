#include "platform/dos/boot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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
using test::write_file;

// A host environment with no session yet: its own runtime directory and drives.
class BootTest : public ::testing::Test {
 protected:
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
  BootedSession booted = boot(false);
  EXPECT_TRUE(booted.created());
  EXPECT_FALSE(booted.locked());
  const char* file = std::getenv("ZANTOR_SESSION");
  ASSERT_NE(file, nullptr);
  const std::filesystem::path state(file);
  EXPECT_EQ(state.parent_path().parent_path(), runtime());
  struct stat dir {};
  ASSERT_EQ(::stat(state.parent_path().c_str(), &dir), 0);
  EXPECT_EQ(dir.st_mode & 07777, 0700u);
  EXPECT_STREQ(std::getenv("COMSPEC"), "C:\\COMMAND.COM");
  EXPECT_EQ(session().state_file(), state);
}

TEST_F(BootTest, ComspecThatIsSetStays) {
  const ScopedEnv comspec("COMSPEC", "D:\\OTHER.COM");
  const BootedSession booted = boot(false);
  EXPECT_STREQ(std::getenv("COMSPEC"), "D:\\OTHER.COM");
}

TEST_F(BootTest, JoinsALiveSessionAndReplacesAStaleOne) {
  BootedSession first = boot(false);
  const std::string state = std::getenv("ZANTOR_SESSION");
  const std::string joined = test::in_child([] {
    BootedSession second = boot(true);
    return std::string(second.created() ? "created " : "joined ") + std::getenv("ZANTOR_SESSION");
  });
  EXPECT_EQ(joined, "joined " + state);

  const ScopedEnv stale("ZANTOR_SESSION", (temp_.path() / "gone/session").native());
  BootedSession fresh = boot(false);
  EXPECT_TRUE(fresh.created());
  EXPECT_NE(std::string(std::getenv("ZANTOR_SESSION")), state);
}

// One session per drive C:: a second new session on the same drive C: is refused.
TEST_F(BootTest, LockRefusesASecondSession) {
  BootedSession first = boot(true);
  EXPECT_TRUE(first.locked());
  auto second_session = [] {
    ::unsetenv("ZANTOR_SESSION");  // a session of its own, not a program of the first
    try {
      BootedSession second = boot(true);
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
  BootedSession booted = boot(false);
  const std::string said = ::testing::internal::GetCapturedStderr();
  const auto drive = temp_.path() / "data/zantor/drive_c";
  EXPECT_EQ(file_content(drive / "MENU/COMMAND.DAT"), std::string(255, '\0'));
  EXPECT_EQ(said.find("Drive C: laid out in " + drive.native()), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);

  // A drive C: of the user's own is left alone.
  booted = BootedSession();
  const ScopedEnv table("ZANTOR_DRIVES", "C=" + c().native());
  booted = boot(false);
  EXPECT_FALSE(std::filesystem::exists(c() / "MENU"));
}

TEST(BootLayout, MakesWhatIsMissingAndKeepsWhatIsThere) {
  const TempDir temp;
  const auto programs = temp.path() / "bin";
  for (const char* p : {"command", "korvelin", "virk3"}) write_file(programs / p, "", 0755);
  const auto drive = temp.path() / "drive_c";
  EXPECT_EQ(lay_out_drive_c(drive, programs),
            (std::vector<std::string>{"COMMAND.COM", "MENU\\KORVELIN.EXE", "MENU\\VIRK3.EXE",
                                      "MENU\\COMMAND.DAT"}));
  EXPECT_EQ(std::filesystem::read_symlink(drive / "MENU/KORVELIN.EXE"), programs / "korvelin");
  EXPECT_EQ(file_content(drive / "MENU/COMMAND.DAT"), std::string(255, '\0'));
  EXPECT_TRUE(lay_out_drive_c(drive, programs).empty());

  // A dangling link is laid out again; the user's own files stay.
  std::filesystem::remove(drive / "COMMAND.COM");
  std::filesystem::create_symlink(temp.path() / "nothing", drive / "COMMAND.COM");
  write_file(drive / "MENU/COMMAND.DAT", "run line");
  std::filesystem::remove(drive / "MENU/VIRK3.EXE");
  write_file(drive / "MENU/VIRK3.EXE", "mine");
  EXPECT_EQ(lay_out_drive_c(drive, programs), std::vector<std::string>{"COMMAND.COM"});
  EXPECT_EQ(std::filesystem::read_symlink(drive / "COMMAND.COM"), programs / "command");
  EXPECT_EQ(file_content(drive / "MENU/COMMAND.DAT"), "run line");
  EXPECT_EQ(file_content(drive / "MENU/VIRK3.EXE"), "mine");

  // An entry whose name differs in case only is the same DOS name: it stays, and no
  // second one is made beside it (the menu makes the command file as "command.dat").
  const auto renamed = temp.path() / "renamed_c";
  write_file(renamed / "menu/command.dat", "run line");
  std::filesystem::create_symlink(programs / "command", renamed / "command.com");
  EXPECT_EQ(lay_out_drive_c(renamed, programs),
            (std::vector<std::string>{"MENU\\KORVELIN.EXE", "MENU\\VIRK3.EXE"}));
  EXPECT_EQ(file_content(renamed / "menu/command.dat"), "run line");
  std::vector<std::string> entries;
  for (const auto& e : std::filesystem::recursive_directory_iterator(renamed)) {
    entries.push_back(e.path().lexically_relative(renamed).native());
  }
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"command.com", "menu", "menu/KORVELIN.EXE",
                                               "menu/VIRK3.EXE", "menu/command.dat"}));

  // A program that is not there is not linked.
  const auto other = temp.path() / "other_c";
  std::filesystem::remove(programs / "virk3");
  EXPECT_EQ(lay_out_drive_c(other, programs),
            (std::vector<std::string>{"COMMAND.COM", "MENU\\KORVELIN.EXE", "MENU\\COMMAND.DAT"}));
}

}  // namespace
}  // namespace dos
