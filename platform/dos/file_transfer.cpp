#include "platform/dos/file_transfer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "platform/dos/error.h"
#include "platform/dos/text_file.h"

namespace dos {
namespace {

constexpr char ctrl_z = 0x1a;

// A read-only file is never deleted, as DEL refuses it.
bool removable(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

// Writes the data of `copy` as a new `source`, with the mode and time `st` gave it.
void put_back(const NewFile& copy, const std::filesystem::path& source, const struct stat& st) {
  NewFile back(source, st.st_mode & 07777);
  File data = copy.open_for_reading_back();
  std::array<char, 65536> buffer;
  for (std::size_t got = data.read(buffer); got != 0; got = data.read(buffer))
    back.write(std::string_view(buffer.data(), got));
  back.keep_modified(st.st_mtim);
  back.commit(Replace::no);
}

}  // namespace

void read_bytes(const std::filesystem::path& source, Bytes bytes,
                const std::function<void(std::string_view)>& take) {
  File file = open_for_reading(source);
  read_bytes(file, bytes, take);
}

void read_bytes(File& file, Bytes bytes, const std::function<void(std::string_view)>& take) {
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
  return copy_mode(st);
}

mode_t copy_mode(const struct stat& source) {
  return (source.st_mode & 07777 & ~(S_ISUID | S_ISGID)) | S_IWUSR;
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
  if (const int error = copy.try_place(replace); error != 0) {
    // The source is gone and the copy may not take the target's place after all (an entry
    // made there meanwhile, a failing disk): the data goes back where it came from.
    put_back(copy, from, st);
    throw Error(error == EEXIST ? Code::file_exists : Code::access_denied);
  }
}

}  // namespace dos
