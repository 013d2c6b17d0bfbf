// The prompt's line editor on any keys the terminal may send: the line never holds more
// than DOS's 127 characters nor a control character it was not given as the end-of-file
// mark, the cursor stays within it, and drawing it at any width is safe.
//
// Input: one byte for the terminal's width (1 to 256 columns), one for the column the
// prompt leaves the cursor in, then the bytes the keyboard sends.

#include <fcntl.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "fuzz/check.h"
#include "interpreter/console/line_display.h"
#include "interpreter/console/line_editor.h"
#include "platform/dos/text_file.h"
#include "platform/forms/input/input_decoder.h"

namespace {

using fuzz::require;
using interpreter::LineEditor;
using Outcome = LineEditor::Outcome;

void check(const LineEditor& editor, bool console) {
  const auto& text = editor.text();
  require(text.size() <= interpreter::longest_line, "the line holds at most 127 characters");
  require(editor.cursor() <= text.size(), "the cursor stays within the line");
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool mark = console && c == interpreter::end_of_file_mark;
    require(byte >= 0x20 || c == '\t' || mark, "no control character but Tab and the mark");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int columns = data[0] + 1;
  const int start = data[1];
  const std::string_view keys(reinterpret_cast<const char*>(data + 2), size - 2);
  static const dos::File screen(::open("/dev/null", O_WRONLY | O_CLOEXEC));

  forms::InputDecoder decoder;
  decoder.feed(keys);
  decoder.flush();
  interpreter::History history;
  const bool console = columns % 2 == 0;
  std::optional<LineEditor> editor(std::in_place, history, console);
  interpreter::LineDisplay display(screen.fd());
  display.start_at(start);
  while (const auto event = decoder.next()) {
    const auto* key = std::get_if<forms::KeyEvent>(&*event);
    if (!key) continue;
    const auto outcome = editor->press(*key);
    check(*editor, console);
    display.draw(editor->text(), editor->cursor(), columns);
    if (outcome == Outcome::accepted) {
      display.finish(editor->text(), columns, "\r\n");
      history.add(editor->text());
      editor.emplace(history, console);
    }
  }
  return 0;
}
