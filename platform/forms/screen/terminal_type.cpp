#include "platform/forms/screen/terminal_type.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/dos/control_bytes.h"

namespace forms {
namespace {

namespace fs = std::filesystem;

// Where the terminal library looks for compiled descriptions, in its order: TERMINFO
// alone when it is set; else ~/.terminfo, the directories of TERMINFO_DIRS (an empty one
// meaning the system's), then the system's.
const std::vector<fs::path> system_directories = {"/etc/terminfo", "/lib/terminfo",
                                                  "/usr/share/terminfo"};

std::vector<fs::path> database_directories() {
  if (const char* only = std::getenv("TERMINFO"); only && *only) return {only};
  std::vector<fs::path> dirs;
  if (const char* home = std::getenv("HOME"); home && *home)
    dirs.push_back(fs::path(home) / ".terminfo");
  if (const char* list = std::getenv("TERMINFO_DIRS"); list && *list) {
    std::string_view rest = list;
    while (true) {
      const std::size_t colon = std::min(rest.find(':'), rest.size());
      const std::string_view dir = rest.substr(0, colon);
      if (dir.empty()) {
        dirs.insert(dirs.end(), system_directories.begin(), system_directories.end());
      } else {
        dirs.emplace_back(dir);
      }
      if (colon == rest.size()) break;
      rest.remove_prefix(colon + 1);
    }
  }
  dirs.insert(dirs.end(), system_directories.begin(), system_directories.end());
  return dirs;
}

// A compiled description's bytes; nothing when there is no regular file of that name. It
// is opened without blocking, so that a FIFO planted in a database holds nothing up.
std::optional<std::string> read_description(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  constexpr off_t largest = 1 << 20;
  std::optional<std::string> bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= largest) {
    bytes.emplace(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes->size()) {
      const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    bytes->resize(done);
  }
  ::close(fd);
  return bytes;
}

// What a forms screen needs of a description: the flags hard copy and generic type, and
// whether it can place the cursor (the string cup). The layout is the compiled format's:
// six little-endian 16-bit counts, the names, one byte a flag, the numbers (two bytes
// each, four in the format of magic 01036) from an even offset, then the strings' 16-bit
// offsets into the string table.
struct Description {
  bool hard_copy = false;
  bool generic = false;
  bool places_the_cursor = false;
};

constexpr int generic_flag = 6, hard_copy_flag = 7, cursor_address_string = 10;

std::optional<Description> parse_description(std::string_view bytes) {
  auto short_at = [&](std::size_t at) -> int {
    const auto low = static_cast<unsigned char>(bytes[at]);
    const auto high = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::int16_t>(low | (high << 8));
  };
  constexpr std::size_t header = 12;
  if (bytes.size() < header) return std::nullopt;
  const int magic = short_at(0);
  if (magic != 0432 && magic != 01036) return std::nullopt;
  const int names = short_at(2), flags = short_at(4), numbers = short_at(6), strings = short_at(8),
            table = short_at(10);
  if (names < 0 || flags < 0 || numbers < 0 || strings < 0 || table < 0) return std::nullopt;
  const std::size_t number_size = magic == 01036 ? 4 : 2;
  std::size_t at = header + static_cast<std::size_t>(names);
  const std::size_t flag_start = at;
  at += static_cast<std::size_t>(flags);
  at += at % 2;
  at += number_size * static_cast<std::size_t>(numbers);
  const std::size_t string_start = at;
  const std::size_t table_start = string_start + 2 * static_cast<std::size_t>(strings);
  if (table_start + static_cast<std::size_t>(table) > bytes.size()) return std::nullopt;

  Description d;
  auto flag = [&](int i) {
    return i < flags && bytes[flag_start + static_cast<std::size_t>(i)] == 1;
  };
  d.generic = flag(generic_flag);
  d.hard_copy = flag(hard_copy_flag);
  if (cursor_address_string < strings) {
    const int offset = short_at(string_start + 2 * cursor_address_string);
    d.places_the_cursor = offset >= 0 && offset < table;
  }
  return d;
}

enum class Lookup { found, not_found, no_database };

// The description of `term`, as the terminal library would find it: in each database
// directory under the name's first character, or under that character's hex code.
Lookup find_description(std::string_view term, Description& out) {
  bool any_database = false;
  constexpr std::string_view hex = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(term[0]);
  const std::string by_letter(1, term[0]);
  const std::string by_code{hex[first >> 4], hex[first & 0xF]};
  for (const fs::path& dir : database_directories()) {
    std::error_code error;
    if (!fs::is_directory(dir, error)) continue;
    any_database = true;
    for (const std::string& sub : {by_letter, by_code}) {
      const auto bytes = read_description(dir / sub / std::string(term));
      if (!bytes) continue;
      // A damaged description is no description, as for the library.
      if (const auto d = parse_description(*bytes)) {
        out = *d;
        return Lookup::found;
      }
    }
  }
  return any_database ? Lookup::not_found : Lookup::no_database;
}

std::string cannot_use(std::string_view name) {
  return "cannot use the terminal of type " + dos::without_control_bytes(name, '?') + ": ";
}

}  // namespace

bool is_terminal_type_name(const char* term) {
  if (term == nullptr || *term == '\0') return false;
  const std::string_view name = term;
  return name.find('/') == std::string_view::npos && name != "." && name != "..";
}

std::optional<std::string> terminal_type_problem(const char* term, TypeFound found) {
  if (term == nullptr || *term == '\0') return "cannot use the terminal: TERM is not set";
  switch (found) {
    case TypeFound::usable: return std::nullopt;
    case TypeFound::no_database: return cannot_use(term) + "there is no terminal database";
    case TypeFound::not_found: return cannot_use(term) + "it is not in the terminal database";
    case TypeFound::hard_copy:
    case TypeFound::cannot_place_the_cursor: return cannot_use(term) + "it cannot place the cursor";
  }
  return std::nullopt;
}

std::optional<std::string> terminal_type_problem(const char* term) {
  if (!is_terminal_type_name(term)) return terminal_type_problem(term, TypeFound::not_found);
  Description d;
  const Lookup found = find_description(term, d);
  if (found == Lookup::no_database) return terminal_type_problem(term, TypeFound::no_database);
  if (found == Lookup::not_found || d.generic)
    return terminal_type_problem(term, TypeFound::not_found);
  if (d.hard_copy || !d.places_the_cursor)
    return terminal_type_problem(term, TypeFound::cannot_place_the_cursor);
  return std::nullopt;
}

}  // namespace forms
