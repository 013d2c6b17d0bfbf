#pragma once
// Host files by DOS path: text read as DOS reads it, opening for reading and writing,
// deleting.

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/file.h"

namespace dos {

// How a text's lines end as it is read: LF alone (every CR dropped), or as stored.
enum class LineEnds { lf, as_stored };

// A file opened for reading as text: a Ctrl-Z byte ends it. Only a regular file is opened
// (anything else could block): "Path/File access error".
// Throws Error("File not found"), Error("Path not found"), Error("Path/File access error").
class TextReader {
 public:
  explicit TextReader(std::string_view dos_path, LineEnds line_ends = LineEnds::lf);
  std::size_t read(std::span<char> buf);  // text bytes stored, 0 at the end
  // The next text as it lies in the block read, without a copy: valid until the next
  // read; empty at the end.
  std::string_view read_block();
  // The file's size as stored, which its text does not exceed: room for it at once.
  std::size_t stored_size() const;

  // How much is read from the file at a time.
  static constexpr std::size_t block_size = 128 * 1024;

 private:
  bool fill();  // the next block; false at the end of the text

  File file_;
  LineEnds line_ends_;
  // The block read, its text from at_ to end_; never filled beforehand, so that a short
  // file costs only the memory its bytes take.
  std::unique_ptr<char[]> chunk_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};

// Opens, reads up to buf.size() text bytes, closes. Bytes of `buf` behind those read are
// left as they were.
std::size_t read_text(std::string_view dos_path, std::span<char> buf);
std::string read_text(std::string_view dos_path);  // the whole text

// Opens a host file for reading its bytes as they are. Only a regular file is opened:
// Error("Path/File access error"); a missing one is Error("File not found").
File open_for_reading(const std::filesystem::path& host);
// The same, with what the host told of the file as it was opened (its mode and times).
struct ReadableFile {
  File file;
  struct stat status {};
};
ReadableFile open_readable(const std::filesystem::path& host);

// Opens for reading and writing without shortening; a missing file is created (the name
// as written, not read-only). A read-only file (whoever asks), a directory or anything
// else that is not a regular file: Error("Path/File access error").
File open_read_write(std::string_view dos_path);

// The same for a plain file of exactly that name: a symbolic link there (to a file or to
// nowhere) is refused as well, and neither followed nor made. What is looked at is what is
// opened, so nothing can be put there between the look and the open.
File open_plain_read_write(std::string_view dos_path);

// Deletes a file. Error("File not found") when there is none; a read-only file or a
// directory: Error("Path/File access error").
void delete_file(std::string_view dos_path);

}  // namespace dos
