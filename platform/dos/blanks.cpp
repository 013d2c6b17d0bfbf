/*
 * Cuts blanks, or blanks and tabs, off text by handing the characters to cut to two shared
 * helpers; the results are views into the caller's text, not copies.
 */
#include "platform/dos/blanks.h"

namespace dos {
namespace {

constexpr std::string_view blank = " ";
constexpr std::string_view blank_or_tab = " \t";

std::string_view skip(std::string_view text, std::string_view blanks) {
  const auto start = text.find_first_not_of(blanks);
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view trim(std::string_view text, std::string_view blanks) {
  text = skip(text, blanks);
  // For text of blanks alone, skip() leaves an empty view, find_last_not_of gives npos, and npos +
  // 1 wraps to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(blanks) + 1);
}

}  // namespace

std::string_view trim_blanks(std::string_view text) { return trim(text, blank); }
std::string_view skip_blanks(std::string_view text) { return skip(text, blank); }
std::string_view trim_blanks_and_tabs(std::string_view text) { return trim(text, blank_or_tab); }
std::string_view skip_blanks_and_tabs(std::string_view text) { return skip(text, blank_or_tab); }

}  // namespace dos
