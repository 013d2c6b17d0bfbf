#pragma once
// The files the prompt's benchmarks work on, in a directory of a disk file system.

#include <filesystem>
#include <string>

namespace bench {

// Whether `dir` lies on a tmpfs (or ramfs), where no write reaches a disk.
bool on_memory_file_system(const std::filesystem::path& dir);

// `count` files of `size` bytes in `dir`, named by `format` with a running number.
void make_files(const std::filesystem::path& dir, int count, std::size_t size, const char* format);

// A tree of about `entries` entries in directories of ten: `entries` / 100 directories
// at its top, each holding nine directories of ten empty files.
void make_tree(const std::filesystem::path& dir, int entries);

// A text file of about `bytes` bytes in lines of 60-odd characters.
void make_text(const std::filesystem::path& file, std::size_t bytes);

// The batch file of the loop: `rems` REM lines (behind a GOTO over them) before it.
std::string loop_batch(int rems);
// The same loops in dash.
std::string loop_dash();

// An empty directory there, whatever was there before.
void fresh_directory(const std::filesystem::path& dir);

}  // namespace bench
