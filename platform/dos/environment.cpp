#include "platform/dos/environment.h"

#include "platform/dos/environment_index.h"
#include "platform/dos/error.h"
#include "platform/dos/path_env.h"

extern char** environ;

namespace dos {
namespace {
constexpr std::string_view path_name = "PATH";

// The process has one environment, and so one index of it.
EnvironmentIndex& environment_index() {
  static EnvironmentIndex index;
  return index;
}

}  // namespace

std::optional<std::string> get_variable(std::string_view name) {
  const auto value = environment_index().find(name);
  if (!value) return std::nullopt;
  return name == path_name ? dos_path_view(*value) : std::string(*value);
}

void set_variable(std::string_view name, std::string_view value) {
  const std::string key(name);
  if (key.empty() || key.find('=') != std::string::npos) throw Error(Code::syntax_error);
  // An empty PATH has no elements: it is not the one empty element, a drive's root.
  std::string stored(value);
  if (name == path_name && !value.empty()) stored = host_path_form(value);
  if (stored.empty())
    environment_index().remove(key);
  else
    environment_index().set(key, stored);
}

std::vector<std::string> variables() {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    if (entry.substr(0, path_name.size() + 1) == "PATH=") {
      out.push_back("PATH=" + dos_path_view(entry.substr(path_name.size() + 1)));
    } else {
      out.emplace_back(entry);
    }
  }
  return out;
}

}  // namespace dos
