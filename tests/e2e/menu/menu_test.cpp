// The whole loop on a pseudo-terminal: the real zantor starts the real korvelin on a
// temporary drive C: with the real interpreter as C:\COMMAND.COM; the run choices are a
// recording program that notes its arguments and the command file it was started from.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/installed_drive.h"
#include "tests/e2e/harness/pty_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;

// xterm palette numbers of the PC colours.
constexpr int black = 0, red = 1, blue = 4, magenta = 5, cyan = 6, grey = 7, dark_grey = 8,
              yellow = 11, white = 15;

const std::string title = "     ZANTOR Menu Control Panel  -  Select File to Run";

// Screen cells of the controls: Form1's inside starts at row 3, column 9.
struct At {
  int row, col;
};
constexpr At option1_com{15, 58}, text1{21, 20}, command1{17, 20}, command2{17, 55},
    command3{12, 20};
constexpr At option2(int member) { return {5 + 2 * member, 20}; }

constexpr const char* tab = "\t";
constexpr const char* back_tab = "\x1b[Z";
constexpr const char* up = "\x1b[A";

class MenuE2e : public ::testing::Test {
 protected:
  // Every run choice records its starts.
  MenuE2e() {
    for (const char* name : {"MENU/VIRK1.EXE", "MENU/VIRK2.EXE", "MENU/VIRK3.EXE"})
      drive_.link(name, RECORDER);
    fs::create_directories(c() / "GONE");
  }

  fs::path c() const { return drive_.c(); }
  fs::path menu() const { return drive_.menu(); }

  // zantor in the root of drive C:, as `make run` starts it; waits for the menu.
  std::unique_ptr<e2e::PtySession> start_zantor() {
    auto s = std::make_unique<e2e::PtySession>(drive_.options(
        {e2e::bin("zantor")},
        {"RECORD_FILE=" + (drive_.root() / "record").string(),
         // The menu writes c:\menu\command.dat: a new file takes the name as written.
         "COMMAND_FILE=" + (menu() / "command.dat").string()}));
    expect_menu(*s);
    return s;
  }

  static void expect_menu(e2e::PtySession& s) {
    EXPECT_TRUE(s.wait_for_text(title));
    EXPECT_TRUE(s.wait_quiet());
  }
  static void click(e2e::PtySession& s, At at) {
    s.click(at.row, at.col);
    s.wait_quiet(50ms);
  }
  static void keys(e2e::PtySession& s, const std::string& bytes, int times = 1) {
    for (int i = 0; i < times; ++i) s.send(bytes);
    s.wait_quiet(50ms);
  }

  // What the run choices recorded so far; waits until there are `starts` of them.
  std::string record(e2e::PtySession& s, int starts) const {
    std::string text;
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         std::chrono::steady_clock::now() < deadline;) {
      std::ifstream in(drive_.root() / "record");
      text.assign(std::istreambuf_iterator<char>(in), {});
      int found = 0;
      for (std::size_t at = text.find("argv:"); at != std::string::npos;
           at = text.find("argv:", at + 1))
        ++found;
      if (found >= starts) break;
      s.wait_quiet(20ms, 50ms);
    }
    return text;
  }

  // The command file in C:\MENU, whatever the case of its name; none when missing.
  std::optional<std::string> command_file() const { return drive_.command_file(); }

  // The end of the whole loop: zantor's exit status.
  static std::optional<int> exit_status(e2e::PtySession& s) {
    const auto status = s.wait_exit();
    if (!status || !WIFEXITED(*status)) return std::nullopt;
    return WEXITSTATUS(*status);
  }

  void exit_from_first_frame(e2e::PtySession& s) {
    keys(s, tab, 3);  // Drive1, Dir1, File1, Command1
    keys(s, "\r");
    EXPECT_EQ(exit_status(s), 0);
    EXPECT_EQ(command_file(), std::string(255, '\0'));
  }

 protected:
  e2e::InstalledDrive drive_{"zantor-menu-e2e"};
};

// What the run choice VIRK3.EXE records of its start (its argv[0] is its host file).
std::string typical_record(const fs::path& menu) {
  return "argv: " + (menu / "VIRK3.EXE").string() + "|one|two\n" +
         "command file: c:\\menu\\virk3.exe one  two \\0\n";
}

TEST_F(MenuE2e, FirstFrame) {
  auto s = start_zantor();
  EXPECT_EQ(s->row_text(3).find(title), 9 * std::string("\u2593").size());
  const struct {
    int row, col;
    const char* ch;
    int fg, bg;
  } cells[] = {
      {0, 0, "\u2593", grey, red},          // the desktop
      {4, 72, "\u2593", dark_grey, black},  // the form's shadow
      {3, 14, "Z", yellow, magenta},        // the title
      {17, 16, "E", white, cyan},           // "Exit Menu Program to Sytsem"
      {15, 20, "F", yellow, blue},          // "File Types to Show:"
  };
  for (const auto& cell : cells) {
    const e2e::Cell got = s->cell(cell.row, cell.col);
    EXPECT_EQ(got.ch, cell.ch) << cell.row << "," << cell.col;
    EXPECT_EQ(got.fg, cell.fg) << cell.row << "," << cell.col;
    EXPECT_EQ(got.bg, cell.bg) << cell.row << "," << cell.col;
  }
  EXPECT_NE(s->row_text(17).find("Exit Menu Program to Sytsem"), std::string::npos);
  EXPECT_NE(s->row_text(17).find("Shell to Dos"), std::string::npos);
  EXPECT_NE(s->row_text(12).find("Run selected exe prog"), std::string::npos);
  exit_from_first_frame(*s);
}

// Choose "Run VIRK 3 as child", type one and two with two blanks between, run; the
// launcher starts the choice with the words, then the menu again; then exit.
TEST_F(MenuE2e, TypicalRunWithTheKeyboard) {
  auto s = start_zantor();
  keys(*s, tab, 7);    // Option2 member 0
  keys(*s, up);        // round from the top of the group: member 2
  keys(*s, back_tab);  // Text1
  keys(*s, "one  two");
  keys(*s, tab, 2);  // Option2 member 2, Command3
  keys(*s, "\r");
  EXPECT_EQ(record(*s, 1), typical_record(menu()));
  expect_menu(*s);
  exit_from_first_frame(*s);
}

#ifdef MENU_E2E_VIEWER
// The same with the real viewer as the third run choice: it shows the words in upper
// case; closing its window through the control box brings the menu back.
TEST_F(MenuE2e, TypicalRunThroughTheViewer) {
  drive_.link("MENU/VIRK3.EXE", e2e::bin("virk3"));
  auto s = start_zantor();
  click(*s, option2(2));
  click(*s, text1);
  keys(*s, "one  two");
  click(*s, command3);
  EXPECT_TRUE(s->wait_for_text("ONE TWO"));  // the launcher passes the words one blank apart
  EXPECT_EQ(s->screen_text().find(title), std::string::npos);
  keys(*s, "\x1b-");  // Alt+-: the control menu
  keys(*s, "c");      // Close
  expect_menu(*s);
  exit_from_first_frame(*s);
}
#endif

TEST_F(MenuE2e, TypicalRunWithTheMouse) {
  auto s = start_zantor();
  click(*s, option2(2));
  click(*s, text1);
  keys(*s, "one  two");
  click(*s, command3);
  EXPECT_EQ(record(*s, 1), typical_record(menu()));
  expect_menu(*s);
  click(*s, command1);
  EXPECT_EQ(exit_status(*s), 0);
  EXPECT_EQ(command_file(), std::string(255, '\0'));
}

// The text of a screen row from a column, as far as `width` cells, blanks at both ends
// dropped.
std::string cells_text(const e2e::PtySession& s, int row, int col, int width) {
  std::string text;
  for (int c = col; c < col + width; ++c) text += s.cell(row, c).ch;
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The directory list shows the root's subdirectories in name order, whatever order the
// host's directory gives them in: Down walks through them all, the list scrolling.
TEST_F(MenuE2e, TheDirectoryListIsInNameOrder) {
  for (const char* name : {"ZETA", "alpha", "MID", "Beta", "k2", "K1"})
    fs::create_directories(c() / name);
  std::vector<std::string> expected{"C:\\"};
  std::vector<std::string> subdirectories;
  for (const auto& entry : fs::directory_iterator(c()))
    if (entry.is_directory()) {
      std::string name = entry.path().filename().string();
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      subdirectories.push_back(name);
    }
  std::sort(subdirectories.begin(), subdirectories.end());
  expected.insert(expected.end(), subdirectories.begin(), subdirectories.end());

  auto s = start_zantor();
  keys(*s, tab);  // Dir1, its rows 6 to 8 from column 41
  std::vector<std::string> seen;
  for (std::size_t step = 0; step <= expected.size(); ++step) {
    for (int row = 6; row <= 8; ++row) {
      const std::string text = cells_text(*s, row, 41, 24);
      if (!text.empty() && std::find(seen.begin(), seen.end(), text) == seen.end())
        seen.push_back(text);
    }
    keys(*s, "\x1b[B");
  }
  EXPECT_EQ(seen, expected) << s->screen_text();
  click(*s, command1);
  EXPECT_EQ(exit_status(*s), 0);
}

// A drive whose host path is longer than the drive list's row: the row shows the entry's
// start and its end, the closing bracket too, cut in the middle; so does the drop-down list.
TEST_F(MenuE2e, ALongDriveEntryIsShortenedInTheMiddle) {
  const fs::path long_d = drive_.root() / "a-directory-with-a-rather-long-name" / "d";
  fs::create_directories(long_d);
  auto s = std::make_unique<e2e::PtySession>(
      drive_.options({e2e::bin("zantor")},
                     {"ZANTOR_DRIVES=C=" + c().string() + ";D=" + long_d.string() + ";Z=/"}));
  expect_menu(*s);
  keys(*s, "\x1b[B");  // the drive list has the focus: Down chooses D:
  const std::string row = cells_text(*s, 4, 40, 27);
  EXPECT_EQ(row.substr(0, 5), "D: [/") << row;
  EXPECT_NE(row.find("..."), std::string::npos) << row;
  EXPECT_EQ(row.substr(row.size() - 7), "name/d]") << row;
  keys(*s, "\x1bOS");  // F4: the drop-down list, D: on its second row
  const std::string dropped = cells_text(*s, 7, 41, 26);
  EXPECT_EQ(dropped.substr(0, 5), "D: [/") << s->screen_text();
  EXPECT_EQ(dropped.substr(dropped.size() - 3), "/d]") << s->screen_text();
  keys(*s, "\x1b");
  click(*s, command1);
  EXPECT_EQ(exit_status(*s), 0);
}

// The entry highlighted in the directory list (its rows 6 to 8): the one in its reversed
// colours, yellow behind.
std::string highlighted_directory(const e2e::PtySession& s) {
  for (int row = 6; row <= 8; ++row)
    if (s.cell(row, 41).bg == yellow) return cells_text(s, row, 41, 24);
  return {};
}

// After Shell to Dos the lists read their directories again, as a file manager's panels
// do: MD's directory is listed, RD's is gone; the lists keep their paths (a CD at the
// prompt moves neither) and the highlighted entry. A list whose directory was removed at
// the prompt moves up to the nearest directory still there, without an error.
TEST_F(MenuE2e, TheListsAreReadAgainAfterTheShell) {
  auto s = start_zantor();
  keys(*s, tab);  // Dir1, at C:\; M highlights MENU and the file list follows it
  keys(*s, "m");
  EXPECT_EQ(highlighted_directory(*s), "MENU") << s->screen_text();
  EXPECT_NE(s->screen_text().find("KORVELIN.EXE"), std::string::npos);
  click(*s, command2);
  ASSERT_TRUE(s->wait_for_text("C:\\MENU>"));
  keys(*s, "md \\work\r");
  keys(*s, "rd \\gone\r");
  keys(*s, "cd \\work\r");
  keys(*s, "exit\r");
  expect_menu(*s);
  EXPECT_EQ(highlighted_directory(*s), "MENU") << s->screen_text();
  EXPECT_NE(s->screen_text().find("KORVELIN.EXE"), std::string::npos) << "the file list stays";
  EXPECT_EQ(s->screen_text().find("GONE"), std::string::npos) << s->screen_text();
  EXPECT_EQ(cells_text(*s, 6, 41, 24), "C:\\") << "the CD moved no list";
  keys(*s, back_tab, 3);  // from Command2, pressed by the mouse, back to Dir1
  keys(*s, "w");          // WORK is listed: the highlight jumps to it, the file list follows
  EXPECT_EQ(highlighted_directory(*s), "WORK") << s->screen_text();
  keys(*s, "\r");  // into C:\WORK
  EXPECT_EQ(cells_text(*s, 7, 41, 24), "WORK") << s->screen_text();

  click(*s, command2);
  ASSERT_TRUE(s->wait_for_text("C:\\WORK>"));
  keys(*s, "cd \\\r");
  keys(*s, "rd \\work\r");
  keys(*s, "exit\r");
  expect_menu(*s);
  EXPECT_EQ(s->screen_text().find("< OK >"), std::string::npos) << s->screen_text();
  EXPECT_EQ(highlighted_directory(*s), "C:\\") << s->screen_text();
  EXPECT_EQ(s->screen_text().find("WORK"), std::string::npos) << s->screen_text();
  click(*s, command1);
  EXPECT_EQ(exit_status(*s), 0);
}

// The prompt, EXIT, and the same form again: then a run writes the run line only.
TEST_F(MenuE2e, ShellToDosAndBack) {
  auto s = start_zantor();
  click(*s, option1_com);
  click(*s, option2(1));
  click(*s, text1);
  keys(*s, "abc");
  const std::string before = s->screen_text();
  click(*s, command2);
  EXPECT_TRUE(s->wait_for_text("C:\\MENU>"));
  EXPECT_EQ(s->screen_text().find(title), std::string::npos);
  keys(*s, "exit\r");
  expect_menu(*s);
  EXPECT_EQ(s->screen_text(), before);
  click(*s, command3);
  EXPECT_EQ(record(*s, 1), "argv: " + (menu() / "VIRK2.EXE").string() +
                               "|abc\ncommand file: c:\\menu\\virk2.exe abc \\0\n");
  expect_menu(*s);
  exit_from_first_frame(*s);
}

// What was printed at the prompt stays on the terminal's normal screen: Ctrl-O shows it in
// place of the menu until a key, then the same menu is back; F1 shows the keys.
TEST_F(MenuE2e, TheUserScreenAndTheKeyHelp) {
  auto s = start_zantor();
  click(*s, command2);
  EXPECT_TRUE(s->wait_for_text("C:\\MENU>"));
  keys(*s, "echo printed at the prompt\r");
  keys(*s, "exit\r");
  expect_menu(*s);
  const std::string menu_screen = s->screen_text();
  keys(*s, "\x0f");  // Ctrl-O
  EXPECT_TRUE(s->wait_for_text("printed at the prompt")) << s->screen_text();
  EXPECT_EQ(s->screen_text().find(title), std::string::npos);
  keys(*s, "x");
  expect_menu(*s);
  EXPECT_EQ(s->screen_text(), menu_screen);
  keys(*s, "\x1bOP");  // F1
  EXPECT_TRUE(s->wait_for_text("the user screen")) << s->screen_text();
  EXPECT_TRUE(s->wait_for_text("< OK >"));
  keys(*s, "\r");
  EXPECT_EQ(s->screen_text(), menu_screen);
  click(*s, command1);
  EXPECT_EQ(exit_status(*s), 0);
}

// A directory removed under the menu (by another program, not at its prompt), then
// highlighted in the directory list: the menu ends with the error report and leaves no
// command file; the launcher starts it again, and the new menu shows the report, naming
// the directory, until OK is chosen.
TEST_F(MenuE2e, RunTimeErrorInABrowsingHandler) {
  auto s = start_zantor();
  fs::remove(c() / "GONE");
  keys(*s, tab);  // Dir1
  keys(*s, "g");  // the highlight jumps to GONE; the file list follows it
  EXPECT_TRUE(s->wait_for_text("< OK >")) << s->screen_text();
  s->wait_quiet();
  const std::string screen = s->screen_text();
  EXPECT_NE(screen.find("Path not found"), std::string::npos) << screen;
  EXPECT_NE(s->output().find("Path not found\r\nC:\\GONE\r\n"), std::string::npos) << s->output();
  EXPECT_EQ(command_file(), std::nullopt);
  keys(*s, "\r");
  EXPECT_EQ(s->screen_text().find("Path not found"), std::string::npos) << s->screen_text();
  exit_from_first_frame(*s);
}

}  // namespace
