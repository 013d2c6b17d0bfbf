#include "interpreter/command_line/typed_text.h"

#include <algorithm>

#include "platform/dos/cp437_text.h"

namespace interpreter {

std::string dos_text(std::string_view typed) {
  bool lossless = false;
  auto text = dos::utf8_to_cp437(typed, '_', &lossless);
  return lossless ? text : std::string(typed);
}

namespace {

// ASCII stands for itself in code page 437, and a text holding a control byte is kept as
// typed: a text of ASCII alone (nearly every command line) is left as it is.
void make_dos_text(std::string& text) {
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) text = dos_text(text);
}

}  // namespace

void make_dos_text(SimpleCommand& command, bool words) {
  if (command.input) make_dos_text(*command.input);
  if (command.output) make_dos_text(*command.output);
  if (!words) {
    make_dos_text(command.words.front());
    return;
  }
  for (auto& word : command.words) make_dos_text(word);
  make_dos_text(command.rest);
}

}  // namespace interpreter
