/*
 * Holds the forms in stacking order, feeds them events and paints them as whole frames. A caller
 * takes an event from wait_event and gives it to dispatch, which answers the desktop's own keys
 * and hands the rest to the active form or the form under the mouse. Compose draws from the stack,
 * the settings and the message box pointer, and refresh decides whether the terminal is up at all.
 * An unloaded form stays alive in a second list until reap.
 */
#include "platform/forms/windows/desktop.h"

#include <algorithm>
#include <string>

#include "platform/dos/directory_scan.h"
#include "platform/dos/session_notes.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/windows/form.h"
#include "platform/forms/windows/message_box.h"

namespace forms {
namespace {

// The screen the forms are laid out on until the terminal is set up: the terminal's size,
// or where no screen can be held for that, the PC's own, so that setting the terminal up
// is what fails (as a shortage of memory, inside the program's run).
Screen first_screen(const Terminal& terminal) {
  const Size size = terminal.size();
  return can_hold(size) ? Screen(size.rows, size.cols) : Screen(25, 80);
}

}  // namespace

// Members are built in the order the class declares them, so settings_ exists before look_ is made
// from it.
Desktop::Desktop(Terminal& terminal)
    : terminal_(terminal), look_(settings_), screen_(first_screen(terminal)) {}

Desktop::~Desktop() = default;

Form& Desktop::load(std::unique_ptr<Form> form) {
  Form& f = *form;
  f.desktop_ = this;
  // Set once, by the first form loaded, before its load event can change its bounds: a form whose
  // last row is 22 and last column 71 gives 23 and 72.
  if (!needed_) needed_ = Size{f.bounds().bottom(), f.bounds().right()};
  forms_.push_back(std::move(form));
  f.load_done_ = true;  // from its load event on, the form's controls raise events
  f.on_load();
  return f;
}

void Desktop::show(Form& form) {
  if (!form.loaded()) return;
  form.visible_ = true;
  activate(form);
  if (!form.focus()) form.focus_first();
  refresh();
}

void Desktop::hide(Form& form) {
  form.visible_ = false;
  refresh();
}

void Desktop::unload(Form& form) {
  const auto at = index_of(form);
  if (!at) return;
  form.visible_ = false;
  form.unloaded_ = true;
  // Ownership moves aside rather than ending, since the caller may be running inside one of this
  // form's own handlers. Once the emptied slot is erased, a second unload finds no index and does
  // nothing.
  unloaded_.push_back(std::move(forms_[*at]));
  forms_.erase(forms_.begin() + static_cast<std::ptrdiff_t>(*at));
  refresh();
}

void Desktop::reap() { unloaded_.clear(); }

bool Desktop::has_forms() const { return !forms_.empty(); }

bool Desktop::showing() const {
  return std::any_of(forms_.begin(), forms_.end(), [](const auto& f) { return f->visible(); });
}

std::vector<Form*> Desktop::forms() const {
  std::vector<Form*> out;
  for (const auto& f : forms_) out.push_back(f.get());
  return out;
}

Form* Desktop::active() const {
  const auto top = std::find_if(forms_.rbegin(), forms_.rend(),
                                [](const auto& form) { return form->visible(); });
  return top != forms_.rend() ? top->get() : nullptr;
}

// Moves the form to the end and leaves the others in order: A, B, C with A activated becomes B, C,
// A. It does not repaint; that is up to the caller.
void Desktop::activate(Form& form) {
  const auto at = index_of(form);
  if (!at || *at + 1 == forms_.size()) return;
  auto moved = std::move(forms_[*at]);
  forms_.erase(forms_.begin() + static_cast<std::ptrdiff_t>(*at));
  forms_.push_back(std::move(moved));
}

std::optional<std::size_t> Desktop::index_of(const Form& form) const {
  for (std::size_t i = 0; i < forms_.size(); ++i)
    if (forms_[i].get() == &form) return i;
  return std::nullopt;
}

void Desktop::set_screen_setting(std::int16_t slot, std::int16_t value) {
  const bool screen_pattern = slot == static_cast<int>(Slot::DesktopPattern) && value == 0;
  // Checked before the table is written, so a refused pattern 0 leaves the old value in force.
  if (screen_pattern && terminal_.size().cols != 80) throw RuntimeError(Code::invalid_screen_mode);
  if (settings_.set(slot, value) == ScreenSettings::Outcome::Unchanged) return;
  if (slot == static_cast<int>(Slot::DesktopPattern)) {
    // The snapshot copies the last composed frame, windows included, so it has to be taken before
    // the refresh below draws over that frame.
    if (screen_pattern)
      desktop_snapshot_ = screen_;
    else
      desktop_snapshot_.reset();
  }
  if (showing() || modal()) refresh();
}

void Desktop::compose() {
  // Drawing writes nothing: lists that show one directory in this frame show one read of it.
  const dos::SharedScans one_read_per_directory;
  screen_.set_clip(screen_.bounds());
  screen_.hide_cursor();
  look_.draw_desktop(screen_, desktop_snapshot_ ? &*desktop_snapshot_ : nullptr);
  // With a message box up there is no top form, so the forms are all drawn inactive and without a
  // shadow.
  const Form* top = modal() ? nullptr : active();
  for (const auto& f : forms_) {
    if (!f->visible()) continue;
    const bool is_active = f.get() == top;
    if (is_active) look_.draw_shadow(screen_, f->outer(screen_.size()));
    f->draw(screen_, look_, is_active);
    if (!is_active) screen_.hide_cursor();  // only the active window shows its cursor
  }
  if (message_box_) {
    screen_.hide_cursor();
    message_box_->draw(screen_, look_);
  }
  draw_size_line();
}

void Desktop::draw_size_line() {
  const Size now = screen_.size();
  // One short dimension is enough: a form needing 23 rows and 72 columns gets the line on 25 rows
  // by 71 columns, but not on 23 by 72.
  if (size_line_name_.empty() || !needed_ || now.rows <= 0 ||
      (now.rows >= needed_->rows && now.cols >= needed_->cols))
    return;
  const std::string line = "The " + size_line_name_ + " needs " + std::to_string(needed_->cols) +
                           " x " + std::to_string(needed_->rows) + "; this terminal is " +
                           std::to_string(now.cols) + " x " + std::to_string(now.rows);
  const Attr notice = attr(light_grey, black);
  screen_.hline(now.rows - 1, 0, now.cols, ' ', notice);
  screen_.text(now.rows - 1, 0, line, notice);
}

void Desktop::refresh() {
  const bool wanted = showing() || modal();
  if (!wanted) {
    if (terminal_.is_up()) terminal_.take_down();
    return;
  }
  if (!terminal_.is_up()) {
    terminal_.set_up();
    if (terminal_.size() != screen_.size()) screen_.resize(terminal_.size());
  }
  compose();
  terminal_.present(screen_);
}

void Desktop::resize(Size size) {
  screen_.resize(size);
  refresh();
}

Event Desktop::wait_event() {
  auto event = terminal_.next_event();
  if (!event) throw InputEnded{};
  // A resize is no touch, and neither is input typed ahead. The flag is cleared as the note is
  // made, so one watch gives one note.
  if (watching_touch_ && !std::holds_alternative<ResizeEvent>(*event) && !terminal_.typed_ahead()) {
    watching_touch_ = false;
    dos::note_form_touched();
  }
  return std::move(*event);
}

void Desktop::note_first_touch() {
  terminal_.mark_typed_ahead();
  watching_touch_ = true;
}

void Desktop::dispatch(const Event& event) {
  if (const auto* resized = std::get_if<ResizeEvent>(&event)) {
    resize({resized->rows, resized->cols});
    return;
  }
  if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
    dispatch_mouse(*mouse);
    return;
  }
  Form* form = active();
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    if (answer_desktop_key(*key)) return;
    // Flipped before the form gets the key, so a control that asks insert_toggle() while handling
    // it sees the new state.
    if (key->key == Key::Insert && !key->shift && !key->ctrl && !key->alt) insert_ = !insert_;
    if (form) form->on_key(*key);
    return;
  }
  if (const auto* paste = std::get_if<PasteEvent>(&event); paste && form)
    form->on_paste(paste->text);
}

namespace {

bool is_user_screen_key(const KeyEvent& key) {
  const bool ctrl_o = key.key == Key::Char && key.ctrl && !key.alt && key.ch == 'o';
  const bool alt_f5 = key.key == Key::F5 && key.alt && !key.ctrl && !key.shift;
  return ctrl_o || alt_f5;
}

bool is_help_key(const KeyEvent& key) {
  return key.key == Key::F1 && !key.shift && !key.ctrl && !key.alt;
}

}  // namespace

bool Desktop::answer_desktop_key(const KeyEvent& key) {
  if (is_user_screen_key(key)) {
    show_user_screen();
    return true;
  }
  if (is_help_key(key) && !key_help_.empty()) {
    message_box(key_help_);
    return true;
  }
  return false;
}

void Desktop::show_user_screen() {
  if (!terminal_.is_up()) return;
  if (!terminal_.show_user_screen()) {
    message_box(message::no_user_screen);
    return;
  }
  if (terminal_.size() != screen_.size()) screen_.resize(terminal_.size());
  refresh();
}

void Desktop::dispatch_mouse(const MouseEvent& mouse) {
  Form* form = active();
  // While a button is held after a press in the active window, or a window operation
  // runs there, the mouse stays with it.
  if (form && form->holds_mouse()) {
    form->on_mouse(mouse);
    return;
  }
  Form* under = nullptr;
  for (auto it = forms_.rbegin(); it != forms_.rend() && !under; ++it)
    if ((*it)->visible() && (*it)->outer(screen_.size()).contains(mouse.row, mouse.col))
      under = it->get();
  if (!under) return;
  if (under != form && mouse.action == MouseAction::Press) activate(*under);
  // active() is asked again because the press may just have changed it; other mouse events over an
  // inactive window are dropped.
  if (under == active()) under->on_mouse(mouse);
}

void Desktop::message_box(std::string_view text) {
  MessageBox box(text, screen_.size());
  // wait_event can leave the loop by throwing InputEnded, and this guard then clears the pointer
  // to the local box.
  struct Modal {
    Desktop& desktop;
    ~Modal() { desktop.message_box_ = nullptr; }
  } modal{*this};
  message_box_ = &box;
  refresh();
  while (true) {
    const Event event = wait_event();
    if (const auto* resized = std::get_if<ResizeEvent>(&event)) {
      screen_.resize({resized->rows, resized->cols});
      // Assigning keeps the box at the same address, so message_box_ stays valid while the text is
      // laid out for the new size.
      box = MessageBox(text, screen_.size());
    } else if (const auto* key = std::get_if<KeyEvent>(&event); key && is_user_screen_key(*key)) {
      if (terminal_.show_user_screen() && terminal_.size() != screen_.size()) {
        screen_.resize(terminal_.size());
        box = MessageBox(text, screen_.size());
      }
    } else if (!box.scrolls(event) && box.closes(event)) {
      break;
    }
    refresh();
  }
  // Cleared here as well, since the guard runs after the refresh below, which must already draw
  // without the box.
  message_box_ = nullptr;
  refresh();
}

}  // namespace forms
