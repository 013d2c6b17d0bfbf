// IF [NOT] ERRORLEVEL n, IF [NOT] EXIST name, IF [NOT] a==b, each followed by the command
// carried out when the condition holds.

#include <optional>

#include "interpreter/command_line/command_error.h"
#include "interpreter/command_line/typed_text.h"
#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/devices.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"
#include "platform/dos/whole_number.h"

namespace interpreter {
namespace {

using dos::TailWord;

// Its words up to the command, which is kept as typed; "==" stands on its own before the
// second string, which is read as one word ("b==c").
constexpr dos::TailSyntax condition_syntax{{.switches = false, .equals = true, .texts = false}};

// The words of an IF line, each read once, and the command after them.
class Condition {
 public:
  explicit Condition(std::string_view text) : text_(text), reader_(text, condition_syntax) {}

  std::optional<TailWord> next() { return reader_.next(); }
  std::string_view typed(const TailWord& word) const { return word.typed(text_); }
  // `word` is `keyword`, in either case, with a blank or the end after it.
  bool is_keyword(const TailWord& word, std::string_view keyword) const {
    return dos::equal_ignoring_case(typed(word), keyword) &&
           (word.end() == text_.size() || dos::is_blank_or_tab(text_[word.end()]));
  }
  void read_as_string() { reader_.take_equals_as_text(); }
  std::string_view rest() { return reader_.rest(); }

 private:
  std::string_view text_;
  dos::TailReader reader_;
};

[[noreturn]] void syntax_error() { throw CommandError(Code::syntax_error); }

bool errorlevel_at_least(Condition& condition, Status errorlevel) {
  const auto word = condition.next();
  if (!word) syntax_error();
  const auto n = dos::whole_number<int>(condition.typed(*word));
  if (!n) syntax_error();
  return errorlevel >= *n;
}

// A file (wild cards allowed; hidden and system files and directories do not count, as on
// DOS), or a device in a directory that exists: DIR\NUL tells whether DIR exists.
bool file_exists(Condition& condition) {
  const auto word = condition.next();
  if (!word) syntax_error();
  const auto name = dos_text(dos::without_quotes(condition.typed(*word)));
  if (name.empty()) syntax_error();
  try {
    if (dos::device_at(name)) return true;
  } catch (const dos::Error&) {
    return false;  // its directory or drive does not exist
  }
  return dos::find_first(name, 0).has_value();
}

// The two strings as typed, quotes and all.
bool strings_equal(const TailWord& left, Condition& condition) {
  const auto equals = condition.next();
  if (left.kind == TailWord::Kind::mark || !equals || !equals->is_mark("==")) syntax_error();
  condition.read_as_string();
  const auto right = condition.next();
  return condition.typed(left) == (right ? condition.typed(*right) : std::string_view{});
}

}  // namespace

// The command runs when the condition holds and gives its status; otherwise ERRORLEVEL
// stays as it was, so that IF ERRORLEVEL tests can follow one another.
Status if_command(const SimpleCommand& command, Context& context) {
  Condition condition(command.rest);
  auto word = condition.next();
  const bool negated = word && condition.is_keyword(*word, "NOT");
  if (negated) word = condition.next();
  if (!word) syntax_error();
  bool holds = false;
  if (condition.is_keyword(*word, "ERRORLEVEL"))
    holds = errorlevel_at_least(condition, context.state.errorlevel);
  else if (condition.is_keyword(*word, "EXIST"))
    holds = file_exists(condition);
  else
    holds = strings_equal(*word, condition);
  const auto then = condition.rest();
  if (then.empty()) syntax_error();
  if (holds == negated) return context.state.errorlevel;
  return context.runner.run_line(then, BatchStart::replace);
}

}  // namespace interpreter
