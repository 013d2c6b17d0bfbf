#include "platform/dos/name_cache.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

#include "platform/dos/cp437.h"
#include "platform/dos/dos_name.h"

namespace dos {

std::string_view NameCache::Table::form(std::uint32_t at) const {
  return std::string_view(text.data() + at);
}

std::string_view NameCache::Table::name(std::uint32_t at) const {
  return std::string_view(text.data() + at + form(at).size() + 1);
}

namespace {

// Comparisons over a table's entry offsets and plain names alike.
template <typename Table>
std::string_view name_in(const Table& table, std::uint32_t at) {
  return table.name(at);
}
template <typename Table>
std::string_view name_in(const Table&, std::string_view name) {
  return name;
}

}  // namespace

NameCache::Table NameCache::make_table(const DirectoryStamp& stamp,
                                       const std::vector<FormAndName>& entries, bool complete) {
  Table table;
  table.stamp = stamp;
  table.complete = complete;
  for (const auto& [form, name] : entries) {
    table.by_form.push_back(static_cast<std::uint32_t>(table.text.size()));
    table.text.append(form);
    table.text += '\0';
    table.text.append(name);
    table.text += '\0';
  }
  table.by_name = table.by_form;
  std::sort(table.by_form.begin(), table.by_form.end(),
            [&](auto a, auto b) { return table.form(a) < table.form(b); });
  std::sort(table.by_name.begin(), table.by_name.end(),
            [&](auto a, auto b) { return table.name(a) < table.name(b); });
  return table;
}

void NameCache::remember(const std::filesystem::path& dir, const DirectoryStamp& stamp,
                         const std::vector<FormAndName>& entries, bool complete) {
  if (entries.empty() && !complete) return;  // nothing that a lookup could use
  const std::string key = dir.native();
  auto it = tables_.find(key);
  if (it == tables_.end()) {
    if (tables_.size() >= max_tables) {
      tables_.erase(order_.front());
      order_.pop_front();
    }
    tables_.emplace(key, make_table(stamp, entries, complete));
    order_.push_back(key);
    return;
  }
  Table& old = it->second;
  if (old.stamp == stamp && old.complete) return;
  if (old.stamp != stamp || complete) {
    old = make_table(stamp, entries, complete);
    return;
  }
  // The same directory, both partial: keep the forms shown before and add the new ones.
  std::vector<FormAndName> added;
  for (const auto& entry : entries) {
    const bool known = std::binary_search(
        old.by_name.begin(), old.by_name.end(), entry.second, [&](const auto& a, const auto& b) {
          return name_in(old, a) < name_in(old, b);
        });
    if (!known) added.push_back(entry);
  }
  if (added.empty()) return;
  for (const auto at : old.by_form) added.emplace_back(old.form(at), old.name(at));
  old = make_table(stamp, added, false);
}

NameCache::Known NameCache::host_name_of(const std::filesystem::path& dir, std::string_view form,
                                         std::string& host_name) const {
  const auto it = tables_.find(dir.native());
  if (it == tables_.end()) return Known::unknown;
  const Table& table = it->second;
  const auto hit = std::lower_bound(table.by_form.begin(), table.by_form.end(), form,
                                    [&](auto at, std::string_view f) { return table.form(at) < f; });
  if (hit != table.by_form.end() && table.form(*hit) == form) {
    host_name = table.name(*hit);
    return Known::found;
  }
  return table.complete && stamp_of(dir) == table.stamp ? Known::absent : Known::unknown;
}

NameCache::Known NameCache::form_of(const std::filesystem::path& dir, std::string_view host_name,
                                    std::string& form) const {
  const auto it = tables_.find(dir.native());
  if (it == tables_.end()) return Known::unknown;
  const Table& table = it->second;
  const auto hit =
      std::lower_bound(table.by_name.begin(), table.by_name.end(), host_name,
                       [&](auto at, std::string_view n) { return table.name(at) < n; });
  if (hit != table.by_name.end() && table.name(*hit) == host_name) {
    form = table.form(*hit);
    return Known::found;
  }
  return table.complete && stamp_of(dir) == table.stamp ? Known::absent : Known::unknown;
}

void NameCache::clear() {
  tables_.clear();
  order_.clear();
}

NameCache& name_cache() {
  static NameCache cache;
  return cache;
}

namespace {

// A directory changed within the last moments may change again within the same tick of
// the file system's clock, unseen by its stamp: what it lacks is then not trusted.
bool settled(const DirectoryStamp& stamp) {
  constexpr std::int64_t clock_slack_ns = 2'000'000'000;
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t now_ns = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  return now_ns - stamp.modified_ns > clock_slack_ns;
}

}  // namespace

void remember_forms(const std::filesystem::path& dir, const DirectoryStamp& stamp,
                    const HostDirectory& names, const std::vector<std::string>& forms,
                    const std::vector<bool>& shown) {
  const bool whole = names.size() <= max_names_remembered_whole;
  std::vector<NameCache::FormAndName> entries;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if ((whole || shown[i]) && forms[i] != names.name(i)) entries.emplace_back(forms[i], names.name(i));
  }
  name_cache().remember(dir, stamp, entries, whole && settled(stamp));
}

namespace {

bool entry_exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

void remember_one(const std::filesystem::path& dir, const DirectoryStamp& stamp,
                  const HostDirectory& names, const std::vector<std::string>& forms,
                  std::size_t index) {
  std::vector<bool> shown(names.size(), false);
  if (index < shown.size()) shown[index] = true;
  remember_forms(dir, stamp, names, forms, shown);
}

}  // namespace

const DirectoryLookup::Scan* DirectoryLookup::scan() {
  if (!scanned_) {
    scanned_ = true;
    const auto stamp = stamp_of(dir_);
    auto names = read_host_directory(dir_);
    if (stamp && names) {
      std::vector<std::string> forms = unique_forms(names->names());
      scan_ = Scan{*stamp, std::move(*names), std::move(forms)};
    }
  }
  return scan_ ? &*scan_ : nullptr;
}

std::optional<std::string> DirectoryLookup::host_name(std::string_view component) {
  if (component.empty() || component.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string form = upper(component);
  const bool ascii = std::all_of(component.begin(), component.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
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
  return ascii ? shown_as(form) : std::nullopt;
}

std::optional<std::string> DirectoryLookup::shown_as(const std::string& form) {
  std::string host_name;
  switch (name_cache().host_name_of(dir_, form, host_name)) {
    case NameCache::Known::found:
      if (entry_exists(dir_ / host_name)) return host_name;
      break;
    case NameCache::Known::absent:
      return std::nullopt;
    case NameCache::Known::unknown:
      break;
  }
  const Scan* s = scan();
  if (s == nullptr) return std::nullopt;
  const auto hit = std::find(s->forms.begin(), s->forms.end(), form);
  const auto index = static_cast<std::size_t>(hit - s->forms.begin());
  remember_one(dir_, s->stamp, s->names, s->forms, index);
  if (hit == s->forms.end()) return std::nullopt;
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
    case NameCache::Known::found:
      return known;
    case NameCache::Known::absent:
      return form;
    case NameCache::Known::unknown:
      break;
  }
  const auto stamp = stamp_of(dir);
  const auto names = read_host_directory(dir);
  if (!stamp || !names) return form;
  const std::vector<std::string> forms = unique_forms(names->names());
  for (std::size_t i = 0; i < names->size(); ++i) {
    if (names->name(i) == host_name) {
      remember_one(dir, *stamp, *names, forms, i);
      return forms[i];
    }
  }
  return form;
}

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
