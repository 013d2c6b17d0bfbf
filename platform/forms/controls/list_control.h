#pragma once
// What the directory list and the file list share.

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/forms/controls/input_control.h"
#include "platform/forms/controls/list_view.h"

namespace forms {

// What the directory list and the file list share: rows in a box with a highlight, a
// scroll bar when they do not fit, the keys and the mouse.
//
// Click: the highlight moved by a key (arrows, page keys, Home, End, a typed character
// that jumps to the next entry beginning with it) or by an assignment of the selected
// entry, and every release of the mouse button over the entries, also over the entry
// highlighted already. Pressing and dragging move the highlight without a click.
// Double-click: the entry highlighted was double-clicked; Enter never raises it. A list
// with no entries raises neither, but it raises key press.
class ListControl : public InputControl {
 public:
  using InputControl::InputControl;

  EventHandler<> on_click;
  EventHandler<> on_dbl_click;

  void draw(Screen& screen, Rect inside, const Look& look) const override;
  bool on_key(const KeyEvent& key) override;
  bool on_mouse(const MouseEvent& mouse) override;

 protected:
  // Brings the rows up to date: a list reads its directory when it is first needed, so
  // that a path and a pattern set one after the other cost one read.
  virtual void update() const = 0;
  // The rows as the list shows them (after update).
  virtual std::string_view row_text(std::size_t row) const = 0;
  virtual int row_indent(std::size_t /*row*/) const { return 0; }
  // A double-click on the highlighted row.
  virtual void double_clicked() { raise(on_dbl_click); }

  // After a read: `count` rows, `selected` highlighted, `top` the first row shown.
  void rows_read(std::size_t count, std::optional<std::size_t> selected, std::size_t top) const;
  // The view, up to date.
  const ListView& view() const;
  int rows() const { return list_rows({0, 0, height(), width()}); }
  // Moves the highlight; raises click when it moved.
  void move_to(std::size_t row);

 private:
  enum class Held : std::uint8_t { None, Entries, Thumb, Bar };
  void mouse_on_entries(const MouseEvent& mouse, const ListLayout& layout);
  void mouse_on_bar(const MouseEvent& mouse, const Rect& bar);

  mutable ListView view_;
  mutable LetterIndex letters_;
  Held held_ = Held::None;
  bool after_double_click_ = false;  // the release that ends a double click raises no click
};

}  // namespace forms
