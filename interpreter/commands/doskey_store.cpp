/*
 * Keeps the history and the macros as two text files beside the session's state file, one entry to
 * a line. Loading reads a whole file through read_lines and replaces what is in memory; saving
 * passes every entry to write_lines, which replaces the file. A missing or unreadable file leaves
 * memory untouched, whereas an empty one clears it. Without a state file, neither loading nor
 * saving does anything.
 */
#include "interpreter/commands/doskey_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/session.h"
#include "platform/dos/session_files.h"

namespace interpreter {
namespace {

namespace files = dos::session_files;

// In bytes. Reading stops once this much is in, and a line cut off there is dropped like any other
// unfinished last line.
constexpr std::size_t largest_store = 256 * 1024;

// An empty path means that the session has no state file; both callers test for it before they
// open anything.
std::filesystem::path store_path(std::string_view name) {
  const std::filesystem::path& state = dos::session().state_file();
  return state.empty() ? std::filesystem::path() : state.parent_path() / name;
}

// The file's lines; nothing when there is none, or it is not a regular file of this user
// (never read through a link, never a FIFO that would block).
std::optional<std::vector<std::string>> read_lines(std::string_view name) {
  const auto path = store_path(name);
  if (path.empty()) return std::nullopt;
  dos::File file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat st {};
  // The checks are made on the open descriptor, not on the path, so they hold for the very file
  // that is read.
  if (!file.is_open() || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid())
    return std::nullopt;
  std::string text;
  std::array<char, 4096> chunk{};
  try {
    while (text.size() < largest_store) {
      const std::size_t n = file.read(chunk);
      if (n == 0) break;
      text.append(chunk.data(), n);
    }
  } catch (const dos::Error&) {
    return std::nullopt;
  }
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto end = text.find('\n', at);
    // "a\nb" gives only "a", since write_lines ends each line with '\n'.
    if (end == std::string::npos) break;  // a last line cut short is left out
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Written beside the file and renamed over it, so that a reader finds the whole of one.
void write_lines(std::string_view name, const std::vector<std::string_view>& lines) {
  const auto path = store_path(name);
  if (path.empty()) return;
  // The process number keeps two interpreters from writing the same temporary file. One left over
  // under this name is unlinked first, because O_EXCL refuses a file that exists.
  const std::filesystem::path temporary = path.native() + "." + std::to_string(::getpid()) + ".new";
  ::unlink(temporary.c_str());
  dos::File file(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.is_open()) return;
  std::string text;
  for (const auto line : lines) (text += line) += '\n';
  try {
    file.write(text);
    // Closed inside the try, so that an error thrown here also leaves the old file in place.
    file.close();
  } catch (const dos::Error&) {
    ::unlink(temporary.c_str());
    return;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) ::unlink(temporary.c_str());
}

}  // namespace

void load_history(History& history) {
  const auto lines = read_lines(files::doskey_history);
  if (!lines) return;
  history.clear();
  for (const auto& line : *lines) history.add(line);
}

void load_macros(Macros& macros) {
  const auto lines = read_lines(files::doskey_macros);
  if (!lines) return;
  macros.clear();
  for (const auto& line : *lines) {
    // Split at the first '=', as define_macro does: "a=b=c" is the macro "a" with the text "b=c".
    // A line without a name or without a '=' is skipped.
    const auto equals = line.find('=');
    if (equals != std::string::npos && equals > 0)
      macros.define(std::string_view(line).substr(0, equals),
                    std::string_view(line).substr(equals + 1));
  }
}

void save_history(const History& history) {
  std::vector<std::string_view> lines;
  for (std::size_t i = 0; i < history.size(); ++i) lines.emplace_back(history[i]);
  write_lines(files::doskey_history, lines);
}

void save_macros(const Macros& macros) {
  std::vector<std::string> lines;
  for (const auto& macro : macros.all()) lines.push_back(macro.name + "=" + macro.text);
  // The views point into `lines`, which must live until write_lines returns.
  write_lines(files::doskey_macros, {lines.begin(), lines.end()});
}

}  // namespace interpreter
