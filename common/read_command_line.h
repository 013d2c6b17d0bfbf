#pragma once
// The launcher's side of the command file.

#include "common/command_text.h"
#include "platform/dos/text_file.h"

#include <span>

namespace common {

// Reads the open command file as text (CR dropped, Ctrl-Z ends it) into buf, up to
// buf.size() bytes; the bytes of buf behind those read keep what they held. Returns this
// turn's command line. Throws dos::Error when the file cannot be read.
CommandText read_command_line(dos::TextReader& fp, std::span<char, buf_size> buf);

// After a line that did not fit: how many more bytes of it the file holds, up to its NUL
// or the file's end, so that a report can say how long it was.
std::size_t rest_of_line_length(dos::TextReader& fp);

}  // namespace common
