/*
 * Makes the input of the benchmarks: directories of files, a tree, a long text, and the same
 * nested loop as a batch file and as a dash script. Sizes and names follow from the arguments
 * alone, so equal calls give equal content. The file makers throw on a failed write only where
 * they use the system calls directly, in make_files.
 */
#include "bench/prompt/work_tree.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace bench {

bool on_memory_file_system(const std::filesystem::path& dir) {
  struct statfs fs {};
  // A path that cannot be examined counts as not in memory.
  if (::statfs(dir.c_str(), &fs) != 0) return false;
  return fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC;
}

void make_files(const std::filesystem::path& dir, int count, std::size_t size, const char* format) {
  std::filesystem::create_directories(dir);
  const std::string bytes(size, 'x');
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, format, i);
    const int fd = ::open((dir / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // With size 0 the write returns 0, which equals the size, so empty files pass this check.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("cannot write " + (dir / name).string());
    ::close(fd);
  }
}

void make_tree(const std::filesystem::path& dir, int entries) {
  // For 1,000 entries: 10 top directories, 90 below them and 900 files, 1,000 in all. Below 100
  // entries the division gives 0 and nothing is made.
  for (int a = 0; a < entries / 100; ++a)
    for (int b = 0; b < 9; ++b) {
      char name[32];
      std::snprintf(name, sizeof name, "a%04d/b%d", a, b);
      make_files(dir / name, 10, 0, "f%d.txt");
    }
}

void make_text(const std::filesystem::path& file, std::size_t bytes) {
  std::ofstream out(file, std::ios::binary);
  std::string line;
  // Only whole lines are written, so the file may exceed `bytes` by less than one line.
  for (std::size_t written = 0, n = 0; written < bytes; ++n) {
    line = "line " + std::to_string(n) + ": the quick brown fox jumps over the lazy dog\r\n";
    out << line;
    written += line.size();
  }
}

namespace {

const std::string hundred_x(100, 'x');

}  // namespace

std::string loop_batch(int rems) {
  std::string text = "@echo off\r\n";
  if (rems > 0) {
    text += "goto start\r\n";
    for (int i = 0; i < rems; ++i)
      text += "rem a line the loop never reads again " + std::to_string(i) + "\r\n";
    text += ":start\r\n";
  }
  text += "set O=\r\n:o\r\nset I=\r\n:i\r\nset I=%I%x\r\nif not %I%==" + hundred_x +
          " goto i\r\nset O=%O%x\r\nif not %O%==" + hundred_x + " goto o\r\n";
  return text;
}

std::string loop_dash() {
  // Here the test comes before the body, but starting from empty it still takes 100 turns per
  // loop.
  return "O=; while [ \"$O\" != \"" + hundred_x + "\" ]; do I=; while [ \"$I\" != \"" + hundred_x +
         "\" ]; do I=\"${I}x\"; done; O=\"${O}x\"; done";
}

void fresh_directory(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

}  // namespace bench
