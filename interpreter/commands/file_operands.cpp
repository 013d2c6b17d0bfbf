/*
 * Turns the DOS paths given to file commands into host files and works out where each one goes.
 * files_named expands a source into a sorted list, and destination_of settles once whether the
 * target is a directory, a name pattern or a single file. target_of then joins the two, giving the
 * host path for one source at a time. A directory destination carries an index of its names,
 * shared by the copies of that Destination.
 */
#include "interpreter/commands/file_operands.h"

#include <algorithm>

#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"
#include "platform/dos/name_pattern.h"

namespace interpreter {
namespace {

namespace fs = std::filesystem;

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Where the last component of a DOS path begins.
std::size_t last_component_start(std::string_view path) {
  // Scans back to a separator or a drive's colon: 7 for "C:\TMP\A.TXT", 2 for "C:A.TXT", and the
  // full length for "C:\TMP\", whose last component is empty.
  std::size_t cut = path.size();
  while (cut > 0 && !is_separator(path[cut - 1]) && path[cut - 1] != ':') --cut;
  return cut;
}

Destination into_directory(fs::path directory, std::optional<std::string> pattern) {
  // Built in a statement of its own, before `directory` is moved from.
  auto index = std::make_shared<dos::DirectoryIndex>(directory);
  return {std::move(directory), std::move(pattern), std::nullopt, std::move(index)};
}

}  // namespace

std::vector<SourceFile> files_named(std::string_view dos_path, bool& wild) {
  std::string path(dos_path);
  if (names_directory(path)) {
    // "C:\TMP" becomes "C:\TMP\*.*", but "C:" becomes "C:*.*": a backslash added there would name
    // the root instead of the drive's current directory.
    if (!path.empty() && !is_separator(path.back()) && path.back() != ':') path += '\\';
    path += "*.*";
  }
  const auto cut = last_component_start(path);
  const bool pattern = dos::has_wild_card(std::string_view(path).substr(cut));
  // Set but never reset, so one flag can gather the answer over several calls.
  wild = wild || pattern;
  const std::string directory = dos::upper(std::string_view(path).substr(0, cut));
  std::vector<SourceFile> files;
  dos::Find find(path, pattern ? 0 : dos::attr::hidden);
  while (const auto entry = find.next()) files.push_back({directory + entry->name, entry->host});
  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.shown < b.shown; });
  return files;
}

Destination destination_of(std::string_view dos_path) {
  if (names_directory(dos_path)) return into_directory(dos::resolve(dos_path), std::nullopt);
  const auto cut = last_component_start(dos_path);
  const auto last = dos_path.substr(cut);
  if (dos::has_wild_card(last)) {
    const auto directory = dos_path.substr(0, cut);
    // A bare "*.BAK" has no directory part, so "." stands in for it.
    return into_directory(dos::resolve(directory.empty() ? "." : directory),
                          dos::cp437_to_utf8(last));
  }
  // "C:\NEW\" gets here only when names_directory did not accept it; the empty last component
  // leaves no file name to create.
  if (last.empty()) throw dos::Error(dos::Code::invalid_directory);  // a directory named, not there
  return {{}, std::nullopt, dos::resolve_new(dos_path), nullptr};
}

Destination current_directory() { return into_directory(dos::resolve("."), std::nullopt); }

fs::path target_named(const Destination& destination, const fs::path& source) {
  if (destination.file) return *destination.file;
  const std::string name = source.filename().string();
  return destination.directory /
         (destination.pattern ? dos::apply_name_pattern(name, *destination.pattern) : name);
}

fs::path target_of(const Destination& destination, const fs::path& source) {
  if (destination.file) return *destination.file;
  // Only the name is kept, since the lookup below searches the directory for an entry that already
  // bears it.
  const std::string target = target_named(destination, source).filename().string();
  return destination.index ? destination.index->entry_named(target)
                           : dos::entry_named(destination.directory, target);
}

bool entry_exists(const fs::path& host) {
  std::error_code error;
  // symlink_status looks at the link itself, so a dangling one counts. Given an error code it does
  // not throw, and a failed query counts as no entry.
  return fs::symlink_status(host, error).type() != fs::file_type::not_found && !error;
}

std::string shown_host(const fs::path& host) {
  if (!entry_exists(host)) {
    if (const auto directory = dos::show(host.parent_path())) {
      // A root such as "C:\" already ends in a backslash, so none is added; "C:\DOCS" needs one.
      const char* separator = directory->back() == '\\' ? "" : "\\";
      return *directory + separator + dos::base_form(host.filename().string());
    }
  }
  if (const auto shown = dos::show(host)) return *shown;
  return dos::utf8_to_cp437(host.string());
}

}  // namespace interpreter
