/*
 * Keeps the macros in a list searched without regard to case, and turns a typed line into the
 * commands its macro stands for. Expansion splits off the first word, finds its macro, then copies
 * the macro's text character by character, replacing $ forms from the rest of the line.
 */
#include "interpreter/command_line/macros.h"

#include <algorithm>

#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"

namespace interpreter {
namespace {

// The words of a macro's tail, split at blanks and tabs.
std::vector<std::string_view> words_of(std::string_view tail) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < tail.size()) {
    while (at < tail.size() && dos::is_blank_or_tab(tail[at])) ++at;
    const std::size_t begin = at;
    while (at < tail.size() && !dos::is_blank_or_tab(tail[at])) ++at;
    // Blanks at the end of the tail leave begin at its end, and no empty word is added.
    if (at > begin) words.push_back(tail.substr(begin, at - begin));
  }
  return words;
}

}  // namespace

void Macros::define(std::string_view name, std::string_view text) {
  const auto same = [name](const Macro& m) { return dos::equal_ignoring_case(m.name, name); };
  const auto found = std::find_if(macros_.begin(), macros_.end(), same);
  if (text.empty()) {
    if (found != macros_.end()) macros_.erase(found);
  } else if (found != macros_.end()) {
    // Only the text changes: the macro keeps its place and the name as first spelled.
    found->text = text;
  } else {
    macros_.push_back({std::string(name), std::string(text)});
  }
}

// The pointer is into the list, so a later define or clear can leave it dangling.
const Macro* Macros::find(std::string_view name) const {
  for (const auto& macro : macros_)
    if (dos::equal_ignoring_case(macro.name, name)) return &macro;
  return nullptr;
}

std::optional<std::vector<std::string>> expand_macro(const Macros& macros, std::string_view line) {
  if (line.empty() || dos::is_blank_or_tab(line.front())) return std::nullopt;
  std::size_t name_end = 0;
  while (name_end < line.size() && !dos::is_blank_or_tab(line[name_end])) ++name_end;
  const Macro* macro = macros.find(line.substr(0, name_end));
  if (!macro) return std::nullopt;
  const std::string_view tail = dos::trim_blanks_and_tabs(line.substr(name_end));
  const auto words = words_of(tail);
  // One empty line to begin with, so that back() is valid; $T adds the others.
  std::vector<std::string> lines(1);
  const std::string_view text = macro->text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A $ as the last character has no form after it and is copied as it is.
    if (text[i] != '$' || i + 1 == text.size()) {
      lines.back() += text[i];
      continue;
    }
    const char form = dos::upper(text[++i]);
    if (form >= '1' && form <= '9') {
      // $1 is words[0]. What is put in is not scanned again, so a "$T" typed as an argument splits
      // nothing.
      const auto n = static_cast<std::size_t>(form - '1');
      if (n < words.size()) lines.back() += words[n];
    } else if (form == '*') {
      // The tail as typed, with the blanks between its words, which the split words have lost.
      lines.back() += tail;
    } else if (form == 'T') {
      lines.emplace_back();
    } else if (form == 'G') {
      lines.back() += '>';
    } else if (form == 'L') {
      lines.back() += '<';
    } else if (form == 'B') {
      lines.back() += '|';
    } else if (form == '$') {
      lines.back() += '$';
    } else {  // not a form: kept as it is
      lines.back() += '$';
      // Taken from the text, not from form, which is in upper case: "$x" stays "$x".
      lines.back() += text[i];
    }
  }
  return lines;
}

}  // namespace interpreter
