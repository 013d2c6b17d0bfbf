#include "platform/dos/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>

namespace dos {

PlainFile open_plain_file(const std::filesystem::path& host, mode_t mode) {
  // Two looks: a file made by someone else between the first look and our make is then
  // looked at as it stands.
  for (int look = 0; look < 2; ++look) {
    // O_PATH opens the entry itself: no device is opened, no FIFO waited on, no link
    // followed. The open for writing then goes through that descriptor to the same inode.
    const File entry(::open(host.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry.is_open()) {
      if (errno != ENOENT) return {File(), errno};
      File made(::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                       mode));
      if (made.is_open()) return {std::move(made)};
      if (errno == EEXIST) continue;
      return {File(), errno};
    }
    struct stat st {};
    if (::fstat(entry.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return {File(), ELOOP};
    const std::string same_inode = "/proc/self/fd/" + std::to_string(entry.fd());
    File file(::open(same_inode.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!file.is_open()) return {File(), errno};
    return {std::move(file)};
  }
  return {File(), EEXIST};
}

}  // namespace dos
