/*
 * Recognises a terminal's cursor position report among input bytes, decides whether a prompt calls
 * for asking, and remembers a terminal that did not answer. That memory has two levels: a value in
 * the object, and a note file in the session's directory, by which a later interpreter of the
 * session knows not to ask.
 */
#include "interpreter/console/cursor_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "interpreter/console/line_display.h"
#include "platform/dos/file.h"
#include "platform/dos/session.h"
#include "platform/dos/session_files.h"

namespace interpreter {
namespace {

constexpr char escape = '\x1b';
constexpr std::string_view silent_terminal_note = dos::session_files::no_cursor_report;
// The cap keeps a long run of digits from overflowing: the largest value ever computed is 100000 *
// 10 + 9.
constexpr int largest_number = 100000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The note's place: the session's private directory, beside its state file; none for a
// session of this process alone.
std::optional<std::filesystem::path> note_path() {
  const auto& state_file = dos::session().state_file();
  if (state_file.empty()) return std::nullopt;
  return state_file.parent_path() / silent_terminal_note;
}

}  // namespace

// The report may stand anywhere among other bytes; a sequence that turns out to be something else
// is passed over. For "x\x1b[5;12R" the result starts at 1, ends at 8 (one past the R) and has
// column 11, counted from 0.
std::optional<CursorReport> find_cursor_report(std::string_view bytes) {
  for (auto at = bytes.find("\x1b["); at != std::string_view::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t i = at + 2;
    int numbers[2] = {0, 0};
    int field = 0;
    for (; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (is_digit(c)) {
        numbers[field] = std::min(numbers[field] * 10 + (c - '0'), largest_number);
      } else if (c == ';' && field == 0) {
        field = 1;
      } else {
        break;
      }
    }
    if (i < bytes.size() && bytes[i] == 'R' && field == 1)
      return CursorReport{at, i + 1, std::max(numbers[1] - 1, 0)};
  }
  return std::nullopt;
}

// Here the bytes must be a report from first to last, unlike in find_cursor_report. "\x1b[5;" is a
// beginning, "\x1b[5;12R" is whole, and one more byte after the R makes it none.
LateReport late_report(std::string_view bytes) {
  if (bytes.empty()) return LateReport::beginning;
  if (bytes[0] != escape) return LateReport::none;
  if (bytes.size() == 1) return LateReport::beginning;
  if (bytes[1] != '[') return LateReport::none;
  bool separated = false;
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (is_digit(c)) continue;
    // The separator needs a digit before it, and the R below needs one after it, so "\x1b[;" is
    // none at once.
    if (c == ';' && !separated && i > 2) {
      separated = true;
      continue;
    }
    if (c == 'R' && separated && bytes[i - 1] != ';' && i + 1 == bytes.size())
      return LateReport::whole;
    return LateReport::none;
  }
  return LateReport::beginning;
}

bool prompt_needs_cursor_query(std::string_view prompt, int columns) {
  // Escapes, line ends and backspaces move the cursor in ways the text's width does not tell, and
  // a prompt that fills the row may wrap.
  return prompt.find_first_of("\x1b\r\n\b") != std::string_view::npos ||
         column_after(prompt) >= columns;
}

bool CursorQueryMemory::worth_asking() {
  if (!answers_) {
    const auto note = note_path();
    struct stat st {};
    // lstat does not follow links, so even a dangling link counts as a note. The file is looked
    // for once; after that the stored answer serves.
    answers_ = !note || ::lstat(note->c_str(), &st) != 0;
  }
  return *answers_;
}

void CursorQueryMemory::did_not_answer() {
  // Set before the note is tried, so this object stops asking even when no note can be made.
  answers_ = false;
  const auto note = note_path();
  if (!note) return;
  // Only made, never followed: a link planted there is left as it is. Without the note
  // the next interpreter asks once more; this one remembers for itself.
  const dos::File made(
      ::open(note->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
}

}  // namespace interpreter
