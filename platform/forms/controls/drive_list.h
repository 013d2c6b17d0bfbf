#pragma once
// The drive list control.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/controls/input_control.h"
#include "platform/forms/controls/list_view.h"

namespace forms {

// A drive list: one row showing the selected drive, and a drop-down list of the drives of
// the drive table, each as its letter, a colon and its host directory in square brackets
// ("C: [/home/ann/dos/c]"); an entry too long for its row is shown cut in the middle
// ("C: [/home/ann/.lo...drive_c]"), so that the bracket closes. F4, Alt+Down, Alt+Up or the mouse
// open the drop-down list; Enter, F4, Alt+Up, Alt+Down, a click on a drive or leaving the control
// close it on the drive highlighted there, Esc or a click on the row on the drive selected before.
//
// Change: the selection moved by a key while the drop-down list is closed (at each move),
// the drop-down list closed on another drive than the one selected when it opened, or an
// assignment selected another drive. Never while the drop-down list is open.
class DriveList : public InputControl {
 public:
  // The drives of the session's drive table, the current drive selected.
  explicit DriveList(std::string name, int index = -1);

  EventHandler<> on_change;

  // The selected drive's entry.
  std::string drive() const { return list(list_index()); }
  // Selects the drive of the letter `drive` begins with ("d", "D:", "d: [x]"); "Device
  // unavailable" for a drive that is not in the table.
  void set_drive(std::string_view drive);

  int list_index() const { return static_cast<int>(selected_); }
  // "Invalid property value" for a number that stands for no drive.
  void set_list_index(int entry);
  int list_count() const { return static_cast<int>(entries_.size()); }
  std::string list(int entry) const;

  bool dropped_down() const { return open_; }

  void draw(Screen& screen, Rect inside, const Look& look) const override;
  void draw_overlay(Screen& screen, Rect inside, const Look& look) const override;
  std::optional<Rect> overlay_rect(Rect inside) const override;
  bool on_key(const KeyEvent& key) override;
  bool on_mouse(const MouseEvent& mouse) override;
  void on_focus_changed(bool focused) override;

 private:
  // The drop-down list's rows, and its box relative to the control.
  int drop_rows() const;
  Rect drop_box() const;
  void choose(std::size_t entry);
  void open();
  void close(bool keep_highlight);
  std::optional<std::size_t> entry_of_letter(std::uint8_t ch,
                                             std::optional<std::size_t> from) const;

  std::vector<std::string> entries_;
  std::size_t selected_ = 0;
  bool open_ = false;
  ListView drop_;
};

}  // namespace forms
