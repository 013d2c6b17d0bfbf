/*
 * Counts quick, untouched failures in a row: at 1 and 2 the menu starts again, at 3 it does not.
 */
#include "launcher/menu_restarts.h"

namespace launcher {

bool MenuRestarts::again_after(std::chrono::steady_clock::duration ran, bool touched) {
  quick_in_a_row_ = ran < quick && !touched ? quick_in_a_row_ + 1 : 0;
  return quick_in_a_row_ <= quick_failures_allowed;
}

}  // namespace launcher
