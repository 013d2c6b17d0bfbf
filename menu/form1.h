#pragma once
// The menu's one form, Form1: its controls as the definition gives them, its handlers bound.

#include <memory>

namespace forms {
class App;
class Form;
}  // namespace forms

namespace menu {

// Creates Form1 with its controls, each with its place, colours, caption and tab order,
// and binds the menu's handlers to their events. Nothing changes the definition later.
std::unique_ptr<forms::Form> make_form1(forms::App& app);

}  // namespace menu
