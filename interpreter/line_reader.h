#pragma once
// The interpreter's input: lines typed on the terminal in its ordinary cooked mode, or
// read from a pipe or a file.

#include <string>
#include <variant>

namespace interpreter {

struct Line {
  std::string text;
};                    // without its LF (and a CR before it)
struct Cancelled {};  // Ctrl-C while the line was being read
struct EndOfInput {};

using Input = std::variant<Line, Cancelled, EndOfInput>;

// Reads one byte at a time, so that what follows a line is left for the programs that
// the line starts. A last line without its LF still counts.
class LineReader {
 public:
  explicit LineReader(int fd = 0) : fd_(fd) {}
  Input read_line();

 private:
  int fd_;
};

}  // namespace interpreter
