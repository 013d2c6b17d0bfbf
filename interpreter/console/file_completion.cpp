#include "interpreter/console/file_completion.h"

#include <algorithm>
#include <string_view>

#include "platform/dos/ascii_case.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"

namespace interpreter {
namespace {

// Words end at blanks, the redirections and the separators of DOS's lists (COPY A+B,
// MOVE A,B); a '/' is a directory's separator here, not a switch.
constexpr dos::TailSyntax line_syntax{
    {.plus = true, .switches = false, .redirections = true, .separators = " \t,;="}};

// The word before the cursor: where it begins, and its text without quotes; empty at the
// cursor when a separator or a mark comes just before it.
struct WordBefore {
  std::size_t begin = 0;
  std::string text;
  bool quoted = false;  // it holds a double quote
};

WordBefore word_before(std::string_view line, std::size_t cursor) {
  const std::string_view before = line.substr(0, cursor);
  std::optional<dos::TailWord> last;
  dos::TailReader reader(before, line_syntax);
  while (auto word = reader.next()) last = std::move(word);
  if (!last || last->kind != dos::TailWord::Kind::operand || last->end() != cursor)
    return {cursor, {}, false};
  return {last->offset, std::move(last->text),
          last->typed(before).find('"') != std::string_view::npos};
}

// The directory to list for the directory part of a word: "" (the current one), "C:",
// "C:\\", "\\", "SUB" for "SUB\\".
std::string directory_to_list(std::string_view part) {
  std::string dir(part);
  const bool root = dir == "\\" || dir == "/" || (dir.size() == 3 && dir[1] == ':');
  if (!root && !dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  return dir;
}

bool begins_with(std::string_view name, std::string_view prefix) {
  return name.size() >= prefix.size() &&
         dos::equal_ignoring_case(name.substr(0, prefix.size()), prefix);
}

std::size_t shared_length(const std::vector<std::string>& names) {
  std::size_t length = names.front().size();
  for (const auto& name : names) {
    std::size_t i = 0;
    while (i < length && i < name.size() && dos::upper(name[i]) == dos::upper(names.front()[i]))
      ++i;
    length = i;
  }
  return length;
}

struct Fitting {
  std::vector<std::string> names;  // directories with their '\'
  bool directory = false;          // of the only one
};

Fitting names_fitting(std::string_view directory, std::string_view prefix) {
  dos::Select select;
  select.mask = dos::attr::directory | dos::attr::system;
  if (prefix.starts_with('.')) select.mask |= dos::attr::hidden;
  const auto listing = dos::list_directory(directory_to_list(directory), select);
  Fitting fitting;
  for (std::size_t i = 0; i < listing->size(); ++i) {
    const auto name = listing->name(i);
    if (!begins_with(name, prefix)) continue;
    fitting.directory = (listing->attributes(i) & dos::attr::directory) != 0;
    fitting.names.push_back(std::string(name) + (fitting.directory ? "\\" : ""));
  }
  std::sort(fitting.names.begin(), fitting.names.end());
  return fitting;
}

}  // namespace

std::optional<Completion> complete_path(std::string_view line, std::size_t cursor) {
  const WordBefore before = word_before(line, cursor);
  const std::size_t begin = before.begin;
  const std::string_view word = before.text;
  bool quoted = before.quoted;
  const auto name_start = word.find_last_of("\\/:");
  const std::string_view directory =
      name_start == std::string_view::npos ? std::string_view{} : word.substr(0, name_start + 1);
  const std::string_view prefix = word.substr(directory.size());

  Fitting fitting;
  try {
    fitting = names_fitting(directory, prefix);
  } catch (const dos::Error&) {
    return std::nullopt;
  }
  if (fitting.names.empty()) return std::nullopt;

  const bool one = fitting.names.size() == 1;
  const std::string name =
      one ? fitting.names.front() : fitting.names.front().substr(0, shared_length(fitting.names));
  Completion completion{begin, {}, {}};
  if (!one && name.size() <= prefix.size()) {
    completion.text = std::string(line.substr(begin, cursor - begin));
    completion.names = std::move(fitting.names);
    return completion;
  }
  quoted = quoted || name.find(' ') != std::string::npos;
  completion.text = (quoted ? "\"" : "") + std::string(directory) + name;
  if (one && !fitting.directory) completion.text += quoted ? "\" " : " ";
  return completion;
}

}  // namespace interpreter
