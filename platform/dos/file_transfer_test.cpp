#include "platform/dos/file_transfer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <filesystem>

#include "platform/dos/test_failing_calls.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

namespace fs = std::filesystem;
using test::error_of;
using test::file_content;
using test::write_file;

TEST(FileTransfer, AppendsAllBytesOrTextUpToCtrlZ) {
  test::TempDir dir;
  const auto a = dir.path() / "a";
  const auto b = dir.path() / "b";
  write_file(a,
             "one\r\n\x1a"
             "after");
  write_file(b, "two");
  {
    NewFile joined(dir.path() / "joined", 0644);
    append_file(joined, a, Bytes::up_to_ctrl_z);
    append_file(joined, b, Bytes::all);
    append_file(joined, a, Bytes::all);
    joined.commit(Replace::no);
  }
  EXPECT_EQ(file_content(dir.path() / "joined"),
            "one\r\ntwoone\r\n\x1a"
            "after");
  NewFile file(dir.path() / "other", 0644);
  EXPECT_EQ(error_of([&] { append_file(file, dir.path() / "missing", Bytes::all); }),
            "File not found");
  EXPECT_EQ(error_of([&] { append_file(file, dir.path(), Bytes::all); }), "Path/File access error");
}

TEST(FileTransfer, MovesWithinAFileSystemByRenaming) {
  test::TempDir dir;
  write_file(dir.path() / "from", "data");
  fs::create_symlink(dir.path() / "victim", dir.path() / "link");
  write_file(dir.path() / "victim", "precious");
  move_entry(dir.path() / "from", dir.path() / "link", Replace::yes);
  EXPECT_EQ(file_content(dir.path() / "link"), "data");
  EXPECT_FALSE(fs::is_symlink(dir.path() / "link"));
  EXPECT_EQ(file_content(dir.path() / "victim"), "precious");
  EXPECT_FALSE(fs::exists(dir.path() / "from"));
}

// The other file system is a tmpfs of its own, mounted in a child.
TEST(FileTransfer, MovesAcrossFileSystemsByCopyingThenRemoving) {
  test::TempDir dir;
  const fs::path other = dir.path() / "other";
  fs::create_directory(other);
  const auto result = test::in_child([&] {
    if (!test::mount_small_tmpfs(other, 64 * 1024)) return std::string("no tmpfs");
    write_file(dir.path() / "small", "data", 0750);
    write_file(dir.path() / "large", std::string(200 * 1024, 'x'));
    fs::create_directory(dir.path() / "tree");
    move_entry(dir.path() / "small", other / "small", Replace::no);
    struct stat st {};
    ::stat((other / "small").c_str(), &st);
    const auto too_large =
        error_of([&] { move_entry(dir.path() / "large", other / "large", Replace::no); });
    const auto directory =
        error_of([&] { move_entry(dir.path() / "tree", other / "tree", Replace::no); });
    return file_content(other / "small") + "|" + std::to_string(st.st_mode & 0777) + "|" +
           std::to_string(fs::exists(dir.path() / "small")) + "|" + too_large + "|" +
           std::to_string(fs::exists(dir.path() / "large")) +
           std::to_string(fs::exists(other / "large")) + "|" + directory;
  });
  if (result == "no tmpfs") GTEST_SKIP() << "a tmpfs cannot be mounted here";
  EXPECT_EQ(result, "data|" + std::to_string(0750) + "|0|Disk full|10|Path/File access error");
}

// Across file systems the source's removal decides: a read-only source, or one in a
// directory that may not be written, stays where it is, the old target untouched and no
// copy left anywhere.
TEST(FileTransfer, AMoveAcrossFileSystemsWhoseSourceStaysLeavesNoCopy) {
  test::TempDir dir;
  const fs::path other = dir.path() / "other";
  fs::create_directory(other);
  fs::permissions(dir.path(), fs::perms::all);
  const auto result = test::in_child([&] {
    if (!test::mount_small_tmpfs(other, 64 * 1024)) return std::string("no tmpfs");
    fs::permissions(other, fs::perms::all);
    return test::as_unprivileged([&] {
      write_file(other / "read-only", "kept", 0444);
      fs::create_directory(other / "locked");
      write_file(other / "locked" / "file", "kept too");
      fs::permissions(other / "locked", fs::perms::owner_read | fs::perms::owner_exec);
      write_file(dir.path() / "old", "old target");
      std::string out;
      for (const auto& source : {other / "read-only", other / "locked" / "file"}) {
        out += error_of([&] { move_entry(source, dir.path() / "old", Replace::yes); }) + ";";
        out += file_content(source) + ";";
      }
      std::size_t entries = 0;
      for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
      return out + file_content(dir.path() / "old") + ";" + std::to_string(entries);
    });
  });
  if (result == "no tmpfs") GTEST_SKIP() << "a tmpfs cannot be mounted here";
  // The directory holds "other" and "old" alone.
  EXPECT_EQ(result, "Path/File access error;kept;Path/File access error;kept too;old target;2");
}

// A copy that may not take the target's place once the source is gone (here the rename
// itself fails) is written back as the source: the move does not take place, and no data
// is lost on the way.
TEST(FileTransfer, AMoveAcrossFileSystemsWhoseCopyCannotBePlacedPutsTheSourceBack) {
  test::TempDir dir;
  const fs::path other = dir.path() / "other";
  fs::create_directory(other);
  const auto result = test::in_child([&] {
    if (!test::mount_small_tmpfs(other, 64 * 1024)) return std::string("no tmpfs");
    write_file(other / "source", "the only copy", 0640);
    write_file(dir.path() / "old", "old target");
    test::fail_calls(SYS_renameat, EIO);
    const auto error =
        error_of([&] { move_entry(other / "source", dir.path() / "old", Replace::yes); });
    struct stat st {};
    ::stat((other / "source").c_str(), &st);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    return error + ";" + file_content(other / "source") + ";" + std::to_string(st.st_mode & 0777) +
           ";" + file_content(dir.path() / "old") + ";" + std::to_string(entries);
  });
  if (result == "no tmpfs") GTEST_SKIP() << "a tmpfs cannot be mounted here";
  // The directory holds "other" and "old" alone: no copy is left under a hidden name.
  EXPECT_EQ(result,
            "Path/File access error;the only copy;" + std::to_string(0640) + ";old target;2");
}

}  // namespace
}  // namespace dos
