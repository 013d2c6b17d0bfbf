/*
 * Cuts one turn's command line out of the buffer it was read into, without copying: the result is
 * a span of that buffer.
 */
#include "common/command_text.h"

#include <algorithm>

namespace common {

CommandText command_text(std::span<char, buf_size> buf, std::size_t bytes_read) {
  const auto read = buf.first(std::min(bytes_read, buf.size()));
  const auto nul = std::find(read.begin(), read.end(), '\0');
  if (nul != read.end()) {
    return {read.first(static_cast<std::size_t>(nul - read.begin()))};
  }
  // All 256 bytes are taken, so no room is left for an ending NUL.
  if (read.size() == buf.size()) {
    return {{}, true};
  }
  buf[read.size()] = '\0';
  return {read};
}

}  // namespace common
