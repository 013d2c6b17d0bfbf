#pragma once
// The program's life on the forms run time: its forms shown, its events run.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/forms/windows/desktop.h"

namespace forms {

class Form;
class Terminal;

// The program's life on the forms run time:
//   forms::App app;
//   auto form = make_form(app);          // the form and its controls, handlers bound
//   return app.run(std::move(form));
class App {
 public:
  // On the controlling terminal.
  App();
  // On a given terminal; the standard error report goes to `errors`.
  App(Terminal& terminal, std::ostream& errors);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Desktop& desktop() { return desktop_; }

  // Loads the startup form (its load event before it is shown), shows it and hands out
  // events one at a time until no form is left. Once the form's first frame is drawn the
  // session notes that it was shown, and at the first key, click or paste not typed
  // ahead, that it was touched. Returns the exit status: 0 at a normal end (also
  // after end_program, or when the input ends), 1 after the standard error report of a
  // run-time error (RuntimeError, dos::Error) escaping a handler: the screen taken down,
  // the error's text on a line, the file, directory or drive it concerns on the next; the
  // same text is left in the session for the next program that shows reports.
  int run(std::unique_ptr<Form> startup);

  // Once the startup form is first shown, the report the session holds (the launcher's
  // report line, a window program's error report) is shown in a message box, and taken;
  // `before_box` runs first when there is one.
  void show_session_report_when_shown(std::function<void()> before_box = {}) {
    show_session_report_ = true;
    before_report_box_ = std::move(before_box);
  }

  // Ends the program at once with status 0: no further event, the form is not unloaded;
  // the handlers' scopes unwind, so their open files are closed.
  [[noreturn]] void end_program();

  // The shell step: runs `command` through the command interpreter (COMSPEC, else
  // "\COMMAND.COM" of the current drive) with the tail "/C " and the command, or
  // interactively for the empty command, and waits. The forms screen, if up, is taken
  // down before and set up and repainted after; the Insert toggle is kept. A command
  // longer than 124 characters, or an interpreter that cannot start, is a RuntimeError
  // ("Illegal function call"; "Out of memory" when memory is short).
  void shell(std::string_view command);

  void message_box(std::string_view text) { desktop_.message_box(text); }
  // What F1 shows: the program's keys, lines ended by CR.
  void set_key_help(std::string text) { desktop_.set_key_help(std::move(text)); }
  // What the line on a terminal too small for the startup form calls the program.
  void set_size_line_name(std::string name) { desktop_.set_size_line_name(std::move(name)); }
  void set_screen_setting(std::int16_t slot, std::int16_t value) {
    desktop_.set_screen_setting(slot, value);
  }

 private:
  int report(std::string_view text, std::string_view concerns = {});
  void first_shown();
  void event_loop();

  std::unique_ptr<Terminal> own_terminal_;
  Terminal& terminal_;
  std::ostream& errors_;
  Desktop desktop_;
  bool show_session_report_ = false;
  std::function<void()> before_report_box_;
};

}  // namespace forms
