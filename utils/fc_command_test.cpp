/*
 * Runs FC on small files and checks its output, its messages and its exit status together. One
 * table of command lines with expected results is run twice, the second time as an ordinary user,
 * and a separate test takes a file that user may not read.
 */
#include "utils/fc_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dos/test_support.h"
#include "utils/test_support.h"

namespace utils {
namespace {

using test::Step;

class Fc : public dos::test::DosTest {
 protected:
  // Called by run_table and not by a SetUp, so that the files are created by the user the table
  // runs as.
  void make_files() const {
    const auto write = [&](const char* name, std::string_view text) {
      dos::test::write_file(c() / name, text);
    };
    write("a.txt", "one\ntwo\nthree\nfour\nfive\n");
    // CRLF line ends and text behind a Ctrl-Z must make no difference. The literal is split so
    // that the "a" after \x1a is not read as another hex digit.
    write("same.txt",
          "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n\x1a"
          "after the end");
    write("b.txt", "one\nTWO\nthree\nfour\nfive\n");
    write("c.txt", "one\ntwo\nthree\nfour\nfive\nsix\n");
    // Blanks before, behind and mixed with tabs: like a.txt only under /W.
    write("w.txt", "one\n  two  \nthree\nfour\t \t\nfive\n");
    // The tab after "two" stands for 5 blanks, the number u.txt spells out; under /T the two files
    // differ.
    write("t.txt", "one\ntwo\tx\n");
    write("u.txt", "one\ntwo     x\n");
    write("d1.txt", "1\n2\n3\n4\n5\n6\n7\n");
    write("d2.txt", "1\nx\ny\nz\n5\n6\n7\n");
    // k.txt and m.txt share "m" but not the line after it. Two lines in a row are needed by
    // default, so the match comes only at "z", where both files end; /1 stops at "m" and gives two
    // differences.
    write("k.txt", "k\nx\nm\ny\nz\n");
    write("m.txt", "k\nm\nq\nz\n");
    // x.bin and y.bin differ in the byte at offset 1; z.bin is y.bin with one byte more.
    write("x.bin", "AB");
    write("y.bin", "AC");
    write("z.bin", "ACD");
  }
  // Returns what failed_steps reports, which the tests expect to be empty; as a string it can be
  // handed back through as_unprivileged.
  std::string run_table() const {
    make_files();
    const std::string none = "FC: no differences encountered\n\n";
    // One differing line with the common line on either side of it, from each file.
    const std::string a_b = "***** A.TXT\none\ntwo\nthree\n***** B.TXT\none\nTWO\nthree\n*****\n\n";
    const std::vector<Step> steps = {
        {"fc a.txt same.txt", "", {"Comparing files A.TXT and SAME.TXT\n" + none, "", 0}},
        {"fc a.txt b.txt", "", {"Comparing files A.TXT and B.TXT\n" + a_b, "", 1}},
        {"fc /c a.txt b.txt", "", {"Comparing files A.TXT and B.TXT\n" + none, "", 0}},
        {"fc /n a.txt b.txt",
         "",
         {"Comparing files A.TXT and B.TXT\n***** A.TXT\n    1:  one\n    2:  two\n    3:  three\n"
          "***** B.TXT\n    1:  one\n    2:  TWO\n    3:  three\n*****\n\n",
          "", 1}},
        {"fc a.txt c.txt",
         "",
         {"Comparing files A.TXT and C.TXT\n***** A.TXT\nfive\n***** C.TXT\nfive\nsix\n*****\n\n",
          "", 1}},
        {"fc /w a.txt w.txt", "", {"Comparing files A.TXT and W.TXT\n" + none, "", 0}},
        {"fc a.txt w.txt",
         "",
         {"Comparing files A.TXT and W.TXT\n***** A.TXT\none\ntwo\nthree\nfour\nfive\n"
          "***** W.TXT\none\n  two  \nthree\nfour\t \t\nfive\n*****\n\n",
          "", 1}},
        {"fc t.txt u.txt", "", {"Comparing files T.TXT and U.TXT\n" + none, "", 0}},
        {"fc /t t.txt u.txt",
         "",
         {"Comparing files T.TXT and U.TXT\n***** T.TXT\none\ntwo\tx\n***** U.TXT\none\ntwo     x\n"
          "*****\n\n",
          "", 1}},
        {"fc /a d1.txt d2.txt",
         "",
         {"Comparing files D1.TXT and D2.TXT\n***** D1.TXT\n1\n...\n5\n***** D2.TXT\n1\n...\n5\n"
          "*****\n\n",
          "", 1}},
        {"fc /lb2 d1.txt d2.txt",
         "",
         {"Comparing files D1.TXT and D2.TXT\nResync failed.  Files are too different.\n"
          "***** D1.TXT\n1\n2\n3\n4\n***** D2.TXT\n1\nx\ny\nz\n*****\n\n",
          "", 1}},
        // Two lines alike take the comparison up again, or one under /1.
        {"fc k.txt m.txt",
         "",
         {"Comparing files K.TXT and M.TXT\n***** K.TXT\nk\nx\nm\ny\nz\n***** M.TXT\nk\nm\nq\nz\n"
          "*****\n\n",
          "", 1}},
        {"fc /1 k.txt m.txt",
         "",
         {"Comparing files K.TXT and M.TXT\n***** K.TXT\nk\nx\nm\n***** M.TXT\nk\nm\n*****\n\n"
          "***** K.TXT\nm\ny\nz\n***** M.TXT\nm\nq\nz\n*****\n\n",
          "", 1}},
        {"fc x.bin y.bin", "", {"Comparing files X.BIN and Y.BIN\n00000001: 42 43\n\n", "", 1}},
        {"fc y.bin z.bin",
         "",
         {"Comparing files Y.BIN and Z.BIN\nFC: Z.BIN longer than Y.BIN\n\n", "", 1}},
        {"fc /b a.txt a.txt", "", {"Comparing files A.TXT and A.TXT\n" + none, "", 0}},
        {"fc /b x.bin z.bin",
         "",
         {"Comparing files X.BIN and Z.BIN\n00000001: 42 43\nFC: Z.BIN longer than X.BIN\n\n", "",
          1}},
        {"fc /l x.bin y.bin",
         "",
         {"Comparing files X.BIN and Y.BIN\n***** X.BIN\nAB\n***** Y.BIN\nAC\n*****\n\n", "", 1}},
        {"fc a.txt nothing.txt", "", {"", "FC: cannot open NOTHING.TXT - File not found\n", 2}},
        {"fc a.txt none\\b.txt", "", {"", "FC: cannot open NONE\\B.TXT - Path not found\n", 2}},
        {"fc a.txt", "", {"", "FC: Insufficient number of file specifications\n", 2}},
        {"fc a.txt b.txt c.txt", "", {"", "FC: Too many file specifications\n", 2}},
        {"fc /x a.txt b.txt", "", {"", "Invalid switch - /x\n", 2}},
        {"fc /lb0 a.txt b.txt", "", {"", "Invalid switch - /lb0\n", 2}},
        {"fc /lbx a.txt b.txt", "", {"", "Invalid switch - /lbx\n", 2}},
        {"fc /123456 a.txt b.txt", "", {"", "Invalid switch - /123456\n", 2}},
    };
    return test::failed_steps(fc_command, steps);
  }
};

TEST_F(Fc, AsRoot) { EXPECT_EQ(run_table(), ""); }

TEST_F(Fc, AsAnOrdinaryUser) {
  // The directory must belong to the ordinary user first, since make_files writes in it.
  ASSERT_EQ(::chown(c().c_str(), dos::test::unprivileged_user, dos::test::unprivileged_user), 0);
  EXPECT_EQ(dos::test::as_unprivileged([&] { return run_table(); }), "");
}

// A file that may not be read is reported, and nothing compared.
TEST_F(Fc, UnreadableFile) {
  ASSERT_EQ(::chown(c().c_str(), dos::test::unprivileged_user, dos::test::unprivileged_user), 0);
  const std::string seen = dos::test::as_unprivileged([&] {
    dos::test::write_file(c() / "a.txt", "a\n");
    // Mode 0 shuts out even the owner, but not root, so the command has to run as the ordinary
    // user here.
    dos::test::write_file(c() / "shut.txt", "s\n", 0);
    const test::Ran got = test::run(fc_command, "fc a.txt shut.txt");
    return got.out + got.err + std::to_string(got.status);
  });
  // a.txt was read before the failure, yet no heading is in the output.
  EXPECT_EQ(seen, "FC: cannot open SHUT.TXT - Path/File access error\n2");
}

}  // namespace
}  // namespace utils
