/*
 * Plays lists of menu runs against one MenuRestarts per case and checks after each failure whether
 * the menu would be started again. The count lives in that object, so the order of the runs
 * matters and nothing carries over from one case to the next.
 */
#include "launcher/menu_restarts.h"

#include <gtest/gtest.h>

#include <vector>

namespace launcher {
namespace {

using std::chrono::seconds;

struct MenuRun {
  std::chrono::steady_clock::duration ran;
  bool normal_end;       // else a failure after the form was shown
  bool again;            // after a failure: started again
  bool touched = false;  // the user gave the failed menu a key or a click
};

struct Case {
  const char* name;
  std::vector<MenuRun> runs;
};

class MenuRestartsTest : public ::testing::TestWithParam<Case> {};

TEST_P(MenuRestartsTest, StartsAgainUntilThreeQuickFailuresInARow) {
  MenuRestarts restarts;
  int n = 0;
  for (const MenuRun& run : GetParam().runs) {
    ++n;
    if (run.normal_end) {
      restarts.ended_normally();
      // `again` is not looked at for a normal end; such a run only clears the count.
      continue;
    }
    // n starts at 1 and includes the normal ends, so the message names the run's position in the
    // case's list.
    EXPECT_EQ(restarts.again_after(run.ran, run.touched), run.again) << "run " << n;
  }
}

const MenuRun quick_failure{seconds(1), false, true};
// Ten seconds exactly is the first length that is not under the limit, so this run resets the
// count.
const MenuRun slow_failure{seconds(10), false, true};
const MenuRun normal_end{seconds(1), true, true};
const MenuRun quick_touched_failure{seconds(1), false, true, true};

// ASlowOneBreaksTheRow goes through the counts 1, 2, 0, 1, 2, 3; had the slow run left the count
// at 2, the fourth run would already be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuRestartsTest,
    ::testing::Values(
        Case{"ThirdQuickOneStops", {quick_failure, quick_failure, {seconds(9), false, false}}},
        Case{"ASlowOneBreaksTheRow",
             {quick_failure,
              quick_failure,
              slow_failure,
              quick_failure,
              quick_failure,
              {seconds(0), false, false}}},
        Case{"ANormalEndBreaksTheRow",
             {quick_failure,
              quick_failure,
              normal_end,
              quick_failure,
              quick_failure,
              {seconds(0), false, false}}},
        Case{"SlowOnesNeverStop", {slow_failure, slow_failure, slow_failure, slow_failure}},
        Case{"TouchedOnesNeverStop",
             {quick_touched_failure, quick_touched_failure, quick_touched_failure,
              quick_touched_failure}},
        Case{"ATouchedOneBreaksTheRow",
             {quick_failure,
              quick_failure,
              quick_touched_failure,
              quick_failure,
              quick_failure,
              {seconds(0), false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace launcher
