/*
 * Stores a set of paths as lines of text and reads them back into a set. Reading gives nothing
 * when the file fails a check or a read throws, while errors in writing pass to the caller.
 */
#include "platform/dos/link_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>

#include "platform/dos/error.h"
#include "platform/dos/new_file.h"
#include "platform/dos/text_file.h"

namespace dos {
namespace {

// More than any layout's paths take: a longer file is not a record of ours.
constexpr std::size_t max_record = 64 * 1024;

}  // namespace

std::optional<std::set<std::string>> read_link_record(const std::filesystem::path& file) {
  File record(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  // The checks use the open descriptor, so the file checked is the file read even if its name is
  // given to another meanwhile.
  if (!record.is_open() || ::fstat(record.fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid() || static_cast<std::size_t>(st.st_size) > max_record) {
    return std::nullopt;
  }
  std::string text;
  std::array<char, 4096> chunk{};
  try {
    while (const std::size_t n = record.read(chunk)) {
      text.append(chunk.data(), n);
      if (text.size() > max_record) return std::nullopt;  // it grew while it was read
    }
  } catch (const Error&) {
    return std::nullopt;
  }
  std::set<std::string> paths;
  for (std::size_t at = 0; at < text.size();) {
    // A last line without '\n' ends at the text's end; empty lines are skipped.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (end > at) paths.insert(text.substr(at, end - at));
    at = end + 1;
  }
  return paths;
}

void write_link_record(const std::filesystem::path& file, const std::set<std::string>& paths) {
  std::string text;
  for (const auto& path : paths) text += path + '\n';
  NewFile record(file, 0600);
  record.write(text);
  record.commit(Replace::yes);
}

}  // namespace dos
