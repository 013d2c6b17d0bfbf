#include "platform/dos/search.h"

#include <cstdlib>
#include <vector>

#include "platform/dos/ascii_case.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/path_env.h"
#include "platform/dos/session.h"

namespace dos {
namespace {

// The names tried in each directory: the name with an extension as it is; one without
// as it is, then with each of the extensions.
std::vector<std::string> names_to_try(const DosPath& p,
                                      std::span<const std::string_view> extensions) {
  const std::string name = p.file_name();
  std::vector<std::string> names = {name};
  if (!p.extension.empty()) return names;
  for (const auto extension : extensions) names.push_back(name + std::string(extension));
  return names;
}

// The first of `names` that a find-first in `directory` would find (read-only, hidden,
// system and archive files count). A directory that cannot be read is passed over.
std::optional<Program> try_directory(const std::string& directory,
                                     const std::vector<std::string>& names) {
  Resolved where;
  try {
    where = resolve_location(session(), directory, Code::path_not_found);
  } catch (const Error&) {
    return std::nullopt;
  }
  if (!host_is_directory(where.host) || !may_read(where.host)) return std::nullopt;
  DirectoryLookup lookup(where.host);
  for (const auto& name : names) {
    const auto host_name = lookup.host_name(name);
    if (!host_name) continue;
    const std::filesystem::path host = where.host / *host_name;
    if (host_is_directory(host)) continue;
    return Program{upper(shown_path(Resolved{where.drive, where.relative / *host_name, host})),
                   host};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Program> search_program(std::string_view name,
                                      std::span<const std::string_view> extensions,
                                      std::string_view after_current) {
  const DosPath p = parse(name);
  if (p.file_name().empty() || name.find_first_of("*?") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::vector<std::string> names = names_to_try(p, extensions);
  if (p.has_directory() || p.drive != 0) return try_directory(p.directory_path(), names);
  if (auto found = try_directory("", names)) return found;
  if (!after_current.empty()) {
    if (auto found = try_directory(std::string(after_current), names)) return found;
  }

  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  const std::string view = dos_path_view(path);
  for (const auto element : path_elements(view)) {
    if (auto found = try_directory(path_element_directory(element), names)) return found;
  }
  return std::nullopt;
}

}  // namespace dos
