#include "platform/dos/environment_index.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace dos {
namespace {

// The entry "NAME=value" is of `name`.
bool is_entry_of(const char* entry, std::string_view name) {
  return entry != nullptr && std::strncmp(entry, name.data(), name.size()) == 0 &&
         entry[name.size()] == '=';
}

std::size_t entry_count() {
  std::size_t count = 0;
  while (environ != nullptr && environ[count] != nullptr) ++count;
  return count;
}

}  // namespace

void EnvironmentIndex::take_index() {
  for (auto& [name, entry] : entries_) entry.place = nowhere;
  indexed_ = environ;
  for (std::size_t i = 0; environ != nullptr && environ[i] != nullptr; ++i) {
    const std::string_view text(environ[i]);
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    const auto name = text.substr(0, equals);
    auto found = entries_.find(name);
    if (found == entries_.end()) found = entries_.try_emplace(std::string(name)).first;
    if (found->second.place == nowhere) found->second.place = i;  // the first, as getenv()
  }
}

EnvironmentIndex::Entry* EnvironmentIndex::entry_of(std::string_view name) {
  if (environ != indexed_) take_index();
  const auto found = entries_.find(name);
  if (found != entries_.end() && found->second.place != nowhere &&
      is_entry_of(environ[found->second.place], name))
    return &found->second;
  // Moved by an unsetenv(), or added by a setenv() since: environ itself says.
  for (std::size_t i = 0; environ != nullptr && environ[i] != nullptr; ++i) {
    if (!is_entry_of(environ[i], name)) continue;
    take_index();  // which finds this entry first, as getenv() does
    return &entries_.find(name)->second;
  }
  return nullptr;
}

std::optional<std::string_view> EnvironmentIndex::find(std::string_view name) {
  const Entry* entry = entry_of(name);
  if (entry == nullptr) return std::nullopt;
  return std::string_view(environ[entry->place] + name.size() + 1);
}

void EnvironmentIndex::set(std::string_view name, std::string_view value) {
  Entry* const entry = entry_of(name);
  if (entry == nullptr) {
    // setenv() adds it at the end, moving no other entry; place_of() checks that still.
    ::setenv(std::string(name).c_str(), std::string(value).c_str(), 1);
    indexed_ = environ;
    entries_[std::string(name)].place = entry_count() - 1;
    return;
  }
  // Made in the spare room first: `value` may be a view of the text it replaces. The two
  // rooms trade places, so that a loop's SET allocates nothing.
  spare_.assign(name).append(1, '=').append(value);
  std::swap(entry->text, spare_);
  environ[entry->place] = entry->text.data();
}

void EnvironmentIndex::remove(std::string_view name) {
  Entry* const removed = entry_of(name);
  if (removed == nullptr) return;
  const std::size_t place = removed->place;
  // unsetenv() moves the entries after it down by one.
  ::unsetenv(std::string(name).c_str());
  for (auto& [other, entry] : entries_)
    if (entry.place != nowhere && entry.place > place) --entry.place;
  removed->place = nowhere;
  removed->text = std::string();  // environ no longer points at it
  indexed_ = environ;
}

}  // namespace dos
