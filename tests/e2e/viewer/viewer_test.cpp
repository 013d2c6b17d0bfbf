// virk3 on a pseudo-terminal: its window and its control menu in the terminal's colours,
// the window dragged by its title bar, closing through the control menu; and the whole
// loop: the menu's third run choice with parameters, the viewer, the menu again.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/installed_drive.h"
#include "tests/e2e/harness/pty_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// xterm palette numbers of the PC colours.
constexpr int black = 0, red = 1, blue = 4, magenta = 5, cyan = 6, grey = 7, dark_grey = 8,
              light_magenta = 13, yellow = 11, white = 15;

const std::string light_shade = "\u2591";
const std::string menu_title = "ZANTOR Menu Control Panel  -  Select File to Run";
const std::string notice_start = "Program Virk3.exe is now running.";
constexpr const char* alt_minus = "\x1b-";

struct Expected {
  int row, col;
  std::string ch;
  int fg, bg;
};

void expect_cells(const e2e::PtySession& s, const std::vector<Expected>& cells) {
  for (const auto& c : cells) {
    const e2e::Cell got = s.cell(c.row, c.col);
    EXPECT_EQ(got.ch, c.ch) << c.row << "," << c.col;
    EXPECT_EQ(got.fg, c.fg) << c.row << "," << c.col;
    EXPECT_EQ(got.bg, c.bg) << c.row << "," << c.col;
  }
}

std::optional<int> exit_status(e2e::PtySession& s) {
  const auto status = s.wait_exit();
  if (!status || !WIFEXITED(*status)) return std::nullopt;
  return WEXITSTATUS(*status);
}

// The text of a screen row from a column, as far as `width` cells (UTF-8 characters).
std::string cells_text(const e2e::PtySession& s, int row, int col, int width) {
  std::string text;
  for (int c = col; c < col + width; ++c) text += s.cell(row, c).ch;
  return text;
}

class ViewerE2e : public ::testing::Test {
 protected:
  std::unique_ptr<e2e::PtySession> start(std::vector<std::string> argv) const {
    return std::make_unique<e2e::PtySession>(drive_.options(std::move(argv)));
  }

  static void keys(e2e::PtySession& s, const std::string& bytes, int times = 1) {
    for (int i = 0; i < times; ++i) s.send(bytes);
    s.wait_quiet(50ms);
  }

 private:
  e2e::InstalledDrive drive_{"zantor-viewer-e2e"};
};

TEST_F(ViewerE2e, OnItsOwnShowsTheTailAndClosesThroughTheControlMenu) {
  auto s = start({e2e::bin("virk3"), " abc", "Def", "12"});  // the tail "  abc Def 12"
  ASSERT_TRUE(s->wait_for_text(notice_start));
  ASSERT_TRUE(s->wait_quiet());
  EXPECT_EQ(cells_text(*s, 10, 12, 11), "ABC DEF 12 ");
  EXPECT_EQ(cells_text(*s, 6, 12, 12), "control box.");
  expect_cells(*s, {
                       {0, 0, light_shade, grey, red},  // the desktop
                       {3, 10, "\u250c", black, cyan},  // the border
                       {8, 70, "\u2502", black, cyan},
                       {3, 38, "V", white, magenta},             // the caption
                       {3, 12, "\u2261", white, magenta},        // the control box
                       {13, 40, light_shade, dark_grey, black},  // the shadow
                       {8, 11, "C", black, cyan},                // Label1
                       {10, 12, "A", yellow, blue},              // Text2
                   });

  keys(*s, alt_minus);
  ASSERT_TRUE(s->wait_for_text("Maximize"));
  expect_cells(*s, {
                       {5, 12, "R", dark_grey, cyan},      // Restore: the window is normal
                       {6, 12, "M", light_magenta, blue},  // Move, highlighted
                       {6, 13, "o", white, blue},
                       {7, 12, "S", light_magenta, cyan},  // Size
                       {7, 13, "i", blue, cyan},
                       {11, 12, "C", light_magenta, cyan},  // Close
                   });
  keys(*s, "c");
  EXPECT_EQ(exit_status(*s), 0);
}

TEST_F(ViewerE2e, TheWindowIsDraggedByItsTitleBarAndMaximizedByItsButton) {
  auto s = start({e2e::bin("virk3")});
  ASSERT_TRUE(s->wait_for_text(notice_start));
  ASSERT_TRUE(s->wait_quiet());
  EXPECT_EQ(cells_text(*s, 10, 12, 3), "   ");  // no parameters: Text2 is empty
  // Press on the caption, move with the button held, release: two rows down, five right.
  s->press(3, 40);
  s->send("\x1b[<32;46;6M");
  s->release(5, 45);
  s->wait_quiet();
  EXPECT_EQ(cells_text(*s, 5, 43, 5), "Virk3");
  EXPECT_EQ(s->cell(5, 15).ch, "\u250c");
  EXPECT_EQ(s->cell(3, 40).ch, light_shade);
  s->click(5, 73);  // the maximize button, now at columns 72 to 74
  s->wait_quiet();
  EXPECT_EQ(s->cell(0, 0).ch, "\u250c");
  EXPECT_EQ(s->cell(24, 79).ch, "\u2518");
  EXPECT_EQ(cells_text(*s, 2, 2, static_cast<int>(notice_start.size())),
            notice_start);  // Text1 keeps its place in the inside
  keys(*s, alt_minus);
  keys(*s, "c");
  EXPECT_EQ(exit_status(*s), 0);
}

// Alt+F4 and Ctrl+F4, as xterm sends them, do what the control menu's Close does; F4 alone
// and Shift+F4 leave the window up.
TEST_F(ViewerE2e, AltF4AndCtrlF4CloseTheWindow) {
  struct Case {
    const char* name;
    const char* keys;
  };
  for (const Case& c : {Case{"Alt+F4", "\x1b[1;3S"}, Case{"Ctrl+F4", "\x1b[1;5S"}}) {
    SCOPED_TRACE(c.name);
    auto s = start({e2e::bin("virk3"), "x"});
    ASSERT_TRUE(s->wait_for_text(notice_start));
    ASSERT_TRUE(s->wait_quiet());
    keys(*s, "\x1bOS");     // F4
    keys(*s, "\x1b[1;2S");  // Shift+F4
    EXPECT_FALSE(s->wait_exit(300ms)) << "only Alt or Ctrl with F4 closes it";
    EXPECT_NE(s->screen_text().find(notice_start), std::string::npos);
    keys(*s, c.keys);
    EXPECT_EQ(exit_status(*s), 0);
  }
}

// The typical run: "Run VIRK 3 as child" with one and two typed with two blanks between;
// the viewer shows ONE TWO; Alt+- and Close bring the menu back.
TEST_F(ViewerE2e, ThirdRunChoiceThroughTheLauncher) {
  auto s = start({e2e::bin("zantor")});
  ASSERT_TRUE(s->wait_for_text(menu_title));
  ASSERT_TRUE(s->wait_quiet());
  keys(*s, "\t", 7);   // Option2 member 0
  keys(*s, "\x1b[A");  // up from the top of the group: member 2, "Run VIRK 3 as child"
  keys(*s, "\x1b[Z");  // back to Text1, the parameters
  keys(*s, "one  two");
  keys(*s, "\t", 2);  // Option2 member 2, Command3
  keys(*s, "\r");
  ASSERT_TRUE(s->wait_for_text(notice_start));
  ASSERT_TRUE(s->wait_quiet());
  EXPECT_EQ(cells_text(*s, 10, 12, 8), "ONE TWO ");
  EXPECT_EQ(s->cell(0, 0).ch, light_shade);

  keys(*s, alt_minus);
  keys(*s, "c");
  ASSERT_TRUE(s->wait_for_text(menu_title));
  ASSERT_TRUE(s->wait_quiet());
  EXPECT_EQ(s->screen_text().find(notice_start), std::string::npos);
  keys(*s, "\t", 3);  // Command1, "Exit Menu Program to Sytsem"
  keys(*s, "\r");
  EXPECT_EQ(exit_status(*s), 0);
}

}  // namespace
