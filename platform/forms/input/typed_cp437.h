#pragma once
// Typed or pasted UTF-8 text as the code page 437 characters the forms work in.

#include <string>
#include <string_view>

namespace forms::cp437 {

// Control codes stay what they are; characters without a form are dropped.
std::string from_utf8(std::string_view utf8);

}  // namespace forms::cp437
