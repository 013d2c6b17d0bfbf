// FOR %V IN (set) DO command: the command once for each member of the set, %V replaced by
// it; a member with wild cards stands for the names of the files it matches. (A batch line
// writes %%V, which its expansion makes %V.)

#include <algorithm>
#include <vector>

#include "interpreter/command_line/command_error.h"
#include "interpreter/command_line/typed_text.h"
#include "interpreter/commands/command_handlers.h"
#include "interpreter/console/interrupt.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"

namespace interpreter {
namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view separators = " \t,;=";  // between the members of a set

struct ForLine {
  std::string variable;  // "%V"
  std::vector<std::string_view> members;
  std::string_view command;
};

std::string_view skip(std::string_view text, std::string_view chars) {
  const auto start = text.find_first_not_of(chars);
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// Takes `keyword` (either case) and a blank after it from the front of `text`.
bool take_keyword(std::string_view& text, std::string_view keyword) {
  text = dos::skip_blanks_and_tabs(text);
  if (text.size() <= keyword.size() ||
      !dos::equal_ignoring_case(text.substr(0, keyword.size()), keyword))
    return false;
  if (blanks.find(text[keyword.size()]) == std::string_view::npos && text[keyword.size()] != '(')
    return false;
  text.remove_prefix(keyword.size());
  return true;
}

ForLine read_for_line(std::string_view text) {
  ForLine line;
  text = dos::skip_blanks_and_tabs(text);
  if (text.size() < 3 || text[0] != '%' || blanks.find(text[1]) != std::string_view::npos ||
      blanks.find(text[2]) == std::string_view::npos)
    throw CommandError(message::syntax_error);
  line.variable = std::string(text.substr(0, 2));
  text.remove_prefix(2);
  if (!take_keyword(text, "IN")) throw CommandError(message::syntax_error);
  text = dos::skip_blanks_and_tabs(text);
  const auto close = text.find(')');
  if (!text.starts_with('(') || close == std::string_view::npos)
    throw CommandError(message::syntax_error);
  for (auto set = text.substr(1, close - 1); !(set = skip(set, separators)).empty();) {
    const auto end = std::min(set.find_first_of(separators), set.size());
    line.members.push_back(set.substr(0, end));
    set.remove_prefix(end);
  }
  text.remove_prefix(close + 1);
  if (!take_keyword(text, "DO")) throw CommandError(message::syntax_error);
  line.command = dos::skip_blanks_and_tabs(text);
  if (line.command.empty()) throw CommandError(message::syntax_error);
  return line;
}

// The names of the files a member with wild cards matches, sorted, each after the
// directory part as typed ("SUB\*.TXT" gives "SUB\A.TXT"); none for a missing directory.
std::vector<std::string> matching_files(std::string_view member) {
  const auto cut = member.find_last_of("\\/:");
  const auto directory = member.substr(0, cut == std::string_view::npos ? 0 : cut + 1);
  std::vector<std::string> names;
  try {
    dos::Find find(dos_text(member), 0);
    while (const auto entry = find.next())
      names.push_back(std::string(directory) + dos::cp437_to_utf8(entry->name));
  } catch (const dos::Error&) {
    return {};
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> expand_members(const std::vector<std::string_view>& members) {
  std::vector<std::string> expanded;
  for (const auto member : members) {
    if (member.find_first_of("*?") == std::string_view::npos) {
      expanded.emplace_back(member);
      continue;
    }
    auto names = matching_files(member);
    expanded.insert(expanded.end(), names.begin(), names.end());
  }
  return expanded;
}

std::string with_member(std::string_view command, std::string_view variable,
                        std::string_view member) {
  std::string line;
  for (std::size_t i = 0; i < command.size();) {
    if (command.substr(i).starts_with(variable)) {
      line += member;
      i += variable.size();
    } else {
      line += command[i++];
    }
  }
  return line;
}

// Clears in_for however the loop ends.
class InFor {
 public:
  explicit InFor(ShellState& state) : state_(state) { state_.in_for = true; }
  ~InFor() { state_.in_for = false; }
  InFor(const InFor&) = delete;
  InFor& operator=(const InFor&) = delete;

 private:
  ShellState& state_;
};

}  // namespace

// The command's last status, or ERRORLEVEL unchanged when the set is empty. Ctrl-C, EXIT,
// or the batch file replaced or ended, stop the loop.
Status for_command(const SimpleCommand& command, Context& context) {
  auto& state = context.state;
  if (state.in_for) throw CommandError(message::for_cannot_be_nested);
  const auto line = read_for_line(command.rest);
  // Refused once, not once for each member.
  if (dos::equal_ignoring_case(split_first_word(line.command).word, "FOR"))
    throw CommandError(message::for_cannot_be_nested);
  const auto members = expand_members(line.members);
  const InFor in_for(state);
  Status status = state.errorlevel;
  for (const auto& member : members) {
    status = context.runner.run_line(with_member(line.command, line.variable, member),
                                     BatchStart::replace);
    if (interrupted() || status == status_ended_by_ctrl_c || state.ended || state.batch_line_ended)
      break;
  }
  return status;
}

}  // namespace interpreter
