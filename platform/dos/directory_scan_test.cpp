#include "platform/dos/directory_scan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/dos/find.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::write_file;

class DirectoryScanTest : public DosTest {};

// While shared, every listing of a directory comes from its first read (an entry made
// since is not in them); after, a listing reads it again.
TEST_F(DirectoryScanTest, ListingsShareOneReadWhileShared) {
  write_file(c() / "work/a.exe", "");
  {
    const SharedScans shared;
    EXPECT_EQ(list_directory("C:\\WORK", Select{"*.EXE"})->size(), 1u);
    write_file(c() / "work/b.exe", "");
    {
      const SharedScans nested;
      EXPECT_EQ(list_directory("C:\\WORK", Select{"*.*"})->size(), 1u);
    }
    EXPECT_EQ(list_directory("C:\\WORK", Select{"*.EXE"})->size(), 1u);
    EXPECT_EQ(scan_directory(c() / "work").get(), scan_directory(c() / "work").get());
  }
  EXPECT_EQ(list_directory("C:\\WORK", Select{"*.EXE"})->size(), 2u);
  EXPECT_NE(scan_directory(c() / "work").get(), scan_directory(c() / "work").get());
}

// Outside a shared moment a directory whose stamp tells every change is read once for as
// long as it does not change; one changed within the last moments is read each time.
TEST_F(DirectoryScanTest, ASettledDirectoryIsReadAgainOnlyOnceItChanged) {
  write_file(c() / "work/a.exe", "");
  const auto work = c() / "work";
  std::filesystem::last_write_time(
      work, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
  const auto first = scan_directory(work);
  EXPECT_EQ(scan_directory(work).get(), first.get());
  EXPECT_EQ(list_directory("C:\\WORK", Select{"*.EXE"})->size(), 1u);
  EXPECT_NE(scan_directory(c()).get(), first.get());  // another directory
  EXPECT_EQ(scan_directory(work).get(), scan_directory(work).get());
  write_file(work / "b.exe", "");
  EXPECT_EQ(list_directory("C:\\WORK", Select{"*.EXE"})->size(), 2u);
  EXPECT_NE(scan_directory(work).get(), scan_directory(work).get());  // just changed
}

}  // namespace
}  // namespace dos
