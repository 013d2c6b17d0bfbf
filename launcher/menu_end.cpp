#include "launcher/menu_end.h"

#include "launcher/report.h"

#include <cstring>

namespace launcher {

namespace {

// The kinds of end in the high byte of the return word.
enum EndKind { normal_end = 0, ended_by_ctrl_c = 1, ended_by_signal = 2 };

}  // namespace

std::optional<std::string> menu_failure(std::string_view menu_program,
                                        const dos::ExecResult& menu) {
  const std::string menu_name = "zantor: the menu " + std::string(menu_program);
  if (menu.failed()) {
    return menu_name + " cannot be started: " + exec_error(menu);
  }
  const int code = menu.value & 0xff;
  switch ((menu.value >> 8) & 0xff) {
    case normal_end:
      if (code == 0) {
        return std::nullopt;
      }
      return menu_name + " ended with exit status " + std::to_string(code);
    case ended_by_ctrl_c: return menu_name + " was ended by Ctrl-C";
    case ended_by_signal:
    default:
      return menu_name + " was ended by signal " + std::to_string(code) + " (" + strsignal(code) +
             ")";
  }
}

}  // namespace launcher
