#pragma once
// The command line of the screenshot tool: the terminal, the program, and the steps to
// take on its screen before the picture is taken.

#include <string>
#include <vector>

#include "tests/e2e/harness/pty_session.h"

namespace screenshot {

struct Step {
  enum class Kind { wait_for_text, send_keys };
  Kind kind;
  std::string text;  // the text to wait for, or the key bytes to send
};

struct Script {
  e2e::Options options;
  std::vector<Step> steps;
  std::string out;
};

// Throws std::invalid_argument with a usage text when the command line is wrong.
Script parse_command_line(int argc, char** argv);

// "\r", "\t", "\e", "\\", "\xHH": the escapes a key script is written with.
std::string unescape_keys(const std::string& text);

extern const char* const usage;

}  // namespace screenshot
