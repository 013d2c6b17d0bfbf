#pragma once
// The tests' terminal: frames kept in memory, input from a script of events.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/forms/screen/screen.h"
#include "platform/forms/screen/terminal.h"

namespace forms {

// The test back end: the frames stay in memory, the input is a script of events.
class MemoryTerminal : public Terminal {
 public:
  explicit MemoryTerminal(Size size = {25, 80});

  Size size() const override { return size_; }
  void set_up() override;
  void take_down() override;
  bool is_up() const override { return up_; }
  void present(const Screen& screen) override;
  std::optional<Event> next_event() override;
  // Uses up the script's next event as the key that ends it.
  bool show_user_screen() override;

  // The script. An action runs when the script reaches it, e.g. to look at the screen
  // while a message box waits for its key; it is not handed out as an event.
  void push(Event event);
  void push(KeyEvent key) { push(Event{key}); }
  void push(MouseEvent mouse) { push(Event{mouse}); }
  void push_action(std::function<void()> action);
  // Each byte as a character key (CR as Enter, TAB as Tab, ESC as Esc).
  void type(std::string_view cp437);
  // A left click (press and release) at a screen cell.
  void click(int row, int col);
  // When the script gets there, the terminal takes a new size and a ResizeEvent follows.
  void resize(Size size);
  bool script_done() const { return script_.empty(); }

  // The last frame presented (blank before the first).
  const Screen& frame() const { return frame_; }
  const Cell& cell(int row, int col) const { return frame_.at(row, col); }
  std::uint8_t ch(int row, int col) const { return cell(row, col).ch; }
  Attr attr(int row, int col) const { return cell(row, col).attr; }
  // A row of the last frame as code page 437 text.
  std::string row_text(int row) const;
  // Where `text` first occurs in the last frame, if it does.
  std::optional<Point> find(std::string_view text) const;

  int presents() const { return presents_; }
  int set_ups() const { return set_ups_; }
  int take_downs() const { return take_downs_; }
  int user_screens() const { return user_screens_; }
  // As a terminal without an alternate screen (the Linux console): no user screen.
  void set_alternate_screen(bool has) { alternate_screen_ = has; }
  // Cells that differed from the previous frame at the last present.
  int cells_changed() const { return cells_changed_; }

 private:
  using Step = std::variant<Event, std::function<void()>>;

  Size size_;
  bool up_ = false;
  Screen frame_;
  std::deque<Step> script_;
  int presents_ = 0;
  int set_ups_ = 0;
  int take_downs_ = 0;
  int user_screens_ = 0;
  bool alternate_screen_ = true;
  int cells_changed_ = 0;
};

}  // namespace forms
