/*
 * Decides by name alone which entries in a session's directory belong to it, so that cleanup at
 * exit, at a signal and of stale directories unlinks the same set.
 */
#include "platform/dos/session_files.h"

#include <algorithm>
#include <array>

namespace dos::session_files {
namespace {

// A file whose name is missing here keeps its directory too, since rmdir needs it empty.
constexpr std::array names = {state,        report,       form_shown,       form_touched,
                              run_input,    drive_c_lock, no_cursor_report, doskey_history,
                              doskey_macros};
constexpr std::string_view temporary_end = ".new";

bool all_digits(std::string_view text) {
  // all_of holds for empty text; this check keeps out a bare "command-".
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "", ".new" or ".<digits>.new": what may follow a session file's name.
bool is_temporary_suffix(std::string_view suffix) {
  if (suffix.empty()) return true;
  if (!suffix.ends_with(temporary_end)) return false;
  suffix.remove_suffix(temporary_end.size());
  // "session.42.new" leaves ".42" here and passes; "session..new" leaves "." and fails.
  return suffix.empty() || (suffix.front() == '.' && all_digits(suffix.substr(1)));
}

}  // namespace

bool is_session_file(std::string_view name) noexcept {
  if (name.starts_with(command_prefix) && all_digits(name.substr(command_prefix.size()))) {
    return true;
  }
  return std::any_of(names.begin(), names.end(), [name](std::string_view known) {
    return name.starts_with(known) && is_temporary_suffix(name.substr(known.size()));
  });
}

}  // namespace dos::session_files
