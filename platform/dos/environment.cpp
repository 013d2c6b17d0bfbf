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

std::optional<std::string_view> stored_variable(std::string_view name) {
  return environment_index().find(name);
}

void set_variable(std::string_view name, std::string_view value) {
  if (name.empty() || name.find('=') != std::string_view::npos) throw Error(Code::syntax_error);
  // An empty PATH has no elements: it is not the one empty element, a drive's root.
  std::string host_path;
  if (name == path_name && !value.empty()) value = host_path = host_path_form(value);
  if (value.empty())
    environment_index().remove(name);
  else
    environment_index().set(name, value);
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
