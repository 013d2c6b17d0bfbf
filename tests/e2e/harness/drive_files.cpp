/*
 * Scans one directory, comparing upper-cased names, so `upper_name` must itself be upper case. The
 * first match is read whole, in binary; a directory that cannot be opened throws.
 */
#include "tests/e2e/harness/drive_files.h"

#include <fstream>
#include <iterator>

#include "platform/dos/ascii_case.h"

namespace e2e {

std::optional<std::string> file_in_any_case(const std::filesystem::path& dir,
                                            std::string_view upper_name) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (dos::upper(entry.path().filename().native()) != upper_name) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  return std::nullopt;
}

}  // namespace e2e
