/*
 * Runs ATTRIB on real files and compares its output, errors and exit status with a table of steps.
 * The same table is run as root and as an ordinary user, since the two have different rights over
 * files. A third test uses a file system that cannot store user attributes. Steps share the files
 * and run in order, so what one changes the next ones see.
 */
#include "utils/attrib_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/dos/test_support.h"
#include "utils/test_support.h"

namespace utils {
namespace {

using test::Step;

class Attrib : public dos::test::DosTest {
 protected:
  // The files of a table, made by whoever runs it.
  void make_files() const {
    dos::test::write_file(c() / "a.txt", "a");
    // Without write permission the file is shown as read-only, though no attribute is stored for
    // it.
    dos::test::write_file(c() / "r.txt", "r", 0444);
    dos::test::write_file(c() / "h.txt", "h");
    // The length 5 keeps the zero byte in the value; a string made from the literal alone would
    // stop before it.
    const std::string hidden("0x22\0", 5);
    ::setxattr((c() / "h.txt").c_str(), "user.DOSATTRIB", hidden.data(), hidden.size(), 0);
    dos::test::write_file(c() / "SUB/s.txt", "s");
    // The target is relative to the link's own directory, so it is the a.txt made above.
    std::filesystem::create_symlink("a.txt", c() / "link.txt");
    ::mkfifo((c() / "fifo").c_str(), 0644);
  }
  std::string run_table() const {
    make_files();
    // The order matters. For example, r.txt is first made hidden, then "-r" is refused because H
    // is not named, then "-h -r" succeeds and the next step sees both letters gone. The fifo
    // counts as a system file: "+r" is stopped by the check for S, while "-s" passes that check
    // and fails in the change itself.
    const std::vector<Step> steps = {
        {"attrib",
         "",
         {"A          C:\\A.TXT\n   S       C:\\FIFO\n" + std::string(txt_files), "", 0}},
        {"attrib *.txt", "", {"A          C:\\A.TXT\n" + std::string(txt_files), "", 0}},
        {"attrib +r a.txt", "", {"", "", 0}},
        {"attrib a.txt", "", {"A    R     C:\\A.TXT\n", "", 0}},
        {"attrib -r -a a.txt", "", {"", "", 0}},
        {"attrib a.txt", "", {"           C:\\A.TXT\n", "", 0}},
        {"attrib +h +r r.txt", "", {"", "", 0}},  // the write bit comes back for the attribute
        {"attrib r.txt", "", {"A   HR     C:\\R.TXT\n", "", 0}},
        {"attrib -r r.txt", "", {"", "Not resetting hidden file - C:\\R.TXT\n", 1}},
        {"attrib -h -r r.txt", "", {"", "", 0}},
        {"attrib r.txt", "", {"A          C:\\R.TXT\n", "", 0}},
        {"attrib +s -h h.txt", "", {"", "", 0}},
        {"attrib h.txt", "", {"A  S       C:\\H.TXT\n", "", 0}},
        {"attrib -a h.txt", "", {"", "Not resetting system file - C:\\H.TXT\n", 1}},
        {"attrib +h link.txt", "", {"", "Access denied - C:\\LINK.TXT\n", 1}},
        {"attrib -s fifo", "", {"", "Access denied - C:\\FIFO\n", 1}},
        {"attrib +r fifo", "", {"", "Not resetting system file - C:\\FIFO\n", 1}},
        {"attrib /s s.txt", "", {"A          C:\\SUB\\S.TXT\n", "", 0}},
        {"attrib +h sub", "", {"", "", 0}},
        {"attrib sub", "", {"    H      C:\\SUB\n", "", 0}},
        {"attrib c:\\sub\\", "", {"A          C:\\SUB\\S.TXT\n", "", 0}},
        {"attrib nope.txt", "", {"", "File not found - NOPE.TXT\n", 1}},
        {"attrib +q a.txt", "", {"", "Invalid parameter - +q\n", 1}},
        {"attrib a.txt b.txt", "", {"", "Too many parameters - b.txt\n", 1}},
        {"attrib /x", "", {"", "Invalid switch - /x\n", 1}},
        {"attrib none\\x.txt", "", {"", "Path not found\n", 1}},
    };
    // The steps that went wrong come back as text, so an empty string means success.
    return test::failed_steps(attrib_command, steps);
  }
  // The lines that follow A.TXT in the first two listings, kept in one place.
  static constexpr const char* txt_files =
      "A   H      C:\\H.TXT\n"
      "A          C:\\LINK.TXT\n"
      "A    R     C:\\R.TXT\n";
};

TEST_F(Attrib, AsRoot) { EXPECT_EQ(run_table(), ""); }

TEST_F(Attrib, AsAnOrdinaryUser) {
  // The directory must belong to the user first, as the files are created in it under that user's
  // rights.
  ASSERT_EQ(::chown(c().c_str(), dos::test::unprivileged_user, dos::test::unprivileged_user), 0);
  EXPECT_EQ(dos::test::as_unprivileged([&] { return run_table(); }), "");
}

// A file system without user attributes: the write bit alone can change.
TEST_F(Attrib, WithoutUserAttributes) {
  // The mount is made in a child process, which answers with a string: empty for success, "no
  // mount" when mounting is not possible, otherwise the failed steps.
  const std::string seen = dos::test::in_child([&] {
    if (!dos::test::mount_without_user_attributes(c())) return std::string("no mount");
    dos::test::write_file(c() / "a.txt", "a");
    // Hiding a file needs a stored attribute and is refused, but read-only can be kept in the
    // file's permissions and is shown afterwards.
    return test::failed_steps(attrib_command,
                              {
                                  {"attrib +h a.txt", "", {"", "Access denied - C:\\A.TXT\n", 1}},
                                  {"attrib +r a.txt", "", {"", "", 0}},
                                  {"attrib a.txt", "", {"A    R     C:\\A.TXT\n", "", 0}},
                              });
  });
  // The skip is decided out here, from the child's answer.
  if (seen == "no mount") GTEST_SKIP() << "cannot mount a file system here";
  EXPECT_EQ(seen, "");
}

}  // namespace
}  // namespace utils
