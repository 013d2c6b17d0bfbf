/*
 * Plays a terminal in memory: present copies a frame that tests can read back, and next_event
 * feeds a queue of scripted events and actions. Tests fill the script first, through push, type,
 * click and resize, and the code under test then uses it up in order. Frames are accepted only
 * between set_up and take_down.
 */
#include "platform/forms/screen/memory_terminal.h"

namespace forms {

MemoryTerminal::MemoryTerminal(Size size) : size_(size), frame_(size.rows, size.cols) {}

void MemoryTerminal::set_up() {
  up_ = true;
  ++set_ups_;
}

void MemoryTerminal::take_down() {
  up_ = false;
  ++take_downs_;
}

void MemoryTerminal::present(const Screen& screen) {
  if (!up_) return;
  ++presents_;
  cells_changed_ = 0;
  // Frames of different sizes have no matching cells, so the whole new grid counts as changed.
  if (screen.size() != frame_.size()) {
    cells_changed_ = screen.rows() * screen.cols();
  } else {
    const auto before = frame_.cells(), after = screen.cells();
    for (std::size_t i = 0; i < after.size(); ++i) cells_changed_ += before[i] != after[i];
  }
  frame_ = screen;
}

std::optional<Event> MemoryTerminal::next_event() {
  while (!script_.empty()) {
    Step step = std::move(script_.front());
    // The step leaves the queue before it runs, so an action may itself add steps to the script.
    script_.pop_front();
    if (auto* action = std::get_if<std::function<void()>>(&step)) {
      (*action)();
      continue;
    }
    return std::get<Event>(std::move(step));
  }
  return std::nullopt;
}

bool MemoryTerminal::show_user_screen() {
  if (!alternate_screen_) return false;
  ++user_screens_;
  take_down();
  // Actions queued before the ending event run here with the terminal down, so a present made by
  // one of them is ignored.
  next_event();
  set_up();
  return true;
}

void MemoryTerminal::push(Event event) { script_.emplace_back(std::move(event)); }

void MemoryTerminal::push_action(std::function<void()> action) {
  script_.emplace_back(std::move(action));
}

void MemoryTerminal::type(std::string_view cp437) {
  for (char c : cp437) {
    switch (c) {
      case '\r': push(key(Key::Enter)); break;
      case '\t': push(key(Key::Tab)); break;
      case '\x1b': push(key(Key::Escape)); break;
      default: push(char_key(static_cast<std::uint8_t>(c)));
    }
  }
}

void MemoryTerminal::click(int row, int col) {
  push(MouseEvent{MouseAction::Press, MouseButton::Left, row, col});
  push(MouseEvent{MouseAction::Release, MouseButton::Left, row, col});
}

void MemoryTerminal::resize(Size size) {
  // The size changes only when the script arrives here; frame() keeps the old dimensions until the
  // next present.
  push_action([this, size] { size_ = size; });
  // Built in place: moving a temporary Event in draws a false maybe-uninitialized from GCC 12 at
  // -O3.
  script_.emplace_back(std::in_place_type<Event>, ResizeEvent{size.rows, size.cols});
}

std::string MemoryTerminal::row_text(int row) const {
  std::string text;
  for (int col = 0; col < frame_.cols(); ++col)
    text.push_back(static_cast<char>(frame_.at(row, col).ch));
  return text;
}

std::optional<Point> MemoryTerminal::find(std::string_view text) const {
  for (int row = 0; row < frame_.rows(); ++row) {
    // One byte stands for one column, so the offset in the string is the column. Text that runs
    // over a row's end is not found.
    const auto col = row_text(row).find(text);
    if (col != std::string::npos) return Point{row, static_cast<int>(col)};
  }
  return std::nullopt;
}

}  // namespace forms
