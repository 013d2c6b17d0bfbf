/*
 * Turns the result of one run of the menu into an error line, testing in turn for a failed start,
 * a normal end, Ctrl-C and then another signal.
 */
#include "launcher/menu_end.h"

#include "launcher/menu_restarts.h"
#include "launcher/report.h"

#include <cstring>

namespace launcher {

std::optional<std::string> menu_failure(std::string_view menu_program,
                                        const dos::ExecResult& menu) {
  const std::string menu_name = "zantor: the menu " + std::string(menu_program);
  if (menu.failed()) {
    return menu_name + " cannot be started: " + exec_error(menu);
  }
  // What the number means depends on ended_normally(): an exit status if it holds, else a signal
  // number.
  const int code = menu.code();
  if (menu.ended_normally()) {
    if (code == 0) {
      return std::nullopt;
    }
    return menu_name + " ended with exit status " + std::to_string(code);
  }
  if (menu.ended_by_ctrl_c()) {
    return menu_name + " was ended by Ctrl-C";
  }
  return menu_name + " was ended by signal " + std::to_string(code) + " (" + strsignal(code) + ")";
}

std::string menu_keeps_failing(std::string_view failure) {
  // The failure that stops the menu is the one after the two allowed, so the text says 3 times,
  // each within 10 seconds.
  return std::string(failure) + ", " + std::to_string(MenuRestarts::quick_failures_allowed + 1) +
         " times in a row, each within " + std::to_string(MenuRestarts::quick.count()) +
         " seconds of its start";
}

bool ended_by_error_report(const dos::ExecResult& menu) {
  return !menu.failed() && menu.ended_normally() && menu.code() == 1;
}

}  // namespace launcher
