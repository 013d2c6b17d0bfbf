// The menu on terminals smaller (40 columns by 12 rows) and larger (200 by 60) than its
// form, on a pseudo-terminal: the first frame is the 80-by-25 one clipped, or placed on a
// larger desktop; the file notice, the shell escape and a run all work by the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "menu/key_help.h"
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

// A message box on the screen: the rows inside its borders above its button row (its
// blank rows and its text), and the inside of the button row.
struct BoxText {
  std::vector<std::string> rows;
  std::string button_row;
};

std::optional<BoxText> box_text(const e2e::PtySession& s, Size size) {
  const std::string bar = "\u2502";
  const auto inside = [&](int row, int left, int right) {
    std::string text;
    for (int col = left + 1; col < right; ++col) text += s.cell(row, col).ch;
    return text;
  };
  for (int row = 0; row < size.rows; ++row) {
    int left = -1;
    for (int col = 0; col < size.cols; ++col) {
      if (s.cell(row, col).ch != bar) continue;
      if (left < 0) {
        left = col;
        continue;
      }
      BoxText box{{}, inside(row, left, col)};
      if (box.button_row.find("< OK >") == std::string::npos) break;
      for (int up = row - 1; up >= 0 && s.cell(up, left).ch == bar; --up)
        box.rows.insert(box.rows.begin(), inside(up, left, col));
      return box;
    }
  }
  return std::nullopt;
}

std::vector<std::string> words(const std::string& text) {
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
}

class KeyHelpOn : public MenuOnPty, public ::testing::WithParamInterface<Size> {};

// The menu's keys on terminals too low for them: the message box wraps its lines at their
// blanks within the screen and takes the whole height; Down brings one more row of its
// text at a time, with the button row in place, until every word has been shown; Home
// goes back to the first rows. The last row names the size needed until the terminal is
// large enough.
TEST_P(KeyHelpOn, ATooLowTerminalTheBoxScrollsItsWholeText) {
  const Size size = GetParam();
  auto s = start(size.rows, size.cols);
  const std::string line = "The menu needs 72 x 23; this terminal is " + std::to_string(size.cols) +
                           " x " + std::to_string(size.rows);
  EXPECT_EQ(s->row_text(size.rows - 1),
            (line + std::string(static_cast<std::size_t>(size.cols), ' '))
                .substr(0, static_cast<std::size_t>(size.cols)));
  keys(*s, "\x1bOP");  // F1
  ASSERT_TRUE(s->wait_for_text("< OK >")) << s->screen_text();
  auto first = box_text(*s, size);
  ASSERT_TRUE(first && first->rows.size() >= 3) << s->screen_text();
  const std::string button = "< OK >";
  const auto pad = (first->button_row.size() - button.size()) / 2;
  EXPECT_EQ(first->button_row.find_first_not_of(' '), pad) << first->button_row;
  EXPECT_EQ(first->button_row.find_last_not_of(' '), pad + button.size() - 1) << first->button_row;
  // The text rows lie between a blank row above and one below.
  const auto text_rows = [](const BoxText& box) {
    return std::vector<std::string>(box.rows.begin() + 1, box.rows.end() - 1);
  };
  std::vector<std::string> shown = text_rows(*first);
  for (auto box = *first; shown.size() < 40;) {
    keys(*s, down);
    const auto next = box_text(*s, size);
    ASSERT_TRUE(next) << s->screen_text();
    EXPECT_EQ(next->button_row, first->button_row);
    const auto was = text_rows(box), now = text_rows(*next);
    if (now == was) break;
    ASSERT_EQ(now.size(), was.size());
    EXPECT_TRUE(std::equal(now.begin(), now.end() - 1, was.begin() + 1)) << s->screen_text();
    shown.push_back(now.back());
    box = *next;
  }
  std::string text;
  for (const auto& row : shown) text += " " + row;
  EXPECT_EQ(words(text), words(std::string(menu::key_help))) << s->screen_text();
  keys(*s, "\x1b[H");  // Home
  const auto top = box_text(*s, size);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->rows, first->rows);
  keys(*s, "\r");
  EXPECT_EQ(s->screen_text().find("< OK >"), std::string::npos) << s->screen_text();
  s->resize(25, 80);
  settle(*s);
  EXPECT_EQ(s->screen_text().find("needs"), std::string::npos) << s->screen_text();
  exit_from_first_frame(*s);
}

INSTANTIATE_TEST_SUITE_P(TooLow, KeyHelpOn, ::testing::Values(Size{20, 60}, Size{12, 40}),
                         [](const auto& info) {
                           return std::to_string(info.param.cols) + "x" +
                                  std::to_string(info.param.rows);
                         });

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
