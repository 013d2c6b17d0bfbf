/*
 * Exercises NewFile, rename_entry and same_file on real files in a temporary directory. Most tests
 * set up entries, attempt a replacement or rename, then check both the error text and what is left
 * on disk. Comparing the whole directory listing is what shows that a failed or abandoned NewFile
 * removed its temporary, since a stray one would appear as an extra name.
 */
#include "platform/dos/new_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/error.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

namespace fs = std::filesystem;
using test::error_of;
using test::file_content;
using test::write_file;

class NewFileTest : public ::testing::Test {
 protected:
  // The names in the directory: what a test leaves behind, temporaries included.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      all.push_back(entry.path().filename());
    // Directory iteration has no specified order, so the names are sorted to compare with a fixed
    // list.
    std::sort(all.begin(), all.end());
    return all;
  }
  fs::path at(const char* name) const { return dir_.path() / name; }

  test::TempDir dir_;
};

TEST_F(NewFileTest, TakesThePlaceOfALinkWithoutWritingThroughIt) {
  write_file(at("victim"), "precious");
  fs::create_symlink(at("victim"), at("target"));
  {
    NewFile file(at("target"), 0644);
    file.write("new ");
    file.write("data");
    // Must come before commit(), which sets the kept time while making the data durable, ahead of
    // the rename.
    file.keep_modified({1'000'000'000, 0});
    file.commit(Replace::yes);
  }
  EXPECT_EQ(file_content(at("victim")), "precious");
  EXPECT_FALSE(fs::is_symlink(at("target")));
  EXPECT_EQ(file_content(at("target")), "new data");
  struct stat st {};
  ASSERT_EQ(::stat(at("target").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1'000'000'000);
  EXPECT_EQ(names(), (std::vector<std::string>{"target", "victim"}));
}

TEST_F(NewFileTest, LeavesAnEntryThatIsThereWhenItMayNotReplaceIt) {
  write_file(at("there"), "old");
  fs::create_directory(at("dir"));
  EXPECT_EQ(error_of([&] {
              NewFile file(at("there"), 0644);
              file.write("new");
              file.commit(Replace::no);
            }),
            "File exists");
  // Replace::yes does not extend to directories: renaming a file over one fails, and that error is
  // reported as access denied.
  EXPECT_EQ(error_of([&] {
              NewFile file(at("dir"), 0644);
              file.commit(Replace::yes);
            }),
            "Path/File access error");
  EXPECT_EQ(file_content(at("there")), "old");
  EXPECT_EQ(names(), (std::vector<std::string>{"dir", "there"}));
}

TEST_F(NewFileTest, AFileNeverCommittedLeavesNothing) {
  {
    NewFile file(at("never"), 0644);
    file.write("half");
  }
  EXPECT_TRUE(names().empty());
  // The parent directory does not exist, so the constructor throws when opening it, before any
  // temporary is made.
  EXPECT_EQ(error_of([&] { NewFile file(at("none/x"), 0644); }), "Path/File access error");
}

TEST_F(NewFileTest, AFullDiskIsReportedAndThePartialFileRemoved) {
  const fs::path disk = at("disk");
  fs::create_directory(disk);
  // The child hands its findings back as one string (error, names left, old content), so that the
  // parent can make the expectations.
  const auto result = test::in_child([&] {
    if (!test::mount_small_tmpfs(disk, 64 * 1024)) return std::string("no tmpfs");
    write_file(disk / "old", "kept");
    const auto error = error_of([&] {
      NewFile file(disk / "old", 0644);
      // These writes add up to 409,600 bytes, well over the 65,536 asked for the disk. The write
      // that fails discards the temporary and throws, so the commit is not reached.
      for (int i = 0; i < 100; ++i) file.write(std::string(4096, 'x'));
      file.commit(Replace::yes);
    });
    std::string left;
    for (const auto& entry : fs::directory_iterator(disk))
      left += entry.path().filename().string() + ";";
    return error + "|" + left + "|" + file_content(disk / "old");
  });
  if (result == "no tmpfs") GTEST_SKIP() << "a tmpfs cannot be mounted here";
  EXPECT_EQ(result, "Disk full|old;|kept");
}

TEST_F(NewFileTest, RenamesEntriesWithoutReplacingUnlessAsked) {
  write_file(at("a"), "A");
  write_file(at("b"), "B");
  EXPECT_EQ(error_of([&] { rename_entry(at("a"), at("b"), Replace::no); }), "File exists");
  EXPECT_EQ(file_content(at("b")), "B");
  EXPECT_TRUE(rename_entry(at("a"), at("c"), Replace::no));
  fs::create_symlink(at("b"), at("link"));
  // The link itself is replaced: "b", which it led to, must still hold "B" afterwards.
  EXPECT_TRUE(rename_entry(at("c"), at("link"), Replace::yes));
  EXPECT_EQ(file_content(at("b")), "B");
  EXPECT_EQ(file_content(at("link")), "A");
  EXPECT_FALSE(fs::is_symlink(at("link")));
}

TEST_F(NewFileTest, AReadOnlyFileIsNeverReplaced) {
  // Mode 0444 lacks the owner's write bit, which is what the code tests. A plain rename would not
  // refuse here, because it needs write permission on the directory and not on the file replaced.
  write_file(at("locked"), "kept", 0444);
  write_file(at("source"), "S");
  EXPECT_EQ(error_of([&] {
              NewFile file(at("locked"), 0644);
              file.write("new");
              file.commit(Replace::yes);
            }),
            "Path/File access error");
  EXPECT_EQ(error_of([&] { rename_entry(at("source"), at("locked"), Replace::yes); }),
            "Path/File access error");
  EXPECT_EQ(file_content(at("locked")), "kept");
  EXPECT_EQ(names(), (std::vector<std::string>{"locked", "source"}));
}

TEST_F(NewFileTest, SameFileByDeviceAndInode) {
  write_file(at("a"), "A");
  fs::create_hard_link(at("a"), at("hard"));
  fs::create_symlink(at("a"), at("soft"));
  EXPECT_TRUE(same_file(at("a"), at("hard")));
  EXPECT_TRUE(same_file(at("soft"), at("a")));   // the source is followed
  EXPECT_FALSE(same_file(at("a"), at("soft")));  // the target is the link itself
  // The paths differ as text, but device and inode agree.
  EXPECT_TRUE(same_file(at("a"), dir_.path() / "." / "a"));
  EXPECT_FALSE(same_file(at("a"), at("missing")));
}

}  // namespace
}  // namespace dos
