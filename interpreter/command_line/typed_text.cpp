#include "interpreter/command_line/typed_text.h"

#include "platform/dos/cp437_text.h"

namespace interpreter {

std::string dos_text(std::string_view typed) {
  bool lossless = false;
  auto text = dos::utf8_to_cp437(typed, '_', &lossless);
  return lossless ? text : std::string(typed);
}

void make_dos_text(SimpleCommand& command, bool words) {
  if (command.input) command.input = dos_text(*command.input);
  if (command.output) command.output = dos_text(*command.output);
  if (!words) {
    command.words.front() = dos_text(command.words.front());
    return;
  }
  for (auto& word : command.words) word = dos_text(word);
  command.rest = dos_text(command.rest);
}

}  // namespace interpreter
