#include "platform/dos/find.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/directory_scan.h"
#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/name_pattern.h"
#include "platform/dos/session.h"
#include "platform/dos/text_file.h"

namespace dos {
namespace {

// Wild-card matching of one pattern without a '?'; `dot` adds a '.' at the end of the name.
bool glob_stars(std::string_view name, bool dot, std::string_view pattern) {
  const std::size_t length = name.size() + (dot ? 1 : 0);
  auto at = [&](std::size_t i) { return i < name.size() ? upper(name[i]) : '.'; };
  std::size_t n = 0, p = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < length) {
    if (p < pattern.size() && pattern[p] == '*') {  // a wild card even where the name has a '*'
      star = p++;
      resume = n;
    } else if (p < pattern.size() && upper(pattern[p]) == at(n)) {
      ++n;
      ++p;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The same with '?', which matches any one character or, where the name's part (its name
// or its extension) has ended, none: row[j] tells whether the name so far matches the
// first j characters of the pattern.
bool glob(std::string_view name, bool dot, std::string_view pattern) {
  if (pattern.find('?') == std::string_view::npos) return glob_stars(name, dot, pattern);
  const std::size_t length = name.size() + (dot ? 1 : 0);
  auto at = [&](std::size_t i) { return i < name.size() ? upper(name[i]) : '.'; };
  std::vector<char> row(pattern.size() + 1, 0), next(pattern.size() + 1, 0);
  row[0] = 1;
  for (std::size_t i = 0;; ++i) {
    const bool part_ends = i == length || at(i) == '.';
    for (std::size_t j = 1; j <= pattern.size(); ++j) {
      const char p = pattern[j - 1];
      if (row[j - 1] != 0 && (p == '*' || (p == '?' && part_ends))) row[j] = 1;
    }
    if (i == length) return row[pattern.size()] != 0;
    bool any = false;
    for (std::size_t j = 1; j <= pattern.size(); ++j) {
      const char p = pattern[j - 1];
      next[j] = p == '*' ? row[j] : (row[j - 1] != 0 && (p == '?' || upper(p) == at(i)));
      any = any || next[j] != 0;
    }
    if (!any) return false;
    next[0] = 0;
    std::swap(row, next);
  }
}

std::uint8_t attributes_of_type(unsigned char type, std::string_view name) {
  std::uint8_t a = type == DT_DIR ? attr::directory : type == DT_REG ? attr::archive : attr::system;
  if (!name.empty() && name.front() == '.') a |= attr::hidden;
  return a;
}

// An entry's attributes with what its user.DOSATTRIB says, where it may have one: only
// regular files and directories (or links to them) hold user attributes.
bool may_store(std::uint8_t own) {
  return (own & attr::system) == 0 || (own & attr::directory) != 0;
}

std::uint8_t with_stored(std::uint8_t own, const std::filesystem::path& host) {
  if (!may_store(own)) return own;
  const std::filesystem::path name = host.filename();
  return with_stored_attributes(own, name.native().starts_with('.'), read_stored_attributes(host));
}

// The same for the entry `name` of the directory `stored` reads.
std::uint8_t with_stored(std::uint8_t own, std::string_view name, StoredAttributesReader& stored) {
  if (!may_store(own)) return own;
  return with_stored_attributes(own, name.starts_with('.'), stored.read(name));
}

bool selected_by_mask(std::uint8_t attributes, const Select& select) {
  constexpr std::uint8_t special = attr::hidden | attr::system | attr::directory;
  if ((attributes & special & ~select.mask) != 0) return false;
  return !select.directories_only || (attributes & attr::directory) != 0;
}

std::time_t modified(const struct stat& st) { return st.st_mtim.tv_sec; }

}  // namespace

std::uint8_t attributes_of(const std::filesystem::path& host) {
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) throw Error(Code::file_not_found);
  return with_stored(attributes_of(st, host.filename().native()), host);
}

namespace {

// A list of patterns taken apart once, for matching many names. Each pattern's literal
// end, the characters after its last '*' when there is no '?' among them, must end any
// name it matches: most names of a large directory are refused by that test alone.
class PatternList {
 public:
  explicit PatternList(std::string_view patterns) {
    while (true) {
      const std::size_t end = std::min(patterns.find(';'), patterns.size());
      if (const std::string_view text = trim_blanks(patterns.substr(0, end)); !text.empty()) {
        const std::size_t star = text.rfind('*');
        const std::string_view tail = star == std::string_view::npos ? text : text.substr(star + 1);
        const bool literal = tail.find('?') == std::string_view::npos;
        patterns_.push_back({text, literal ? upper(tail) : std::string()});
        note_last_bytes(patterns_.back().tail);
      }
      if (end == patterns.size()) break;
      patterns.remove_prefix(end + 1);
    }
  }

  bool match(std::string_view name) const {
    if (!any_end_ && (name.empty() || !may_end_[static_cast<unsigned char>(upper(name.back()))]))
      return false;
    for (const Pattern& p : patterns_) {
      if (ends_with(name, p.tail) && glob(name, false, p.text)) return true;
      if (ends_with_dot_added(name, p.tail) && name.find('.') == std::string_view::npos &&
          glob(name, true, p.text))
        return true;
    }
    return false;
  }

 private:
  struct Pattern {
    std::string_view text;
    std::string tail;  // in upper case; empty when it tells nothing
  };

  // Compared from the end, where the names of a large directory differ first.
  static bool ends_with(std::string_view name, std::string_view tail) {
    if (name.size() < tail.size()) return false;
    const char* end = name.data() + name.size();
    for (std::size_t k = 1; k <= tail.size(); ++k) {
      if (upper(end[-static_cast<std::ptrdiff_t>(k)]) != tail[tail.size() - k]) return false;
    }
    return true;
  }
  static bool ends_with_dot_added(std::string_view name, std::string_view tail) {
    if (tail.empty()) return true;
    return tail.back() == '.' && ends_with(name, tail.substr(0, tail.size() - 1));
  }

  // The last byte a matched name may have by a pattern's literal end, or by that end
  // without its '.' (a name without one matches as if it ended in one).
  void note_last_bytes(std::string_view tail) {
    if (tail.empty() || tail == ".") {
      any_end_ = true;
      return;
    }
    may_end_[static_cast<unsigned char>(tail.back())] = true;
    if (tail.back() == '.') may_end_[static_cast<unsigned char>(tail[tail.size() - 2])] = true;
  }

  std::vector<Pattern> patterns_;
  // The last bytes (in upper case) of the names the patterns may match, unless any_end_.
  std::array<bool, 256> may_end_{};
  bool any_end_ = false;
};

}  // namespace

bool matches(std::string_view name, std::string_view patterns) {
  return PatternList(patterns).match(name);
}

std::string_view Listing::name(std::size_t i) const {
  return std::string_view(text_).substr(entries_[i].name, entries_[i].name_length);
}

std::string_view Listing::host_name(std::size_t i) const {
  return std::string_view(text_).substr(entries_[i].host, entries_[i].host_length);
}

std::filesystem::path Listing::host_path(std::size_t i) const {
  return host_directory_ / host_name(i);
}

std::string Listing::path(std::size_t i) const { return path_of(name(i)); }

std::string Listing::path_of(std::string_view form) const {
  std::string p = directory_;
  if (p.empty() || p.back() != '\\') p += '\\';
  p += form;
  return p;
}

std::uint64_t Listing::file_size(std::size_t i) const { return sizes_.empty() ? 0 : sizes_[i]; }

std::time_t Listing::time(std::size_t i) const { return times_.empty() ? 0 : times_[i]; }

void Listing::sort_by_name() {
  std::vector<std::size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return name(a) < name(b); });
  auto permute = [&](auto& values) {
    if (values.empty()) return;
    std::remove_reference_t<decltype(values)> sorted;
    sorted.reserve(values.size());
    for (const std::size_t i : order) sorted.push_back(values[i]);
    values = std::move(sorted);
  };
  permute(entries_);
  permute(sizes_);
  permute(times_);
}

std::optional<std::size_t> Listing::index_of(std::string_view wanted) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (equal_ignoring_case(name(i), wanted)) return i;
  }
  return std::nullopt;
}

std::vector<std::uint32_t> Listing::take(const HostDirectory& names, const DirectoryForms& forms,
                                         int dir, const Select& select) {
  const PatternList patterns(select.patterns);
  // What the directory tells of an entry's type is enough to leave it out (a file from a
  // list of directories) before its name is matched; a link is known only by a stat.
  const bool directories = selected_by_mask(attr::directory, select);
  const bool files = selected_by_mask(attr::archive, select);
  const bool others = selected_by_mask(attr::system, select);
  std::vector<std::uint32_t> taken;
  // Room for all of them, which costs nothing until it is used.
  taken.reserve(names.size());
  entries_.reserve(names.size());
  text_.reserve(names.text().size() + forms.text().size());
  if (select.details) {
    sizes_.reserve(names.size());
    times_.reserve(names.size());
  }
  StoredAttributesReader stored(dir, host_directory_);
  std::string z;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const unsigned char type = names.type(i);
    const bool type_known = type != DT_LNK && type != DT_UNKNOWN;
    if (type_known && !(type == DT_DIR ? directories : type == DT_REG ? files : others)) continue;
    const std::string_view form = forms.form(i);
    if (!patterns.match(form)) continue;
    const std::string_view host_name = names.name(i);
    std::uint8_t attributes = attributes_of_type(type, host_name);
    struct stat entry {};
    bool have_stat = false;
    if (select.details || !type_known) {
      z.assign(host_name);
      have_stat = dir >= 0 && ::fstatat(dir, z.c_str(), &entry, 0) == 0;
      attributes = have_stat ? attributes_of(entry, host_name)
                             : attributes_of_type(DT_UNKNOWN, host_name);  // a dangling link
    }
    attributes = with_stored(attributes, host_name, stored);
    if (!selected_by_mask(attributes, select)) continue;
    taken.push_back(static_cast<std::uint32_t>(i));
    Entry e;
    e.name = static_cast<std::uint32_t>(text_.size());
    e.name_length = static_cast<std::uint16_t>(form.size());
    text_ += form;
    if (host_name == form) {
      e.host = e.name;
    } else {
      e.host = static_cast<std::uint32_t>(text_.size());
      text_ += host_name;
    }
    e.host_length = static_cast<std::uint16_t>(host_name.size());
    e.attributes = attributes;
    entries_.push_back(e);
    if (select.details) {
      sizes_.push_back(have_stat ? static_cast<std::uint64_t>(entry.st_size) : 0);
      times_.push_back(have_stat ? modified(entry) : 0);
    }
  }
  return taken;
}

void Listing::note_dot_times(int dir, const struct stat& self) {
  directory_time_ = modified(self);
  struct stat parent {};
  parent_time_ = ::fstatat(dir, "..", &parent, 0) == 0 ? modified(parent) : 0;
}

Listing list_host_directory(std::string shown, const std::filesystem::path& host,
                            const Select& select) {
  if (!host_is_directory(host)) throw Error(Code::path_not_found, shown);
  Listing listing;
  listing.directory_ = std::move(shown);
  listing.host_directory_ = host;
  // A directory we may not read is empty; so is one we may read but not search, whose
  // entries could be neither looked at nor entered. Its "." and ".." are looked at
  // through a descriptor that only names it.
  const auto unread = [&] {
    if (!select.dot_times) return listing;
    const File dir(::open(host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (struct stat self{}; dir.is_open() && ::fstat(dir.fd(), &self) == 0)
      listing.note_dot_times(dir.fd(), self);
    return listing;
  };
  if (!may_read(host)) return unread();
  const auto scan = scan_directory(host);
  if (!scan) {
    if (errno != EACCES && errno != EPERM) throw Error(Code::path_not_found, listing.directory_);
    return unread();
  }
  const auto taken = listing.take(scan->names, scan->forms, scan->dir.fd(), select);
  if (struct stat self{}; select.dot_times && ::fstat(scan->dir.fd(), &self) == 0)
    listing.note_dot_times(scan->dir.fd(), self);
  const HostDirectory& names = scan->names;
  const DirectoryForms& forms = scan->forms;
  if (scan->stamp) remember_forms(host, *scan->stamp, names, forms, taken);
  return listing;
}

// The walk of walk_directories: each directory open while its subdirectories are walked.
class TreeWalk {
 public:
  TreeWalk(const Select& select, std::uint8_t skip,
           const std::function<bool(const Listing&)>& visit)
      : select_(select), skip_(skip), visit_(visit) {}

  // False once the walk is to stop.
  bool enter(const File& dir, std::string shown, const std::filesystem::path& host) {
    struct stat st {};
    if (::fstat(dir.fd(), &st) != 0 || !visited_.insert({st.st_dev, st.st_ino}).second) return true;
    const auto names = read_open_directory(dir.fd(), st);
    if (!names) return true;
    const DirectoryForms forms = unique_forms(*names);
    Listing listing;
    listing.directory_ = std::move(shown);
    listing.host_directory_ = host;
    const auto taken = listing.take(*names, forms, dir.fd(), select_);
    if (select_.dot_times) listing.note_dot_times(dir.fd(), st);
    const DirectoryStamp stamp{
        st.st_dev, st.st_ino,
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
    remember_forms(host, stamp, *names, forms, taken);
    if (!visit_(listing)) return false;
    for (const std::uint32_t i : subdirectories(dir.fd(), host, *names, forms, listing, taken)) {
      const std::string name(names->name(i));
      // One that may not be read or searched shows nothing.
      if (::faccessat(dir.fd(), name.c_str(), R_OK | X_OK, AT_EACCESS) != 0) continue;
      const File below(
          ::openat(dir.fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!below.is_open()) continue;  // gone since the directory was read, or a link now
      if (!enter(below, listing.path_of(forms.form(i)), host / name)) return false;
    }
    return true;
  }

 private:
  // The directories among the names, links left out, in the order of their forms. Those
  // the listing took (`taken`, in the order of the names) show the attributes it read.
  std::vector<std::uint32_t> subdirectories(int dir, const std::filesystem::path& host,
                                            const HostDirectory& names, const DirectoryForms& forms,
                                            const Listing& listing,
                                            const std::vector<std::uint32_t>& taken) const {
    std::vector<std::uint32_t> found;
    StoredAttributesReader stored(dir, host);
    std::size_t next_taken = 0;
    for (std::uint32_t i = 0; i < names.size(); ++i) {
      const bool was_taken = next_taken < taken.size() && taken[next_taken] == i;
      if (was_taken) ++next_taken;
      unsigned char type = names.type(i);
      if (type == DT_UNKNOWN) {
        const std::string name(names.name(i));
        struct stat st {};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
          type = DT_DIR;
      }
      if (type != DT_DIR) continue;
      const std::uint8_t attributes =
          was_taken ? listing.attributes(next_taken - 1)
                    : with_stored(attributes_of_type(DT_DIR, names.name(i)), names.name(i), stored);
      if ((attributes & skip_) != 0) continue;
      found.push_back(i);
    }
    std::stable_sort(found.begin(), found.end(), [&](std::uint32_t a, std::uint32_t b) {
      return forms.form(a) < forms.form(b);
    });
    return found;
  }

  const Select& select_;
  std::uint8_t skip_;
  const std::function<bool(const Listing&)>& visit_;
  std::set<std::pair<dev_t, ino_t>> visited_;
};

void walk_directories(std::string_view dos_directory, const Select& select, std::uint8_t skip,
                      const std::function<bool(const Listing&)>& visit) {
  const Resolved where = resolve_location(session(), dos_directory, Code::path_not_found);
  std::string shown = shown_path(where);
  if (!host_is_directory(where.host)) throw Error(Code::path_not_found, shown);
  if (!may_read(where.host)) {
    visit(list_host_directory(std::move(shown), where.host, select));
    return;
  }
  const File top(::open(where.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!top.is_open()) throw Error(Code::path_not_found, shown);
  TreeWalk(select, skip, visit).enter(top, std::move(shown), where.host);
}

std::shared_ptr<const Listing> list_directory(std::string_view dos_directory,
                                              const Select& select) {
  const Resolved where = resolve_location(session(), dos_directory, Code::path_not_found);
  return std::make_shared<const Listing>(
      list_host_directory(shown_path(where), where.host, select));
}

namespace {

// The entry a plain name names in a directory, found without making its DOS form.
struct PlainEntry {
  std::filesystem::path directory;
  std::string host_name;
  std::uint8_t attributes = 0;
  std::uint64_t size = 0;
  std::time_t time = 0;
};

// Error("Path not found") when the directory does not exist; nothing when the name is
// empty, the directory may not be read, or there is no such entry.
std::optional<PlainEntry> plain_entry(const DosPath& p) {
  const Resolved where = resolve_location(session(), p.directory_path(), Code::path_not_found);
  if (!host_is_directory(where.host)) throw Error(Code::path_not_found, shown_path(where));
  const std::string name = p.file_name();
  if (name.empty() || !may_read(where.host))
    return std::nullopt;  // an unreadable directory shows nothing
  auto host_name = host_name_in(where.host, name);
  if (!host_name) return std::nullopt;
  PlainEntry entry{where.host, std::move(*host_name)};
  struct stat st {};
  if (::stat((entry.directory / entry.host_name).c_str(), &st) == 0) {
    entry.attributes =
        with_stored(attributes_of(st, entry.host_name), entry.directory / entry.host_name);
    entry.size = static_cast<std::uint64_t>(st.st_size);
    entry.time = modified(st);
  } else {
    entry.attributes = attributes_of_type(DT_UNKNOWN, entry.host_name);  // a dangling link
  }
  return entry;
}

}  // namespace

Find::Find(std::string_view pattern_path, std::uint8_t mask) {
  const DosPath p = parse(pattern_path);
  const std::string name = p.file_name();
  const Select select{name, mask, false, true};
  if (has_wild_card(name)) {
    listing_ = list_directory(p.directory_path(), select);
    return;
  }
  auto entry = plain_entry(p);
  if (!entry || !selected_by_mask(entry->attributes, select)) return;
  single_ =
      FoundEntry{form_in(entry->directory, entry->host_name), entry->directory / entry->host_name,
                 entry->attributes, entry->size, entry->time};
}

std::optional<FoundEntry> Find::next() {
  if (!listing_) {
    if (next_++ == 0 && single_) return single_;
    return std::nullopt;
  }
  if (next_ >= listing_->size()) return std::nullopt;
  const std::size_t i = next_++;
  return FoundEntry{std::string(listing_->name(i)), listing_->host_path(i), listing_->attributes(i),
                    listing_->file_size(i), listing_->time(i)};
}

std::optional<std::uint8_t> entry_attributes(std::string_view dos_path) {
  try {
    const DosPath p = parse(dos_path);
    if (has_wild_card(p.file_name())) return std::nullopt;
    const auto entry = plain_entry(p);
    if (!entry) return std::nullopt;
    return entry->attributes;
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::optional<FoundEntry> find_first(std::string_view pattern_path, std::uint8_t mask) {
  try {
    Find find(pattern_path, mask);
    return find.next();
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace dos
