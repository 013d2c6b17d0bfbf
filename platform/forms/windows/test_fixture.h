#pragma once
// An App on the memory terminal, and forms shaped like the two programs' windows.

#include <memory>
#include <sstream>

#include "platform/forms/screen/memory_terminal.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"

namespace forms::testing {

class AppTest : public ::testing::Test {
 protected:
  MemoryTerminal terminal;
  std::ostringstream errors;
  App app{terminal, errors};

  // Like the menu's form: rows 3 to 22, columns 9 to 71, no border, cyan.
  static std::unique_ptr<Form> borderless_form() {
    auto form = std::make_unique<Form>("Form1");
    form->set_bounds(3, 9, 20, 63);
    form->set_border_style(BorderStyle::None);
    form->set_back_color(cyan);
    form->set_fore_color(black);
    return form;
  }
  // Like the viewer's window: rows 3 to 12, columns 10 to 70, a title bar.
  static std::unique_ptr<Form> titled_form() {
    auto form = std::make_unique<Form>("Virk3");
    form->set_bounds(3, 10, 10, 61);
    form->set_caption("Virk3");
    form->set_back_color(cyan);
    form->set_fore_color(black);
    return form;
  }
  Form& show(std::unique_ptr<Form> form) {
    Form& f = app.desktop().load(std::move(form));
    f.show();
    return f;
  }
};

}  // namespace forms::testing
