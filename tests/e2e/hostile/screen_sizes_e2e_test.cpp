// The menu on terminals smaller (40 columns by 12 rows) and larger (200 by 60) than its
// form, on a pseudo-terminal: the first frame is the 80-by-25 one clipped, or placed on a
// larger desktop; the file notice, the shell escape and a run all work by the keyboard.
#include <gtest/gtest.h>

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
  std::vector<e2e::Cell> want;
  for (int row = 0; row < size.rows; ++row)
    for (int col = 0; col < size.cols; ++col)
      want.push_back(row < 25 && col < 80 ? usual_cells[static_cast<std::size_t>(row * 80 + col)]
                                          : desktop);
  EXPECT_EQ(differences(cells_of(*s), want, size.cols), std::vector<std::string>{});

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

INSTANTIATE_TEST_SUITE_P(SmallerAndLarger, TerminalSize,
                         ::testing::Values(Size{12, 40}, Size{60, 200}), [](const auto& info) {
                           return std::to_string(info.param.cols) + "x" +
                                  std::to_string(info.param.rows);
                         });

}  // namespace
}  // namespace hostile
