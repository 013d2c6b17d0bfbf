#include "tests/e2e/harness/drive_files.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace e2e {

std::optional<std::string> file_in_any_case(const std::filesystem::path& dir,
                                            std::string_view upper_name) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (name != upper_name) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  return std::nullopt;
}

}  // namespace e2e
