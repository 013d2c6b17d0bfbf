/*
 * Reads the command file into a fixed buffer and, when the line did not fit, measures the rest
 * from where the first read stopped.
 */
#include "common/read_command_line.h"

#include <algorithm>
#include <array>

namespace common {

CommandText read_command_line(dos::TextReader& fp, std::span<char, buf_size> buf) {
  std::size_t got = 0;
  // One read may bring fewer bytes than asked for; only 0 means the end.
  while (got < buf.size()) {
    const std::size_t more = fp.read(std::span(buf).subspan(got));
    if (more == 0) {
      break;
    }
    got += more;
  }
  return command_text(buf, got);
}

std::size_t rest_of_line_length(dos::TextReader& fp) {
  std::array<char, buf_size> chunk{};
  std::size_t length = 0;
  while (const std::size_t more = fp.read(chunk)) {
    const auto nul =
        std::find(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(more), '\0');
    // Without a NUL in the chunk, nul is its end and the whole chunk counts.
    length += static_cast<std::size_t>(nul - chunk.begin());
    if (nul != chunk.begin() + static_cast<std::ptrdiff_t>(more)) break;
  }
  return length;
}

}  // namespace common
