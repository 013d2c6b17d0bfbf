#include "launcher/report.h"

#include "common/command_file.h"
#include "platform/dos/session_notes.h"

#include <cstdio>

namespace launcher {

namespace {

// The platform explains a refused environment with its size and the limit, which the
// line then shows; any other failure keeps the plain error text.
bool environment_refused(const dos::ExecResult& failed) {
  return failed.limit == dos::Limit::environment;
}

}  // namespace

std::string exec_error(const dos::ExecResult& failed) {
  std::string line = "exec error: ";
  line += dos::error_text(failed.cause);
  if (environment_refused(failed)) {
    line += " (" + failed.detail + ")";
  }
  return line;
}

std::string exec_error(int cause) { return exec_error(dos::ExecResult{-1, cause, {}}); }

std::string unreadable_command_file(std::string_view reason) {
  return "zantor: cannot read the command file " + std::string(common::command_file_path) + ": " +
         std::string(reason);
}

void report(std::string_view line) {
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void report_to_the_menu(std::string_view line, std::string_view detail) {
  report(line);
  std::string shown(line);
  if (!detail.empty()) shown.append("\r").append(detail);
  dos::leave_report(shown);
}

}  // namespace launcher
