#include "platform/forms/windows/app.h"

#include <iostream>
#include <new>

#include "platform/dos/error.h"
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
    if (form.loaded()) form.show();  // the load handler may have unloaded it
    event_loop();
  } catch (const ProgramEnd&) {
  } catch (const InputEnded&) {
  } catch (const RuntimeError& error) {
    return report(error.what());
  } catch (const dos::Error& error) {
    return report(error.what());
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

// The standard error report: the screen taken down, the message on a line of its own.
int App::report(std::string_view text) {
  if (terminal_.is_up()) terminal_.take_down();
  errors_ << text << '\n' << std::flush;
  return 1;
}

}  // namespace forms
