/*
 * Checks FIND's output, messages and exit status, first as a filter on standard input and then on
 * files named by operands. Each table of command lines runs twice, the second time as an ordinary
 * user, and must give the same results. The files are made anew in SetUp for each test, with a
 * hidden one and a FIFO among them that patterns must pass over.
 */
#include "utils/find_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "platform/dos/test_support.h"
#include "utils/test_support.h"

namespace utils {
namespace {

using test::Ran;
using test::Step;

// Each step is a command line, its input, then the expected output, error text and status. At
// namespace level, so the lambda without captures in AsAFilter can use it.
const std::vector<Step> filter_steps = {
    {"find \"one\"", "a one\nb\nONE\n", {"a one\n", "", 0}},
    {"find /i \"one\"", "a one\nb\nONE\n", {"a one\nONE\n", "", 0}},
    {"find /I \"One\"", "a one\nb\nONE\n", {"a one\nONE\n", "", 0}},
    {"find /v \"one\"", "a one\nb\nONE\n", {"b\nONE\n", "", 0}},
    {"find /c \"one\"", "a one\nb\none\n", {"2\n", "", 0}},
    {"find /c /v \"one\"", "a one\nb\n", {"1\n", "", 0}},
    {"find /c \"zz\"", "a\n", {"0\n", "", 1}},
    {"find /n \"b\"", "a\nb\nab\n", {"[2]b\n[3]ab\n", "", 0}},
    {"find /n /c \"b\"", "a\nb\n", {"1\n", "", 0}},
    {"find \"zz\"", "a\nb\n", {"", "", 1}},
    {"find /v \"\"", "a\n\nb", {"a\n\nb\n", "", 0}},  // "" is in no line
    {"find \"two words\"", "two words\ntwo\n", {"two words\n", "", 0}},
    {"find \"b\"", "a\r\nb\r\n", {"b\r\n", "", 0}},  // the bytes each line had
    {"find \"\xc3\xa9t\xc3\xa9\"", "\xc3\xa9t\xc3\xa9\n", {"\xc3\xa9t\xc3\xa9\n", "", 0}},
    {"find \"b\"",
     "a\x1a"
     "b\n",
     {"", "", 1}},  // a Ctrl-Z ends the text
    {"find", "a\n", {"", "FIND: Parameter format not correct\n", 2}},
    {"find /x \"a\"", "a\n", {"", "Invalid switch - /x\n", 2}},
    {"find /c/v \"one\"", "a one\nb\n", {"1\n", "", 0}},  // two switches in one word
    {"find /c/x \"a\"", "a\n", {"", "Invalid switch - /x\n", 2}},
};

class Find : public dos::test::DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    dos::test::write_file(c() / "a.txt", "one\nTwo\r\nthree one\n");
    // Holds "one" only inside "none", so a hit here shows that parts of words count.
    dos::test::write_file(c() / "b.txt", "none here\n");
    dos::test::write_file(c() / "SUB/c.txt", "one more\n");
    // Holds "one" too, so it would show up in the *.txt step if hidden files counted.
    dos::test::write_file(c() / "hid.txt", "one\n");
    // The length is given so that the closing NUL is part of the value: 5 bytes, not 4.
    const std::string hidden("0x22\0", 5);
    ::setxattr((c() / "hid.txt").c_str(), "user.DOSATTRIB", hidden.data(), hidden.size(), 0);
    ::mkfifo((c() / "pipe.txt").c_str(), 0644);
  }
};

TEST_F(Find, AsAFilter) {
  EXPECT_EQ(test::failed_steps(find_command, filter_steps), "");
  EXPECT_EQ(
      dos::test::as_unprivileged([] { return test::failed_steps(find_command, filter_steps); }),
      "");
  EXPECT_EQ(test::run(find_command, "find \"b\"", "a\nb\n", /*piped=*/true), (Ran{"b\n", "", 0}));
}

TEST_F(Find, OnFiles) {
  // Where a missing file is named beside a good one, the good one is still searched and the status
  // is 2.
  const std::vector<Step> steps = {
      {"find \"one\" a.txt", "", {"\n---------- A.TXT\none\nthree one\n", "", 0}},
      {"find /c \"one\" a.txt b.txt",
       "",
       {"\n---------- A.TXT: 2\n\n---------- B.TXT: 1\n", "", 0}},
      {"find \"Two\" c:a.txt", "", {"\n---------- C:A.TXT\nTwo\r\n", "", 0}},
      {"find /i /n \"TWO\" A.TXT", "", {"\n---------- A.TXT\n[2]Two\r\n", "", 0}},
      {"find \"zz\" a.txt", "", {"\n---------- A.TXT\n", "", 1}},
      // Hidden and system files (the FIFO) do not count, as the patterns find them.
      {"find \"one\" *.txt",
       "",
       {"\n---------- A.TXT\none\nthree one\n\n---------- B.TXT\nnone here\n", "", 0}},
      {"find \"more\" sub\\*.*", "", {"\n---------- SUB\\C.TXT\none more\n", "", 0}},
      {"find \"one\" hid.txt", "", {"", "File not found - HID.TXT\n", 2}},
      {"find \"one\" pipe.txt", "", {"", "File not found - PIPE.TXT\n", 2}},
      {"find \"one\" nope.txt b.txt",
       "",
       {"\n---------- B.TXT\nnone here\n", "File not found - NOPE.TXT\n", 2}},
      {"find \"one\" none\\x.txt", "", {"", "Path not found - NONE\\X.TXT\n", 2}},
  };
  EXPECT_EQ(test::failed_steps(find_command, steps), "");
  // Run again as an ordinary user, on files that SetUp made before the change of user.
  EXPECT_EQ(dos::test::as_unprivileged([&] { return test::failed_steps(find_command, steps); }),
            "");
}

}  // namespace
}  // namespace utils
