#include "platform/forms/windows/form_definition.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/forms/controls/option_button.h"

namespace forms {
namespace {

// Two option groups, one on the form and one in a frame, each with a member selected:
// a button is put in its container before its value is set, so neither selection clears
// the other.
// clang-format off
constexpr std::array<ControlDefinition, 5> controls = {{
  {ControlKind::option_button, "A",  0,         "F",  0, 0, 1, 10, 0, true,  "a0", 1, 14, true,  false},
  {ControlKind::option_button, "A",  1,         "F",  1, 0, 1, 10, 1, false, "a1", 1, 14, false, false},
  {ControlKind::frame,         "Fr", no_member, "F",  2, 0, 6, 20, 2, false, "",   1, 0,  false, false},
  {ControlKind::option_button, "B",  0,         "Fr", 0, 0, 1, 10, 3, false, "b0", 8, 1,  false, false},
  {ControlKind::option_button, "B",  1,         "Fr", 1, 0, 1, 10, 4, true,  "b1", 8, 1,  true,  false},
}};
// clang-format on

constexpr FormDefinition definition{.name = "F",
                                    .top = 3,
                                    .left = 9,
                                    .height = 14,
                                    .width = 30,
                                    .caption = "Caption",
                                    .border_style = BorderStyle::Sizable,
                                    .control_box = true,
                                    .min_button = false,
                                    .max_button = true,
                                    .window_state = WindowState::Normal,
                                    .back = cyan,
                                    .fore = black,
                                    .controls = controls};

TEST(FormDefinition, EachOptionGroupKeepsItsSelectionAndEachControlItsContainer) {
  const auto form = make_form(definition);
  EXPECT_TRUE(form->get<OptionButton>("A", 0).value());
  EXPECT_FALSE(form->get<OptionButton>("A", 1).value());
  EXPECT_FALSE(form->get<OptionButton>("B", 0).value());
  EXPECT_TRUE(form->get<OptionButton>("B", 1).value());
  EXPECT_EQ(form->get<OptionButton>("A", 0).container(), nullptr);
  EXPECT_EQ(form->get<OptionButton>("B", 0).container(), form->find("Fr"));
  EXPECT_EQ(form->controls().size(), controls.size());
}

}  // namespace
}  // namespace forms
