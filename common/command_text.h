#pragma once
// The launcher's view of the bytes one turn read from the command file into its buffer.

#include <array>
#include <cstddef>
#include <span>

namespace common {

inline constexpr std::size_t buf_size = 256;
using CommandBuffer = std::array<char, buf_size>;

// The command line of this turn: the bytes read, up to the first NUL among them. Bytes
// that an earlier turn left behind in the buffer never belong to it. The byte behind
// the text is always a NUL, so the last word cut out of it is ended too.
struct CommandText {
  std::span<char> text;
  bool too_long = false;  // the buffer filled up without a NUL: the line did not fit
};

// Finds the text among the first bytes_read bytes of buf (at most buf.size()). When
// none of them is NUL and buf has room, the byte behind them is made the NUL.
CommandText command_text(std::span<char, buf_size> buf, std::size_t bytes_read);

}  // namespace common
