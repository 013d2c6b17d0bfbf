#pragma once
// The floors the programs are measured against, each measured in the same run.

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// One posix_spawn, exec and wait of `argv[0]`, its standard input and output /dev/null, in
// milliseconds; throws unless it ends with status `expected`.
double spawn_and_wait_ms(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env = {}, int expected = 0);

// The number a probe left in `file` (and removes it).
long read_figure(const std::filesystem::path& file);

// One pass of readdir, and fstatat of every entry, over `dir`, in milliseconds.
double readdir_and_fstatat_ms(const std::filesystem::path& dir);
// One pass of readdir alone: the least a listing of `dir` takes.
double readdir_ms(const std::filesystem::path& dir);

}  // namespace bench
