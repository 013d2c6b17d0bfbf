#pragma once
// The codes of the terminal type that the terminal library has set up, as the frame
// writer and the set-up of the screen need them.

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/input/input_decoder.h"
#include "platform/forms/screen/frame_writer.h"

namespace forms {

// Reads the description of the type `term` for the terminal on `fd`, through the terminal
// library, and makes it the type the functions below read: nothing once it is set up, else
// the library's error (1 a hard-copy type, 0 not found or generic, -1 no database).
std::optional<int> set_up_terminal_type(const char* term, int fd);
// Frees the description set up last.
void free_terminal_type();

// Whether a type is set up, by either of the two.
bool terminal_type_is_set_up();

// Sets the type `term` up as set_up_terminal_type does, unless one is set up already, and
// judges it: why a terminal of that type cannot show a forms screen, in the words of
// terminal_type_problem, and then nothing stays set up; nothing when it can. So a program
// that judges its terminal before anything else reads the description once.
std::optional<std::string> set_up_usable_terminal_type(const char* term, int fd);

// The string capability `name`, its padding marks ("$<5>") dropped, as a terminal emulator
// needs no delays; empty when the type has none.
std::string terminfo_string(const char* name);

// What the frame writer needs, from the type set up.
TerminalCodes terminfo_codes();

// The escape sequences the type's keys send, for the input decoder.
std::vector<KeySequence> terminfo_keys();

}  // namespace forms
