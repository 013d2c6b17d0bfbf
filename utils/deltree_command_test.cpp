/*
 * Runs DELTREE on a small tree in drive C: and compares output, errors, exit status and, above
 * all, the entries left on the disk. The table of cases runs both directly and through
 * as_unprivileged, and the tree is rebuilt before each case so that none depends on another.
 * Separate tests cover what the table cannot set up: a directory that may not be read, a mounted
 * file system and a drive that is the host's root. Those run inside helpers that hand back a
 * string, which the test body then compares.
 */
#include "utils/deltree_command.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>

#include "platform/dos/test_support.h"
#include "utils/test_support.h"

namespace utils {
namespace {

namespace fs = std::filesystem;

// The entries below a directory, links not followed, by their paths below it in order:
// "A A/b.txt".
std::string entries_below(const fs::path& top) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    paths.push_back(entry.path().lexically_relative(top).string());
  }
  // The iterator promises no order. Sorting is by byte, so capitals come before small letters:
  // "T/SUB" stands before "T/flink".
  std::sort(paths.begin(), paths.end());
  std::string text;
  for (const auto& p : paths) text += (text.empty() ? "" : " ") + p;
  return text;
}

// One command line with its input, and both what it should print and what it should leave.
struct DeltreeCase {
  std::string line;
  std::string input;
  test::Ran expected;
  std::string left;  // the entries of drive C: after it
};

// The whole tree as make_tree builds it, expected wherever nothing may be removed.
constexpr const char* everything =
    "F.TXT OUT OUT/keep.txt T T/A.TXT T/LINK T/RO T/RO/r.txt T/SUB T/SUB/DEEP T/SUB/b.txt "
    "T/flink T/h.txt";

class Deltree : public dos::test::DosTest {
 protected:
  void make_tree() const {
    // Clears what the previous case left, or its remains would show up in the next listing.
    for (const auto& entry : fs::directory_iterator(c())) fs::remove_all(entry.path());
    dos::test::write_file(c() / "F.TXT", "f");
    dos::test::write_file(c() / "OUT/keep.txt", "k");
    dos::test::write_file(c() / "T/A.TXT", "a");
    dos::test::write_file(c() / "T/h.txt", "h");
    // The length is given because the value ends in a NUL that counts: four characters and the NUL
    // make five. Without it the string would stop before the NUL.
    const std::string hidden_system("0x26\0", 5);
    ::setxattr((c() / "T/h.txt").c_str(), "user.DOSATTRIB", hidden_system.data(),
               hidden_system.size(), 0);
    dos::test::write_file(c() / "T/SUB/b.txt", "b");
    fs::create_directories(c() / "T/SUB/DEEP");
    // Mode 0444 makes this the one file DELTREE must keep, and with it T/RO and T above it.
    dos::test::write_file(c() / "T/RO/r.txt", "r", 0444);
    // Both links lead to OUT, outside T; OUT/keep.txt surviving "deltree /y t" shows that they
    // were removed and not followed.
    fs::create_directory_symlink("../OUT", c() / "T/LINK");
    fs::create_symlink("../OUT/keep.txt", c() / "T/flink");
  }
  std::string run_table() const {
    const std::string ro_denied = "Access denied - C:\\T\\RO\\R.TXT\n";
    // In the first case r.txt is read-only, so T/RO/r.txt, T/RO and T stay with a single message
    // and status 1, while the rest of T goes. In the "f.txt" case "x" brings the question again
    // and " y" is accepted despite its leading space. An empty input counts as no, with status 0.
    const std::vector<DeltreeCase> cases = {
        {"deltree /y t",
         "",
         {"Deleting t...\n", ro_denied, 1},
         "F.TXT OUT OUT/keep.txt T T/RO T/RO/r.txt"},
        {"deltree t",
         "n\n",
         {"Delete directory \"t\" and all its subdirectories? [yn] n\n", "", 0},
         everything},
        {"deltree t",
         "",
         {"Delete directory \"t\" and all its subdirectories? [yn] \n", "", 0},
         everything},
        {"deltree t\\sub",
         "y\n",
         {"Delete directory \"t\\sub\" and all its subdirectories? [yn] y\nDeleting t\\sub...\n",
          "", 0},
         "F.TXT OUT OUT/keep.txt T T/A.TXT T/LINK T/RO T/RO/r.txt T/flink T/h.txt"},
        {"deltree /Y t\\link t\\flink",
         "",
         {"Deleting t\\link...\nDeleting t\\flink...\n", "", 0},
         "F.TXT OUT OUT/keep.txt T T/A.TXT T/RO T/RO/r.txt T/SUB T/SUB/DEEP T/SUB/b.txt T/h.txt"},
        {"deltree f.txt",
         "x\n y\n",
         {"Delete file \"f.txt\"? [yn] x\nDelete file \"f.txt\"? [yn]  y\nDeleting f.txt...\n", "",
          0},
         "OUT OUT/keep.txt T T/A.TXT T/LINK T/RO T/RO/r.txt T/SUB T/SUB/DEEP T/SUB/b.txt T/flink "
         "T/h.txt"},
        {"deltree /y t\\*.*",
         "",
         {"Deleting t\\A.TXT...\nDeleting t\\FLINK...\nDeleting t\\H.TXT...\nDeleting "
          "t\\LINK...\nDeleting t\\RO...\nDeleting t\\SUB...\n",
          ro_denied, 1},
         "F.TXT OUT OUT/keep.txt T T/RO T/RO/r.txt"},
        {"deltree /y t\\ro\\r.txt", "", {"Deleting t\\ro\\r.txt...\n", ro_denied, 1}, everything},
        {"deltree /y c:\\", "", {"Deleting c:\\...\n", ro_denied, 1}, "T T/RO T/RO/r.txt"},
        {"deltree /y nothing f.txt",
         "",
         {"Deleting f.txt...\n", "File not found - C:\\NOTHING\n", 1},
         "OUT OUT/keep.txt T T/A.TXT T/LINK T/RO T/RO/r.txt T/SUB T/SUB/DEEP T/SUB/b.txt T/flink "
         "T/h.txt"},
        {"deltree /y none\\*.*", "", {"", "Path not found\n", 1}, everything},
        {"deltree", "", {"", "Required parameter missing\n", 1}, everything},
        {"deltree /q t", "", {"", "Invalid switch - /q\n", 1}, everything},
    };
    // Failures are collected as text, not asserted on the spot, so the same function serves both
    // callers and one run lists all failing cases.
    std::string failed;
    for (const auto& one : cases) {
      make_tree();
      const test::Ran got = test::run(deltree_command, one.line, one.input);
      const std::string left = entries_below(c());
      if (got != one.expected || left != one.left) {
        failed += one.line + ": out \"" + got.out + "\" err \"" + got.err + "\" status " +
                  std::to_string(got.status) + " left \"" + left + "\"\n";
      }
    }
    return failed;
  }
};

// Root is not held back by file modes, so here the command's own read-only check has to keep
// r.txt.
TEST_F(Deltree, AsRoot) { EXPECT_EQ(run_table(), ""); }

TEST_F(Deltree, AsAnOrdinaryUser) {
  // The unprivileged user must own the drive's directory to create and remove entries in it.
  ASSERT_EQ(::chown(c().c_str(), dos::test::unprivileged_user, dos::test::unprivileged_user), 0);
  EXPECT_EQ(dos::test::as_unprivileged([&] { return run_table(); }), "");
}

// A directory that may not be read stays, reported, and so do those above it.
TEST_F(Deltree, UnreadableDirectoryIsReported) {
  ASSERT_EQ(::chown(c().c_str(), dos::test::unprivileged_user, dos::test::unprivileged_user), 0);
  const std::string seen = dos::test::as_unprivileged([&] {
    dos::test::write_file(c() / "T/SHUT/x.txt", "x");
    dos::test::write_file(c() / "T/y.txt", "y");
    // Write and search without read: names inside can be reached but not listed, so opening the
    // directory for reading fails. Root would get past this, hence the unprivileged run.
    fs::permissions(c() / "T/SHUT", fs::perms::owner_write | fs::perms::owner_exec);
    const test::Ran got = test::run(deltree_command, "deltree /y t");
    // Reading is allowed again before entries_below, which has to list this directory.
    fs::permissions(c() / "T/SHUT", fs::perms::owner_all);
    return got.err + std::to_string(got.status) + " " + entries_below(c());
  });
  // After the message come the status 1 and the entries left; T/y.txt is gone, so the failure did
  // not stop its neighbour's removal.
  EXPECT_EQ(seen, "Access denied - C:\\T\\SHUT\n1 T T/SHUT T/SHUT/x.txt");
}

// A directory of another file system below stays, and so do those above it.
TEST_F(Deltree, NeverCrossesIntoAnotherFileSystem) {
  const std::string seen = dos::test::in_child([&] {
    // The mount point has to exist first. The mounted file system has its own device number, which
    // is what DELTREE compares.
    fs::create_directories(c() / "T/MNT");
    dos::test::write_file(c() / "T/x.txt", "x");
    if (!dos::test::mount_small_tmpfs(c() / "T/MNT", 1 << 20)) return std::string("no mount");
    dos::test::write_file(c() / "T/MNT/inside.txt", "i");
    const test::Ran got = test::run(deltree_command, "deltree /y t");
    return got.err + std::to_string(got.status) + " " + entries_below(c());
  });
  // The skip is decided here in the test body, from the text the helper returned.
  if (seen == "no mount") GTEST_SKIP() << "cannot mount a file system here";
  EXPECT_EQ(seen, "Access denied - C:\\T\\MNT\n1 T T/MNT T/MNT/inside.txt");
}

// The root of a drive that is the host's root is refused, whole or by wild cards; run
// without privileges, so that a fault could not reach far.
TEST_F(Deltree, RefusesTheHostRoot) {
  ASSERT_EQ(::chown(c().c_str(), dos::test::unprivileged_user, dos::test::unprivileged_user), 0);
  const std::string seen = dos::test::as_unprivileged([&] {
    reboot_with_drives("C=" + c().string() + ";Z=/");
    std::string text;
    // The first line takes the path for a drive's root, the other two the one for wild cards;
    // "z:\..\*" still resolves to the root. The expected text has no "Deleting" line, so the
    // refusal comes before any removal.
    for (const char* line : {"deltree /y z:\\", "deltree /y z:\\*.*", "deltree /y z:\\..\\*"}) {
      const test::Ran got = test::run(deltree_command, line);
      text += got.out + got.err + std::to_string(got.status) + "\n";
    }
    return text;
  });
  EXPECT_EQ(seen,
            "Access denied - Z:\\\n1\nAccess denied - Z:\\*.*\n1\nAccess denied - Z:\\*\n1\n");
}

}  // namespace
}  // namespace utils
