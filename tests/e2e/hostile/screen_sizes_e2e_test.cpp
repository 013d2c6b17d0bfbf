// The menu on terminals smaller (40 columns by 12 rows) and larger (200 by 60) than its
// form, on a pseudo-terminal: the first frame is the 80-by-25 one clipped, or placed on a
// larger desktop; the file notice, the shell escape and a run all work by the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/hostile/menu_on_pty.h"

namespace hostile {
namespace {

using namespace std::string_literals;

struct Size {
  int rows, cols;
};
void PrintTo(const Size& size, std::ostream* os) { *os << size.cols << "x" << size.rows; }

class TerminalSize : public MenuOnPty, public ::testing::WithParamInterface<Size> {};

TEST_P(TerminalSize, ClippedOrPlacedAndEveryKeyWorks) {
  const Size size = GetParam();
  auto usual = start(25, 80);
  const auto usual_cells = cells_of(*usual);
  exit_from_first_frame(*usual);

  auto s = start(size.rows, size.cols);
  const e2e::Cell& desktop = usual_cells.front();
  // A terminal smaller than the form says so on its last row, in black on light grey.
  const bool too_small = size.rows < 23 || size.cols < 72;
  std::vector<e2e::Cell> want;
  for (int row = 0; row < size.rows; ++row)
    for (int col = 0; col < size.cols; ++col)
      want.push_back(row < 25 && col < 80 ? usual_cells[static_cast<std::size_t>(row * 80 + col)]
                                          : desktop);
  std::vector<e2e::Cell> got = cells_of(*s);
  if (too_small) {
    const std::string line = "The menu needs 72 x 23; this terminal is " +
                             std::to_string(size.cols) + " x " + std::to_string(size.rows);
    EXPECT_EQ(s->row_text(size.rows - 1), line.substr(0, static_cast<std::size_t>(size.cols)));
    EXPECT_EQ(s->cell(size.rows - 1, 0).bg, 7);
    EXPECT_EQ(s->cell(size.rows - 1, 0).fg, 0);
    got.resize(got.size() - static_cast<std::size_t>(size.cols));
    want.resize(got.size());
  }
  EXPECT_EQ(differences(got, want, size.cols), std::vector<std::string>{});

  keys(*s, tab, 2);  // File1: Enter shows the file notice, Enter closes it
  keys(*s, "\r");
  for (const char* line :
       {"This is where the zantor program", "would send control to exe/com", "selected."})
    EXPECT_NE(s->screen_text().find(line), std::string::npos) << line;
  keys(*s, "\r");
  EXPECT_EQ(s->screen_text().find("This is where"), std::string::npos);

  keys(*s, tab, 2);  // Command2: the prompt of the interpreter until EXIT
  keys(*s, "\r");
  EXPECT_TRUE(s->wait_for_text("C:\\MENU>"));
  keys(*s, "exit\r");
  EXPECT_TRUE(s->wait_for_text(menu_title));
  settle(*s);

  keys(*s, tab, 2);  // Text1, past Option1 member 0
  keys(*s, "hello");
  keys(*s, tab);  // Option2 member 0, at the top of its group: Up goes round to member 2
  keys(*s, up);
  keys(*s, tab);  // Command3
  keys(*s, "\r");
  EXPECT_EQ(exit_status(*s), 0);
  EXPECT_EQ(command_file(), "c:\\menu\\virk3.exe hello \0"s);
}

// The menu's keys at 60 by 20, and the viewer at its own smaller size: the message box
// wraps its lines at their blanks within the screen, no word cut and nothing lost; the
// last row names the size needed until the terminal is large enough.
TEST_F(MenuOnPty, At60By20TheKeyHelpWrapsAndTheLastRowSaysWhatIsNeeded) {
  auto s = start(20, 60);
  EXPECT_EQ(s->row_text(19),
            "The menu needs 72 x 23; this terminal is 60 x 20" + std::string(12, ' '));
  keys(*s, "\x1bOP");  // F1
  ASSERT_TRUE(s->wait_for_text("< OK >")) << s->screen_text();
  // The box's inside, row by row, between its borders: its words in order.
  std::string shown;
  for (int row = 0; row < 20; ++row) {
    std::string inside;
    bool in_box = false;
    for (int col = 0; col < 60; ++col) {
      const std::string ch = s->cell(row, col).ch;
      if (ch == "\u2502") {
        if (in_box) break;
        in_box = true;
      } else if (in_box) {
        inside += ch;
      }
    }
    if (inside.find("< OK >") == std::string::npos) shown += " " + inside;
  }
  const auto words = [](const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (const char ch : text + " ") {
      if (ch == ' ' || ch == '\r') {
        if (!word.empty()) out.push_back(word);
        word.clear();
      } else {
        word += ch;
      }
    }
    return out;
  };
  const std::string help =
      "Tab, Shift+Tab      the next, the previous control\r"
      "Drive list          Up, Down or a letter change the drive;\r"
      "                    F4 or Alt+Down opens the list\r"
      "Directory, files    Up, Down, PgUp, PgDn, Home, End, a letter move;";
  const std::vector<std::string> want = words(help);
  std::vector<std::string> got = words(shown);
  got.resize(std::min(got.size(), want.size()));
  EXPECT_EQ(got, want) << s->screen_text();
  keys(*s, "\r");
  s->resize(25, 80);
  settle(*s);
  EXPECT_EQ(s->screen_text().find("needs"), std::string::npos) << s->screen_text();
  exit_from_first_frame(*s);
}

TEST_F(MenuOnPty, TheViewerOnATerminalSmallerThanItsWindowSaysWhatItNeeds) {
  auto viewer = start_program({e2e::bin("virk3"), "x"}, 12, 60);
  e2e::PtySession& s = *viewer;
  ASSERT_TRUE(s.wait_for_text("this terminal is 60 x 12")) << s.screen_text();
  EXPECT_EQ(s.row_text(11),
            "The viewer needs 71 x 13; this terminal is 60 x 12" + std::string(10, ' '));
  s.resize(13, 71);
  settle(s);
  EXPECT_EQ(s.screen_text().find("needs"), std::string::npos) << s.screen_text();
  s.send("\x1b[1;3S");  // Alt+F4
  EXPECT_EQ(exit_status(s), 0);
}

INSTANTIATE_TEST_SUITE_P(SmallerAndLarger, TerminalSize,
                         ::testing::Values(Size{12, 40}, Size{60, 200}), [](const auto& info) {
                           return std::to_string(info.param.cols) + "x" +
                                  std::to_string(info.param.rows);
                         });

}  // namespace
}  // namespace hostile
