// KORVELIN: the menu. It loads and shows Form1; from then on it runs in Form1's handlers.
#include <exception>
#include <iostream>

#include "common/drive_c.h"
#include "menu/form1.h"
#include "platform/dos/boot.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"

int main() {
  try {
    // Started on its own, the menu makes a session of its own, holding drive C:'s lock.
    const dos::BootedSession booted = dos::boot(common::drive_c_layout(), /*lock_drive_c=*/true);
    forms::App app;
    // The launcher's report of the last turn, or the last menu's error report.
    app.show_session_report_when_shown();
    return app.run(menu::make_form1(app));
  } catch (const std::exception& e) {
    std::cerr << "korvelin: " << e.what() << '\n';
    return 1;
  }
}
