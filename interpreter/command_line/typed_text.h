#pragma once
// What the user types on a UTF-8 terminal, as the DOS text (code page 437) that DOS
// paths are made of.

#include <string>
#include <string_view>

#include "interpreter/command_line/parse_command_line.h"

namespace interpreter {

// The text in code page 437; kept as typed when a character has no code page 437
// form, so that a host name typed as it is still resolves to its entry.
std::string dos_text(std::string_view typed);

// The redirections' file names as DOS text; with `words`, the words and the rest too
// (commands whose arguments are paths), else the command's name only (a program).
void make_dos_text(SimpleCommand& command, bool words);

}  // namespace interpreter
