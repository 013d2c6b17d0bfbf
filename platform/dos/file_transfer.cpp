#include "platform/dos/file_transfer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/dos/error.h"
#include "platform/dos/text_file.h"

namespace dos {
namespace {

constexpr char ctrl_z = 0x1a;

// A read-only file is never deleted, as DEL refuses it.
bool removable(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

}  // namespace

void read_bytes(const std::filesystem::path& source, Bytes bytes,
                const std::function<void(std::string_view)>& take) {
  File file = open_for_reading(source);
  std::array<char, 65536> buffer;
  for (;;) {
    const std::size_t got = file.read(buffer);
    if (got == 0) return;
    std::string_view chunk(buffer.data(), got);
    if (bytes == Bytes::up_to_ctrl_z) {
      const auto end = chunk.find(ctrl_z);
      if (end != std::string_view::npos) {
        take(chunk.substr(0, end));
        return;
      }
    }
    take(chunk);
  }
}

void append_file(NewFile& target, const std::filesystem::path& source, Bytes bytes) {
  read_bytes(source, bytes, [&](std::string_view chunk) { target.write(chunk); });
}

mode_t copy_mode(const std::filesystem::path& source) {
  struct stat st {};
  if (::stat(source.c_str(), &st) != 0) return 0666;
  return (st.st_mode & 07777 & ~(S_ISUID | S_ISGID)) | S_IWUSR;
}

void move_entry(const std::filesystem::path& from, const std::filesystem::path& to,
                Replace replace) {
  if (rename_entry(from, to, replace)) return;
  struct stat st {};
  if (::stat(from.c_str(), &st) != 0) throw Error(Code::file_not_found);
  if (!S_ISREG(st.st_mode)) throw Error(Code::access_denied);
  // The copy stays under its hidden name until the source is gone: a source that may not
  // be removed (read-only, or in a directory that may not be written) keeps the move from
  // taking place, and no target is touched.
  NewFile copy(to, st.st_mode & 07777);
  append_file(copy, from, Bytes::all);
  copy.keep_modified(st.st_mtim);
  copy.make_durable();
  copy.check_place(replace);
  if (!removable(st) || ::unlink(from.c_str()) != 0) throw Error(Code::access_denied);
  copy.place(replace);
}

}  // namespace dos
