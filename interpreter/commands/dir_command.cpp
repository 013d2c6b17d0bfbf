// DIR: the entries of a directory that match a pattern, with their sizes and times and a
// count; wide, bare, sorted, filtered by attributes, a screen at a time, and through the
// subdirectories.

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "interpreter/commands/command_handlers.h"
#include "interpreter/commands/dir_options.h"
#include "interpreter/console/interrupt.h"
#include "interpreter/console/key_wait.h"
#include "interpreter/console/pager.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"
#include "platform/dos/session.h"
#include "platform/dos/utf8.h"

namespace interpreter {
namespace {

constexpr std::size_t min_name_width = 12;
constexpr std::size_t size_width = 14;
constexpr std::size_t count_width = 9;
constexpr std::size_t min_column_width = 16;

constexpr std::uint8_t every_entry = dos::attr::directory | dos::attr::hidden | dos::attr::system;

// The first eight bytes of a name as one number, in the order of the names' bytes.
std::uint64_t leading_bytes(std::string_view name) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < sizeof key; ++i)
    key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
  return key;
}

// One entry of a listing, as it is shown and sorted.
struct DirEntry {
  std::string_view name;  // DOS form: in the listing, or "." and ".."
  std::uint8_t attributes = 0;
  std::uint64_t size = 0;
  std::time_t time = 0;
  std::uint64_t name_key = leading_bytes(name);  // most names differ within their first bytes

  // The order of the names' bytes.
  bool name_before(const DirEntry& other) const {
    return name_key != other.name_key ? name_key < other.name_key : name < other.name;
  }

  bool is_directory() const { return (attributes & dos::attr::directory) != 0; }
};

struct Totals {
  std::size_t files = 0;
  std::size_t directories = 0;
  std::uint64_t bytes = 0;

  void count(const DirEntry& entry) {
    if (entry.is_directory()) {
      ++directories;
    } else {
      ++files;
      bytes += entry.size;
    }
  }
  void add(const Totals& other) {
    files += other.files;
    directories += other.directories;
    bytes += other.bytes;
  }
};

// Lines out; with /P a screen at a time (a line longer than the terminal is wide takes
// the rows it wraps to). Stops at Ctrl-C; at the end of the input, which no key can come
// from any more, the rest goes on without a pause.
class Lines {
 public:
  Lines(Context& context, bool paged) : context_(context) {
    if (paged)
      pager_.emplace(context.out, context.input.console(), [this] { return next_screen(); });
  }

  void line(std::string_view text) {
    if (stopped()) return;
    if (!pager_) {
      context_.out << text << '\n';
      return;
    }
    pager_->put(text);
    pager_->put("\n");
  }
  bool stopped() const { return (pager_ && pager_->stopped()) || interrupted(); }
  bool next_screen() {
    if (input_ended_) return true;
    if (wait_for_key(context_.input, context_.out)) return true;
    input_ended_ = !interrupted();
    return input_ended_;
  }
  // The columns a line has: the terminal's when the output is the terminal.
  int width() const {
    const Console* console = context_.input.console();
    return console && console->shows(STDOUT_FILENO) ? console->size().columns
                                                    : Console::Size{}.columns;
  }

 private:
  Context& context_;
  std::optional<Pager> pager_;
  bool input_ended_ = false;
};

// How many digits `n` has.
std::size_t digit_count(std::uint64_t n) {
  std::size_t count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

std::size_t with_thousands_size(std::uint64_t n) {
  const std::size_t digits = digit_count(n);
  return digits + (digits - 1) / 3;
}

// `n` with a ',' between each three digits, `width` wide with blanks before it.
void append_with_thousands(std::string& text, std::uint64_t n, std::size_t width) {
  const std::size_t size = with_thousands_size(n);
  if (size < width) text.append(width - size, ' ');
  const std::size_t end = text.size() + size;
  text.resize(end);
  std::size_t at = end;
  for (std::size_t digits = 0;; ++digits) {
    if (digits > 0 && digits % 3 == 0) text[--at] = ',';
    text[--at] = static_cast<char>('0' + n % 10);
    n /= 10;
    if (n == 0) break;
  }
}

std::string with_thousands(std::uint64_t n) {
  std::string text;
  append_with_thousands(text, n, 0);
  return text;
}

std::string padded_left(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// An entry's time as DIR shows it, in local time. Entries made together share their
// time, so the last one is kept.
class LocalTimes {
 public:
  std::string_view text(std::time_t time) {
    if (!last_ || *last_ != time) {
      std::tm tm{};
      localtime_r(&time, &tm);
      std::array<char, 32> text{};
      text_.assign(text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%d  %H:%M", &tm));
      last_ = time;
    }
    return text_;
  }

 private:
  std::optional<std::time_t> last_;
  std::string text_;
};

// Code page 437 bytes appended as UTF-8; most names are ASCII, which they keep.
void append_shown(std::string& text, std::string_view cp437) {
  if (dos::is_ascii(cp437)) {
    text += cp437;
  } else {
    text += dos::cp437_to_utf8(cp437);
  }
}

std::optional<std::uint64_t> bytes_free(const std::filesystem::path& host) {
  struct statvfs fs {};
  if (::statvfs(host.c_str(), &fs) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

std::string_view name_part(std::string_view name) {
  return name.substr(0, std::min(dos::extension_start(name), name.size()));
}

std::string_view extension_part(std::string_view name) {
  const auto dot = dos::extension_start(name);
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

template <typename T>
int three_way(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int compare_by(char key, const DirEntry& a, const DirEntry& b) {
  switch (key) {
    case 'N': return three_way(name_part(a.name), name_part(b.name));
    case 'E': return three_way(extension_part(a.name), extension_part(b.name));
    case 'S': return three_way(a.size, b.size);
    case 'D': return three_way(a.time, b.time);
    default: return three_way(!a.is_directory(), !b.is_directory());  // G
  }
}

// The names of a listing are unique: ordered by the keys, then by name, no two entries are
// equal.
void sort_entries(std::vector<DirEntry>& entries, const std::string& order) {
  if (order.empty()) {
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name_before(b); });
    return;
  }
  std::sort(entries.begin(), entries.end(), [&](const DirEntry& a, const DirEntry& b) {
    bool reversed = false;
    for (const char key : order) {
      if (key == '-') {
        reversed = true;
        continue;
      }
      if (const int c = compare_by(key, a, b); c != 0) return reversed ? c > 0 : c < 0;
      reversed = false;
    }
    return a.name_before(b);
  });
}

class DirListing {
 public:
  DirListing(const DirOptions& options, Context& context)
      : options_(options), pager_(context, options.paged) {}

  void run() {
    if (!options_.subdirectories) {
      const auto top = dos::list_directory(options_.directory, select(options_.pattern, false));
      begin(*top);
      if (!options_.bare) heading(top->directory());
      const auto entries = entries_of(*top);
      if (entries.empty()) throw dos::Error(dos::Code::file_not_found);
      show(*top, entries);
      if (!options_.bare) totals_lines(totals_of(entries), true);
      return;
    }
    bool begun = false;
    dos::walk_directories(options_.directory, select(options_.pattern, false),
                          options_.excluded & (dos::attr::hidden | dos::attr::system),
                          [&](const dos::Listing& listing) {
                            if (!begun) begin(listing);
                            begun = true;
                            show_directory(listing);
                            return !pager_.stopped();
                          });
    if (found_ == 0) throw dos::Error(dos::Code::file_not_found);
    if (options_.bare) return;
    pager_.line("");
    pager_.line("Total files listed:");
    totals_lines(grand_, true);
  }

 private:
  dos::Select select(std::string_view patterns, bool directories_only) const {
    return {.patterns = patterns,
            .mask = every_entry,
            .directories_only = directories_only,
            .details = !directories_only,
            .dot_times = !directories_only && !options_.bare};
  }

  bool selected(std::uint8_t attributes) const {
    return (attributes & options_.required) == options_.required &&
           (attributes & options_.excluded) == 0;
  }

  std::vector<DirEntry> entries_of(const dos::Listing& listing) const {
    std::vector<DirEntry> entries;
    entries.reserve(listing.size() + 2);  // "." and ".." go before them
    for (std::size_t i = 0; i < listing.size(); ++i) {
      const auto attributes = listing.attributes(i);
      if (!selected(attributes)) continue;
      entries.push_back({listing.name(i), attributes, listing.file_size(i), listing.time(i)});
    }
    sort_entries(entries, options_.order);
    add_dot_entries(listing, entries);
    return entries;
  }

  // A directory that is not a root begins with "." and "..", as DOS lists them, where the
  // pattern matches them; a bare listing leaves them out.
  void add_dot_entries(const dos::Listing& listing, std::vector<DirEntry>& entries) const {
    constexpr std::size_t root_length = 3;  // "C:\"
    if (options_.bare || listing.directory().size() <= root_length) return;
    if (!selected(dos::attr::directory)) return;
    std::vector<DirEntry> dots;
    for (const char* name : {".", ".."}) {
      if (!dos::matches(name, options_.pattern)) continue;
      const bool parent = name[1] == '.';
      dots.push_back({name, dos::attr::directory, 0,
                      parent ? listing.parent_time() : listing.directory_time()});
    }
    entries.insert(entries.begin(), dots.begin(), dots.end());
  }

  static Totals totals_of(const std::vector<DirEntry>& entries) {
    Totals totals;
    for (const auto& entry : entries) totals.count(entry);
    return totals;
  }

  // A name or path as it shows: in lower case with /L, as UTF-8.
  void append_name(std::string& text, std::string_view name) const {
    if (options_.lower_case) {
      append_shown(text, dos::lower(std::string(name)));
    } else {
      append_shown(text, name);
    }
  }
  std::string shown(std::string_view name) const {
    std::string text;
    append_name(text, name);
    return text;
  }

  void heading(const std::string& directory) {
    pager_.line(" Directory of " + dos::cp437_to_utf8(directory));
    pager_.line("");
  }

  void show(const dos::Listing& listing, const std::vector<DirEntry>& entries) {
    if (options_.bare) {
      for (const auto& entry : entries)
        pager_.line(shown(options_.subdirectories ? listing.path_of(entry.name) : entry.name));
    } else if (options_.wide) {
      show_wide(entries);
    } else {
      show_long(entries);
    }
  }

  void show_long(const std::vector<DirEntry>& entries) {
    std::size_t width = min_name_width;
    // DOS's column, wider for a size of 10,000,000,000 and more: a blank stays before it.
    std::size_t sizes = size_width;
    for (const auto& entry : entries) {
      width = std::max(width, entry.name.size());
      if (!entry.is_directory()) sizes = std::max(sizes, with_thousands_size(entry.size) + 1);
    }
    constexpr std::string_view directory_mark = "<DIR>";
    std::string line;
    for (const auto& entry : entries) {
      line.clear();
      append_name(line, entry.name);
      line.append(width + 1 - entry.name.size(), ' ');  // the name's column counts characters
      if (entry.is_directory()) {
        line += directory_mark;
        line.append(sizes - directory_mark.size(), ' ');
      } else {
        append_with_thousands(line, entry.size, sizes);
      }
      line += "  ";
      line += times_.text(entry.time);
      pager_.line(line);
    }
  }

  void show_wide(const std::vector<DirEntry>& entries) {
    std::vector<std::pair<std::string, std::size_t>> cells;  // text and its width in columns
    std::size_t width = min_column_width;
    for (const auto& entry : entries) {
      const std::string text =
          entry.is_directory() ? "[" + std::string(entry.name) + "]" : std::string(entry.name);
      cells.emplace_back(shown(text), text.size());
      width = std::max(width, text.size() + 2);
    }
    const std::size_t columns =
        std::max<std::size_t>(1, static_cast<std::size_t>(pager_.width()) / width);
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const bool last_of_line = (i + 1) % columns == 0 || i + 1 == cells.size();
      line += cells[i].first;
      if (!last_of_line) line.append(width - cells[i].second, ' ');
      if (last_of_line) {
        pager_.line(line);
        line.clear();
      }
    }
  }

  void totals_lines(const Totals& totals, bool with_free) {
    const std::string bytes = with_thousands(totals.bytes);
    const std::string free = free_ && with_free ? with_thousands(*free_) : "";
    // The two numbers end in one column, however long either is.
    const std::size_t sizes = std::max({size_width + 1, bytes.size() + 1, free.size() + 1});
    pager_.line(padded_left(std::to_string(totals.files), count_width) + " file(s)" +
                padded_left(bytes, sizes) + " bytes");
    if (!with_free) return;
    std::string line = padded_left(std::to_string(totals.directories), count_width) + " dir(s) ";
    if (free_) line += padded_left(free, sizes) + " bytes free";
    pager_.line(line);
  }

  // The free space of the drive and its volume lines, before the first directory.
  void begin(const dos::Listing& top) {
    free_ = bytes_free(top.host_directory());
    if (options_.bare) return;
    if (const auto* drive = dos::session().drives().find(top.directory().front()))
      for (const auto& line : volume_lines(*drive)) pager_.line(line);
  }

  // One directory of the walk through the subdirectories: its entries and their totals.
  void show_directory(const dos::Listing& listing) {
    const auto entries = entries_of(listing);
    if (entries.empty()) return;
    ++found_;
    const Totals totals = totals_of(entries);
    grand_.add(totals);
    if (!options_.bare) heading(listing.directory());
    show(listing, entries);
    if (!options_.bare) {
      totals_lines(totals, false);
      pager_.line("");
    }
  }

  const DirOptions& options_;
  Lines pager_;
  std::optional<std::uint64_t> free_;
  Totals grand_;
  LocalTimes times_;
  std::size_t found_ = 0;  // directories with entries to show
};

}  // namespace

Status dir_command(const SimpleCommand& command, Context& context) {
  const auto options = read_dir_options(command);
  DirListing(options, context).run();
  return status_ok;
}

}  // namespace interpreter
