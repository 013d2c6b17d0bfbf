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
#include "platform/dos/command_tail.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"

namespace interpreter {
namespace {

using dos::TailWord;

// Its words up to the command, which is kept as typed; the set's members are separated by
// ',', ';' and '=' as well, and double quotes group one (kept, as a batch file's
// parameters keep them).
constexpr dos::TailSyntax line_syntax{{.switches = false, .parentheses = true}};
constexpr dos::TailSyntax set_syntax{{.switches = false, .set_end = true, .separators = " \t,;="}};

struct Member {
  std::string typed;  // as it goes into the command
  std::string name;   // without its quotes, for a pattern
  bool quoted = false;
};

struct ForLine {
  std::string variable;  // "%V"
  std::vector<Member> members;
  std::string_view command;
};

[[noreturn]] void syntax_error() { throw CommandError(Code::syntax_error); }

// Reads the next word, which must be `keyword` (either case, unquoted) or that mark.
void expect(dos::TailReader& reader, std::string_view keyword) {
  const auto word = reader.next();
  if (!word || word->length != word->text.size() || !dos::equal_ignoring_case(word->text, keyword))
    syntax_error();
}

// The members up to the ')' that closes the set; the line after it.
std::string_view read_set(std::string_view text, std::vector<Member>& members) {
  dos::TailReader reader(text, set_syntax);
  for (;;) {
    const auto word = reader.next();
    if (!word) syntax_error();
    if (word->is_mark(")")) return reader.rest();
    members.push_back(
        {std::string(word->typed(text)), word->text, word->typed(text) != word->text});
  }
}

ForLine read_for_line(std::string_view text) {
  ForLine line;
  dos::TailReader reader(text, line_syntax);
  const auto variable = reader.next();
  if (!variable || variable->kind != TailWord::Kind::operand || variable->text.size() != 2 ||
      variable->typed(text) != variable->text || variable->text[0] != '%')
    syntax_error();
  line.variable = variable->text;
  expect(reader, "IN");
  expect(reader, "(");
  dos::TailReader after_set(read_set(reader.rest(), line.members), line_syntax);
  expect(after_set, "DO");
  line.command = after_set.rest();
  if (line.command.empty()) syntax_error();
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

// A quoted pattern gives its names in quotes too, as they may hold blanks.
std::vector<std::string> expand_members(const std::vector<Member>& members) {
  std::vector<std::string> expanded;
  for (const auto& member : members) {
    if (member.name.find_first_of("*?") == std::string::npos) {
      expanded.push_back(member.typed);
      continue;
    }
    for (auto& name : matching_files(member.name))
      expanded.push_back(member.quoted ? '"' + name + '"' : std::move(name));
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
  if (state.in_for) throw CommandError(Code::for_cannot_be_nested);
  const auto line = read_for_line(command.rest);
  // Refused once, not once for each member.
  if (dos::equal_ignoring_case(split_first_word(line.command).word, "FOR"))
    throw CommandError(Code::for_cannot_be_nested);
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
