#pragma once
// The line being typed at the prompt, edited key by key as at a DOS prompt: the cursor
// keys, Home and End, Backspace and Delete, Insert (overtype), Ctrl+Left and Ctrl+Right
// by words, Up and Down through the lines entered before, Esc (the line cleared), and the
// template keys: F1 (one character of the template), F2 and a character (the template up
// to it), F3 (the rest of the template), F4 and a character (the line deleted up to it),
// F5 (the line made the template); F8 (an older line beginning as the line does), Alt+F7
// (the history cleared). The template is the last line entered until F5 sets it. F7 and
// F9 are the caller's: they show the history and ask for a line's number.
// The text is code page 437, at most 127 characters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/input/event.h"

namespace interpreter {

inline constexpr std::size_t longest_line = 127;  // DOS's buffer: 128 bytes with the CR
inline constexpr char end_of_file_mark = '\x1A';  // Ctrl-Z, shown as "^Z"

// The lines entered so far, oldest first; a line equal to the one before is kept once, and
// the oldest goes beyond `most_lines`.
class History {
 public:
  static constexpr std::size_t most_lines = 500;

  void add(std::string_view line);
  void clear() { lines_.clear(); }
  std::size_t size() const { return lines_.size(); }
  const std::string& operator[](std::size_t i) const { return lines_[i]; }
  // The last line entered: F3's template.
  std::string_view last() const { return lines_.empty() ? std::string_view{} : lines_.back(); }

 private:
  std::vector<std::string> lines_;
};

class LineEditor {
 public:
  enum class Outcome {
    editing,       // the line may have changed: show it again
    refused,       // nothing to do (the line full, no older line): the bell
    accepted,      // Enter
    cancelled,     // Ctrl-C
    end_of_input,  // Ctrl-D on an empty line
    suspend,       // the terminal's suspend key (Ctrl-Z) where job control holds
    complete,      // Tab: the caller completes the word before the cursor
    list_history,  // F7: the caller shows the history, numbered from 1
    ask_number,    // F9: the caller asks for a history line's number (recall_number)
  };
  // `console` is reading CON: Ctrl-Z and F6 put the end-of-file mark into the line.
  // Otherwise `suspend_key` (the terminal's, none when it has none) stops the job.
  LineEditor(History& history, bool console = false,
             std::optional<forms::KeyEvent> suspend_key = forms::ctrl_key('z'));

  Outcome press(const forms::KeyEvent& key);

  const std::string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }
  bool overtype() const { return overtype_; }
  // Replaces text_[begin, end) and puts the cursor after what was put in; false (and
  // nothing changed) when the line would grow beyond its limit.
  bool replace(std::size_t begin, std::size_t end, std::string_view with);
  // F9's answer: the history line numbered `number` (from 1) in place of the line; false
  // when there is none.
  bool recall_number(std::size_t number);

 private:
  Outcome type(char c);
  Outcome recall(std::size_t index);
  Outcome copy_template(std::size_t count);
  Outcome up_to_typed(char c);
  Outcome search_history();
  std::size_t previous_word() const;
  std::size_t next_word() const;

  // F2 and F4 wait for the character they go up to.
  enum class Waiting { nothing, copy_up_to, delete_up_to };

  History& history_;
  bool console_;
  std::optional<forms::KeyEvent> suspend_key_;
  std::string text_;
  std::size_t cursor_ = 0;
  bool overtype_ = false;
  std::size_t recalled_;  // the history line shown; history_.size() for the new line
  std::string draft_;     // the new line while an older one is shown
  std::string template_;  // F1, F2 and F3 copy from it
  Waiting waiting_ = Waiting::nothing;
};

}  // namespace interpreter
