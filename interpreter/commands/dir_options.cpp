#include "interpreter/commands/dir_options.h"

#include <optional>
#include <string_view>

#include "interpreter/command_line/command_error.h"
#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/find.h"

namespace interpreter {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// "C:\MENU\*.EXE" is the directory "C:\MENU\" and the pattern "*.EXE"; a name that
// is a directory stands for all of its entries.
void take_path(DirOptions& options, const std::string& path) {
  if (names_directory(path)) {
    options.directory = path;
    return;
  }
  std::size_t cut = path.size();
  while (cut > 0 && !is_separator(path[cut - 1]) && path[cut - 1] != ':') --cut;
  options.directory = path.substr(0, cut);
  const auto pattern = path.substr(cut);
  if (pattern.empty()) return;
  options.pattern = pattern.find_first_of(".;") == std::string::npos ? pattern + ".*" : pattern;
}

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

[[noreturn]] void invalid(std::string_view what, std::string_view word) {
  throw CommandError(std::string(what) + " - " + std::string(word));
}

// The letters after /A or /O, with an optional ':' before them.
std::string_view letters_of(std::string_view rest) {
  if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
  return rest;
}

void take_attributes(DirOptions& options, std::string_view letters, std::string_view word) {
  bool negated = false;
  for (const char c : letters) {
    if (c == '-') {
      negated = true;
      continue;
    }
    const auto bit = attribute_bit(c);
    if (bit == 0) invalid(message::invalid_parameter, word);
    (negated ? options.excluded : options.required) |= bit;
    negated = false;
  }
}

void take_order(DirOptions& options, std::string_view letters, std::string_view word) {
  if (letters.empty()) letters = "GN";
  options.order.clear();
  for (const char c : letters) {
    if (std::string_view("NESDG-").find(c) == std::string_view::npos)
      invalid(message::invalid_parameter, word);
    options.order += c;
  }
}

void take_switch(DirOptions& options, std::string_view name, std::string_view word) {
  const std::string upper = dos::upper(name);
  if (upper.empty()) invalid(message::invalid_switch, word);
  const std::string_view rest = std::string_view(upper).substr(1);
  switch (upper.front()) {
    case 'A':
      options.excluded = 0;
      options.required = 0;
      take_attributes(options, letters_of(rest), word);
      return;
    case 'O': take_order(options, letters_of(rest), word); return;
    default: break;
  }
  if (!rest.empty()) invalid(message::invalid_switch, word);
  switch (upper.front()) {
    case 'W': options.wide = true; return;
    case 'P': options.paged = true; return;
    case 'S': options.subdirectories = true; return;
    case 'B': options.bare = true; return;
    case 'L': options.lower_case = true; return;
    default: invalid(message::invalid_switch, word);
  }
}

}  // namespace

DirOptions read_dir_options(const SimpleCommand& command) {
  DirOptions options;
  options.excluded = dos::attr::hidden | dos::attr::system;
  std::optional<std::string> path;
  for (std::size_t i = 1; i < command.words.size(); ++i) {
    const std::string_view word = command.words[i];
    if (!word.empty() && word.front() == '/') {
      std::size_t start = 1;
      while (start <= word.size()) {
        const auto end = std::min(word.find('/', start), word.size());
        take_switch(options, word.substr(start, end - start),
                    word.substr(start - 1, end - start + 1));
        start = end + 1;
      }
    } else if (path) {
      invalid(message::too_many_parameters, word);
    } else {
      path = word;
    }
  }
  if (path) take_path(options, *path);
  return options;
}

}  // namespace interpreter
