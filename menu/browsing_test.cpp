// The drive, directory and file lists following one another, the file-type buttons, the
// file notice, and a browsing handler's failure, on the fixture's tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "menu/test_fixture.h"
#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/drive_list.h"
#include "platform/forms/controls/file_list.h"

namespace menu::testing {
namespace {

namespace fs = std::filesystem;
using forms::Key;

class Browsing : public MenuTest {
 protected:
  forms::DirList& dir1() const { return control<forms::DirList>("Dir1"); }
  forms::FileList& file1() const { return control<forms::FileList>("File1"); }
  // What both lists show: "Dir1 path | File1 path | File1's names".
  std::string lists() const {
    std::string names;
    for (int i = 0; i < file1().list_count(); ++i) names += " " + file1().list(i);
    return dir1().path() + " | " + file1().path() + " |" + names;
  }
  void record(std::vector<std::string>& seen) {
    then([this, &seen] { seen.push_back(lists()); });
  }
  void key(Key k, int times = 1) {
    for (int i = 0; i < times; ++i) terminal.push(forms::key(k));
  }
  // With Dir1 focused on C:\: Down until the subdirectory `name` is highlighted. The
  // directory list is read once and keeps its order.
  void highlight_subdirectory(const std::string& name) {
    for (int i = 0; i < dir1().list_count(); ++i)
      if (dir1().list(i) == "C:\\" + name) {
        key(Key::Down, i + 1);
        return;
      }
    ADD_FAILURE() << "no subdirectory " << name;
  }
  // Double-clicks where `text` is on the screen when the script gets there; `after` adds
  // the steps that follow, behind the double-click.
  void double_click_on(const std::string& text, const std::function<void()>& after) {
    then([this, text, after] {
      const auto at = terminal.find(text);
      ASSERT_TRUE(at) << text;
      double_click(*at);
      after();
    });
  }
};

TEST_F(Browsing, TheFileListFollowsTheHighlightOfTheDirectoryList) {
  std::vector<std::string> seen;
  tab();  // Dir1
  highlight_subdirectory("GAMES");
  record(seen);
  key(Key::Up);  // the subdirectories in name order: EMPTY comes before GAMES
  record(seen);
  key(Key::Up);  // up from the first subdirectory: the current-directory entry
  record(seen);
  terminal.type("g");  // a letter jumps to GAMES; the key-press handler leaves it alone
  record(seen);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"C:\\ | C:\\GAMES | DOOM.EXE", "C:\\ | C:\\EMPTY |",
                                      "C:\\ | C:\\ | SETUP.EXE", "C:\\ | C:\\GAMES | DOOM.EXE"}));
}

TEST_F(Browsing, EnterOpensTheHighlightedDirectory) {
  std::vector<std::string> seen;
  tab();
  highlight_subdirectory("GAMES");
  terminal.type("\r");  // into the subdirectory
  record(seen);
  terminal.type("\r");  // on the current-directory entry: nothing changes
  record(seen);
  key(Key::Up);  // the parent
  terminal.type("\r");
  record(seen);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"C:\\GAMES | C:\\GAMES | DOOM.EXE",
                                            "C:\\GAMES | C:\\GAMES | DOOM.EXE",
                                            "C:\\ | C:\\ | SETUP.EXE"}));
  EXPECT_EQ(dir1().list_index(), -1);
}

TEST_F(Browsing, DoubleClickOnASubdirectoryEntersIt) {
  std::vector<std::string> seen;
  double_click_on("GAMES", [&] { record(seen); });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"C:\\GAMES | C:\\GAMES | DOOM.EXE"}));
  EXPECT_EQ(dir1().list_index(), -1);
}

TEST_F(Browsing, AnotherDriveMovesTheDirectoryListOnly) {
  std::vector<std::string> seen;
  key(Key::Down);  // Drive1 has the focus: D:
  record(seen);
  tab();
  key(Key::Down);  // the highlight moves: now the file list follows
  record(seen);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"D:\\ | C:\\ | SETUP.EXE", "D:\\ | D:\\WORK | X.EXE"}));
}

TEST_F(Browsing, ADropDownClosedOnTheDriveItOpenedWithChangesNothing) {
  std::vector<std::string> seen;
  key(Key::F4);
  key(Key::Down);
  key(Key::Up);
  key(Key::Enter);
  record(seen);
  key(Key::F4);
  key(Key::Down);
  key(Key::Escape);
  record(seen);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"C:\\ | C:\\ | SETUP.EXE", "C:\\ | C:\\ | SETUP.EXE"}));
  EXPECT_TRUE(control<forms::DriveList>("Drive1").drive().starts_with("C:"));
}

TEST_F(Browsing, FileTypeButtonsSwitchThePattern) {
  std::vector<std::string> seen;
  auto pattern = [&] {
    then([&] { seen.push_back(file1().pattern() + lists().substr(lists().rfind('|') + 1)); });
  };
  click(option1_at(1));
  pattern();
  click(option1_at(1));  // chosen again: nothing
  pattern();
  click(option1_at(0));
  pattern();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"*.COM COMMAND.COM EDIT.COM",
                                            "*.COM COMMAND.COM EDIT.COM", "*.EXE SETUP.EXE"}));
}

class FileNotice : public Browsing {
 protected:
  // The message box's lines as shown when the script gets there; then Esc, which closes
  // the box and which the file list passes over.
  void expect_notice(std::vector<std::string>& shown) {
    then([this, &shown] {
      if (!app.desktop().modal()) {
        shown.push_back("no notice");
        return;
      }
      for (const char* line :
           {"This is where the zantor program", "would send control to exe/com", "selected.", "OK"})
        shown.push_back(terminal.find(line) ? line : std::string("missing: ") + line);
    });
    key(Key::Escape);
  }
};

TEST_F(FileNotice, EnterOrDoubleClickInTheFileListShowsIt) {
  std::vector<std::string> shown, after;
  tab(2);  // File1
  terminal.type("\r");
  expect_notice(shown);
  double_click_on("SETUP.EXE", [&] {
    expect_notice(shown);
    record(after);
  });
  EXPECT_EQ(run(), 0);
  const std::vector<std::string> notice = {"This is where the zantor program",
                                           "would send control to exe/com", "selected.", "OK"};
  std::vector<std::string> twice = notice;
  twice.insert(twice.end(), notice.begin(), notice.end());
  EXPECT_EQ(shown, twice);
  EXPECT_EQ(after, (std::vector<std::string>{"C:\\ | C:\\ | SETUP.EXE"}));
}

TEST_F(FileNotice, AnEmptyFileListShowsItForEnterOnly) {
  std::vector<std::string> shown;
  tab();
  highlight_subdirectory("EMPTY");
  tab();
  terminal.type("\r");
  expect_notice(shown);
  double_click({11, 45});  // inside File1's box
  expect_notice(shown);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"This is where the zantor program",
                                             "would send control to exe/com", "selected.", "OK",
                                             "no notice"}));
}

// A browsing handler meets a directory or drive that is gone: the standard error report,
// naming it on its second line, and no command file, since the load deleted it.
class BrowsingFailure : public Browsing {
 protected:
  void expect_report(const std::string& message, const std::string& concerns) {
    terminal.type("zzz");  // never reached
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(errors.str(), message + "\n" + concerns + "\n");
    EXPECT_FALSE(command_file());
    EXPECT_FALSE(terminal.is_up());
    EXPECT_FALSE(terminal.script_done());
  }
};

TEST_F(BrowsingFailure, HighlightMovedOntoARemovedDirectory) {
  tab();
  then([this] { fs::remove_all(c() / "GAMES"); });
  highlight_subdirectory("GAMES");
  expect_report("Path not found", "C:\\GAMES");
}

TEST_F(BrowsingFailure, EnterInADirectoryThatIsGone) {
  tab();
  highlight_subdirectory("GAMES");
  terminal.type("\r");
  then([this] { fs::remove_all(c() / "GAMES"); });
  terminal.type("\r");
  expect_report("Path not found", "C:\\GAMES");
}

TEST_F(BrowsingFailure, ADriveThatCannotBeRead) {
  then([this] { fs::remove_all(d()); });
  key(Key::Down);  // D:
  expect_report("Device unavailable", "D:");
}

}  // namespace
}  // namespace menu::testing
