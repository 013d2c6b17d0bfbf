#pragma once
// The names of one host directory as read from it, with the entry types it gives.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The names of one host directory as read from it, "." and ".." left out, with the
// entry types the directory gives (d_type: DT_UNKNOWN where it gives none). The names lie
// one after the other in one text, in their order, so that a large directory costs few
// allocations.
class HostDirectory {
 public:
  std::size_t size() const { return types_.size(); }
  std::string_view name(std::size_t i) const {
    return std::string_view(text_.data() + starts_[i], starts_[i + 1] - starts_[i]);
  }
  unsigned char type(std::size_t i) const { return types_[i]; }
  std::vector<std::string_view> names() const;
  // All the names one after the other: name(i) lies within it.
  std::string_view text() const { return text_; }

  void add(std::string_view name, unsigned char type);
  // Room for `names` names of `bytes` bytes in all.
  void reserve(std::size_t names, std::size_t bytes);

 private:
  friend std::optional<HostDirectory> read_open_directory(int dir, const struct stat& status);
  // Adds the entries but "." and ".." of `size` bytes of the host's directory records,
  // which are followed by at least 8 bytes that may be read. The text may then run past
  // the last name, until it is cut to the names.
  void add_records(const char* records, std::size_t size);
  // Removes the temporaries that writers left over (new_file.h) from the directory
  // open as `dir`, and their names from the list.
  void remove_left_over(int dir);

  std::string text_;
  std::vector<std::uint32_t> starts_{0};  // where each name begins, then where the text ends
  std::vector<unsigned char> types_;
};

// Reads a directory once; nullopt (errno set) when it cannot be opened. A temporary that
// a writer left over in it is removed on the way.
std::optional<HostDirectory> read_host_directory(const std::filesystem::path& dir);
// The same for a directory open as `dir`, read from its start (nullopt, errno set, when
// it cannot be read).
std::optional<HostDirectory> read_open_directory(int dir);
// The same where the caller has the directory's status already (room is made by its size).
std::optional<HostDirectory> read_open_directory(int dir, const struct stat& status);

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
