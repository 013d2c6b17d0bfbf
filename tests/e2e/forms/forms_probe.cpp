// A tiny program on the forms run time for the end-to-end tests: one window with one
// control that shows the last input it got. Keys: q ends the program, u unloads the form,
// e raises "File not found", s runs the interactive interpreter, m shows a message box.
// `forms_probe scheme` applies the menu's screen scheme in the load handler first.
#include <string>
#include <string_view>

#include "platform/forms/look/look.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/screen/screen.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"

namespace {

// The table is indexed by the number of the forms::Key value, so its order has to follow that
// enum. Its "Char" entry only holds the place, since a character is appended itself: F5 with Ctrl
// gives "Ctrl+F5", x with Alt gives "Alt+x".
std::string describe(const forms::KeyEvent& key) {
  static constexpr std::string_view names[] = {
      "Char",   "Enter",    "Tab", "Backspace", "Escape", "Insert", "Delete", "Home", "End",
      "PageUp", "PageDown", "Up",  "Down",      "Left",   "Right",  "F1",     "F2",   "F3",
      "F4",     "F5",       "F6",  "F7",        "F8",     "F9",     "F10",    "F11",  "F12"};
  std::string text;
  if (key.shift) text += "Shift+";
  if (key.ctrl) text += "Ctrl+";
  if (key.alt) text += "Alt+";
  if (key.key == forms::Key::Char)
    text.push_back(static_cast<char>(key.ch));
  else
    text += names[static_cast<int>(key.key)];
  return text;
}

// Row and column are printed as they come, counted from the control's own corner. With the form at
// 3,10, its border one cell wide and Echo at 0,0 inside, a press on screen cell 4,13 reads "Press
// 0,2".
std::string describe(const forms::MouseEvent& mouse) {
  static constexpr std::string_view actions[] = {"Press", "Release", "DoubleClick",
                                                 "Drag",  "WheelUp", "WheelDown"};
  return std::string(actions[static_cast<int>(mouse.action)]) + " " + std::to_string(mouse.row) +
         "," + std::to_string(mouse.col);
}

class Echo : public forms::Control {
 public:
  using Control::Control;
  forms::EventHandler<int&> on_key_press;

  bool can_focus() const override { return true; }
  void draw(forms::Screen& screen, forms::Rect inside, const forms::Look& look) const override {
    const forms::Rect r = rect_in(inside);
    const forms::Attr a = look.text_attr(back_color(), fore_color(), enabled());
    // The whole rectangle is blanked first, or the tail of a longer earlier text would stay behind
    // a shorter one.
    screen.fill(r, ' ', a);
    screen.text(r.top, r.left, "last: " + last_, a);
  }
  bool on_key(const forms::KeyEvent& key) override {
    // Stored before the handler runs, which may throw. A key whose code is 0 is still shown but
    // raises no event; the handler gets a reference to the local `code`, so a change it makes
    // there goes nowhere.
    last_ = describe(key);
    int code = key.code();
    if (code != 0) raise(on_key_press, code);
    return true;
  }
  bool on_mouse(const forms::MouseEvent& mouse) override {
    last_ = describe(mouse);
    return true;
  }
  bool on_paste(std::string_view text) override {
    last_ = "paste: " + std::string(text);
    return true;
  }

 private:
  // The tests wait for "last: ready" on the screen before they send any input.
  std::string last_ = "ready";
};

// Its name in its own colours; never takes the focus.
class Swatch : public forms::Control {
 public:
  using Control::Control;
  void draw(forms::Screen& screen, forms::Rect inside, const forms::Look& look) const override {
    const forms::Rect r = rect_in(inside);
    screen.fill(r, ' ', look.text_attr(back_color(), fore_color(), enabled()));
    screen.text(r.top, r.left, name(), look.text_attr(back_color(), fore_color(), enabled()));
  }
};

}  // namespace

int main(int argc, char** argv) {
  const bool scheme = argc > 1 && std::string_view(argv[1]) == "scheme";
  forms::App app;
  auto form = std::make_unique<forms::Form>("Probe");
  form->set_bounds(3, 10, 10, 61);
  form->set_caption("Probe");
  form->set_back_color(forms::cyan);
  form->set_fore_color(forms::black);
  auto& echo = form->add<Echo>("Echo");
  echo.set_bounds(0, 0, 1, 40);
  echo.set_back_color(forms::blue);
  echo.set_fore_color(forms::yellow);
  auto& swatch = form->add<Swatch>("Swatch");  // a bright back colour: no blinking
  // Row 2 inside the form is screen row 3 + 1 + 2 = 6, and column 0 is 10 + 1 = 11, where the
  // colour tests look.
  swatch.set_bounds(2, 0, 1, 20);
  swatch.set_back_color(forms::dark_grey);
  swatch.set_fore_color(forms::blue);
  // The key handler needs this pointer: `form` is empty once it has been moved into run.
  forms::Form* raw = form.get();
  form->on_load = [&] {
    if (!scheme) return;
    const std::pair<int, int> slots[] = {{0, 13},  {1, 3},  {4, 15}, {5, 4},   {7, 178},
                                         {9, 3},   {10, 1}, {11, 1}, {12, 15}, {13, 1},
                                         {14, 14}, {16, 5}, {17, 15}};
    for (auto [slot, value] : slots)
      app.set_screen_setting(static_cast<std::int16_t>(slot), static_cast<std::int16_t>(value));
  };
  echo.on_key_press = [&](int& code) {
    switch (code) {
      case 'q': app.end_program();
      case 'u': raw->unload(); break;
      // Leaves the handler through raise and on_key; the tests expect the message and exit status
      // 1.
      case 'e': throw forms::RuntimeError(forms::Code::file_not_found);
      case 's': app.shell(""); break;
      case 'm': app.message_box("first line\rsecond line"); break;
      default: break;
    }
  };
  return app.run(std::move(form));
}
