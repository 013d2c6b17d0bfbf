#pragma once
// The modes a terminal is left in by what a program sent it, and the modes a terminal of a
// given type is in when nothing is switched on, from its terminfo entry.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <termios.h>

namespace faults {

// Each mode as the last sequence that switched it left it.
struct TerminalModes {
  std::map<int, bool> dec;                 // DEC private modes: CSI ? n h (true) / l (false)
  std::optional<bool> keypad_application;  // ESC = (true) / ESC > (false)
};

TerminalModes modes_set_by(std::string_view bytes);

// The terminal of type `term` with the full-screen mode ended (rmcup), the cursor shown
// (cnorm), keypad transmit mode ended (rmkx), bracketed paste ended (BD) and mouse
// reporting off (XM with 0): its own strings for these, as modes. Throws when there is no
// terminfo entry for `term`.
TerminalModes normal_modes(const std::string& term);

// Every mode that `sent` leaves otherwise than `normal` has it, and every mouse reporting
// mode `sent` leaves on, one line each ("mode 1049 left set"); empty when none is.
std::vector<std::string> modes_left_on(const TerminalModes& sent, const TerminalModes& normal);

// Every way `left` differs from the line discipline's normal mode `normal` (canonical
// input, echo, signals, output processing), one line each; empty when none does.
std::vector<std::string> line_modes_changed(const termios& left, const termios& normal);

// The modes of a new pseudo-terminal, as the system gives them.
termios new_terminal_modes();

}  // namespace faults
