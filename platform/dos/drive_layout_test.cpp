#include "platform/dos/drive_layout.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::file_content;
using test::TempDir;
using test::write_file;

const DriveLayout layout{
    .links = {{"SHELL.COM", "shell"}, {"APPS\\MAIN.EXE", "main"}, {"APPS\\VIEW.EXE", "view"}},
    .files = {{"APPS\\STATE.DAT", "state"}},
};

class DriveLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p : {"shell", "main", "view"}) write_file(programs() / p, "", 0755);
  }
  std::filesystem::path programs() const { return temp_.path() / "bin"; }
  std::filesystem::path drive(const char* name = "drive") const { return temp_.path() / name; }

  TempDir temp_;
};

TEST_F(DriveLayoutTest, MakesWhatIsMissingAndKeepsWhatIsThere) {
  EXPECT_EQ(lay_out_drive(drive(), layout, programs()),
            (std::vector<std::string>{"SHELL.COM", "APPS\\MAIN.EXE", "APPS\\VIEW.EXE",
                                      "APPS\\STATE.DAT"}));
  EXPECT_EQ(std::filesystem::read_symlink(drive() / "APPS/MAIN.EXE"), programs() / "main");
  EXPECT_EQ(file_content(drive() / "APPS/STATE.DAT"), "state");
  EXPECT_TRUE(lay_out_drive(drive(), layout, programs()).empty());

  // A dangling link is laid out again; the user's own files stay.
  std::filesystem::remove(drive() / "SHELL.COM");
  std::filesystem::create_symlink(temp_.path() / "nothing", drive() / "SHELL.COM");
  write_file(drive() / "APPS/STATE.DAT", "changed");
  std::filesystem::remove(drive() / "APPS/VIEW.EXE");
  write_file(drive() / "APPS/VIEW.EXE", "mine");
  EXPECT_EQ(lay_out_drive(drive(), layout, programs()), std::vector<std::string>{"SHELL.COM"});
  EXPECT_EQ(std::filesystem::read_symlink(drive() / "SHELL.COM"), programs() / "shell");
  EXPECT_EQ(file_content(drive() / "APPS/STATE.DAT"), "changed");
  EXPECT_EQ(file_content(drive() / "APPS/VIEW.EXE"), "mine");
}

// An entry whose name differs in case only is the same DOS name: it stays, and no second
// one is made beside it.
TEST_F(DriveLayoutTest, AnEntryInAnotherCaseIsThatEntry) {
  write_file(drive() / "apps/state.dat", "changed");
  std::filesystem::create_symlink(programs() / "shell", drive() / "shell.com");
  EXPECT_EQ(lay_out_drive(drive(), layout, programs()),
            (std::vector<std::string>{"APPS\\MAIN.EXE", "APPS\\VIEW.EXE"}));
  EXPECT_EQ(file_content(drive() / "apps/state.dat"), "changed");
  std::vector<std::string> entries;
  for (const auto& e : std::filesystem::recursive_directory_iterator(drive())) {
    entries.push_back(e.path().lexically_relative(drive()).native());
  }
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"apps", "apps/MAIN.EXE", "apps/VIEW.EXE",
                                               "apps/state.dat", "shell.com"}));
}

TEST_F(DriveLayoutTest, AProgramThatIsNotThereIsNotLinked) {
  std::filesystem::remove(programs() / "view");
  EXPECT_EQ(lay_out_drive(drive(), layout, programs()),
            (std::vector<std::string>{"SHELL.COM", "APPS\\MAIN.EXE", "APPS\\STATE.DAT"}));
}

}  // namespace
}  // namespace dos
