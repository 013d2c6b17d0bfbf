#pragma once
// The one case rule of DOS names and the viewer's text: only a to z have upper-case forms.

namespace fuzz {

inline char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace fuzz
