// A storm of 100 window-size changes within a second, from one row by one column to 70
// rows by 250 columns, while the menu is shown and while its message box is: the menu
// lives through it, and its final frame is, cell for cell and colour for colour, the one a
// fresh start at the final size draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/hostile/menu_on_pty.h"

namespace hostile {
namespace {

using namespace std::chrono_literals;

constexpr int final_rows = 31, final_cols = 97;

struct Storm {
  const char* name;
  std::string open;   // the keys from the first frame to what is shown during the storm
  std::string close;  // the keys back to the first frame
  const char* shows;  // a text on the screen meanwhile
};

const Storm storms[] = {
    {"MenuShown", "", "", "ZANTOR Menu Control Panel  -  Select File to Run"},
    // Enter in File1: the file notice; Enter closes it.
    {"MessageBoxShown", "\t\t\r", "\r\x1b[Z\x1b[Z", "would send control to exe/com"},
};

void PrintTo(const Storm& storm, std::ostream* os) { *os << storm.name; }

class ResizeStorm : public MenuOnPty, public ::testing::WithParamInterface<Storm> {
 protected:
  // 100 sizes, one every 9 ms, with the extremes among them; the last one is the final
  // size. Meanwhile the terminal reads what the menu draws, as a terminal emulator would.
  static void storm(e2e::PtySession& s) {
    const auto begin = std::chrono::steady_clock::now();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> rows(1, 70), cols(1, 250);
    for (int i = 0; i < 100; ++i) {
      int r = rows(random), c = cols(random);
      if (i == 10) r = c = 1;
      if (i == 20) r = 70, c = 250;
      if (i == 99) r = final_rows, c = final_cols;
      s.resize(r, c);
      const auto left = begin + (i + 1) * 9ms - std::chrono::steady_clock::now();
      // The text waited for never shows: this reads for the time left.
      s.wait_for_text("\x7f",
                      std::max(0ms, std::chrono::duration_cast<std::chrono::milliseconds>(left)));
    }
  }
};

TEST_P(ResizeStorm, FinalFrameIsAFreshStartsFrame) {
  const Storm& storm_case = GetParam();
  auto s = start(25, 80);
  keys(*s, storm_case.open);
  storm(*s);
  settle(*s);
  EXPECT_NE(s->screen_text().find(storm_case.shows), std::string::npos);
  const auto after_storm = cells_of(*s);
  keys(*s, storm_case.close);
  exit_from_first_frame(*s);

  auto fresh = start(final_rows, final_cols);
  keys(*fresh, storm_case.open);
  settle(*fresh);
  EXPECT_EQ(differences(after_storm, cells_of(*fresh), final_cols), std::vector<std::string>{});
  keys(*fresh, storm_case.close);
  exit_from_first_frame(*fresh);
}

INSTANTIATE_TEST_SUITE_P(Storms, ResizeStorm, ::testing::ValuesIn(storms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hostile
