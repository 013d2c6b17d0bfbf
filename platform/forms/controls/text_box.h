#pragma once
// The text box control.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/controls/input_control.h"
#include "platform/forms/controls/text_lines.h"

namespace forms {

// A text box: editable text in code page 437, single-line or multi-line (wrapped at
// blanks, a line end stored as CR LF), with or without a border, without scroll bars.
//
// Keys: the arrows, Home and End (of the row; with Ctrl of the text), Ctrl+Left and
// Ctrl+Right by words, Page Up and Page Down, Backspace and Delete, Shift with a movement
// to select, typing over the selection, the Insert toggle (off: typing overwrites),
// Ctrl+X or Shift+Delete to cut, Ctrl+C or Ctrl+Insert to copy, Ctrl+V or Shift+Insert to
// paste (the program's own clipboard). Enter starts a new line in a multi-line box.
// Text pasted from the terminal is inserted as if typed. A single-line box takes no
// control character but the tab: a line end becomes a blank, other control bytes are
// dropped, so that no CR, LF, NUL or Ctrl-Z can reach its text from the keyboard.
//
// Change: the text changed, by the user or by an assignment.
class TextBox : public InputControl {
 public:
  using InputControl::InputControl;

  // The most characters the user can bring into a single-line and a multi-line box.
  static constexpr std::size_t single_line_limit = 255;
  static constexpr std::size_t multi_line_limit = 32767;

  EventHandler<> on_change;

  const std::string& text() const { return text_; }
  // Stored as given; the cursor goes to the start.
  void set_text(std::string_view text);

  bool multi_line() const { return multi_line_; }
  void set_multi_line(bool on) { multi_line_ = on; }
  bool border() const { return border_; }
  void set_border(bool on) { border_ = on; }

  // The selection: from sel_start, sel_length characters (the cursor is at one end).
  std::size_t sel_start() const { return std::min(caret_, anchor_); }
  std::size_t sel_length() const { return caret_ > anchor_ ? caret_ - anchor_ : anchor_ - caret_; }

  void draw(Screen& screen, Rect inside, const Look& look) const override;
  bool on_key(const KeyEvent& key) override;
  bool on_mouse(const MouseEvent& mouse) override;
  bool on_paste(std::string_view text) override;

 private:
  // The cells the text is shown in, relative to the control.
  Rect text_area() const;
  std::vector<TextLine> lines() const;
  std::size_t line_of(const std::vector<TextLine>& lines, std::size_t offset) const;
  std::size_t offset_at(int row, int col) const;

  // One key after its key press; true when the box used it.
  bool handle(const KeyEvent& key);
  bool move_key(const KeyEvent& key);
  bool edit_key(const KeyEvent& key);
  void move_caret(std::size_t to, bool extend);
  std::size_t next(std::size_t at) const;
  std::size_t previous(std::size_t at) const;
  std::size_t word_right(std::size_t at) const;
  std::size_t word_left(std::size_t at) const;

  // Input as the box takes it: control bytes and line ends as above.
  std::string accepted(std::string_view input) const;
  // Replaces the selection with `input` (already accepted), up to the limit.
  void insert(std::string_view input, bool overwrite = false);
  void erase(std::size_t from, std::size_t to);
  void erase_selection();
  void copy() const;
  void paste();
  void changed();
  void keep_caret_visible();

  std::string text_;
  bool multi_line_ = false;
  bool border_ = true;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::size_t first_ = 0;  // the first column (single-line) or row (multi-line) shown
};

}  // namespace forms
