/*
 * Translates between host file names and the DOS forms that directories show them by, and
 * remembers the pairs found by a scan. Lookups try what needs no table first, then the cache
 * shared by the process, and scan the directory when neither settles the answer; the scan then
 * feeds the cache. A table leaves out names equal to their form, and a miss in it proves absence
 * only if the table is complete and the directory's stamp is unchanged. A DirectoryLookup keeps
 * its scan, so its later lookups reuse it.
 */
#include "platform/dos/name_cache.h"

#include <sys/stat.h>
#include <algorithm>
#include <bit>
#include <cstring>
#include <ctime>
#include <numeric>

#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/dos_name.h"

namespace dos {

namespace {

// Where `key` is in `slots`, or the free slot where it goes; `key_of` gives an entry's key.
template <class KeyOf>
std::size_t probe(const std::vector<std::uint32_t>& slots, std::string_view key, KeyOf key_of) {
  // A slot holds an entry's index plus one, and 0 means free. The mask needs a size that is a
  // power of two, and the search ends because index() keeps at least half the slots free. An empty
  // `slots` must not get here, which is why callers turn away an empty table first.
  const std::size_t mask = slots.size() - 1;
  std::size_t at = std::hash<std::string_view>{}(key)&mask;
  while (slots[at] != 0 && key_of(slots[at] - 1) != key) at = (at + 1) & mask;
  return at;
}

}  // namespace

// `count` is the total number of entries wanted, while `bytes` is the text still to come.
void NameCache::Table::reserve(std::size_t count, std::size_t bytes) {
  entries_.reserve(count);
  text_.reserve(text_.size() + bytes);
}

// Brings both hash tables up to the entries added since the last call, so that a run of add_new()
// costs no hashing until something is looked up.
void NameCache::Table::index() const {
  if (indexed_ == entries_.size()) return;
  const auto form_at = [this](std::uint32_t i) { return form(entries_[i]); };
  const auto name_at = [this](std::uint32_t i) { return name(entries_[i]); };
  // Both tables have the same size, so one is tested for both. Seven entries need 16 slots and fit
  // the smallest table; the eighth needs 18 and so 32, and all entries are then placed again from
  // the first.
  if (2 * entries_.size() + 2 > by_name_.size()) {
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, 2 * entries_.size() + 2));
    by_form_.assign(capacity, 0);
    by_name_.assign(capacity, 0);
    indexed_ = 0;
  }
  for (auto i = static_cast<std::uint32_t>(indexed_); i < entries_.size(); ++i) {
    // An equal key's slot is overwritten, so the later of two entries with the same form is the
    // one found.
    by_form_[probe(by_form_, form(entries_[i]), form_at)] = i + 1;
    by_name_[probe(by_name_, name(entries_[i]), name_at)] = i + 1;
  }
  indexed_ = entries_.size();
}

void NameCache::Table::add(std::string_view form_text, std::string_view name_text) {
  // Entries added since the last indexing must be in the table before the check for a duplicate
  // name.
  index();
  const auto name_at = [this](std::uint32_t i) { return name(entries_[i]); };
  if (!entries_.empty() && by_name_[probe(by_name_, name_text, name_at)] != 0) return;
  add_new(form_text, name_text);
}

// Appends without looking for a duplicate, which the caller rules out. Form and name lie side by
// side in the text, so one start and two lengths locate both; the start is taken before the text
// grows.
void NameCache::Table::add_new(std::string_view form_text, std::string_view name_text) {
  entries_.push_back({static_cast<std::uint32_t>(text_.size()),
                      static_cast<std::uint16_t>(form_text.size()),
                      static_cast<std::uint16_t>(name_text.size())});
  text_.append(form_text).append(name_text);
}

std::optional<std::string_view> NameCache::Table::name_of(std::string_view form_text) const {
  if (entries_.empty()) return std::nullopt;
  index();
  const std::uint32_t slot =
      by_form_[probe(by_form_, form_text, [this](std::uint32_t i) { return form(entries_[i]); })];
  if (slot == 0) return std::nullopt;
  return name(entries_[slot - 1]);
}

std::optional<std::string_view> NameCache::Table::form_of(std::string_view name_text) const {
  if (entries_.empty()) return std::nullopt;
  index();
  const std::uint32_t slot =
      by_name_[probe(by_name_, name_text, [this](std::uint32_t i) { return name(entries_[i]); })];
  if (slot == 0) return std::nullopt;
  return form(entries_[slot - 1]);
}

// Stores the forms of the `picked` entries under the directory's path. A complete table with the
// same stamp is left alone; a changed stamp or a complete scan replaces what was there; two
// partial scans with the same stamp are merged.
void NameCache::remember(const std::filesystem::path& dir, const DirectoryStamp& stamp,
                         const HostDirectory& names, const DirectoryForms& forms,
                         const std::vector<std::uint32_t>& picked, bool complete) {
  // The names of a directory are unique: those picked go into a new table unchecked.
  const auto add_picked = [&](Table& table, bool fresh) {
    std::size_t bytes = 0;
    for (const std::uint32_t i : picked) bytes += forms.form(i).size() + names.name(i).size();
    table.reserve(table.size() + picked.size(), bytes);
    for (const std::uint32_t i : picked) {
      // A name that is its own form needs no entry: form_in() returns it before asking the cache,
      // and DirectoryLookup finds it on the host.
      if (forms.form(i) == names.name(i)) continue;
      if (fresh) {
        table.add_new(forms.form(i), names.name(i));
      } else {
        table.add(forms.form(i), names.name(i));
      }
    }
  };
  const std::string& key = dir.native();
  auto it = tables_.find(key);
  if (it == tables_.end()) {
    Table table(stamp, complete);
    add_picked(table, true);
    if (table.empty() && !complete) return;  // nothing that a lookup could use
    // The table first inserted goes first; refreshing a table does not move it in the order. Both
    // containers must hold the same keys, so they change together.
    if (tables_.size() >= max_tables) {
      tables_.erase(order_.front());
      order_.pop_front();
    }
    tables_.emplace(key, std::move(table));
    order_.push_back(key);
    return;
  }
  Table& old = it->second;
  if (old.stamp() == stamp && old.complete()) return;
  if (old.stamp() != stamp || complete) {
    old = Table(stamp, complete);
    add_picked(old, true);
    return;
  }
  // The same directory, both partial: the forms shown before stay, the new ones are added.
  add_picked(old, false);
}

// A pair that is found is returned without comparing stamps, so the file may be gone by now;
// shown_as() checks that it still exists. The stamp is read from the host only on a miss in a
// complete table.
NameCache::Known NameCache::host_name_of(const std::filesystem::path& dir, std::string_view form,
                                         std::string& host_name) const {
  const auto it = tables_.find(dir.native());
  if (it == tables_.end()) return Known::unknown;
  const Table& table = it->second;
  if (const auto name = table.name_of(form)) {
    host_name = *name;
    return Known::found;
  }
  return table.complete() && stamp_of(dir) == table.stamp() ? Known::absent : Known::unknown;
}

NameCache::Known NameCache::form_of(const std::filesystem::path& dir, std::string_view host_name,
                                    std::string& form) const {
  const auto it = tables_.find(dir.native());
  if (it == tables_.end()) return Known::unknown;
  const Table& table = it->second;
  if (const auto known = table.form_of(host_name)) {
    form = *known;
    return Known::found;
  }
  return table.complete() && stamp_of(dir) == table.stamp() ? Known::absent : Known::unknown;
}

void NameCache::clear() {
  tables_.clear();
  order_.clear();
}

NameCache& name_cache() {
  static NameCache cache;
  return cache;
}

void remember_forms(const std::filesystem::path& dir, const DirectoryStamp& stamp,
                    const HostDirectory& names, const DirectoryForms& forms,
                    const std::vector<std::uint32_t>& shown) {
  // For a large directory the entries just shown are kept, as a partial table, which can confirm a
  // name but not rule one out.
  if (names.size() > max_names_remembered_whole) {
    name_cache().remember(dir, stamp, names, forms, shown, false);
    return;
  }
  std::vector<std::uint32_t> all(names.size());
  std::iota(all.begin(), all.end(), 0);
  // With an unsettled stamp a file could still appear without changing it, so the table is not
  // marked complete and a miss leads to a new scan.
  name_cache().remember(dir, stamp, names, forms, all, is_settled(stamp));
}

namespace {

// Uses lstat so that a dangling link counts as an entry.
bool entry_exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// An index equal to the number of names means that nothing was found. A small directory is
// remembered whole even then, so the next miss may be answered without a scan.
void remember_one(const std::filesystem::path& dir, const DirectoryStamp& stamp,
                  const HostDirectory& names, const DirectoryForms& forms, std::size_t index) {
  std::vector<std::uint32_t> shown;
  if (index < names.size()) shown.push_back(static_cast<std::uint32_t>(index));
  remember_forms(dir, stamp, names, forms, shown);
}

}  // namespace

const DirectoryScan* DirectoryLookup::scan() {
  // The flag is set before the scan, so a failed one is not tried again. A scan without a stamp
  // counts as failed, since its forms could not be remembered.
  if (!scanned_) {
    scanned_ = true;
    scan_ = scan_directory(dir_);
  }
  return scan_ && scan_->stamp ? scan_.get() : nullptr;
}

// Finds the host name meant by one path component. For "readme.txt" the name as typed is tried
// first, then README.TXT, then the names shown as README.TXT. A NUL is refused because it would
// end the host path early.
std::optional<std::string> DirectoryLookup::host_name(std::string_view component) {
  if (component.empty() || component.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string form = upper(component);
  const bool ascii = is_ascii(component);
  // A byte above 0x7F in a DOS text is a code page 437 character, and a host name holding
  // one is never its own form: such a component names the entry shown so before a host
  // name of the same bytes (which, not being UTF-8, shows otherwise).
  if (!ascii) {
    const std::string as_utf8 = cp437_to_utf8(component);
    if (entry_exists(dir_ / as_utf8)) return as_utf8;
    if (auto shown = shown_as(form)) return shown;
  }
  if (entry_exists(dir_ / component)) return std::string(component);
  // A host name that is its own DOS form is the common case and needs no table.
  if (form != component && entry_exists(dir_ / form)) return form;
  // A component beyond ASCII has been through shown_as() above, so it is not looked up again.
  return ascii ? shown_as(form) : std::nullopt;
}

std::optional<std::string> DirectoryLookup::shown_as(const std::string& form) {
  std::string host_name;
  switch (name_cache().host_name_of(dir_, form, host_name)) {
    case NameCache::Known::found:
      // A remembered name that has gone from the host falls through to a scan, since another entry
      // may be shown by this form now.
      if (entry_exists(dir_ / host_name)) return host_name;
      break;
    case NameCache::Known::absent: return std::nullopt;
    case NameCache::Known::unknown: break;
  }
  const DirectoryScan* s = scan();
  if (s == nullptr) return std::nullopt;
  std::size_t index = 0;
  while (index < s->forms.size() && s->forms.form(index) != form) ++index;
  // Done before the result is tested, so that a miss feeds the cache as well.
  remember_one(dir_, *s->stamp, s->names, s->forms, index);
  if (index == s->forms.size()) return std::nullopt;
  return std::string(s->names.name(index));
}

std::optional<std::string> host_name_in(const std::filesystem::path& dir,
                                        std::string_view component) {
  return DirectoryLookup(dir).host_name(component);
}

std::string form_in(const std::filesystem::path& dir, std::string_view host_name) {
  std::string form = base_form(host_name);
  if (form == host_name) return form;
  std::string known;
  switch (name_cache().form_of(dir, host_name, known)) {
    case NameCache::Known::found: return known;
    case NameCache::Known::absent: return form;
    case NameCache::Known::unknown: break;
  }
  const auto scan = scan_directory(dir);
  if (!scan || !scan->stamp) return form;
  for (std::size_t i = 0; i < scan->names.size(); ++i) {
    if (scan->names.name(i) == host_name) {
      remember_one(dir, *scan->stamp, scan->names, scan->forms, i);
      return std::string(scan->forms.form(i));
    }
  }
  return form;
}

// Builds the DOS path part by part, so "work/a.txt" gives "\WORK\A.TXT". The directory advances by
// the host name, not the form, since the next lookup needs the real path. An empty path or "."
// gives the root, "\".
std::string shown_below(const std::filesystem::path& root, const std::filesystem::path& relative) {
  std::string shown;
  std::filesystem::path dir = root;
  for (const auto& part : relative) {
    const std::string& name = part.native();
    if (name.empty() || name == ".") continue;
    shown += '\\';
    shown += form_in(dir, name);
    dir /= part;
  }
  return shown.empty() ? "\\" : shown;
}

}  // namespace dos
