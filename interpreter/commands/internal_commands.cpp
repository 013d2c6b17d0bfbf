#include "interpreter/commands/internal_commands.h"

#include <array>

#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"

namespace interpreter {
namespace {

constexpr std::array commands = {
    InternalCommand{"BREAK", break_command, false},
    InternalCommand{"CALL", call_command, false},
    InternalCommand{"CD", cd_command},
    InternalCommand{"CHDIR", cd_command},
    InternalCommand{"CHCP", chcp_command, false},
    InternalCommand{"CLS", cls_command},
    InternalCommand{"COPY", copy_command},
    InternalCommand{"DATE", date_command, false},
    InternalCommand{"DEL", del_command},
    InternalCommand{"DIR", dir_command},
    InternalCommand{"ECHO", echo_command, false},
    InternalCommand{"ERASE", del_command},
    InternalCommand{"EXIT", exit_command},
    InternalCommand{"FOR", for_command, false, true},
    InternalCommand{"GOTO", goto_command, false},
    InternalCommand{"IF", if_command, false, true},
    InternalCommand{"LABEL", label_command},
    InternalCommand{"MD", md_command},
    InternalCommand{"MKDIR", md_command},
    InternalCommand{"MORE", more_command},
    InternalCommand{"MOVE", move_command},
    InternalCommand{"PATH", path_command},
    InternalCommand{"PAUSE", pause_command, false},
    InternalCommand{"PROMPT", prompt_command, false},
    InternalCommand{"RD", rd_command},
    InternalCommand{"REM", rem_command, false, true},
    InternalCommand{"REN", ren_command},
    InternalCommand{"RENAME", ren_command},
    InternalCommand{"RMDIR", rd_command},
    InternalCommand{"SET", set_command, false},
    InternalCommand{"SHIFT", shift_command, false},
    InternalCommand{"TIME", time_command, false},
    InternalCommand{"TRUENAME", truename_command},
    InternalCommand{"TYPE", type_command},
    InternalCommand{"VER", ver_command},
    InternalCommand{"VERIFY", verify_command, false},
    InternalCommand{"VOL", vol_command},
};

constexpr InternalCommand drive_change{"D:", drive_command};

constexpr std::string_view name_delimiters = "\\/.=;";

bool is_drive(std::string_view word) {
  return word.size() == 2 && word[1] == ':' && dos::is_letter(word[0]);
}

const InternalCommand* by_name(std::string_view name) {
  for (const auto& command : commands)
    if (dos::equal_ignoring_case(command.name, name)) return &command;
  return nullptr;
}

// "cd.." is CD with "..": the word up to its first delimiter names the command.
const InternalCommand* split_off_argument(SimpleCommand& command) {
  const std::string word = command.words[0];
  const auto cut = word.find_first_of(name_delimiters);
  if (cut == std::string::npos || cut == 0) return nullptr;
  const auto* internal = by_name(std::string_view(word).substr(0, cut));
  if (!internal) return nullptr;
  command.words[0] = word.substr(0, cut);
  command.words.insert(command.words.begin() + 1, word.substr(cut));
  command.rest.insert(0, word.substr(cut));
  return internal;
}

}  // namespace

const InternalCommand* find_line_command(std::string_view line, SimpleCommand& command) {
  const auto [name, rest] = split_first_word(line);
  const auto* internal = by_name(name);
  if (!internal || !internal->takes_line) return nullptr;
  command = {};
  command.words = {std::string(name)};
  command.rest = rest;
  return internal;
}

const InternalCommand* find_internal(SimpleCommand& command) {
  const auto& name = command.words[0];
  if (is_drive(name)) return &drive_change;
  if (const auto* internal = by_name(name)) return internal;
  return split_off_argument(command);
}

}  // namespace interpreter
