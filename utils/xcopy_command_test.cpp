/*
 * Runs xcopy_command on whole command lines against the test's drives C: and D:, and compares its
 * output, errors, exit status and what is left on D: with what is expected. make_trees lays out
 * the same trees before each row of the table, run_table runs the rows and gathers the mismatches
 * as text, and entries_below puts a drive's contents on one line that a row can state in full. The
 * table runs as root and again as an ordinary user. The tests that need a mount or a pending
 * signal do their work inside in_child and judge the string it hands back.
 */
#include "utils/xcopy_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>

#include "platform/dos/test_support.h"
#include "utils/test_support.h"

namespace utils {
namespace {

namespace fs = std::filesystem;

// The entries below a directory, links not followed, each file with its bytes:
// "A/ A/b.txt=b".
std::string entries_below(const fs::path& top) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    std::string text = entry.path().lexically_relative(top).string();
    // Links are asked about first, because is_directory follows them: LINKED would otherwise come
    // out as "LINKED/", and a link replaced by a real directory would go unnoticed.
    if (entry.is_symlink()) {
      text += "@";
    } else if (entry.is_directory()) {
      text += "/";
    } else {
      text += "=" + dos::test::file_content(entry.path());
    }
    paths.push_back(text);
  }
  // The iterator gives the entries in no fixed order. Sorting by bytes fixes it, capitals before
  // small letters, so "new/SUB/" stands before "new/a.txt=a".
  std::sort(paths.begin(), paths.end());
  std::string text;
  for (const auto& p : paths) text += (text.empty() ? "" : " ") + p;
  return text;
}

// One row of the table: input is what is typed at the command's questions, and d is written in the
// form entries_below gives.
struct XcopyCase {
  std::string line;
  std::string input;
  test::Ran expected;
  std::string d;  // what drive D: holds after it
};

const std::string reading = "Reading source file(s)...\n";
std::string copied(int n) { return "        " + std::to_string(n) + " File(s) copied\n"; }

class Xcopy : public dos::test::DosTest {
 protected:
  // Empties both drives but keeps their top directories, whose owner AsAnOrdinaryUser has changed.
  // remove_all deletes a link itself and not what it leads to.
  void make_trees() const {
    for (const auto& top : {c(), d()}) {
      for (const auto& entry : fs::directory_iterator(top)) fs::remove_all(entry.path());
    }
    // a.txt is given no attribute of its own and so counts as having the archive attribute: the /a
    // row copies A.TXT but not B.DAT.
    dos::test::write_file(c() / "SRC/a.txt", "a");
    dos::test::write_file(c() / "SRC/b.dat", "b");
    dos::test::write_file(c() / "SRC/SUB/c.txt", "c");
    fs::create_directories(c() / "SRC/EMPTY");
    // A relative link is read from the directory that holds it, SRC/SUB. So ".." is SRC, which a
    // walk that followed it would enter again and again, and "../../OTHER" below is C:\OTHER,
    // whose o.txt the /s rows do expect.
    fs::create_directory_symlink("..", c() / "SRC/SUB/UP");  // leads into the tree
    dos::test::write_file(c() / "OTHER/o.txt", "o");
    fs::create_directory_symlink("../../OTHER", c() / "SRC/SUB/AWAY");  // leads out of it
    // The length 4 keeps the NUL in the string; without it the string would end after three
    // characters.
    const std::string plain("0x0\0", 4);                                // no archive attribute
    ::setxattr((c() / "SRC/b.dat").c_str(), "user.DOSATTRIB", plain.data(), plain.size(), 0);
    dos::test::write_file(d() / "OLD/a.txt", "old");
    // The mode alone would not protect this file: root may write to it, and a rename over it needs
    // rights to the directory only. The "Access denied" row thus tests a check made by the
    // command.
    dos::test::write_file(d() / "RO/a.txt", "read-only", 0444);
    fs::create_directory_symlink(c() / "OTHER", d() / "LINKED");
  }
  // Returns one line for each row that failed, or an empty string, so a single run shows all
  // mismatches and both callers need only one comparison.
  std::string run_table() const {
    // The trees of make_trees on D:, already sorted. Names in small letters sort after these
    // capitals, so a row that adds "new/" or "one.txt" can append it to this text.
    const std::string d_before = "LINKED@ OLD/ OLD/a.txt=old RO/ RO/a.txt=read-only";
    // Neighbouring rows often differ in one point. "d:\new\" ends in a backslash and is taken as a
    // directory, while "d:\new" brings the file or directory question. With /s four files are
    // copied and EMPTY is left out; /e adds it, and the count stays 4. In "/d:01/01/99" the second
    // slash starts a new switch, hence the complaint about "/01". The 2099 row finds no file and
    // leaves no new directory behind.
    const std::vector<XcopyCase> cases = {
        {"xcopy c:\\src d:\\new\\",
         "",
         {reading + "C:\\SRC\\A.TXT\nC:\\SRC\\B.DAT\n" + copied(2), "", 0},
         d_before + " new/ new/a.txt=a new/b.dat=b"},
        {"xcopy src d:\\new /s",
         "d\n",
         {"Does D:\\NEW specify a file name\nor directory name on the target\n"
          "(F = file, D = directory)?d\n" +
              reading + "SRC\\A.TXT\nSRC\\B.DAT\nSRC\\SUB\\C.TXT\nSRC\\SUB\\AWAY\\O.TXT\n" +
              copied(4),
          "", 0},
         d_before + " new/ new/SUB/ new/SUB/AWAY/ new/SUB/AWAY/o.txt=o new/SUB/c.txt=c "
                    "new/a.txt=a new/b.dat=b"},
        {"xcopy src d:\\new /s /e",
         "D\n",
         {"Does D:\\NEW specify a file name\nor directory name on the target\n"
          "(F = file, D = directory)?D\n" +
              reading + "SRC\\A.TXT\nSRC\\B.DAT\nSRC\\SUB\\C.TXT\nSRC\\SUB\\AWAY\\O.TXT\n" +
              copied(4),
          "", 0},
         d_before + " new/ new/EMPTY/ new/SUB/ new/SUB/AWAY/ new/SUB/AWAY/o.txt=o "
                    "new/SUB/c.txt=c new/a.txt=a new/b.dat=b"},
        {"xcopy src\\a.txt d:\\one.txt",  // the input ends before the answer
         "",
         {"Does D:\\ONE.TXT specify a file name\nor directory name on the target\n"
          "(F = file, D = directory)?\n",
          "", 4},
         d_before},
        {"xcopy src\\a.txt d:\\one.txt",
         "f\n",
         {"Does D:\\ONE.TXT specify a file name\nor directory name on the target\n"
          "(F = file, D = directory)?f\n" +
              reading + "SRC\\A.TXT\n" + copied(1),
          "", 0},
         d_before + " one.txt=a"},
        {"xcopy src\\*.txt d:\\old",
         "n\n",
         {reading + "SRC\\A.TXT\nOverwrite D:\\OLD\\A.TXT (Yes/No/All)?n\n" + copied(0), "", 0},
         d_before},
        {"xcopy src\\*.txt d:\\old",
         "y\n",
         {reading + "SRC\\A.TXT\nOverwrite D:\\OLD\\A.TXT (Yes/No/All)?y\n" + copied(1), "", 0},
         "LINKED@ OLD/ OLD/a.txt=a RO/ RO/a.txt=read-only"},
        {"xcopy src\\*.txt d:\\old /y/-Y",  // the last of the two counts
         "n\n",
         {reading + "SRC\\A.TXT\nOverwrite D:\\OLD\\A.TXT (Yes/No/All)?n\n" + copied(0), "", 0},
         d_before},
        {"xcopy src\\*.txt d:\\old /y",
         "",
         {reading + "SRC\\A.TXT\n" + copied(1), "", 0},
         "LINKED@ OLD/ OLD/a.txt=a RO/ RO/a.txt=read-only"},
        {"xcopy src\\a.txt d:\\ro /y",
         "",
         {reading + "SRC\\A.TXT\n" + copied(0), "Access denied - D:\\RO\\A.TXT\n", 5},
         d_before},
        {"xcopy src\\a.txt d:\\linked /y",
         "",
         {reading + "SRC\\A.TXT\n" + copied(1), "", 0},
         d_before},  // into the directory the link leads to: C:\OTHER
        {"xcopy src d:\\new\\ /a",
         "",
         {reading + "SRC\\A.TXT\n" + copied(1), "", 0},
         d_before + " new/ new/a.txt=a"},
        {"xcopy src d:\\new\\ /p",
         "n\ny\n",
         {reading + "SRC\\A.TXT (Y/N)?n\nSRC\\B.DAT (Y/N)?y\nSRC\\B.DAT\n" + copied(1), "", 0},
         d_before + " new/ new/b.dat=b"},
        {"xcopy src d:\\new\\ /d:01-01-2099",
         "",
         {reading + copied(0), "File not found - SRC\n", 1},
         d_before},
        {"xcopy src d:\\new\\ /d:1-1-80",
         "",
         {reading + "SRC\\A.TXT\nSRC\\B.DAT\n" + copied(2), "", 0},
         d_before + " new/ new/a.txt=a new/b.dat=b"},
        {"xcopy src d:\\new\\ /d:13-01-99", "", {"", "Invalid date\n", 4}, d_before},
        {"xcopy src d:\\new\\ /d:01/01/99", "", {"", "Invalid switch - /01\n", 4}, d_before},
        {"xcopy src src\\sub /s", "", {"", "Cannot perform a cyclic copy\n", 4}, d_before},
        {"xcopy src\\*.txt src",
         "",
         {reading + "SRC\\A.TXT\n", "File cannot be copied onto itself\n", 4},
         d_before},
        {"xcopy nothing.txt d:\\",
         "",
         {reading + copied(0), "File not found - NOTHING.TXT\n", 1},
         d_before},
        {"xcopy none\\a.txt d:\\", "", {"", "Path not found\n", 4}, d_before},
        {"xcopy q:\\a.txt d:\\", "", {"", "Invalid drive specification\n", 4}, d_before},
        {"xcopy", "", {"", "Required parameter missing\n", 4}, d_before},
        {"xcopy a b c", "", {"", "Too many parameters - c\n", 4}, d_before},
        {"xcopy src d:\\ /q", "", {"", "Invalid switch - /q\n", 4}, d_before},
    };
    std::string failed;
    for (const auto& one : cases) {
      // Rows change the trees: an overwrite leaves OLD/a.txt=a, and the LINKED row puts a file
      // into C:\OTHER. Fresh trees keep the rows independent of their order.
      make_trees();
      const test::Ran got = test::run(xcopy_command, one.line, one.input);
      // Links are not followed here, so the file copied through LINKED does not show and that row
      // expects D: as before.
      const std::string left = entries_below(d());
      if (got != one.expected || left != one.d) {
        failed += one.line + ": out \"" + got.out + "\" err \"" + got.err + "\" status " +
                  std::to_string(got.status) + " d \"" + left + "\"\n";
      }
    }
    return failed;
  }
};

TEST_F(Xcopy, AsRoot) { EXPECT_EQ(run_table(), ""); }

TEST_F(Xcopy, AsAnOrdinaryUser) {
  for (const auto& top : {c(), d()}) {
    // The ordinary user must be able to create and remove entries directly below both drives.
    // Changing the owner takes root's rights; without them the test fails here, before the table
    // runs.
    ASSERT_EQ(::chown(top.c_str(), dos::test::unprivileged_user, dos::test::unprivileged_user), 0);
  }
  EXPECT_EQ(dos::test::as_unprivileged([&] { return run_table(); }), "");
}

// /M copies the files with the archive attribute and clears it on each.
TEST_F(Xcopy, ClearsTheArchiveAttribute) {
  dos::test::write_file(c() / "SRC/a.txt", "a");
  const test::Ran first = test::run(xcopy_command, "xcopy src d:\\ /m");
  // The second run differs from the first only in what the first one did. That it finds no file
  // shows that the attribute was cleared; as nothing is selected, no overwrite question comes up
  // for the A.TXT now on D:.
  const test::Ran second = test::run(xcopy_command, "xcopy src d:\\ /m");
  EXPECT_EQ(first.out + second.out + second.err,
            reading + "SRC\\A.TXT\n" + copied(1) + reading + copied(0) + "File not found - SRC\n");
}

// On a file system without user attributes, /M copies and says once that it could not
// clear the attribute.
TEST_F(Xcopy, ArchiveAttributeThatCannotBeCleared) {
  const std::string seen = dos::test::in_child([&] {
    // "no mount" travels back as the result, and the test is skipped outside the lambda.
    if (!dos::test::mount_without_user_attributes(c())) return std::string("no mount");
    dos::test::write_file(c() / "a.txt", "a");
    dos::test::write_file(c() / "b.txt", "b");
    const test::Ran got = test::run(xcopy_command, "xcopy *.txt d:\\ /m");
    return got.out + got.err + std::to_string(got.status);
  });
  if (seen == "no mount") GTEST_SKIP() << "cannot mount a file system here";
  // Two files are copied but the message appears once, and the status stays 0 because both copies
  // succeeded.
  EXPECT_EQ(seen, reading + "A.TXT\nB.TXT\n" + copied(2) +
                      "The archive attribute could not be cleared\n0");
}

// Ctrl-C ends it between two files, with what is whole kept: exit status 2.
TEST_F(Xcopy, CtrlCStopsBetweenFiles) {
  const std::string seen = dos::test::in_child([&] {
    dos::test::write_file(c() / "SRC/a.txt", "a");
    // SIGINT is blocked before it is raised; otherwise its default action would end the process at
    // once. Blocked, it stays pending for the command to find.
    sigset_t sigint;
    sigemptyset(&sigint);
    sigaddset(&sigint, SIGINT);
    ::sigprocmask(SIG_BLOCK, &sigint, nullptr);
    ::raise(SIGINT);  // pending when the first file is reached
    const test::Ran got = test::run(xcopy_command, "xcopy src d:\\");
    return got.out + got.err + std::to_string(got.status) + " " + entries_below(d());
  });
  // No file name is shown and nothing follows the blank after the 2: the copy stopped before A.TXT
  // and D: is empty.
  EXPECT_EQ(seen, reading + copied(0) + "2 ");
}

// A full disk stops the copy: no partial target is left.
TEST_F(Xcopy, FullDisk) {
  const std::string seen = dos::test::in_child([&] {
    if (!dos::test::mount_small_tmpfs(d(), 64 << 10)) return std::string("no mount");
    // 256 KiB against a disk of 64 KiB, so the space runs out while the data is being written.
    dos::test::write_file(c() / "big.dat", std::string(256 << 10, 'x'));
    const test::Ran got = test::run(xcopy_command, "xcopy big.dat d:\\");
    return got.err + std::to_string(got.status) + " " + entries_below(d());
  });
  if (seen == "no mount") GTEST_SKIP() << "cannot mount a file system here";
  // Nothing after the blank means that D: holds neither big.dat nor the unfinished copy written
  // beside it.
  EXPECT_EQ(seen, "Insufficient disk space\n5 ");
}

}  // namespace
}  // namespace utils
