#include "platform/dos/directory_scan.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace dos
