#pragma once
// What DIR is asked for: a directory and a pattern, and its switches.

#include <cstdint>
#include <string>

#include "interpreter/command_line/parse_command_line.h"

namespace interpreter {

struct DirOptions {
  std::string directory;  // "" for the current one
  std::string pattern = "*.*";
  bool wide = false;            // /W
  bool paged = false;           // /P
  bool subdirectories = false;  // /S
  bool bare = false;            // /B
  bool lower_case = false;      // /L
  // /A[:]attributes: the bits an entry must have and those it must not have. Without /A
  // hidden and system entries are left out; /A alone shows every entry.
  std::uint8_t required = 0;
  std::uint8_t excluded = 0;
  // /O[:]order: the letters N (name), E (extension), S (size), D (date and time) and G
  // (directories first), each after a '-' to reverse it; /O alone is "GN". Empty: by name.
  std::string order;
};

// Switches may stand alone or run together ("/w/p"), in either case; a name without an
// extension takes any ("DIR README" lists README.TXT). Throws dos::Error for an unknown
// switch, CommandError for an unknown letter or a second path.
DirOptions read_dir_options(const SimpleCommand& command);

}  // namespace interpreter
