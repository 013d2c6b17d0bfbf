/*
 * Builds a live Form from a constant table: first the form's own settings, then one control per
 * row, in table order. Each row goes through a switch on its kind, which creates the control,
 * applies the placement and colours common to all kinds, and then uses the row's setting text in
 * that kind's way. Containers are looked up by name among the controls already made, so a frame's
 * row must come before the rows it holds.
 */
#include "platform/forms/windows/form_definition.h"

#include <string>

#include "platform/forms/controls/command_button.h"
#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/drive_list.h"
#include "platform/forms/controls/file_list.h"
#include "platform/forms/controls/frame.h"
#include "platform/forms/controls/label.h"
#include "platform/forms/controls/option_button.h"
#include "platform/forms/controls/text_box.h"

namespace forms {
namespace {

// A control of kind T in its place, with its colours and its part in the tab order.
template <class T>
T& add(Form& form, const ControlDefinition& def) {
  T& control = form.add<T>(std::string(def.name), def.member);
  // A row naming the form itself keeps a null container. The lookup uses the default index, so a
  // container cannot be a member of a control array.
  if (def.container != form.name()) control.set_container(form.find(def.container));
  control.set_bounds(def.top, def.left, def.height, def.width);
  control.set_tab_index(def.tab_index);
  control.set_tab_stop(def.tab_stop);
  control.set_back_color(def.back);
  // own_fore is -1, which is no colour and would be rejected by the setter, so it must be skipped
  // here.
  if (def.fore != own_fore) control.set_fore_color(def.fore);
  return control;
}

// In its container before its value is set: the value concerns its own option group.
void add_control(Form& form, const ControlDefinition& def) {
  // There is no default case, so a new kind needs its own branch here; without one its rows would
  // add no control.
  switch (def.kind) {
    case ControlKind::drive_list: add<DriveList>(form, def); return;
    case ControlKind::dir_list: add<DirList>(form, def); return;
    case ControlKind::file_list: add<FileList>(form, def).set_pattern(def.setting); return;
    case ControlKind::command_button:
      add<CommandButton>(form, def).set_caption(std::string(def.setting));
      return;
    case ControlKind::option_button: {
      auto& button = add<OptionButton>(form, def);
      button.set_caption(std::string(def.setting));
      button.set_value(def.selected);
      return;
    }
    case ControlKind::label: add<Label>(form, def).set_caption(std::string(def.setting)); return;
    case ControlKind::text_box: {
      auto& box = add<TextBox>(form, def);
      // The table has no field for this: every text box made from a definition gets a border.
      box.set_border(true);
      box.set_multi_line(def.multi_line);
      box.set_text(def.setting);
      return;
    }
    case ControlKind::frame: add<Frame>(form, def).set_caption(std::string(def.setting)); return;
  }
}

}  // namespace

std::unique_ptr<Form> make_form(const FormDefinition& definition) {
  auto form = std::make_unique<Form>(std::string(definition.name));
  form->set_bounds(definition.top, definition.left, definition.height, definition.width);
  form->set_caption(std::string(definition.caption));
  form->set_border_style(definition.border_style);
  form->set_control_box(definition.control_box);
  form->set_min_button(definition.min_button);
  form->set_max_button(definition.max_button);
  form->set_window_state(definition.window_state);
  // A colour out of range throws; the unique_ptr then frees the half-built form.
  form->set_back_color(definition.back);
  form->set_fore_color(definition.fore);
  for (const ControlDefinition& def : definition.controls) add_control(*form, def);
  return form;
}

}  // namespace forms
