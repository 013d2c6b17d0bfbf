/*
 * Turns each key into a change of the line or into an outcome the caller acts on. press() first
 * serves a pending F2 or F4, then typed characters, then the suspend key and Ctrl letters, and
 * last the editing keys, so the order of its tests decides what a key means. Insertions and
 * template copies go through replace(), which holds the length limit; recalled lines come through
 * recall(), which keeps the unfinished new line aside. The cursor stays between 0 and the text's
 * length throughout.
 */
#include "interpreter/console/line_editor.h"

#include <algorithm>
#include <utility>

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
  // Only the newest line is compared: "dir", "cls", "dir" keeps all three.
  if (line.empty() || (!lines_.empty() && lines_.back() == line)) return;
  if (lines_.size() == most_lines) lines_.erase(lines_.begin());
  lines_.emplace_back(line);
}

// The history's size as index stands for the new line. Lines added while an editor lives would
// make that index name an entry, so they belong between one editor and the next. The template is a
// copy and outlives a cleared history.
LineEditor::LineEditor(History& history, bool console, std::optional<forms::KeyEvent> suspend_key)
    : history_(history),
      console_(console),
      suspend_key_(suspend_key),
      recalled_(history.size()),
      template_(history.last()) {}

LineEditor::Outcome LineEditor::press(const forms::KeyEvent& key) {
  // Any other key than a character lets F2 or F4 go and does what it does.
  if (waiting_ != Waiting::nothing && is_typed_character(key))
    return up_to_typed(static_cast<char>(key.ch));
  waiting_ = Waiting::nothing;
  if (is_typed_character(key)) return type(static_cast<char>(key.ch));
  // Tested before the Ctrl letters, since the suspend key is usually one of them. While CON is
  // read it is passed over, which lets Ctrl-Z reach the switch and become the end-of-file mark.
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
  // Must stand before the general refusal of Alt and Shift below.
  if (key.key == Key::F7 && key.alt && !key.ctrl && !key.shift) {
    history_.clear();
    // Zero is now the history's size, so the line on show counts as the new one; its text stays.
    recalled_ = 0;
    return Outcome::editing;
  }
  if (key.alt || key.shift) return Outcome::refused;
  switch (key.key) {
    case Key::Enter: return Outcome::accepted;
    case Key::Tab: return console_ ? type('\t') : Outcome::complete;
    case Key::Escape:
      // The place in the history is kept, so Up after Esc goes on from the line last recalled.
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
    case Key::F1: return copy_template(1);
    case Key::F2: waiting_ = Waiting::copy_up_to; return Outcome::editing;
    case Key::F3: return copy_template(std::string::npos);
    case Key::F4: waiting_ = Waiting::delete_up_to; return Outcome::editing;
    case Key::F5:
      template_ = text_;
      text_.clear();
      cursor_ = 0;
      return Outcome::editing;
    case Key::F7: return history_.size() == 0 ? Outcome::refused : Outcome::list_history;
    case Key::F8: return search_history();
    case Key::F9: return history_.size() == 0 ? Outcome::refused : Outcome::ask_number;
    case Key::F6: return console_ ? type(end_of_file_mark) : Outcome::refused;
    default: return Outcome::refused;
  }
}

bool LineEditor::replace(std::size_t begin, std::size_t end, std::string_view with) {
  // Wants begin <= end <= text_.size(), or the subtraction wraps. With 127 characters, one for one
  // still fits, but two for one makes 128 and is refused.
  if (text_.size() - (end - begin) + with.size() > longest_line) return false;
  text_.replace(begin, end - begin, with);
  cursor_ = begin + with.size();
  return true;
}

LineEditor::Outcome LineEditor::type(char c) {
  // At the end of the line there is nothing to type over, so overtype inserts there. Elsewhere the
  // length is unchanged, and a full line can still be typed over.
  const bool over = overtype_ && cursor_ < text_.size();
  return replace(cursor_, over ? cursor_ + 1 : cursor_, std::string_view(&c, 1)) ? Outcome::editing
                                                                                 : Outcome::refused;
}

LineEditor::Outcome LineEditor::recall(std::size_t index) {
  // Saved only on leaving the new line; changes made to a recalled line are lost when another is
  // recalled. With two entries, "ver" then Up shows entry 1, and Down reaches index 2 and brings
  // "ver" back.
  if (recalled_ == history_.size()) draft_ = text_;
  recalled_ = index;
  text_ = index == history_.size() ? draft_ : history_[index];
  cursor_ = text_.size();
  return Outcome::editing;
}

bool LineEditor::recall_number(std::size_t number) {
  if (number == 0 || number > history_.size()) return false;
  recall(number - 1);
  return true;
}

// `count` of the template's characters from the cursor's column on, over those of the
// line; all of them (F3) put in place of the rest of the line.
LineEditor::Outcome LineEditor::copy_template(std::size_t count) {
  if (cursor_ >= template_.size()) return Outcome::refused;
  const std::string piece = template_.substr(cursor_, count);
  // F3 replaces to the end of the line even where the template's rest is shorter; F1 and F2
  // replace as many characters as they copy, cut at the line's end.
  const std::size_t over = count == std::string::npos ? text_.size() : cursor_ + piece.size();
  return replace(cursor_, std::min(over, text_.size()), piece) ? Outcome::editing
                                                               : Outcome::refused;
}

// F2 copies the template, F4 deletes the line, from the cursor's column up to the first
// `c` after it; nothing when there is none.
LineEditor::Outcome LineEditor::up_to_typed(char c) {
  // The wait ends here whether or not the character is found.
  const Waiting what = std::exchange(waiting_, Waiting::nothing);
  const std::string& in = what == Waiting::copy_up_to ? template_ : text_;
  // Starts one past the cursor, so the character under it never matches: in "type a.txt" from
  // column 0, "t" is found at 7 and F2 copies "type a.".
  const std::size_t found = cursor_ < in.size() ? in.find(c, cursor_ + 1) : std::string::npos;
  if (found == std::string::npos) return Outcome::refused;
  if (what == Waiting::copy_up_to) return copy_template(found - cursor_);
  text_.erase(cursor_, found - cursor_);
  return Outcome::editing;
}

// The next older line (round to the newest after the oldest) that begins with what is
// before the cursor; the cursor stays where it is.
LineEditor::Outcome LineEditor::search_history() {
  const std::string prefix = text_.substr(0, cursor_);
  const std::size_t count = history_.size();
  for (std::size_t step = 1; step <= count; ++step) {
    // The added counts keep the unsigned difference from going below zero. With two entries, the
    // new line (2) leads to 1 and then 0, and from 0 the search goes round to 1. An empty history
    // never enters the loop, so nothing is divided by zero.
    const std::size_t at = (recalled_ + count + count - step) % count;
    if (!history_[at].starts_with(prefix) || at == recalled_) continue;
    recall(at);
    // recall() put the cursor at the end; back here, the next F8 searches for the same beginning.
    cursor_ = prefix.size();
    return Outcome::editing;
  }
  return Outcome::refused;
}

std::size_t LineEditor::previous_word() const {
  // Blanks go first, then the word: in "copy a.txt  b.txt" the cursor goes from 17 to 12, then to
  // 5.
  std::size_t at = cursor_;
  while (at > 0 && dos::is_blank_or_tab(text_[at - 1])) --at;
  while (at > 0 && !dos::is_blank_or_tab(text_[at - 1])) --at;
  return at;
}

std::size_t LineEditor::next_word() const {
  // The reverse order of previous_word(), so that the cursor also lands on a word's first
  // character: from 0 in "copy a.txt b" it passes "copy" to 4 and the blank to 5.
  std::size_t at = cursor_;
  while (at < text_.size() && !dos::is_blank_or_tab(text_[at])) ++at;
  while (at < text_.size() && dos::is_blank_or_tab(text_[at])) ++at;
  return at;
}

}  // namespace interpreter
