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
  std::string entry;
  entry.reserve(name.size() + 1 + value.size());
  entry.append(name).append(1, '=').append(value);
  const auto place = place_of(name);
  if (!place) {
    ::setenv(std::string(name).c_str(), entry.c_str() + name.size() + 1, 1);
    take_index();
    return;
  }
  const auto kept = entries_.insert(std::move(entry)).first;
  environ[*place] = const_cast<char*>(kept->c_str());  // environ's entries are char*
}

void EnvironmentIndex::remove(std::string_view name) {
  if (!place_of(name)) return;
  ::unsetenv(std::string(name).c_str());
  take_index();
}

}  // namespace dos
