#pragma once
// A window on the forms screen and the controls it holds.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/controls/control.h"
#include "platform/forms/controls/event_handler.h"
#include "platform/forms/look/look.h"
#include "platform/forms/windows/window.h"
#include "platform/forms/windows/window_operations.h"

namespace forms {

class Desktop;
class FormHost;

// A window on the forms screen and the controls it holds.
class Form final : public ControlHost, public Window {
 public:
  explicit Form(std::string name);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }

  // Settings.
  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }
  int top() const { return bounds_.top; }
  int left() const { return bounds_.left; }
  int height() const { return bounds_.height; }
  int width() const { return bounds_.width; }
  // Position from the screen's top-left corner, size in cells: the normal window's place.
  void set_bounds(int top, int left, int height, int width) {
    bounds_ = {top, left, height, width};
  }
  const Rect& bounds() const override { return bounds_; }
  void set_bounds(const Rect& bounds) override { bounds_ = bounds; }
  BorderStyle border_style() const override { return border_; }
  void set_border_style(BorderStyle border) { border_ = border; }
  bool control_box() const override { return control_box_; }
  bool min_button() const override { return min_button_; }
  bool max_button() const override { return max_button_; }
  void set_control_box(bool on) { control_box_ = on; }
  void set_min_button(bool on) { min_button_ = on; }
  void set_max_button(bool on) { max_button_ = on; }
  WindowState window_state() const override { return state_; }
  void set_window_state(WindowState state) override { state_ = state; }
  std::uint8_t back_color() const { return back_; }
  std::uint8_t fore_color() const { return fore_; }
  void set_back_color(int colour);
  void set_fore_color(int colour);
  // A minimized window is one title row on the screen's bottom row, from this column.
  int icon_column() const { return icon_column_; }
  void set_icon_column(int col) { icon_column_ = col; }

  // A window has a title bar when it has a border and a caption, a control box or a
  // minimize or maximize button; only then are the boxes shown.
  bool has_title_bar() const override;
  // The window on a screen of `screen` cells, in its window state.
  Rect outer(Size screen) const override;
  // The area the controls lie in: inside the border (the whole window without one);
  // empty while minimized.
  Rect inside(Size screen) const override;
  WindowLook window_look(Size screen, bool active) const override;
  // The size of the screen the form is on (25 by 80 before it is loaded).
  Size screen_size() const override;

  // The control menu, moving, sizing, minimize, maximize, restore and close.
  WindowOperations& window_operations() { return window_ops_; }
  const WindowOperations& window_operations() const { return window_ops_; }

  // Controls, owned by the form, in definition order (a container before its children).
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *control;
    adopt(std::move(control));
    return ref;
  }
  // The control of that name (and member index), or null.
  Control* find(std::string_view name, int index = -1) const;
  // The control of that name (and member index) as its kind; a missing control or one of
  // another kind is a fault of the program's form definition (std::logic_error).
  template <class T>
  T& get(std::string_view name, int index = -1) const {
    auto* control = dynamic_cast<T*>(find(name, index));
    if (!control)
      throw std::logic_error("form " + name_ + " has no such control: " + std::string(name));
    return *control;
  }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  // The default button takes Enter, the cancel button Esc (null: none).
  void set_default_button(Control* button) { default_button_ = button; }
  void set_cancel_button(Control* button) { cancel_button_ = button; }
  Control* default_button() const { return default_button_; }

  // Focus and tab order: the controls that can take the focus now (visible and enabled,
  // their containers too) with the tab stop on, by tab index.
  Control* focus() const { return focus_; }
  void set_focus(Control& control);
  std::vector<Control*> tab_order() const;
  // The first control of the tab order takes the focus (when the form is first shown).
  void focus_first();
  // Tab and Shift+Tab: the next or previous control of the tab order, wrapping.
  void focus_next(bool backward = false);

  // Events.
  EventHandler<> on_load;
  // Keys and the mouse (screen coordinates) of the form while it is the active window;
  // true when the form used the event. The window operations come first; a minimized
  // window's controls get nothing.
  bool on_key(const KeyEvent& key);
  bool on_mouse(const MouseEvent& mouse);
  bool on_paste(std::string_view text);
  // While a control or a window operation holds the mouse, every mouse event is the form's.
  bool holds_mouse() const { return mouse_owner_ != nullptr || window_ops_.busy(); }

  // The form's life, through its desktop (a form not loaded: std::logic_error).
  bool loaded() const { return desktop_ != nullptr && !unloaded_; }
  bool visible() const { return visible_; }
  void show();
  void hide();
  void unload() override;

  // The window, its border and title bar, and its controls.
  void draw(Screen& screen, const Look& look, bool active) const;

  // ControlHost.
  const Control* focused() const override { return focus_; }
  void request_focus(Control& control) override { set_focus(control); }
  std::vector<Control*> children_of(const Control* container) const override;
  Rect screen_rect(const Control& control) const override;
  bool events_enabled() const override;
  bool insert_toggle() const override;
  bool default_shown(const Control& button) const override;
  std::string* clipboard() override;

 private:
  friend class Desktop;

  void adopt(std::unique_ptr<Control> control);
  // The desktop of a loaded form; a form not loaded is a fault of the program.
  FormHost& desktop() const;
  // Visible with all its containers, and (for focus) enabled with them too.
  bool shown(const Control& control) const;
  bool enabled(const Control& control) const;
  bool focusable(const Control& control) const;
  // The inside of the container a control lies in, on the screen.
  Rect container_inside(const Control& control) const;
  Control* control_at(Point at) const;
  // The controls, cut to the inside (nothing while minimized).
  void draw_controls(Screen& screen, const Look& look) const;

  std::string name_;
  std::string caption_;
  Rect bounds_{0, 0, 25, 80};
  BorderStyle border_ = BorderStyle::Sizable;
  bool control_box_ = true;
  bool min_button_ = true;
  bool max_button_ = true;
  WindowState state_ = WindowState::Normal;
  std::uint8_t back_ = light_grey;
  std::uint8_t fore_ = black;
  int icon_column_ = 0;

  std::vector<std::unique_ptr<Control>> controls_;
  Control* focus_ = nullptr;
  Control* default_button_ = nullptr;
  Control* cancel_button_ = nullptr;
  Control* mouse_owner_ = nullptr;  // the control a press went to, while the button is held
  WindowOperations window_ops_{*this};

  FormHost* desktop_ = nullptr;  // the desktop it is loaded on
  bool load_done_ = false;
  bool visible_ = false;
  bool unloaded_ = false;
};

}  // namespace forms
