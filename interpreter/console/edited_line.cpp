#include "interpreter/console/edited_line.h"

#include <optional>
#include <string>

#include "interpreter/console/file_completion.h"
#include "interpreter/console/line_display.h"
#include "platform/dos/control_bytes.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/job_control.h"

namespace interpreter {
namespace {

constexpr std::string_view bell = "\a";

// How many names a row of the list takes, `columns` wide.
std::size_t names_per_row(const std::vector<std::string>& names, int columns) {
  std::size_t widest = 0;
  for (const auto& name : names) widest = std::max(widest, name.size());
  return std::max<std::size_t>(1, static_cast<std::size_t>(columns) / (widest + 2));
}

// The names Tab found, below the line, as many to a row as the width takes.
std::string laid_out(const std::vector<std::string>& names, int columns) {
  std::size_t widest = 0;
  for (const auto& name : names) widest = std::max(widest, name.size());
  const std::size_t cell = widest + 2;
  const std::size_t per_row = names_per_row(names, columns);
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    out += dos::cp437_to_utf8(names[i]);
    const bool row_end = (i + 1) % per_row == 0 || i + 1 == names.size();
    out += row_end ? "\r\n" : std::string(cell - names[i].size(), ' ');
  }
  return out;
}

// Y or N from the keyboard; N at Esc, Ctrl-C or the end of the input.
bool answered_yes(Keyboard& keyboard) {
  for (;;) {
    const auto event = keyboard.next();
    if (std::holds_alternative<KeyboardClosed>(event)) return false;
    const auto* key = std::get_if<forms::KeyEvent>(&event);
    if (!key) continue;
    if (*key == forms::char_key('y') || *key == forms::char_key('Y')) return true;
    if (*key == forms::char_key('n') || *key == forms::char_key('N') ||
        *key == forms::key(forms::Key::Escape) || *key == forms::ctrl_key('c'))
      return false;
  }
}

// False when nothing fits. The names listed below the line call for the prompt again;
// more of them than a screen holds are listed only when the user says so.
bool complete(LineEditor& editor, LineDisplay& display, Keyboard& keyboard, bool& listed) {
  const auto completion = complete_path(editor.text(), editor.cursor());
  if (!completion) return false;
  if (!completion->names.empty()) {
    const auto [rows, columns] = keyboard.console().size();
    const auto& names = completion->names;
    display.finish(editor.text(), columns, "\r\n");
    listed = true;
    const std::size_t per_row = names_per_row(names, columns);
    if ((names.size() + per_row - 1) / per_row >= static_cast<std::size_t>(rows)) {
      display.write("Display all " + std::to_string(names.size()) + " possibilities? (Y/N)");
      const bool yes = answered_yes(keyboard);
      display.write(yes ? "Y\r\n" : "N\r\n");
      if (!yes) return true;
    }
    display.write(laid_out(names, columns));
    return true;
  }
  return editor.replace(completion->begin, editor.cursor(), completion->text);
}

// F7's list: each line of the history after its number.
std::string numbered(const History& history) {
  std::string out;
  for (std::size_t i = 0; i < history.size(); ++i)
    out += std::to_string(i + 1) + ": " + dos::cp437_to_utf8(history[i]) + "\r\n";
  return out;
}

// F9's question below the line: the digits typed until Enter (nothing for Esc, Ctrl-C or
// a closed keyboard).
std::optional<std::size_t> asked_number(Keyboard& keyboard, LineDisplay& display) {
  display.write("Line number: ");
  std::string digits;
  for (;;) {
    const auto event = keyboard.next();
    if (std::holds_alternative<KeyboardClosed>(event)) return std::nullopt;
    const auto* key = std::get_if<forms::KeyEvent>(&event);
    if (!key) continue;
    if (key->key == forms::Key::Enter || *key == forms::ctrl_key('m')) break;
    if (key->key == forms::Key::Escape || *key == forms::ctrl_key('c')) return std::nullopt;
    if (key->key == forms::Key::Backspace && !digits.empty()) {
      digits.pop_back();
      display.write("\b \b");
    } else if (key->key == forms::Key::Char && !key->ctrl && !key->alt && key->ch >= '0' &&
               key->ch <= '9' && digits.size() < 4) {
      digits += static_cast<char>(key->ch);
      display.write(digits.substr(digits.size() - 1));
    } else {
      display.write(bell);
    }
  }
  if (digits.empty()) return std::nullopt;
  return std::stoul(digits);
}

// The column the prompt ended in.
int column_after_prompt(Keyboard& keyboard, std::string_view prompt, int columns,
                        CursorQueryMemory& cursor_query) {
  if (prompt_needs_cursor_query(prompt, columns) && cursor_query.worth_asking()) {
    if (const auto column = keyboard.cursor_column()) return *column;
    cursor_query.did_not_answer();
  }
  return column_after(prompt);
}

// Pasted text is typed into the line up to its first line end, and never runs it; false
// when something was left out: what followed that line end (a CR LF pair is one line
// end), or what the line had no room for.
bool type_pasted(LineEditor& editor, std::string_view text) {
  const auto line_end = std::min(text.find_first_of("\r\n"), text.size());
  for (const char c : text.substr(0, line_end)) {
    if (dos::is_control_byte(c)) continue;
    if (editor.press(forms::char_key(static_cast<std::uint8_t>(c))) == LineEditor::Outcome::refused)
      return false;
  }
  std::string_view rest = text.substr(line_end);
  if (rest.starts_with("\r\n"))
    rest.remove_prefix(2);
  else if (!rest.empty())
    rest.remove_prefix(1);
  return rest.empty();
}

}  // namespace

Edited edit_line(Keyboard& keyboard, int out, std::string_view prompt, History& history,
                 CursorQueryMemory& cursor_query, bool console) {
  using Outcome = LineEditor::Outcome;
  LineEditor editor(history, console, keyboard.console().suspend_key());
  LineDisplay display(out);
  int columns = keyboard.console().size().columns;
  // The prompt is written once; the line begins where it ended.
  const auto show_prompt = [&] {
    display.write(prompt);
    display.start_at(column_after_prompt(keyboard, prompt, columns, cursor_query));
  };
  show_prompt();
  display.draw(editor.text(), editor.cursor(), columns);
  for (;;) {
    const auto event = keyboard.next();
    if (std::holds_alternative<KeyboardClosed>(event)) {
      display.finish(editor.text(), columns, "");
      return {Outcome::end_of_input, {}};
    }
    if (std::holds_alternative<Resized>(event)) {
      columns = keyboard.console().size().columns;
      // Stopped from outside and continued: the shell's lines stand where the line was.
      if (keyboard.take_continued()) show_prompt();
      display.draw(editor.text(), editor.cursor(), columns);
      continue;
    }
    if (const auto* paste = std::get_if<Pasted>(&event)) {
      if (!type_pasted(editor, paste->text)) display.write(bell);
      display.draw(editor.text(), editor.cursor(), columns);
      continue;
    }
    switch (editor.press(std::get<forms::KeyEvent>(event))) {
      case Outcome::editing: break;
      case Outcome::refused: display.write(bell); continue;
      case Outcome::accepted:
        display.finish(editor.text(), columns, "\r\n");
        return {Outcome::accepted, editor.text()};
      case Outcome::cancelled:
        display.finish(editor.text(), columns, "^C");
        return {Outcome::cancelled, {}};
      case Outcome::end_of_input:
        display.finish(editor.text(), columns, "");
        return {Outcome::end_of_input, {}};
      case Outcome::suspend:
        if (!dos::job_control_available()) {
          display.write(bell);
          continue;
        }
        display.finish(editor.text(), columns, "\r\n");
        keyboard.suspend();
        columns = keyboard.console().size().columns;
        show_prompt();
        break;
      case Outcome::complete: {
        bool listed = false;
        if (!complete(editor, display, keyboard, listed)) display.write(bell);
        if (listed) show_prompt();
        break;
      }
      case Outcome::list_history:
        display.finish(editor.text(), columns, "\r\n");
        display.write(numbered(history));
        show_prompt();
        break;
      case Outcome::ask_number: {
        display.finish(editor.text(), columns, "\r\n");
        const auto number = asked_number(keyboard, display);
        display.write("\r\n");
        if (number && !editor.recall_number(*number)) display.write(bell);
        show_prompt();
        break;
      }
    }
    display.draw(editor.text(), editor.cursor(), columns);
  }
}

}  // namespace interpreter
