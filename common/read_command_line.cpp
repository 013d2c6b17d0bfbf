#include "common/read_command_line.h"

namespace common {

CommandText read_command_line(dos::TextReader& fp, std::span<char, buf_size> buf) {
  std::size_t got = 0;
  while (got < buf.size()) {
    const std::size_t more = fp.read(std::span(buf).subspan(got));
    if (more == 0) {
      break;
    }
    got += more;
  }
  return command_text(buf, got);
}

}  // namespace common
