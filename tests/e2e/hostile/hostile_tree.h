#pragma once
// A directory of 1,000 entries with hostile names, and what a listing of a host directory
// should show by the platform's rules, worked out from the host alone.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace hostile {

inline constexpr std::size_t hostile_entries = 1000;

// Makes `dir` and fills it with exactly `hostile_entries` entries: names of invalid UTF-8,
// control bytes, code page 437 characters beside the raw bytes of the same value, 255
// bytes, blanks, backslashes, wild cards, terminal escape sequences, leading dots, names
// that differ only in case, literal "~N" names; a FIFO, dangling links and link loops;
// subdirectories (each holding IN.EXE and INNER), some that may not be read, and links to
// directories (".", "..", one that may not be read).
void make_hostile_directory(const std::filesystem::path& dir);

// What the lists should show of a host directory for the calling process: nothing when it
// may not be read and searched; else its directories (links followed, hidden ones too) and
// its regular files (links followed, no hidden ones) whose names end in ".exe" or ".com" in
// any case.
struct Expected {
  std::set<std::filesystem::path> directories;
  std::set<std::filesystem::path> exe_files;
  std::set<std::filesystem::path> com_files;
};
Expected expected_in(const std::filesystem::path& dir);

// A name with its unprintable bytes as \xNN, for failure messages.
std::string printable(std::string_view name);

}  // namespace hostile
