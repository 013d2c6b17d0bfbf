#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dos {

class Listing;

// Remembers the host entry behind the DOS paths the platform produced, so that such a
// text resolves to exactly that entry without reading the directory again. Keys are shown
// absolute DOS paths ("C:\\MENU\\FOO~1.TXT"). Directories are kept by path; the names of
// the last few listings are kept by sharing the listings themselves.
class NameCache {
 public:
  void remember_directory(std::string shown, std::filesystem::path host);
  void remember_listing(std::shared_ptr<const Listing> listing);
  // The host path behind a shown absolute path, when this process produced it.
  std::optional<std::filesystem::path> lookup(std::string_view shown) const;
  void clear();

 private:
  static constexpr std::size_t max_directories = 4096;
  static constexpr std::size_t max_listings = 8;
  std::unordered_map<std::string, std::filesystem::path> directories_;
  std::deque<std::shared_ptr<const Listing>> listings_;
};

}  // namespace dos
