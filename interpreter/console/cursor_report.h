#pragma once
// The terminal's answer to the cursor query ("ESC [ row ; column R"), found among the keys
// typed around it, and whether this session's terminal answers at all.

#include <cstddef>
#include <optional>
#include <string_view>

namespace interpreter {

// A report within `bytes`: where it lies, and the column (from 0) it gives.
struct CursorReport {
  std::size_t begin = 0;
  std::size_t end = 0;
  int column = 0;
};
std::optional<CursorReport> find_cursor_report(std::string_view bytes);

// How `bytes`, read while an unanswered query's report may still come, stand to it: the
// whole report, the beginning of one, or none (keys to be typed).
enum class LateReport { whole, beginning, none };
LateReport late_report(std::string_view bytes);

// Whether the query is worth asking after `prompt`: only when the prompt does not end
// at a column known from its text (escapes, line breaks, a row wider than `columns`).
bool prompt_needs_cursor_query(std::string_view prompt, int columns);

// A terminal that did not answer once in this session is not asked again, by this
// interpreter nor by the next one started in the session (a note in the session's
// private directory, read at the first query).
class CursorQueryMemory {
 public:
  bool worth_asking();
  void did_not_answer();

 private:
  std::optional<bool> answers_;
};

}  // namespace interpreter
