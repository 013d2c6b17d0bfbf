#pragma once
// The desktop: the forms in their stacking order, the screen settings, the message box.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/look/look.h"
#include "platform/forms/look/screen_settings.h"
#include "platform/forms/screen/screen.h"
#include "platform/forms/screen/terminal.h"
#include "platform/forms/windows/form_host.h"

namespace forms {

class Form;
class MessageBox;

// The input ended while the run time waited for an event (the terminal is gone, a test's
// script ran out). The App ends the program normally.
struct InputEnded {};

// The forms screen: the desktop behind the forms, the forms in their stacking order (the
// last is the active window), the screen settings table, the message box. The forms
// screen is up while a form is showing (or a message box is).
class Desktop final : public FormHost {
 public:
  explicit Desktop(Terminal& terminal);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  Terminal& terminal() { return terminal_; }
  const Screen& screen() const { return screen_; }
  Size screen_size() const override { return screen_.size(); }
  const Look& look() const { return look_; }
  const ScreenSettings& settings() const { return settings_; }

  // Adds a form, hidden, and raises its load event (its controls are created already).
  Form& load(std::unique_ptr<Form> form);
  void show(Form& form) override;
  void hide(Form& form) override;
  // The form leaves the screen at once; it is destroyed once the current event is done.
  void unload(Form& form) override;
  bool has_forms() const;
  bool showing() const;
  // The loaded forms, bottom first.
  std::vector<Form*> forms() const;
  // The active window: the topmost form showing.
  Form* active() const;
  void activate(Form& form);

  // Sets a slot of the screen settings table (errors as ScreenSettings::set; pattern 0 on a
  // screen not 80 columns wide is "Invalid screen mode") and repaints the whole forms
  // screen at once when forms are showing and the slot took a new value (the pattern
  // slot: always).
  void set_screen_setting(std::int16_t slot, std::int16_t value);

  // Draws the whole screen into the grid: desktop, forms, the message box.
  void compose();
  // Repaints: sets the forms screen up when something is showing (or takes it down when
  // nothing is), draws the whole screen and presents it; the back end sends what changed.
  void refresh();

  // One event from the terminal to the active window (resize: the whole screen again).
  void dispatch(const Event& event);
  // Waits for the next event; InputEnded when there is none.
  Event wait_event();
  // From now on (the startup form shown) the first key, click or paste of the user's,
  // not one typed ahead before, is noted in the session (dos::note_form_touched).
  void note_first_touch();

  // A modal message box; returns when the user closes it. No form raises an event
  // meanwhile.
  void message_box(std::string_view text);
  bool modal() const override { return message_box_ != nullptr; }

  // The keys the desktop answers itself, before any form sees them: Ctrl-O, and Alt+F5
  // where the terminal passes it, show the user screen (a message box says so where the
  // terminal has none); F1 shows the program's key help, once it has one.
  void set_key_help(std::string text) { key_help_ = std::move(text); }
  void show_user_screen();

  // What the size line calls the program ("menu"). While the terminal is smaller than the
  // first form loaded needs in its normal place, the screen shows what fits and its last
  // row says so: "The menu needs 72 x 23; this terminal is 60 x 20". Without a name, no
  // line.
  void set_size_line_name(std::string name) { size_line_name_ = std::move(name); }

  bool insert_toggle() const override { return insert_; }
  void set_insert_toggle(bool on) { insert_ = on; }

  // The text that the text boxes cut, copy and paste, one for the whole program.
  std::string& clipboard() override { return clipboard_; }

  // Destroys the forms unloaded during the last event.
  void reap();

 private:
  void resize(Size size);
  void dispatch_mouse(const MouseEvent& mouse);
  void draw_size_line();
  bool answer_desktop_key(const KeyEvent& key);
  std::optional<std::size_t> index_of(const Form& form) const;

  Terminal& terminal_;
  ScreenSettings settings_;
  Look look_;
  Screen screen_;
  std::optional<Screen> desktop_snapshot_;  // pattern 0: the screen at that moment
  std::vector<std::unique_ptr<Form>> forms_;
  std::vector<std::unique_ptr<Form>> unloaded_;
  const MessageBox* message_box_ = nullptr;
  bool insert_ = true;
  bool watching_touch_ = false;
  std::string clipboard_;
  std::string key_help_;
  std::string size_line_name_;
  std::optional<Size> needed_;  // the first form's bottom row and right column, one past
};

}  // namespace forms
