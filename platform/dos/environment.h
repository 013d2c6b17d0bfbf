#pragma once
// The environment as DOS programs see it: reading, setting and listing its variables.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The environment as DOS programs see it: PATH in its DOS view, stored in host form.

std::optional<std::string> get_variable(std::string_view name);  // exact name
// The value as it is kept (PATH in host form), without a copy: good until the environment
// next changes.
std::optional<std::string_view> stored_variable(std::string_view name);
// Sets a variable for this process and the programs it starts; an empty value removes it
// (so does a PATH none of whose directories lies on a drive). A name that is empty or holds
// '=': Error("Syntax error").
void set_variable(std::string_view name, std::string_view value);
std::vector<std::string> variables();  // "NAME=value", in the environment's order

}  // namespace dos
