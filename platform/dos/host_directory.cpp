#include "platform/dos/host_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace dos {

std::vector<std::string_view> HostDirectory::names() const {
  std::vector<std::string_view> out;
  out.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) out.push_back(name(i));
  return out;
}

std::optional<HostDirectory> read_host_directory(const std::filesystem::path& dir) {
  DIR* stream = ::opendir(dir.c_str());
  if (stream == nullptr) return std::nullopt;
  HostDirectory listing;
  errno = 0;
  while (const dirent* entry = ::readdir(stream)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    const std::size_t length = std::strlen(name);
    listing.offsets_.push_back(static_cast<std::uint32_t>(listing.text_.size()));
    listing.lengths_.push_back(static_cast<std::uint8_t>(length));  // NAME_MAX is 255
    listing.types_.push_back(entry->d_type);
    listing.text_.append(name, length);
  }
  const int read_error = errno;
  ::closedir(stream);
  if (read_error != 0) {
    errno = read_error;
    return std::nullopt;
  }
  return listing;
}

std::optional<DirectoryStamp> stamp_of(const std::filesystem::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return std::nullopt;
  return DirectoryStamp{
      st.st_dev, st.st_ino,
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool is_settled(const DirectoryStamp& stamp) {
  constexpr std::int64_t clock_slack_ns = 2'000'000'000;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t now_ns = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  return now_ns - stamp.modified_ns > clock_slack_ns;
}

bool host_is_directory(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool may_read(const std::filesystem::path& dir) {
  return ::faccessat(AT_FDCWD, dir.c_str(), R_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace dos
