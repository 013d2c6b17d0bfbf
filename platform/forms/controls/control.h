#pragma once
// The base of every control kind, and the check of a colour setting's value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/forms/controls/control_host.h"
#include "platform/forms/controls/event_handler.h"
#include "platform/forms/input/event.h"
#include "platform/forms/screen/cell.h"
#include "platform/forms/screen/geometry.h"

namespace forms {

class Look;
class Screen;

// A colour setting's value: 0 to 15, else "Invalid property value" (RuntimeError).
std::uint8_t colour_setting(int colour);

// The base of every control kind.
//
// How to write a control:
// - Derive from Control, one kind per file in controls/. Give the kind its settings as
//   getters and setters, and its events as public EventHandler members (on_click,
//   on_change, on_key_press...) that the program binds.
// - A setter that changes what the control shows stores the new state and raises the
//   events it causes with raise(on_change), before it returns. raise does nothing while
//   events are disabled (the form is loading, a message box is shown).
// - draw() draws the control into its rectangle, rect_in(inside), from the Look: text with
//   look.text_attr(back_color(), fore_color(), enabled()), boxes with look.draw_edges, a
//   button with look.draw_command_button. The screen is already clipped to the
//   container's inside. Draw nothing when not visible (the form skips invisible ones).
//   A focused control that edits text sets the screen cursor.
// - on_key() gets the keys while the control has the focus (Tab and Shift+Tab are the
//   form's); on_mouse() gets the mouse over the control, relative to its top-left cell,
//   and while the button is held after a press on it. Return true when the event was used.
// - can_focus() says whether the kind ever takes the focus (labels and frames do not).
//   The form adds visible and enabled, and the tab order uses tab_index and tab_stop.
// - Containers (the frame) return true from is_container() and their inside from
//   inside_of(); their children name them with set_container().
// - Everything the control needs of its form goes through host().
class Control {
 public:
  // `index`: the member index in a control array, -1 for a control that is no member.
  explicit Control(std::string name, int index = -1);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  int index() const { return index_; }

  // The container the control lies in: a container control, or null for the form.
  Control* container() const { return container_; }
  void set_container(Control* container) { container_ = container; }
  virtual bool is_container() const { return false; }
  // A container's inside, given its own rectangle on the screen.
  virtual Rect inside_of(const Rect& own) const { return own; }

  // Top and Left relative to the container's inside; Height and Width.
  int top() const { return bounds_.top; }
  int left() const { return bounds_.left; }
  int height() const { return bounds_.height; }
  int width() const { return bounds_.width; }
  const Rect& bounds() const { return bounds_; }
  void set_bounds(int top, int left, int height, int width) {
    bounds_ = {top, left, height, width};
  }
  // The control's own rectangle on the screen, given its container's inside.
  Rect rect_in(const Rect& inside) const { return inside.sub(top(), left(), height(), width()); }

  std::uint8_t back_color() const { return back_; }
  std::uint8_t fore_color() const { return fore_; }
  // Colour numbers 0 to 15, else "Invalid property value".
  void set_back_color(int colour);
  void set_fore_color(int colour);

  bool visible() const { return visible_; }
  bool enabled() const { return enabled_; }
  void set_visible(bool visible) { visible_ = visible; }
  void set_enabled(bool enabled) { enabled_ = enabled; }

  int tab_index() const { return tab_index_; }
  bool tab_stop() const { return tab_stop_; }
  void set_tab_index(int index) { tab_index_ = index; }
  void set_tab_stop(bool stop) { tab_stop_ = stop; }

  // Whether this kind of control takes the focus at all.
  virtual bool can_focus() const { return false; }
  bool has_focus() const { return host_ && host_->focused() == this; }
  void set_focus() {
    if (host_) host_->request_focus(*this);
  }

  virtual void draw(Screen& screen, Rect inside, const Look& look) const = 0;
  // Drawn after every control of the form, e.g. an open drop-down list; overlay_rect is
  // where it lies, so that the mouse over it comes to this control.
  virtual void draw_overlay(Screen&, Rect /*inside*/, const Look&) const {}
  virtual std::optional<Rect> overlay_rect(Rect /*inside*/) const { return std::nullopt; }

  virtual bool on_key(const KeyEvent&) { return false; }
  virtual bool on_mouse(const MouseEvent&) { return false; }
  // Pasted text; by default each character from code 32 on as a typed key.
  virtual bool on_paste(std::string_view text);
  virtual void on_focus_changed(bool /*focused*/) {}

  // Chosen as the form's default or cancel button, or by its access key.
  virtual void activate() {}
  virtual bool is_command_button() const { return false; }
  virtual std::optional<char> access_key() const { return std::nullopt; }

  ControlHost* host() const { return host_; }
  void attach(ControlHost* host) { host_ = host; }

 protected:
  // Raises an event of this control, synchronously, unless events are disabled.
  template <class... Params, class... Args>
  void raise(const EventHandler<Params...>& handler, Args&&... args) const {
    if (handler && host_ && host_->events_enabled()) handler(std::forward<Args>(args)...);
  }

 private:
  std::string name_;
  int index_;
  Control* container_ = nullptr;
  ControlHost* host_ = nullptr;
  Rect bounds_;
  std::uint8_t back_ = light_grey;
  std::uint8_t fore_ = black;
  bool visible_ = true;
  bool enabled_ = true;
  int tab_index_ = 0;
  bool tab_stop_ = true;
};

}  // namespace forms
