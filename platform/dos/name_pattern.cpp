/*
 * Builds the target name by splitting source and pattern at their extension dots, running both
 * halves through one character-by-character merge and joining the results. Positions move by whole
 * UTF-8 characters, so a multi-byte letter is never cut.
 */
#include "platform/dos/name_pattern.h"

#include <algorithm>
#include <cstddef>

#include "platform/dos/dos_name.h"
#include "platform/dos/utf8.h"

namespace dos {
namespace {

// Where the UTF-8 character at `i` ends: continuation bytes belong to the one before them.
std::size_t character_end(std::string_view text, std::size_t i) {
  ++i;
  while (i < text.size() && is_utf8_continuation(text[i])) ++i;
  return i;
}

std::string apply_to_part(std::string_view source, std::string_view pattern) {
  std::string result;
  std::size_t at = 0;  // in source
  for (std::size_t p = 0; p < pattern.size();) {
    const std::size_t p_end = character_end(pattern, p);
    const std::size_t at_end = at < source.size() ? character_end(source, at) : at;
    if (pattern[p] == '*') {
      result += source.substr(at);
      // The rest of the source is used up, so whatever follows the '*' in this part of the pattern
      // has no effect.
      break;
    }
    result += pattern[p] == '?' ? source.substr(at, at_end - at) : pattern.substr(p, p_end - p);
    // A literal uses up a source character as well, which keeps later '?' aligned.
    at = at_end;
    p = p_end;
  }
  return result;
}

struct Parts {
  std::string_view name;
  std::string_view extension;  // without its dot
  bool dotted = false;
};

Parts parts_of(std::string_view text) {
  const std::size_t dot = extension_start(text);
  if (dot == std::string_view::npos) return {text, {}, false};
  return {text.substr(0, dot), text.substr(dot + 1), true};
}

}  // namespace

std::string apply_name_pattern(std::string_view name, std::string_view pattern) {
  const Parts source = parts_of(name);
  const Parts target = parts_of(pattern);
  std::string result = apply_to_part(source.name, target.name);
  if (target.dotted) {
    const std::string extension = apply_to_part(source.extension, target.extension);
    // An empty extension takes its dot with it: "Makefile" with "*.*" stays "Makefile".
    if (!extension.empty()) result += '.' + extension;
  }
  return result;
}

bool has_wild_card(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c == '*' || c == '?'; });
}

}  // namespace dos
