#pragma once
// FC [/A] [/B] [/C] [/L] [/LBn] [/N] [/T] [/W] [/nnnn] file1 file2: two files compared. As
// text (/L, and for a file not of a program's extension): line by line, each difference
// shown with the last line before it and the first after it from both files, the
// comparison taken up again where /nnnn lines (2) match again within /LBn lines (100);
// /C without regard to case, /W blanks squeezed, /N with line numbers, /A only the first
// and last line of each difference, /T tabs kept (else expanded to every eighth column).
// Byte by byte (/B, and for .EXE, .COM, .SYS, .OBJ, .LIB, .BIN): each differing byte at its
// offset.

#include <string>
#include <vector>

#include "utils/streams.h"

namespace utils {

// The exit status: 0 the files are the same, 1 they differ, 2 they could not be compared.
int fc_command(const std::vector<std::string>& args, Streams& streams);

}  // namespace utils
