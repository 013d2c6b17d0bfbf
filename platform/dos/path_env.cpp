/*
 * Turns PATH from ':'-joined host directories into ';'-joined DOS ones and back. Both directions
 * first ask is_host_form; a value already in the wanted form is returned as it stands, any other
 * is split and each element is mapped on its own. Elements that cannot be mapped are dropped
 * without an error, so the result may be shorter than the input, or empty.
 */
#include "platform/dos/path_env.h"

#include <vector>

#include "platform/dos/cp437_text.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/session.h"

namespace dos {
namespace {

// Gives at least one part: "" yields one empty part and "A;;B" yields three. The parts point into
// `text`, so its characters must outlive them.
std::vector<std::string_view> split_at(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t end = std::min(text.find(separator), text.size());
    parts.push_back(text.substr(0, end));
    if (end == text.size()) return parts;
    text.remove_prefix(end + 1);
  }
}

// The host directory of one DOS PATH element; an element naming no existing directory
// maps by its text. nullopt for an element on no drive of the table.
std::optional<std::string> host_directory_of(std::string_view element) {
  const std::string directory = path_element_directory(element);
  try {
    return resolve(directory).native();
  } catch (const Error&) {}
  try {
    const std::string text = absolute(directory);  // "C:\\A\\B"
    const Drive* drive = session().drives().find(text[0]);
    std::filesystem::path host = drive->host;
    // Position 3 is just past the drive's root; for "C:\" it leaves one empty part, which is
    // skipped, and the host stays the drive's own directory.
    for (const auto part : split_at(std::string_view(text).substr(3), '\\')) {
      if (!part.empty()) host /= cp437_to_utf8(part);
    }
    return host.native();
  } catch (const Error&) {
    return std::nullopt;  // a drive not in the table
  }
}

}  // namespace

std::vector<std::string_view> path_elements(std::string_view dos_value) {
  return split_at(dos_value, ';');
}

std::string path_element_directory(std::string_view element) {
  if (element.empty()) return "\\";
  // "D:" alone would mean the current directory of D:, so the backslash pins it to the root.
  if (element.size() == 2 && element[1] == ':') return std::string(element) + '\\';
  return std::string(element);
}

bool is_host_form(std::string_view path_value) {
  return !path_value.empty() && path_value.front() == '/' &&
         path_value.find_first_of(";\\") == std::string_view::npos;
}

std::string dos_path_view(std::string_view path_value) {
  if (!is_host_form(path_value)) return std::string(path_value);
  std::string view;
  for (const auto element : split_at(path_value, ':')) {
    if (element.empty() || element.front() != '/') continue;
    const auto shown = show(std::filesystem::path(element));
    if (!shown) continue;
    if (!view.empty()) view += ';';
    view += *shown;
  }
  return view;
}

std::string host_path_form(std::string_view path_value) {
  if (is_host_form(path_value)) return std::string(path_value);
  std::string host;
  for (const auto element : path_elements(path_value)) {
    const auto directory = host_directory_of(element);
    if (!directory || directory->find(':') != std::string::npos) continue;  // not expressible
    if (!host.empty()) host += ':';
    host += *directory;
  }
  return host;
}

}  // namespace dos
