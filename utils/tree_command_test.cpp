/*
 * Runs TREE against a small directory tree on the fixture's drives and compares the drawing, the
 * messages and the status. The same table runs once as the user the tests start with and once
 * unprivileged, and each run builds the tree itself. The volume serial varies with the host, so
 * the header is matched by its shape and cut off before the comparison. Another test shuts a
 * directory to see it drawn without its contents.
 */
#include "utils/tree_command.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <regex>

#include "platform/dos/directories.h"
#include "platform/dos/test_support.h"
#include "utils/test_support.h"

namespace utils {
namespace {

// out is what stays after the two header lines are removed; the cases that end in an error expect
// it empty.
struct TreeCase {
  std::string line;
  std::string out;  // the serial shown as <serial>
  std::string err;
  int status;
};

class Tree : public dos::test::DosTest {
 protected:
  void make_tree() const {
    dos::test::write_file(c() / "top.txt", "t");
    dos::test::write_file(c() / "ALPHA/one.txt", "1");
    dos::test::write_file(c() / "ALPHA/DEEP/two.txt", "2");
    std::filesystem::create_directories(c() / "ALPHA/DEEP/DEEPER");
    std::filesystem::create_directories(c() / "BETA");
    // The link leads back to ALPHA, so entering it would draw DEEP below LOOP; the table expects
    // LOOP alone.
    std::filesystem::create_directory_symlink("../ALPHA", c() / "BETA/LOOP");
  }
  std::string run_table() const {
    make_tree();
    const std::vector<TreeCase> cases = {
        {"tree",
         "C:.\n"
         "├───ALPHA\n"
         "│   └───DEEP\n"
         "│       └───DEEPER\n"
         "└───BETA\n"
         "    └───LOOP\n",
         "", 0},
        {"tree /a \\",
         "C:\\\n"
         "+---ALPHA\n"
         "|   \\---DEEP\n"
         "|       \\---DEEPER\n"
         "\\---BETA\n"
         "    \\---LOOP\n",
         "", 0},
        {"tree c:\\alpha /f",
         "C:\\ALPHA\n"
         "│   ONE.TXT\n"
         "│   \n"
         "└───DEEP\n"
         "    │   TWO.TXT\n"
         "    │   \n"
         "    └───DEEPER\n",
         "", 0},
        {"tree /F /A alpha\\deep",
         "C:\\ALPHA\\DEEP\n"
         "|   TWO.TXT\n"
         "|   \n"
         "\\---DEEPER\n",
         "", 0},
        {"tree alpha\\deep\\deeper /f", "C:\\ALPHA\\DEEP\\DEEPER\nNo subdirectories exist\n\n", "",
         0},
        {"tree d:", "D:.\nNo subdirectories exist\n\n", "", 0},
        {"tree nowhere", "", "Invalid path - NOWHERE\n", 1},
        {"tree top.txt", "", "Invalid path - TOP.TXT\n", 1},
        {"tree /x", "", "Invalid switch - /x\n", 1},
        {"tree a b", "", "Too many parameters - b\n", 1},
    };
    static const std::regex header(
        "^Directory PATH listing\nVolume Serial Number is "
        "[0-9A-F]{4}-[0-9A-F]{4}\n");
    std::string failed;
    for (const auto& one : cases) {
      const test::Ran got = test::run(tree_command, one.line);
      const bool headed = std::regex_search(got.out, header);
      const std::string out = std::regex_replace(got.out, header, "");
      // A missing header counts as a failure only where status 0 is expected: the error cases stop
      // before the header is written.
      if ((one.status == 0 && !headed) || out != one.out || got.err != one.err ||
          got.status != one.status) {
        failed += one.line + ": out \"" + got.out + "\" err \"" + got.err + "\" status " +
                  std::to_string(got.status) + "\n";
      }
    }
    return failed;
  }
};

TEST_F(Tree, AsRoot) { EXPECT_EQ(run_table(), ""); }

TEST_F(Tree, AsAnOrdinaryUser) {
  // The drive's directory must belong to the user who then creates the tree in it; the change of
  // owner itself takes root.
  ASSERT_EQ(::chown(c().c_str(), dos::test::unprivileged_user, dos::test::unprivileged_user), 0);
  EXPECT_EQ(dos::test::as_unprivileged([&] { return run_table(); }), "");
}

// A directory that may not be read is drawn, with nothing below it.
TEST_F(Tree, UnreadableDirectoryIsDrawnEmpty) {
  ASSERT_EQ(::chown(c().c_str(), dos::test::unprivileged_user, dos::test::unprivileged_user), 0);
  const std::string seen = dos::test::as_unprivileged([&] {
    dos::test::write_file(c() / "SHUT/IN/x.txt", "x");
    // Root could read the directory whatever its mode, hence the unprivileged run.
    std::filesystem::permissions(c() / "SHUT", std::filesystem::perms::none);
    const test::Ran got = test::run(tree_command, "tree /a");
    std::filesystem::permissions(c() / "SHUT", std::filesystem::perms::owner_all);
    // The header is skipped by looking for the first "C:."; without one, substr throws
    // out_of_range.
    return got.out.substr(got.out.find("C:.")) + got.err + std::to_string(got.status);
  });
  EXPECT_EQ(seen, "C:.\n\\---SHUT\n0");
}

}  // namespace
}  // namespace utils
