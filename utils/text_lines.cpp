/*
 * Reads a descriptor in pieces and cuts the text at a Ctrl-Z, handing it out whole or line by
 * line. read_piece serves both ways and keeps the end in the caller's flag, so no read follows a
 * Ctrl-Z. LineSource returns views into its buffer, which the next fill shifts.
 */
#include "utils/text_lines.h"

#include <unistd.h>
#include <array>
#include <cerrno>

#include "platform/dos/error.h"

namespace utils {
namespace {

constexpr char ctrl_z = '\x1a';
constexpr std::size_t piece = 64 * 1024;

// Reads once into `into`; false at the end (or a Ctrl-Z, after which nothing counts).
bool read_piece(int fd, std::string& into, bool& ended) {
  if (ended) return false;
  std::array<char, piece> chunk{};
  ssize_t n = 0;
  do {
    n = ::read(fd, chunk.data(), chunk.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw dos::Error("Read fault", dos::Code::read_fault);
  if (n == 0) {
    ended = true;
    return false;
  }
  const std::string_view got(chunk.data(), static_cast<std::size_t>(n));
  const std::size_t z = got.find(ctrl_z);
  into += got.substr(0, z);
  if (z != std::string_view::npos) ended = true;
  return true;
}

}  // namespace

bool LineSource::fill() {
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  return read_piece(fd_, buffer_, ended_);
}

std::optional<Line> LineSource::next() {
  std::size_t searched = start_;
  while (true) {
    const std::size_t lf = buffer_.find('\n', searched);
    if (lf != std::string::npos) {
      const std::string_view all(buffer_);
      std::size_t end = lf;
      if (end > start_ && all[end - 1] == '\r') --end;
      const Line line{all.substr(start_, end - start_), all.substr(end, lf + 1 - end)};
      start_ = lf + 1;
      return line;
    }
    // Counted before fill drops the bytes already taken: with 10 bytes buffered and start_ at 6,
    // the 4 left move to the front and the search resumes at 4.
    searched = buffer_.size() - start_;
    if (!fill()) break;
  }
  if (start_ >= buffer_.size()) return std::nullopt;
  const Line last{std::string_view(buffer_).substr(start_), {}};
  start_ = buffer_.size();
  return last;
}

std::string read_whole_text(int fd) {
  std::string text;
  bool ended = false;
  while (read_piece(fd, text, ended)) {}
  return text;
}

}  // namespace utils
