#include "platform/forms/windows/app.h"

#include <iostream>
#include <new>

#include "platform/dos/cp437_text.h"
#include "platform/dos/error.h"
#include "platform/dos/session_notes.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/screen/curses_terminal.h"
#include "platform/forms/windows/form.h"

namespace forms {
namespace {
// Thrown by end_program, caught by run: the handlers' scopes unwind on the way.
struct ProgramEnd {};
}  // namespace

App::App()
    : own_terminal_(std::make_unique<CursesTerminal>()),
      terminal_(*own_terminal_),
      errors_(std::cerr),
      desktop_(terminal_) {}

App::App(Terminal& terminal, std::ostream& errors)
    : terminal_(terminal), errors_(errors), desktop_(terminal_) {}

App::~App() {
  if (terminal_.is_up()) terminal_.take_down();
}

int App::run(std::unique_ptr<Form> startup) {
  try {
    Form& form = desktop_.load(std::move(startup));
    if (form.loaded()) {  // the load handler may have unloaded it
      form.show();
      first_shown();
    }
    event_loop();
  } catch (const ProgramEnd&) {
  } catch (const InputEnded&) {
  } catch (const platform::Error& error) {  // RuntimeError and dos::Error
    return report(error.what(), error.concerns());
  } catch (const std::bad_alloc&) {
    return report(message::out_of_memory);
  }
  if (terminal_.is_up()) terminal_.take_down();
  return 0;
}

void App::event_loop() {
  while (desktop_.has_forms()) {
    desktop_.dispatch(desktop_.wait_event());
    desktop_.reap();
    desktop_.refresh();
  }
}

void App::end_program() { throw ProgramEnd{}; }

void App::first_shown() {
  dos::note_form_shown();
  desktop_.note_first_touch();
  if (!show_session_report_) return;
  const auto text = dos::take_report();
  if (!text) return;
  if (before_report_box_) before_report_box_();
  message_box(*text);
}

// The standard error report: the screen taken down, the message on a line of its own and
// what it concerns (a DOS form, code page 437) on the next.
int App::report(std::string_view text, std::string_view concerns) {
  if (terminal_.is_up()) terminal_.take_down();
  errors_ << text << '\n';
  if (!concerns.empty()) errors_ << dos::cp437_to_utf8(concerns) << '\n';
  errors_ << std::flush;
  std::string left(text);
  if (!concerns.empty()) left.append("\r").append(concerns);
  dos::leave_report(left);
  return 1;
}

}  // namespace forms
