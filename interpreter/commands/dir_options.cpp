/*
 * Turns the words after DIR into a DirOptions. The words of DIRCMD are read first and the typed
 * ones second, into the same options and the same optional path, so a typed switch overrides a
 * preset one and a second path from either source is an error. dos::Tail splits the words by the
 * switch table; switches change the options at once, while the path is kept and split into
 * directory and pattern only after all words are read.
 */
#include "interpreter/commands/dir_options.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "interpreter/command_line/command_error.h"
#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/find.h"

namespace interpreter {
namespace {

// Both the starting value and what "/-A" restores, so the two cannot drift apart.
constexpr std::uint8_t default_excluded = dos::attr::hidden | dos::attr::system;

bool is_separator(char c) { return c == '\\' || c == '/'; }

// "C:\MENU\*.EXE" is the directory "C:\MENU\" and the pattern "*.EXE"; a name that
// is a directory stands for all of its entries.
void take_path(DirOptions& options, const std::string& path) {
  // This test comes before the split, or "C:\MENU" would become the pattern "MENU.*" in "C:\".
  if (names_directory(path)) {
    options.directory = path;
    return;
  }
  // The cut falls just after the last separator or colon: "C:*.EXE" gives "C:" and "*.EXE", and
  // "b" gives an empty directory and "b".
  std::size_t cut = path.size();
  while (cut > 0 && !is_separator(path[cut - 1]) && path[cut - 1] != ':') --cut;
  options.directory = path.substr(0, cut);
  const auto pattern = path.substr(cut);
  if (pattern.empty()) return;
  options.pattern = pattern.find_first_of(".;") == std::string::npos ? pattern + ".*" : pattern;
}

// Returns 0 for an unknown letter, which the caller reports. Only capitals match.
std::uint8_t attribute_bit(char letter) {
  switch (letter) {
    case 'D': return dos::attr::directory;
    case 'H': return dos::attr::hidden;
    case 'S': return dos::attr::system;
    case 'R': return dos::attr::read_only;
    case 'A': return dos::attr::archive;
    default: return 0;
  }
}

[[noreturn]] void invalid(Code code, std::string_view word) {
  throw CommandError(std::string(platform::text_of(code)) + " - " + std::string(word), code);
}

// A '-' holds for one letter: "D-H" requires directories and excludes hidden entries, while "-DH"
// excludes directories and requires hidden ones.
void take_attributes(DirOptions& options, std::string_view letters, std::string_view word) {
  bool negated = false;
  for (const char c : letters) {
    if (c == '-') {
      negated = true;
      continue;
    }
    const auto bit = attribute_bit(c);
    if (bit == 0) invalid(Code::invalid_parameter, word);
    (negated ? options.excluded : options.required) |= bit;
    negated = false;
  }
}

void take_order(DirOptions& options, std::string_view letters, std::string_view word) {
  if (letters.empty()) letters = "GN";
  // A later /O replaces an earlier one and does not add to it.
  options.order.clear();
  for (const char c : letters) {
    if (std::string_view("NESDG-").find(c) == std::string_view::npos)
      invalid(Code::invalid_parameter, word);
    // The '-' is stored too, in front of its letter, so "E-S" stays "E-S" for the code that sorts.
    options.order += c;
  }
}

// "/-W" undoes a /W that DIRCMD gave, and "/-A" and "/-O" bring back the default.
void take_switch_off(DirOptions& options, char name) {
  switch (name) {
    case 'A':
      options.required = 0;
      options.excluded = default_excluded;
      return;
    case 'O': options.order.clear(); return;
    case 'W': options.wide = false; return;
    case 'P': options.paged = false; return;
    case 'S': options.subdirectories = false; return;
    case 'B': options.bare = false; return;
    default: options.lower_case = false; return;  // L
  }
}

void take_switch(DirOptions& options, const dos::Tail::Item& item) {
  const std::string_view word = item.word.text;
  // Every table name that begins with '-' has a letter after it, so index 1 exists.
  if (item.name.front() == '-') return take_switch_off(options, item.name[1]);
  switch (item.name.front()) {
    case 'A':
      // Clearing both masks drops the default and any earlier /A, so /A without letters filters
      // nothing.
      options.excluded = 0;
      options.required = 0;
      take_attributes(options, item.value, word);
      return;
    case 'O': take_order(options, item.value, word); return;
    case 'W': options.wide = true; return;
    case 'P': options.paged = true; return;
    case 'S': options.subdirectories = true; return;
    case 'B': options.bare = true; return;
    default: options.lower_case = true; return;  // L
  }
}

// Each name needs its case in take_switch or take_switch_off; one without a case would fall to the
// default there and act as L.
constexpr dos::SwitchRule dir_switches[] = {{.name = "A", .takes_value = true},
                                            {.name = "O", .takes_value = true},
                                            {.name = "W"},
                                            {.name = "P"},
                                            {.name = "S"},
                                            {.name = "B"},
                                            {.name = "L"},
                                            {.name = "-A"},
                                            {.name = "-O"},
                                            {.name = "-W"},
                                            {.name = "-P"},
                                            {.name = "-S"},
                                            {.name = "-B"},
                                            {.name = "-L"}};

// The path is the caller's, so it is remembered from one call to the next.
void take_words(DirOptions& options, std::optional<std::string>& path, std::string_view words) {
  const dos::Tail tail(words, dir_switches);
  for (const auto& item : tail.items()) {
    if (item.word.kind == dos::TailWord::Kind::switch_word)
      take_switch(options, item);
    else if (path)
      invalid(Code::too_many_parameters, item.word.text);
    else
      path = item.word.text;
  }
}

}  // namespace

DirOptions read_dir_options(const SimpleCommand& command) {
  DirOptions options;
  // The struct's own 0 would exclude nothing and so list hidden and system entries.
  options.excluded = default_excluded;
  std::optional<std::string> path;
  // DIRCMD's switches come first, as if typed before the command's own.
  if (const char* preset = std::getenv("DIRCMD")) take_words(options, path, preset);
  take_words(options, path, command.rest);
  if (path) take_path(options, *path);
  return options;
}

}  // namespace interpreter
