#include "viewer/virk3_form.h"

#include <utility>

#include "platform/forms/controls/label.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"
#include "viewer/load_handler.h"

namespace viewer {
namespace {

using namespace forms;

constexpr const char* notice =
    "Program Virk3.exe is now running. Use Alt - to exit from control box.";

struct Place {
  int top, left, height, width;
  int tab_index;
  bool tab_stop;
  int back, fore;
};

void put(Control& control, const Place& p) {
  control.set_bounds(p.top, p.left, p.height, p.width);
  control.set_tab_index(p.tab_index);
  control.set_tab_stop(p.tab_stop);
  control.set_back_color(p.back);
  control.set_fore_color(p.fore);
}

TextBox& add_text_box(Form& form, const char* name, const Place& place, bool multi_line) {
  auto& box = form.add<TextBox>(name);
  put(box, place);
  box.set_multi_line(multi_line);
  box.set_border(true);
  return box;
}

}  // namespace

std::unique_ptr<Form> make_virk3(App& app, std::string command_tail) {
  auto form = std::make_unique<Form>("Virk3");
  form->set_bounds(3, 10, 10, 61);
  form->set_caption("Virk3");
  form->set_border_style(BorderStyle::Sizable);
  form->set_control_box(true);
  form->set_min_button(true);
  form->set_max_button(true);
  form->set_window_state(WindowState::Normal);
  form->set_back_color(cyan);
  form->set_fore_color(black);

  //                               top left  h   w  tab  stop  back  fore
  add_text_box(*form, "Text1", {0, 0, 4, 59, 0, true, blue, yellow}, true).set_text(notice);
  add_text_box(*form, "Text2", {5, 0, 3, 59, 1, true, blue, yellow}, false);
  auto& label1 = form->add<Label>("Label1");
  put(label1, {4, 0, 1, 20, 2, false, cyan, black});
  label1.set_caption("Command line string:");

  Form& virk3 = *form;
  form->on_load = [&app, &virk3, tail = std::move(command_tail)] {
    load_virk3(app.desktop(), virk3, tail);
  };
  return form;
}

}  // namespace viewer
