#include "interpreter/command_line/typed_text.h"

#include "platform/dos/command_tail.h"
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
  if (!dos::is_ascii(text)) text = dos_text(text);
}

constexpr dos::TailSyntax switch_finding_syntax{{.plus = true, .texts = false}};

// A switch names no path: it stays as typed, so that "Invalid switch - /X" shows it so.
void make_dos_text_but_switches(std::string& tail) {
  if (dos::is_ascii(tail)) return;
  std::string text;
  std::size_t done = 0;
  dos::TailReader reader(tail, switch_finding_syntax);
  while (const auto word = reader.next()) {
    if (word->kind != dos::TailWord::Kind::switch_word) continue;
    std::string before = tail.substr(done, word->offset - done);
    make_dos_text(before);
    text += before;
    text.append(word->typed(tail));
    done = word->end();
  }
  if (done == 0) {
    make_dos_text(tail);
    return;
  }
  std::string after = tail.substr(done);
  make_dos_text(after);
  tail = std::move(text) + after;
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
  make_dos_text_but_switches(command.rest);
}

}  // namespace interpreter
