/*
 * Finds the internal command a line names. The names stand in a constant table in alphabetical
 * order, and each is also kept as a 64-bit number, so a lookup compares a few integers within one
 * letter's range. find_internal tries a bare drive, then the whole first word, then that word cut
 * at a delimiter, and only the last changes the command it was given. find_line_command uses the
 * same lookup on a raw line, and check_switches then works from the table entry found. The
 * pointers handed out are to constants that last as long as the program.
 */
#include "interpreter/commands/internal_commands.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/command_tail.h"

namespace interpreter {
namespace {

// Entries must stay in ascending order of name, and a name may have at most eight letters; the
// static_asserts below stop the build otherwise. Two names for one command, such as CD and CHDIR,
// have an entry each with the same handler, so help is asked for under the name that was typed.
constexpr std::array commands = {
    InternalCommand{.name = "BREAK", .run = break_command, .takes_paths = false},
    InternalCommand{
        .name = "CALL", .run = call_command, .takes_paths = false, .switches = Switches::text},
    InternalCommand{.name = "CD", .run = cd_command},
    InternalCommand{.name = "CHCP", .run = chcp_command, .takes_paths = false},
    InternalCommand{.name = "CHDIR", .run = cd_command},
    InternalCommand{.name = "CLS", .run = cls_command},
    InternalCommand{.name = "COPY", .run = copy_command, .switches = Switches::own},
    InternalCommand{.name = "DATE", .run = date_command, .takes_paths = false},
    InternalCommand{.name = "DEL", .run = del_command},
    InternalCommand{.name = "DIR", .run = dir_command, .switches = Switches::own},
    InternalCommand{
        .name = "DOSKEY", .run = doskey_command, .takes_paths = false, .switches = Switches::text},
    InternalCommand{
        .name = "ECHO", .run = echo_command, .takes_paths = false, .switches = Switches::text},
    InternalCommand{.name = "ERASE", .run = del_command},
    InternalCommand{.name = "EXIT", .run = exit_command, .switches = Switches::ignored},
    InternalCommand{.name = "FOR",
                    .run = for_command,
                    .takes_paths = false,
                    .takes_line = true,
                    .switches = Switches::text},
    InternalCommand{
        .name = "GOTO", .run = goto_command, .takes_paths = false, .switches = Switches::text},
    InternalCommand{.name = "IF",
                    .run = if_command,
                    .takes_paths = false,
                    .takes_line = true,
                    .switches = Switches::text},
    InternalCommand{.name = "LABEL", .run = label_command},
    InternalCommand{.name = "MD", .run = md_command},
    InternalCommand{.name = "MKDIR", .run = md_command},
    InternalCommand{.name = "MORE", .run = more_command},
    InternalCommand{.name = "MOVE", .run = move_command, .switches = Switches::own},
    InternalCommand{.name = "PATH", .run = path_command, .switches = Switches::text},
    InternalCommand{
        .name = "PAUSE", .run = pause_command, .takes_paths = false, .switches = Switches::ignored},
    InternalCommand{
        .name = "PROMPT", .run = prompt_command, .takes_paths = false, .switches = Switches::text},
    InternalCommand{.name = "RD", .run = rd_command},
    InternalCommand{.name = "REM",
                    .run = rem_command,
                    .takes_paths = false,
                    .takes_line = true,
                    .redirects = true,
                    .switches = Switches::text},
    InternalCommand{.name = "REN", .run = ren_command},
    InternalCommand{.name = "RENAME", .run = ren_command},
    InternalCommand{.name = "RMDIR", .run = rd_command},
    InternalCommand{
        .name = "SET", .run = set_command, .takes_paths = false, .switches = Switches::text},
    InternalCommand{
        .name = "SHIFT", .run = shift_command, .takes_paths = false, .switches = Switches::ignored},
    InternalCommand{.name = "TIME", .run = time_command, .takes_paths = false},
    InternalCommand{.name = "TRUENAME", .run = truename_command},
    InternalCommand{.name = "TYPE", .run = type_command},
    InternalCommand{.name = "VER", .run = ver_command},
    InternalCommand{.name = "VERIFY", .run = verify_command, .takes_paths = false},
    InternalCommand{.name = "VOL", .run = vol_command},
};

// One entry stands for every drive letter, so it is kept out of the table; the letter typed is
// still in the command's first word.
constexpr InternalCommand drive_change{.name = "D:", .run = drive_command};

constexpr std::string_view name_delimiters = "\\/.=;";

// Exactly two characters, so "c:\tool.exe" is not taken for a drive change.
bool is_drive(std::string_view word) {
  return word.size() == 2 && word[1] == ':' && dos::is_letter(word[0]);
}

// Every line's name is looked up: as a number made of its first eight letters in upper
// case, the first the highest, which keeps the names' order, in a table in that order.
constexpr std::size_t longest_name = 8;
// A ninth letter would take the shift in name_key below zero. The table's names are checked here,
// typed ones in by_name.
static_assert(std::all_of(commands.begin(), commands.end(), [](const InternalCommand& command) {
  return command.name.size() <= longest_name;
}));

// "CD" gives 0x4344000000000000 and "CHCP" 0x4348435000000000: unused places stay zero, so a short
// name comes before longer ones that begin with it.
constexpr std::uint64_t name_key(std::string_view name) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < name.size(); ++i)
    key |= std::uint64_t{static_cast<unsigned char>(dos::upper(name[i]))}
           << (8 * (longest_name - 1 - i));
  return key;
}

constexpr auto command_keys = [] {
  std::array<std::uint64_t, commands.size()> keys{};
  std::transform(commands.begin(), commands.end(), keys.begin(),
                 [](const InternalCommand& command) { return name_key(command.name); });
  return keys;
}();
// Both lower_bound below and the ranges by_name walks rely on this order.
static_assert(std::is_sorted(command_keys.begin(), command_keys.end()));

// Where the names of each first letter begin in the table, and after the last, where they
// end: a name is compared with the few of its letter only.
constexpr std::size_t letters = 26;
// BREAK is entry 0 and CALL entry 1, so A and B start at 0, C at 1 and D at 7. A letter without
// commands starts where the next one does, which makes its range empty. The extra 27th start is
// that of '[', the character after 'Z', and closes the range of Z.
constexpr auto letter_starts = [] {
  std::array<std::size_t, letters + 1> starts{};
  for (std::size_t letter = 0; letter <= letters; ++letter) {
    const std::array<char, 1> name = {static_cast<char>('A' + letter)};
    const auto first = name_key(std::string_view(name.data(), name.size()));
    starts[letter] = static_cast<std::size_t>(
        std::lower_bound(command_keys.begin(), command_keys.end(), first) - command_keys.begin());
  }
  return starts;
}();

const InternalCommand* by_name(std::string_view name) {
  if (name.empty() || name.size() > longest_name) return nullptr;
  const char first = dos::upper(name.front());
  // This also keeps the index within 0 to 25, so that letter + 1 is still inside letter_starts.
  if (first < 'A' || first > 'Z') return nullptr;
  const auto letter = static_cast<std::size_t>(first - 'A');
  const auto key = name_key(name);
  for (std::size_t i = letter_starts[letter]; i < letter_starts[letter + 1]; ++i)
    if (command_keys[i] == key && commands[i].name.size() == name.size())  // "CD" is no "CD\0"
      return &commands[i];
  return nullptr;
}

// "cd.." is CD with "..": the word up to its first delimiter names the command.
const InternalCommand* split_off_argument(SimpleCommand& command) {
  // A copy, since words[0] is overwritten below while pieces of the whole word are still needed.
  const std::string word = command.words[0];
  const auto cut = word.find_first_of(name_delimiters);
  // A word that begins with a delimiter has no name before it.
  if (cut == std::string::npos || cut == 0) return nullptr;
  const auto* internal = by_name(std::string_view(word).substr(0, cut));
  if (!internal) return nullptr;
  // The command is changed only from here on, once the name is known, so a program keeps its words
  // as parsed. "dir/a *.txt" becomes the words "dir", "/a" and "*.txt", and its rest " *.txt"
  // becomes "/a *.txt".
  command.words[0] = word.substr(0, cut);
  command.words.insert(command.words.begin() + 1, word.substr(cut));
  command.rest.insert(0, word.substr(cut));
  return internal;
}

}  // namespace

const InternalCommand* find_line_command(std::string_view line, SimpleCommand& command) {
  const auto [name, rest] = split_first_word(line);
  const auto* internal = by_name(name);
  // Returns before `command` is touched, so the caller can go on to parse the line in the ordinary
  // way.
  if (!internal || !internal->takes_line) return nullptr;
  // The object may still hold an earlier line, so its redirections are cleared as well as its
  // words.
  command.words.clear();
  command.words.emplace_back(name);
  command.rest.assign(rest);
  command.input.reset();
  command.output.reset();
  command.append = false;
  return internal;
}

// A text is read up to its first word only: it may be long (SET, IF).
const CommandHelp* check_switches(const InternalCommand& command, std::string_view rest) {
  if (command.switches == Switches::text) {
    // Only a switch asks, and a switch word begins with '/': no other word is read.
    const auto tail = dos::skip_blanks_and_tabs(rest);
    return tail.starts_with('/') && dos::first_tail_word(tail)->asks_help() ? help_for(command.name)
                                                                            : nullptr;
  }
  const auto words = dos::lex_tail(rest);
  // Help is looked for in all the words before any switch is refused, so "cd /x /?" shows the help
  // and not an error.
  if (std::any_of(words.begin(), words.end(), std::mem_fn(&dos::TailWord::asks_help)))
    return help_for(command.name);
  if (command.switches == Switches::none) {
    const dos::Tail none_taken(words, {});  // throws at the first switch
  }
  return nullptr;
}

// There must be at least one word. `name` refers into the command, so it is not to be used once
// split_off_argument has changed the words.
const InternalCommand* find_internal(SimpleCommand& command) {
  const auto& name = command.words[0];
  if (is_drive(name)) return &drive_change;
  if (const auto* internal = by_name(name)) return internal;
  return split_off_argument(command);
}

}  // namespace interpreter
