#include "interpreter/console/line_editor.h"

#include "platform/dos/blanks.h"

namespace interpreter {
namespace {

using forms::Key;

// What a key puts into the line: a code page 437 character that is not a control one.
bool is_typed_character(const forms::KeyEvent& key) {
  const auto c = key.ch;
  return key.key == Key::Char && !key.ctrl && !key.alt && c >= 0x20 && c != 0x7F;
}

}  // namespace

void History::add(std::string_view line) {
  if (line.empty() || (!lines_.empty() && lines_.back() == line)) return;
  lines_.emplace_back(line);
}

LineEditor::LineEditor(const History& history, bool console,
                       std::optional<forms::KeyEvent> suspend_key)
    : history_(history), console_(console), suspend_key_(suspend_key), recalled_(history.size()) {}

LineEditor::Outcome LineEditor::press(const forms::KeyEvent& key) {
  if (is_typed_character(key)) return type(static_cast<char>(key.ch));
  if (!console_ && key == suspend_key_) return Outcome::suspend;
  if (key.key == Key::Char && key.ctrl && !key.alt) {
    switch (key.ch) {
      case 'c': return Outcome::cancelled;
      case 'd': return text_.empty() ? Outcome::end_of_input : Outcome::refused;
      case 'j':
      case 'm': return Outcome::accepted;
      case 'z': return console_ ? type(end_of_file_mark) : Outcome::refused;
      default: return Outcome::refused;
    }
  }
  if (key.alt || key.shift) return Outcome::refused;
  switch (key.key) {
    case Key::Enter: return Outcome::accepted;
    case Key::Tab: return console_ ? type('\t') : Outcome::complete;
    case Key::Escape:
      text_.clear();
      cursor_ = 0;
      return Outcome::editing;
    case Key::Left:
      if (cursor_ == 0) return Outcome::refused;
      cursor_ = key.ctrl ? previous_word() : cursor_ - 1;
      return Outcome::editing;
    case Key::Right:
      if (cursor_ == text_.size()) return Outcome::refused;
      cursor_ = key.ctrl ? next_word() : cursor_ + 1;
      return Outcome::editing;
    case Key::Home: cursor_ = 0; return Outcome::editing;
    case Key::End: cursor_ = text_.size(); return Outcome::editing;
    case Key::Backspace:
      if (cursor_ == 0) return Outcome::refused;
      text_.erase(--cursor_, 1);
      return Outcome::editing;
    case Key::Delete:
      if (cursor_ == text_.size()) return Outcome::refused;
      text_.erase(cursor_, 1);
      return Outcome::editing;
    case Key::Insert: overtype_ = !overtype_; return Outcome::editing;
    case Key::Up: return recalled_ == 0 ? Outcome::refused : recall(recalled_ - 1);
    case Key::Down: return recalled_ >= history_.size() ? Outcome::refused : recall(recalled_ + 1);
    case Key::F3: return copy_template();
    case Key::F6: return console_ ? type(end_of_file_mark) : Outcome::refused;
    default: return Outcome::refused;
  }
}

bool LineEditor::replace(std::size_t begin, std::size_t end, std::string_view with) {
  if (text_.size() - (end - begin) + with.size() > longest_line) return false;
  text_.replace(begin, end - begin, with);
  cursor_ = begin + with.size();
  return true;
}

LineEditor::Outcome LineEditor::type(char c) {
  const bool over = overtype_ && cursor_ < text_.size();
  return replace(cursor_, over ? cursor_ + 1 : cursor_, std::string_view(&c, 1)) ? Outcome::editing
                                                                                 : Outcome::refused;
}

LineEditor::Outcome LineEditor::recall(std::size_t index) {
  if (recalled_ == history_.size()) draft_ = text_;
  recalled_ = index;
  text_ = index == history_.size() ? draft_ : history_[index];
  cursor_ = text_.size();
  return Outcome::editing;
}

// As DOS's F3: the last line's characters from the cursor's column on.
LineEditor::Outcome LineEditor::copy_template() {
  const std::string_view last = history_.last();
  if (cursor_ >= last.size()) return Outcome::refused;
  text_.replace(cursor_, std::string::npos, last.substr(cursor_));
  cursor_ = text_.size();
  return Outcome::editing;
}

std::size_t LineEditor::previous_word() const {
  std::size_t at = cursor_;
  while (at > 0 && dos::is_blank_or_tab(text_[at - 1])) --at;
  while (at > 0 && !dos::is_blank_or_tab(text_[at - 1])) --at;
  return at;
}

std::size_t LineEditor::next_word() const {
  std::size_t at = cursor_;
  while (at < text_.size() && !dos::is_blank_or_tab(text_[at])) ++at;
  while (at < text_.size() && dos::is_blank_or_tab(text_[at])) ++at;
  return at;
}

}  // namespace interpreter
