// IF [NOT] ERRORLEVEL n, IF [NOT] EXIST name, IF [NOT] a==b, each followed by the command
// carried out when the condition holds.

#include <charconv>
#include <optional>

#include "interpreter/command_line/command_error.h"
#include "interpreter/command_line/typed_text.h"
#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/char_set.h"
#include "platform/dos/devices.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"

namespace interpreter {
namespace {

// The text of an IF line, read from the front.
class Condition {
 public:
  explicit Condition(std::string_view text) : text_(text) {}

  // The next word up to a blank (double quotes group, and are kept), or up to "==" when
  // `upto_equals`.
  std::string_view word(bool upto_equals = false) {
    skip_blanks();
    static constexpr dos::CharSet stops(" \t\"=");
    bool quoted = false;
    std::size_t end = stops.find_in(text_);
    for (; end < text_.size(); end = stops.find_in(text_, end + 1)) {
      const char c = text_[end];
      if (c == '"') quoted = !quoted;
      if (!quoted && (dos::is_blank_or_tab(c) ||
                      (upto_equals && c == '=' && end + 1 < text_.size() && text_[end + 1] == '=')))
        break;
    }
    const auto found = text_.substr(0, end);
    text_.remove_prefix(end);
    return found;
  }
  bool take(std::string_view token) {
    skip_blanks();
    if (!text_.starts_with(token)) return false;
    text_.remove_prefix(token.size());
    return true;
  }
  // Whether the next word is `keyword`, in either case; it is taken if so. Its start is
  // compared, not the whole word read: a compared string may be long.
  bool take_keyword(std::string_view keyword) {
    skip_blanks();
    const auto after = keyword.size();
    if (text_.size() < after || !dos::equal_ignoring_case(text_.substr(0, after), keyword) ||
        (text_.size() > after && !dos::is_blank_or_tab(text_[after])))
      return false;
    text_.remove_prefix(after);
    return true;
  }
  std::string_view rest() {
    skip_blanks();
    return text_;
  }

 private:
  void skip_blanks() { text_ = dos::skip_blanks_and_tabs(text_); }
  std::string_view text_;
};

std::string without_quotes(std::string_view word) {
  std::string text;
  for (const char c : word)
    if (c != '"') text += c;
  return text;
}

bool errorlevel_at_least(Condition& condition, Status errorlevel) {
  const auto number = condition.word();
  int n = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (number.empty() || error != std::errc() || end != number.data() + number.size())
    throw CommandError(message::syntax_error);
  return errorlevel >= n;
}

// A file (wild cards allowed; hidden and system files and directories do not count, as on
// DOS), or a device in a directory that exists: DIR\NUL tells whether DIR exists.
bool file_exists(Condition& condition) {
  const auto name = dos_text(without_quotes(condition.word()));
  if (name.empty()) throw CommandError(message::syntax_error);
  try {
    if (dos::device_at(name)) return true;
  } catch (const dos::Error&) {
    return false;  // its directory or drive does not exist
  }
  return dos::find_first(name, 0).has_value();
}

bool strings_equal(Condition& condition) {
  const auto left = condition.word(/*upto_equals=*/true);
  if (left.empty() || !condition.take("==")) throw CommandError(message::syntax_error);
  const auto right = condition.word();
  return left == right;
}

}  // namespace

// The command runs when the condition holds and gives its status; otherwise ERRORLEVEL
// stays as it was, so that IF ERRORLEVEL tests can follow one another.
Status if_command(const SimpleCommand& command, Context& context) {
  Condition condition(command.rest);
  const bool negated = condition.take_keyword("NOT");
  bool holds = false;
  if (condition.take_keyword("ERRORLEVEL"))
    holds = errorlevel_at_least(condition, context.state.errorlevel);
  else if (condition.take_keyword("EXIST"))
    holds = file_exists(condition);
  else
    holds = strings_equal(condition);
  const auto then = condition.rest();
  if (then.empty()) throw CommandError(message::syntax_error);
  if (holds == negated) return context.state.errorlevel;
  return context.runner.run_line(then, BatchStart::replace);
}

}  // namespace interpreter
