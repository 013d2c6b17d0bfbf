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
  places_.clear();
  indexed_ = environ;
  for (std::size_t i = 0; environ != nullptr && environ[i] != nullptr; ++i) {
    const std::string_view entry(environ[i]);
    const auto equals = entry.find('=');
    if (equals != std::string_view::npos)
      places_.try_emplace(std::string(entry.substr(0, equals)), i);
  }
}

std::optional<std::size_t> EnvironmentIndex::place_of(std::string_view name) {
  if (environ != indexed_) take_index();
  const auto found = places_.find(name);
  if (found != places_.end() && is_entry_of(environ[found->second], name)) return found->second;
  // Moved by an unsetenv(), or added by a setenv() since: environ itself says.
  for (std::size_t i = 0; environ != nullptr && environ[i] != nullptr; ++i) {
    if (!is_entry_of(environ[i], name)) continue;
    take_index();
    return i;
  }
  return std::nullopt;
}

std::optional<std::string_view> EnvironmentIndex::find(std::string_view name) {
  const auto place = place_of(name);
  if (!place) return std::nullopt;
  return std::string_view(environ[*place] + name.size() + 1);
}

void EnvironmentIndex::set(std::string_view name, std::string_view value) {
  const auto place = place_of(name);
  if (!place) {
    // setenv() adds it at the end, moving no other entry; place_of() checks that still.
    ::setenv(std::string(name).c_str(), std::string(value).c_str(), 1);
    indexed_ = environ;
    places_.insert_or_assign(std::string(name), entry_count() - 1);
    return;
  }
  entry_.clear();
  entry_.append(name).append(1, '=').append(value);
  auto kept = entries_.find(entry_);
  if (kept == entries_.end()) kept = entries_.insert(entry_).first;
  environ[*place] = const_cast<char*>(kept->c_str());  // environ's entries are char*
}

void EnvironmentIndex::remove(std::string_view name) {
  const auto place = place_of(name);
  if (!place) return;
  // unsetenv() moves the entries after it down by one.
  ::unsetenv(std::string(name).c_str());
  if (const auto found = places_.find(name); found != places_.end()) places_.erase(found);
  for (auto& [other, at] : places_)
    if (at > *place) --at;
  indexed_ = environ;
}

}  // namespace dos
