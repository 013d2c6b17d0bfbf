/*
 * Places a window and its controls on a character screen, draws them, and routes keys, mouse
 * events and pasted text to them. A control's place is worked out afresh on each call by walking
 * up its containers to the form's inside, so moving a form or frame moves what it holds. Input
 * goes to the window operations first, except while a control holds the mouse, and then to the
 * form's own rules or a control. Focus, default button, cancel button and mouse owner are plain
 * pointers, while the form's list owns the controls.
 */
#include "platform/forms/windows/form.h"

#include <algorithm>

#include "platform/dos/ascii_case.h"
#include "platform/forms/look/look.h"
#include "platform/forms/screen/screen.h"
#include "platform/forms/windows/form_host.h"

namespace forms {
namespace {
constexpr Size default_screen{25, 80};
}

Form::Form(std::string name) : name_(std::move(name)) {}

void Form::set_back_color(int colour) { back_ = colour_setting(colour); }
void Form::set_fore_color(int colour) { fore_ = colour_setting(colour); }

bool Form::has_title_bar() const {
  return border_ != BorderStyle::None &&
         (!caption_.empty() || control_box_ || min_button_ || max_button_);
}

Rect Form::outer(Size screen) const {
  switch (state_) {
    case WindowState::Maximized: return {0, 0, screen.rows, screen.cols};
    case WindowState::Minimized: {
      const bool title = has_title_bar();
      // Three cells for each box shown, and none without a title bar. A caption text of 12
      // characters with all three boxes gives 12 + 2 + 9 = 23 columns; a shorter one is raised to
      // 16, and the screen's width caps either.
      const int boxes =
          3 * ((title && control_box_) + (title && min_button_) + (title && max_button_));
      const int width = std::max(16, static_cast<int>(caption_text(caption_).size()) + 2 + boxes);
      return {screen.rows - 1, icon_column_, 1, std::min(width, screen.cols)};
    }
    case WindowState::Normal: break;
  }
  return bounds_;
}

Rect Form::inside(Size screen) const {
  // Tested before the border style, so a minimized window has no inside even without a border;
  // draw_controls relies on this to draw nothing.
  if (state_ == WindowState::Minimized) return {};
  const Rect o = outer(screen);
  return border_ == BorderStyle::None ? o : o.inset(1);
}

WindowLook Form::window_look(Size screen, bool active) const {
  const bool title = has_title_bar();
  WindowLook w;
  w.outer = outer(screen);
  w.border = border_ != BorderStyle::None;
  w.title_bar = title;
  w.caption = caption_;
  w.control_box = title && control_box_;
  w.min_button = title && min_button_;
  w.max_button = title && max_button_;
  w.state = state_;
  w.active = active;
  w.back = back_;
  w.fore = fore_;
  return w;
}

void Form::adopt(std::unique_ptr<Control> control) {
  // Attach before the move, which leaves the parameter null. The list holds pointers, so
  // references handed out by add stay valid when it grows.
  control->attach(this);
  controls_.push_back(std::move(control));
}

Control* Form::find(std::string_view name, int index) const {
  // The index must match too: the default of -1 does not find a member of a control array. Among
  // duplicates the first defined wins.
  for (const auto& c : controls_)
    if (c->name() == name && c->index() == index) return c.get();
  return nullptr;
}

Size Form::screen_size() const { return desktop_ ? desktop_->screen_size() : default_screen; }

bool Form::shown(const Control& control) const {
  // Starts at the control itself and ends after the outermost container, so one hidden frame hides
  // everything nested in it.
  for (const Control* c = &control; c; c = c->container())
    if (!c->visible()) return false;
  return true;
}

bool Form::enabled(const Control& control) const {
  for (const Control* c = &control; c; c = c->container())
    if (!c->enabled()) return false;
  return true;
}

bool Form::focusable(const Control& control) const {
  return control.can_focus() && shown(control) && enabled(control);
}

Rect Form::container_inside(const Control& control) const {
  const Control* container = control.container();
  // Recursive through screen_rect: the container's own place needs the inside of its container,
  // until a control lies directly on the form. The chain of containers must therefore have no
  // loop.
  return container ? container->inside_of(screen_rect(*container)) : inside(screen_size());
}

void Form::set_focus(Control& control) {
  // A control that cannot take the focus now leaves it where it is, without an error; focusing the
  // same control again notifies nobody.
  if (focus_ == &control || !focusable(control)) return;
  Control* old = focus_;
  // Changed before either control is told, so a control that asks the form during the notification
  // already sees the new focus.
  focus_ = &control;
  if (old) old->on_focus_changed(false);
  control.on_focus_changed(true);
}

std::vector<Control*> Form::tab_order() const {
  std::vector<Control*> order;
  for (const auto& c : controls_)
    if (c->tab_stop() && focusable(*c)) order.push_back(c.get());
  // Stable, so controls with equal tab indexes keep their definition order.
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    return a->tab_index() < b->tab_index();
  });
  return order;
}

void Form::focus_first() {
  const auto order = tab_order();
  if (!order.empty()) {
    set_focus(*order.front());
    return;
  }
  // No tab stop: the focusable control with the lowest tab index.
  Control* first = nullptr;
  // The strict comparison keeps the first defined control on a tie.
  for (const auto& c : controls_)
    if (focusable(*c) && (!first || c->tab_index() < first->tab_index())) first = c.get();
  if (first) set_focus(*first);
}

void Form::focus_next(bool backward) {
  const auto order = tab_order();
  if (order.empty()) return;
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  const auto it = std::find(order.begin(), order.end(), focus_);
  Control* next = nullptr;
  if (it != order.end()) {
    const auto at = it - order.begin();
    // Going back adds n - 1 instead of subtracting 1, so the remainder is never negative: with
    // three stops, back from 0 is (0 + 2) % 3 = 2, and forward from 2 is 3 % 3 = 0.
    next = order[static_cast<std::size_t>((at + (backward ? n - 1 : 1)) % n)];
  } else {
    // The focus is on a control without a tab stop (clicked): go by its tab index.
    const int from = focus_ ? focus_->tab_index() : (backward ? 1 << 30 : -1);
    if (backward) {
      // Searched from the end, so the match is the nearest stop below the start; without one it
      // wraps to the last stop.
      auto r = std::find_if(order.rbegin(), order.rend(),
                            [&](Control* c) { return c->tab_index() < from; });
      next = r != order.rend() ? *r : order.back();
    } else {
      auto f = std::find_if(order.begin(), order.end(),
                            [&](Control* c) { return c->tab_index() > from; });
      next = f != order.end() ? *f : order.front();
    }
  }
  set_focus(*next);
}

bool Form::on_key(const KeyEvent& key) {
  // The order of the tests is the precedence of the keys. A plain Tab is used up here even when
  // there is no tab stop, so the focused control does not see it; with Ctrl or Alt it can get
  // through.
  if (window_ops_.on_key(key)) return true;
  if (state_ == WindowState::Minimized) return false;
  if (key.key == Key::Tab && !key.ctrl && !key.alt) {
    focus_next(key.shift);
    return true;
  }
  // A focused command button keeps Enter for itself, even when another button is the default.
  const bool on_button = focus_ && focus_->is_command_button();
  if (key.key == Key::Enter && default_button_ && !on_button && focusable(*default_button_)) {
    default_button_->activate();
    return true;
  }
  if (key.key == Key::Escape && cancel_button_ && focusable(*cancel_button_)) {
    cancel_button_->activate();
    return true;
  }
  if (key.key == Key::Char && key.alt && !key.ctrl) {
    for (const auto& c : controls_) {
      const auto k = c->access_key();
      // Both sides are upper-cased, so Alt+o matches an access key 'O'. Controls that cannot take
      // the focus are passed over, which lets a later one with the same key answer.
      if (k && dos::upper(*k) == dos::upper(static_cast<char>(key.ch)) && focusable(*c)) {
        set_focus(*c);
        c->activate();
        return true;
      }
    }
  }
  return focus_ && focus_->on_key(key);
}

Control* Form::control_at(Point at) const {
  // The focused control's overlay is drawn over the other controls and may reach outside the form,
  // so it is tested before the form's inside.
  if (focus_ && shown(*focus_)) {
    if (auto overlay = focus_->overlay_rect(container_inside(*focus_));
        overlay && overlay->contains(at))
      return focus_;
  }
  if (!inside(screen_size()).contains(at))
    return nullptr;  // the parts of controls that do not fit are cut off
  // Later controls are drawn over earlier ones, so the search runs backwards; a child, defined
  // after its frame, is found before the frame.
  const auto top = std::find_if(controls_.rbegin(), controls_.rend(), [&](const auto& c) {
    return shown(*c) && screen_rect(*c).contains(at);
  });
  return top != controls_.rend() ? top->get() : nullptr;
}

bool Form::on_mouse(const MouseEvent& mouse) {
  auto relative = [&](const Control& c) {
    const Rect r = screen_rect(c);
    MouseEvent m = mouse;
    m.row -= r.top;
    m.col -= r.left;
    return m;
  };
  if (mouse_owner_) {
    Control* owner = mouse_owner_;
    // Released before the call, so the form no longer counts as holding the mouse while the
    // control handles the event; the local pointer still reaches it.
    if (mouse.action == MouseAction::Release) mouse_owner_ = nullptr;
    owner->on_mouse(relative(*owner));
    return true;
  }
  if (window_ops_.on_mouse(mouse)) return true;
  Control* target = control_at({mouse.row, mouse.col});
  if (!target) return false;
  if (!enabled(*target)) return true;  // a disabled control takes the mouse and does nothing
  const bool press = mouse.action == MouseAction::Press || mouse.action == MouseAction::DoubleClick;
  // The control holds the mouse until the release even if set_focus turned it down, as for one
  // that cannot take the focus.
  if (press) {
    set_focus(*target);
    mouse_owner_ = target;
  }
  target->on_mouse(relative(*target));
  return true;
}

bool Form::on_paste(std::string_view text) {
  if (window_ops_.busy() || state_ == WindowState::Minimized) return false;
  return focus_ && focus_->on_paste(text);
}

FormHost& Form::desktop() const {
  // A form that has been unloaded fails here too, even if its desktop pointer is still set.
  if (!loaded()) throw std::logic_error("form " + name_ + " is not loaded");
  return *desktop_;
}

void Form::show() { desktop().show(*this); }
void Form::hide() { desktop().hide(*this); }
void Form::unload() {
  if (loaded()) desktop_->unload(*this);  // a form not loaded has nothing to unload
}

void Form::draw(Screen& screen, const Look& look, bool active) const {
  if (!visible_) return;
  const Size size = screen.size();
  look.draw_window(screen, window_look(size, active));
  draw_controls(screen, look);
  if (active) window_ops_.draw(screen, look);
}

void Form::draw_controls(Screen& screen, const Look& look) const {
  const Rect form_inside = inside(screen.size());
  if (form_inside.empty()) return;
  auto clip_of = [&](const Control& c) {
    // Starts from the form's inside and narrows by each enclosing container, so a control in
    // nested frames shows only where all of them overlap.
    Rect clip = form_inside;
    for (const Control* p = &c; p->container(); p = p->container())
      clip = clip.intersect(container_inside(*p));
    return clip;
  };
  for (const auto& c : controls_) {
    if (!shown(*c)) continue;
    ClipScope scope(screen, clip_of(*c));
    c->draw(screen, container_inside(*c), look);
  }
  // A second pass, outside the clipping above, so overlays cover every control and are not cut to
  // their containers.
  for (const auto& c : controls_)
    if (shown(*c)) c->draw_overlay(screen, container_inside(*c), look);
}

std::vector<Control*> Form::children_of(const Control* container) const {
  std::vector<Control*> out;
  // A null container selects the controls lying directly on the form; those nested deeper are not
  // included.
  for (const auto& c : controls_)
    if (c->container() == container) out.push_back(c.get());
  return out;
}

Rect Form::screen_rect(const Control& control) const {
  return control.rect_in(container_inside(control));
}

bool Form::events_enabled() const {
  return load_done_ && !unloaded_ && !(desktop_ && desktop_->modal());
}

bool Form::insert_toggle() const { return desktop_ ? desktop_->insert_toggle() : true; }

std::string* Form::clipboard() { return desktop_ ? &desktop_->clipboard() : nullptr; }

bool Form::default_shown(const Control& button) const {
  // Follows the Enter rule in on_key: false while any command button has the focus, the default
  // button itself included.
  return &button == default_button_ && !(focus_ && focus_->is_command_button());
}

}  // namespace forms
