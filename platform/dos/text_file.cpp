#include "platform/dos/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/plain_file.h"

namespace dos {
namespace {

constexpr char carriage_return = '\r';
constexpr char end_of_file = '\x1A';

// The DOS message for a failed open.
Code open_error(int error) {
  switch (error) {
    case ENOENT: return Code::file_not_found;
    case ENOTDIR: return Code::path_not_found;
    case EMFILE:
    case ENFILE: return Code::too_many_open_files;
    default: return Code::access_denied;
  }
}

// Opens without blocking on whatever the entry is, then keeps it only if it is a regular
// file (not read-only, when writing); the descriptor then blocks as usual.
// `dos_path` is the file as the program named it, for the error.
File open_regular(const std::filesystem::path& host, std::string_view dos_path, int flags,
                  bool for_writing, struct stat& st) {
  File file(::open(host.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!file.is_open()) {
    const Code code = open_error(errno);  // before concerned(), which may change errno
    throw Error(code, concerned(dos_path));
  }
  if (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
      (for_writing && (st.st_mode & S_IWUSR) == 0)) {
    throw Error(Code::access_denied, concerned(dos_path));
  }
  ::fcntl(file.fd(), F_SETFL, ::fcntl(file.fd(), F_GETFL) & ~O_NONBLOCK);
  return file;
}

File open_regular(const std::filesystem::path& host, std::string_view dos_path, int flags,
                  bool for_writing) {
  struct stat st {};
  return open_regular(host, dos_path, flags, for_writing, st);
}

bool is_regular_or_missing(const std::filesystem::path& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

}  // namespace

TextReader::TextReader(std::string_view dos_path, LineEnds line_ends)
    : file_(open_regular(resolve_file(dos_path), dos_path, O_RDONLY, false)),
      line_ends_(line_ends) {}

std::size_t TextReader::read(std::span<char> buf) {
  std::size_t stored = 0;
  while (stored < buf.size()) {
    if (at_ == end_ && !fill()) break;
    // The text of the block up to its next CR, as much of it as there is room for.
    const std::size_t room = std::min(end_ - at_, buf.size() - stored);
    const char* from = chunk_.get() + at_;
    const auto* cr = line_ends_ == LineEnds::lf
                         ? static_cast<const char*>(std::memchr(from, carriage_return, room))
                         : nullptr;
    const std::size_t run = cr ? static_cast<std::size_t>(cr - from) : room;
    std::memcpy(buf.data() + stored, from, run);
    stored += run;
    at_ += run + (cr ? 1 : 0);
  }
  return stored;
}

std::size_t TextReader::stored_size() const {
  struct stat status {};
  if (::fstat(file_.fd(), &status) != 0 || status.st_size < 0) return 0;
  return static_cast<std::size_t>(status.st_size);
}

std::string_view TextReader::read_block() {
  while (at_ < end_ || fill()) {
    const char* from = chunk_.get() + at_;
    std::size_t run = end_ - at_;
    const auto* cr = line_ends_ == LineEnds::lf
                         ? static_cast<const char*>(std::memchr(from, carriage_return, run))
                         : nullptr;
    if (cr) run = static_cast<std::size_t>(cr - from);
    at_ += run + (cr ? 1 : 0);
    if (run > 0) return {from, run};
  }
  return {};
}

bool TextReader::fill() {
  if (ended_) return false;
  // Read through a block of our own, so that no byte of a caller's buffer behind the text
  // changes; the Ctrl-Z that ends the text is looked for in the whole block at once.
  if (!chunk_) chunk_ = std::make_unique_for_overwrite<char[]>(block_size);
  const std::size_t got = file_.read(std::span<char>(chunk_.get(), block_size));
  at_ = 0;
  end_ = got;
  if (got == 0) {
    ended_ = true;
    return false;
  }
  if (const void* stop = std::memchr(chunk_.get(), end_of_file, got)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(stop) - chunk_.get());
    ended_ = true;
  }
  return true;
}

std::size_t read_text(std::string_view dos_path, std::span<char> buf) {
  TextReader reader(dos_path);
  return reader.read(buf);
}

std::string read_text(std::string_view dos_path) {
  TextReader reader(dos_path);
  std::string text;
  char chunk[8192];
  while (const std::size_t n = reader.read(chunk)) text.append(chunk, n);
  return text;
}

File open_for_reading(const std::filesystem::path& host) { return open_readable(host).file; }

ReadableFile open_readable(const std::filesystem::path& host) {
  ReadableFile readable;
  try {
    readable.file = open_regular(host, {}, O_RDONLY, false, readable.status);
  } catch (const Error& error) {
    throw Error(error.code(), show(host).value_or(std::string()));
  }
  return readable;
}

File open_read_write(std::string_view dos_path) {
  const std::filesystem::path host = resolve_new(dos_path);
  // A device or FIFO is refused before it is opened: opening one can have effects.
  if (!is_regular_or_missing(host)) throw Error(Code::access_denied, concerned(dos_path));
  return open_regular(host, dos_path, O_RDWR | O_CREAT, true);
}

File open_plain_read_write(std::string_view dos_path) {
  PlainFile opened = open_plain_file(resolve_new(dos_path), 0666);
  if (!opened.file.is_open()) {
    throw Error(opened.error == ELOOP ? Code::access_denied : open_error(opened.error),
                concerned(dos_path));
  }
  struct stat st {};
  if (::fstat(opened.file.fd(), &st) != 0 || (st.st_mode & S_IWUSR) == 0) {
    throw Error(Code::access_denied, concerned(dos_path));
  }
  return std::move(opened.file);
}

void delete_file(std::string_view dos_path) {
  const std::filesystem::path host = resolve_file(dos_path);
  struct stat st {};
  if (::stat(host.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0) {
      throw Error(Code::access_denied, concerned(dos_path));
    }
  }
  if (::unlink(host.c_str()) != 0) {
    const Code code = errno == ENOENT ? Code::file_not_found : Code::access_denied;
    throw Error(code, concerned(dos_path));
  }
}

}  // namespace dos
