#pragma once
// The names of one host directory as read from it, with the entry types it gives.

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The names of one host directory as read from it, "." and ".." left out, with the
// entry types the directory gives (d_type: DT_UNKNOWN where it gives none).
class HostDirectory {
 public:
  std::size_t size() const { return offsets_.size(); }
  std::string_view name(std::size_t i) const {
    return std::string_view(text_).substr(offsets_[i], lengths_[i]);
  }
  unsigned char type(std::size_t i) const { return types_[i]; }
  std::vector<std::string_view> names() const;

 private:
  friend std::optional<HostDirectory> read_host_directory(const std::filesystem::path& dir);
  std::string text_;
  std::vector<std::uint32_t> offsets_;
  std::vector<std::uint8_t> lengths_;
  std::vector<unsigned char> types_;
};

// Reads a directory once; nullopt (errno set) when it cannot be opened.
std::optional<HostDirectory> read_host_directory(const std::filesystem::path& dir);

// Tells whether a directory changed: its device, inode and modification time.
struct DirectoryStamp {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const DirectoryStamp&) const = default;
};
std::optional<DirectoryStamp> stamp_of(const std::filesystem::path& dir);

// Whether a stamp taken now tells every later change of its directory: one changed within
// the last moments may change again within the same tick of the file system's clock,
// unseen by its stamp.
bool is_settled(const DirectoryStamp& stamp);

// Whether a host path is a directory (symbolic links followed).
bool host_is_directory(const std::filesystem::path& path);

// Whether the calling process may read the directory (effective ids).
bool may_read(const std::filesystem::path& dir);

}  // namespace dos
