#pragma once
// A form as a program defines it: the form's settings and a table of its controls, made
// into a Form in one step.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/forms/look/look.h"
#include "platform/forms/windows/form.h"

namespace forms {

enum class ControlKind : std::uint8_t {
  drive_list,
  dir_list,
  file_list,
  command_button,
  option_button,
  label,
  text_box,
  frame
};

// A control that is no member of a control array.
inline constexpr int no_member = -1;
// A command button whose caption takes its colour from the look, not from the definition.
inline constexpr int own_fore = -1;

// One control, one row of the table: in the order of the definition, a container before
// what it holds.
struct ControlDefinition {
  ControlKind kind;
  std::string_view name;
  int member;
  std::string_view container;  // the form's name, or the frame that holds it
  int top, left, height, width;
  int tab_index;
  bool tab_stop;
  std::string_view setting;  // the caption; a text box's text; a file list's pattern
  int back, fore;
  bool selected;    // an option button's value
  bool multi_line;  // a text box's
};

struct FormDefinition {
  std::string_view name;
  int top, left, height, width;
  std::string_view caption;
  BorderStyle border_style;
  bool control_box, min_button, max_button;
  WindowState window_state;
  int back, fore;
  std::span<const ControlDefinition> controls;
};

// The form with its settings and its controls, each with its place, colours, tab order
// and setting; no event bound.
std::unique_ptr<Form> make_form(const FormDefinition& definition);

}  // namespace forms
