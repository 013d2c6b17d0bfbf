// DIR and its switches on real temporary drives C: and D:.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <array>
#include <ctime>

#include <filesystem>
#include <regex>
#include <utility>

#include "interpreter/test_fixture.h"
#include "platform/dos/test_support.h"

namespace interpreter {
namespace {

namespace fs = std::filesystem;
using Dir = test::CommandTest;

// The listing with what changes from run to run (times, free bytes, the volume's serial
// number) as <time>, <free> and <serial>.
std::string without_times(const std::string& listing) {
  // The patterns are static, so each is built on the first call and then reused. Blanks before and
  // after a value stay in the text, so the comparisons still check the column layout.
  static const std::regex serial("Serial Number is [0-9A-F]{4}-[0-9A-F]{4}");
  static const std::regex time("\\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d");
  static const std::regex free("[0-9,]+ bytes free");
  return std::regex_replace(
      std::regex_replace(std::regex_replace(listing, time, "<time>"), free, "<free> bytes free"),
      serial, "Serial Number is <serial>");
}

// The serial number is already replaced here, so this heading can equal only output that went
// through without_times.
const std::string volume_c = " Volume in drive C has no label\n Volume Serial Number is <serial>\n";

TEST_F(Dir, DirListsMatchingEntriesWithSizesAndCounts) {
  put(c_ / "a.txt", std::string(1234, 'x'));
  put(c_ / "b.exe", "12345");
  put(c_ / ".hidden", "");
  fs::create_directories(c_ / "Sub");

  const auto all = run("dir");
  EXPECT_EQ(all.err, "");
  // 1,234 and 5 make the 1,239 bytes of the two files. The dot file is neither listed nor counted,
  // because hidden entries are left out without /A.
  EXPECT_EQ(without_times(all.out), volume_c +
                                        " Directory of C:\\\n\n"
                                        "A.TXT                 1,234  <time>\n"
                                        "B.EXE                     5  <time>\n"
                                        "SUB          <DIR>           <time>\n"
                                        "        2 file(s)          1,239 bytes\n"
                                        "        1 dir(s)  <free> bytes free\n");

  // A bare /a clears the default exclusion, which lets the dot file, treated as hidden, into the
  // listing.
  EXPECT_NE(run("dir /a").out.find(".HIDDEN"), std::string::npos);

  const auto some = run("dir *.txt");
  EXPECT_NE(some.out.find("A.TXT"), std::string::npos);
  EXPECT_EQ(some.out.find("B.EXE"), std::string::npos);
  EXPECT_NE(some.out.find("1 file(s)"), std::string::npos);
  EXPECT_NE(run("dir b").out.find("B.EXE"), std::string::npos);  // B means B.*

  // When nothing matches, the heading still goes to the output but no totals follow it, and the
  // message goes to the error stream.
  const auto none = run("dir sub\\*.txt");
  EXPECT_EQ(without_times(none.out), volume_c + " Directory of C:\\SUB\n\n");
  EXPECT_EQ(none.err, "File not found\n");
  EXPECT_EQ(without_times(run("dir *.com").out), volume_c + " Directory of C:\\\n\n");
  // Each step gives a command, its output and its error text. A missing directory or an unknown
  // switch ends DIR before the heading, unlike a pattern without matches.
  run_steps({
      {"dir nowhere\\*.*", "", "Path not found\n"},
      {"dir /q", "", "Invalid switch - /q\n"},
  });
}

// A directory that is not a root begins with "." and "..", counted, where the pattern
// matches them; a root, a bare listing and a pattern they do not match have neither.
TEST_F(Dir, DirListsDotAndDotDotOutsideARoot) {
  fs::create_directories(c_ / "SUB");
  put(c_ / "SUB" / "a.txt", "12");
  const std::string dots =
      ".            <DIR>           <time>\n"
      "..           <DIR>           <time>\n";
  // The count of 2 directories is "." and ".." alone, since SUB holds nothing but one file.
  const std::string listing = volume_c + " Directory of C:\\SUB\n\n" + dots +
                              "A.TXT                     2  <time>\n"
                              "        1 file(s)              2 bytes\n"
                              "        2 dir(s)  <free> bytes free\n";
  // All three spellings must end in the same listing: "sub" names a directory and keeps the
  // pattern "*.*", while "sub\*" has a pattern without a dot, which becomes "*.*".
  for (const char* line : {"dir sub", "dir sub\\*.*", "dir sub\\*"})
    EXPECT_EQ(without_times(run(line).out), listing) << line;
  EXPECT_EQ(without_times(run("dir sub\\*.txt").out).find("<DIR>"), std::string::npos);
  EXPECT_EQ(run("dir /b sub").out, "A.TXT\n");
  // The two dot entries are directories to the attribute filter as well, so /a-d drops them.
  EXPECT_EQ(without_times(run("dir /a-d sub").out).find("<DIR>"), std::string::npos);
  EXPECT_EQ(run("dir").out.find(".  "), std::string::npos);  // the root has neither
  // With its only file gone, SUB still lists its dot entries, so DIR reports totals and not "File
  // not found".
  fs::remove(c_ / "SUB" / "a.txt");
  const auto empty = run("dir sub");
  EXPECT_EQ(empty.err, "");
  EXPECT_NE(empty.out.find("        2 dir(s)"), std::string::npos);
}

// Through the subdirectories each "." shows its directory's time and each ".." its
// parent's; a directory its stored attributes hide is entered only when hidden ones are
// listed.
TEST_F(Dir, SubdirectoriesShowTheirOwnDotTimesAndKeepHiddenOnesShut) {
  fs::create_directories(c_ / "OLD" / "IN");
  put(c_ / "OLD" / "IN" / "a.txt", "1");
  fs::create_directories(c_ / "HID");
  put(c_ / "HID" / "x.txt", "1");
  // The explicit length of 4 keeps the closing NUL in the stored value; a view built from the
  // literal alone would stop before it.
  const std::string_view hidden("0x2\0", 4);
  ASSERT_EQ(::setxattr((c_ / "HID").c_str(), "user.DOSATTRIB", hidden.data(), hidden.size(), 0), 0);
  // Sets a directory's access and modification times to noon local time on the given day. The -1
  // in tm_isdst lets mktime work out whether summer time applies.
  const auto set_time = [](const fs::path& dir, int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const std::array<timespec, 2> times{timespec{std::mktime(&tm), 0},
                                        timespec{std::mktime(&tm), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times.data(), 0), 0);
  };
  // The times are set after everything has been created, because making an entry updates the
  // modification time of the directory that holds it.
  set_time(c_ / "OLD" / "IN", 1999, 1, 2);
  set_time(c_ / "OLD", 2001, 2, 3);
  set_time(c_, 2010, 4, 5);
  // Three different dates tell the rows apart: in OLD, "." must show 2001 from OLD itself, ".."
  // 2010 from the root, and IN its own 1999.
  const std::string listing = run("dir /s").out;
  EXPECT_NE(listing.find(" Directory of C:\\OLD\n\n"
                         ".            <DIR>           2001-02-03  12:00\n"
                         "..           <DIR>           2010-04-05  12:00\n"
                         "IN           <DIR>           1999-01-02  12:00\n"),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find(" Directory of C:\\OLD\\IN\n\n"
                         ".            <DIR>           1999-01-02  12:00\n"
                         "..           <DIR>           2001-02-03  12:00\n"),
            std::string::npos)
      << listing;
  // HID is missing, and so is its X.TXT: without /a a hidden directory is neither listed nor
  // entered. Bare listings through subdirectories give full paths and no dot entries.
  EXPECT_EQ(run("dir /s /b").out, "C:\\OLD\nC:\\OLD\\IN\nC:\\OLD\\IN\\A.TXT\n");
  // With /a, HID is listed and entered. All entries of the root come first, then those of each
  // subdirectory, so X.TXT follows OLD.
  EXPECT_EQ(run("dir /s /b /a").out,
            "C:\\HID\nC:\\OLD\nC:\\HID\\X.TXT\nC:\\OLD\\IN\nC:\\OLD\\IN\\A.TXT\n");
}

// Fixture with a small tree on C: whose files differ in name, extension, size and age, so that
// each sort order can be told from the default one by name. Tests that add files change what a
// plain listing shows, but each test starts from a new tree.
class DirSwitches : public Dir {
 protected:
  void SetUp() override {
    Dir::SetUp();
    // The age is set after the file is written, since writing would bring its time back to now.
    const auto at = [&](const char* name, std::string_view bytes, int hours_ago) {
      put(c_ / name, bytes);
      fs::last_write_time(c_ / name,
                          fs::file_time_type::clock::now() - std::chrono::hours(hours_ago));
    };
    // By date, oldest first, the order is B.EXE (3 hours), ZZ.DOC (2) and A.TXT (1). By size it is
    // the same, with 5, 100 and 1,234 bytes.
    at("a.txt", std::string(1234, 'x'), 1);
    at("b.exe", "12345", 3);
    at("zz.doc", std::string(100, 'z'), 2);
    put(c_ / ".hidden", "");
    fs::create_directories(c_ / "Sub");
    put(c_ / "Sub" / "inner.txt", "inner");
  }

  // Runs a command that must not report an error and returns its listing ready for comparison with
  // fixed text. The command line is added to a failure message, as several tests call this more
  // than once.
  std::string dir(const char* line) {
    const auto output = run(line);
    EXPECT_EQ(output.err, "") << line;
    return without_times(output.out);
  }
};

TEST_F(DirSwitches, BareListingsSortedAndFiltered) {
  // A '-' counts only for the letter after it, so "/a-d-h" needs one for each. "/o" alone means
  // "GN", directories first and then names, and "/o:-g" puts them last. In "/o:e" SUB leads
  // because it has no extension. The error texts repeat the switch in the case it was typed.
  run_steps({
      {"dir /b", "A.TXT\nB.EXE\nSUB\nZZ.DOC\n"},
      {"dir /b /l", "a.txt\nb.exe\nsub\nzz.doc\n"},
      {"dir /b /a", ".HIDDEN\nA.TXT\nB.EXE\nSUB\nZZ.DOC\n"},
      {"dir /b /a:h", ".HIDDEN\n"},
      {"dir /b /a-d", ".HIDDEN\nA.TXT\nB.EXE\nZZ.DOC\n"},  // /A: hidden ones too
      {"dir /b /ad", "SUB\n"},
      {"dir /b /o", "SUB\nA.TXT\nB.EXE\nZZ.DOC\n"},
      {"dir /b /o:-g", "A.TXT\nB.EXE\nZZ.DOC\nSUB\n"},
      {"dir /b /a-d /o:s", ".HIDDEN\nB.EXE\nZZ.DOC\nA.TXT\n"},
      {"dir /b /a-d-h /o-s", "A.TXT\nZZ.DOC\nB.EXE\n"},
      {"dir /b /o:e", "SUB\nZZ.DOC\nB.EXE\nA.TXT\n"},
      {"dir /b /a-h-d /od", "B.EXE\nZZ.DOC\nA.TXT\n"},
      {"dir/b/s", "C:\\A.TXT\nC:\\B.EXE\nC:\\SUB\nC:\\ZZ.DOC\nC:\\SUB\\INNER.TXT\n"},
      {"dir /b /s *.txt", "C:\\A.TXT\nC:\\SUB\\INNER.TXT\n"},
      {"dir /b /s *.none", "", "File not found\n"},
      {"dir /o:x", "", "Invalid parameter - /o:x\n"},
      {"dir /a:q", "", "Invalid parameter - /a:q\n"},
      {"dir /wx", "", "Invalid switch - /wx\n"},
  });
}

// DIRCMD's switches come before the typed ones, and "/-X" undoes a switch.
TEST_F(DirSwitches, DircmdPresetsAndSlashMinusUndoes) {
  // Each case pairs a DIRCMD value with a typed line. "/b /o:s /a-d-h" with "/-o" shows that only
  // the order goes back to its default: the names are sorted again, yet SUB stays filtered out. A
  // path in DIRCMD counts as the one allowed path, so a typed second one is an error.
  const struct {
    const char* dircmd;
    const char* line;
    const char* out;
    const char* err;
  } cases[] = {
      {"/b", "dir", "A.TXT\nB.EXE\nSUB\nZZ.DOC\n", ""},
      {"/B /O-N", "dir *.*", "ZZ.DOC\nSUB\nB.EXE\nA.TXT\n", ""},
      {"/b/a", "dir /-a", "A.TXT\nB.EXE\nSUB\nZZ.DOC\n", ""},
      {"/b /o:s /a-d-h", "dir /-o", "A.TXT\nB.EXE\nZZ.DOC\n", ""},
      {"/b /l", "dir /-l", "A.TXT\nB.EXE\nSUB\nZZ.DOC\n", ""},
      {"/w", "dir /b /-w", "A.TXT\nB.EXE\nSUB\nZZ.DOC\n", ""},
      {"", "dir /b /s /-s", "A.TXT\nB.EXE\nSUB\nZZ.DOC\n", ""},
      {"/b /p", "dir /-p", "A.TXT\nB.EXE\nSUB\nZZ.DOC\n", ""},
      {"/b sub", "dir", "INNER.TXT\n", ""},
      {"/q", "dir", "", "Invalid switch - /q\n"},
      {"/b sub", "dir *.txt", "", "Too many parameters - *.txt\n"},
  };
  for (const auto& c : cases) {
    // The setting belongs to an object inside the loop body, so it ends with its case before the
    // next one begins.
    dos::test::ScopedEnv dircmd("DIRCMD", c.dircmd);
    const auto output = run(c.line);
    EXPECT_EQ(output.out, c.out) << c.dircmd << " | " << c.line;
    EXPECT_EQ(output.err, c.err) << c.dircmd << " | " << c.line;
  }
  // In a bare listing the name ends its line, whereas the full form puts blanks and a size after
  // it, so this text cannot occur.
  EXPECT_EQ(run("dir /-b").out.find("A.TXT\n"), std::string::npos);  // the full form
}

// The hidden, system and archive bits a file server for DOS clients stored are DIR's too.
TEST_F(DirSwitches, StoredAttributesSelectAsTheirOwn) {
  // Creates an empty file and attaches the attribute value to it. The file has to exist first,
  // because setxattr works on an existing path.
  const auto store = [&](const char* name, std::string_view value) {
    put(c_ / name, "");
    ASSERT_EQ(::setxattr((c_ / name).c_str(), "user.DOSATTRIB", value.data(), value.size(), 0), 0);
  };
  // 0x26 combines archive (0x20), system (0x04) and hidden (0x02), and 0x0 has none of them. The
  // lengths 5 and 4 include the closing NUL.
  store("stored.sys", std::string_view("0x26\0", 5));
  store("noarc.txt", std::string_view("0x0\0", 4));
  // Files without a stored value count as having the archive bit, which is why "/a-a" leaves only
  // NOARC.TXT, whose stored value clears it, and the directory SUB.
  run_steps({
      {"dir /b *.*", "A.TXT\nB.EXE\nNOARC.TXT\nSUB\nZZ.DOC\n"},
      {"dir /b /a:s", "STORED.SYS\n"},
      {"dir /b /a:h", ".HIDDEN\nSTORED.SYS\n"},
      {"dir /b /a-a", "NOARC.TXT\nSUB\n"},
  });
}

TEST_F(DirSwitches, WideAndThroughSubdirectories) {
  // Each name but the last is padded to 16 columns, and a directory stands in brackets. The total
  // is 1,234 + 5 + 100 = 1,339 bytes.
  EXPECT_EQ(dir("dir /w"), volume_c +
                               " Directory of C:\\\n\n"
                               "A.TXT           B.EXE           [SUB]           ZZ.DOC\n"
                               "        3 file(s)          1,339 bytes\n"
                               "        1 dir(s)  <free> bytes free\n");
  // Each directory with a match gets its own heading and file count; the directory count and free
  // space come once, at the end. SUB shows no dot entries because "*.txt" does not match them.
  EXPECT_EQ(dir("dir /s *.txt"), volume_c +
                                     " Directory of C:\\\n\n"
                                     "A.TXT                 1,234  <time>\n"
                                     "        1 file(s)          1,234 bytes\n\n"
                                     " Directory of C:\\SUB\n\n"
                                     "INNER.TXT                 5  <time>\n"
                                     "        1 file(s)              5 bytes\n\n\n"
                                     "Total files listed:\n"
                                     "        2 file(s)          1,239 bytes\n"
                                     "        0 dir(s)  <free> bytes free\n");
}

TEST_F(DirSwitches, SubdirectoriesDoNotLoopThroughLinks) {
  // One link leads from SUB back to the root and the other from the root to SUB. Both must be
  // listed as entries but not entered, or INNER.TXT would appear again below AGAIN and the walk
  // would circle through LOOP.
  fs::create_directory_symlink(c_, c_ / "Sub" / "loop");
  fs::create_directory_symlink(c_ / "Sub", c_ / "again");
  EXPECT_EQ(dir("dir /b /s"),
            "C:\\A.TXT\nC:\\AGAIN\nC:\\B.EXE\nC:\\SUB\nC:\\ZZ.DOC\n"
            "C:\\SUB\\INNER.TXT\nC:\\SUB\\LOOP\n");
}

// Sizes of 10,000,000,000 bytes and more widen the size column of their listing, so that
// every size keeps a blank before it and the times stay in one column; the totals' two
// numbers end in one column.
TEST_F(Dir, HugeSizesKeepTheColumnsInLine) {
  put(c_ / "a.txt", "12345");
  for (const auto& [name, size] :
       {std::pair{"big.bin", 9'999'999'999ULL}, std::pair{"huge.bin", 100'000'000'000ULL}}) {
    put(c_ / name, "");
    fs::resize_file(c_ / name, size);  // sparse: no room taken
  }
  fs::create_directories(c_ / "Sub");
  const std::string listing = without_times(run("dir").out);
  // 100,000,000,000 takes 15 characters against 13 for 9,999,999,999, so the size column grows by
  // two for every row, the <DIR> row included. The total is 5 + 9,999,999,999 + 100,000,000,000.
  EXPECT_NE(listing.find("A.TXT                       5  <time>\n"
                         "BIG.BIN         9,999,999,999  <time>\n"
                         "HUGE.BIN      100,000,000,000  <time>\n"
                         "SUB          <DIR>             <time>\n"
                         "        3 file(s) 110,000,000,004 bytes\n"),
            std::string::npos)
      << listing;
  // This needs the raw listing, because the <free> placeholder has a different length from the
  // number it replaces.
  const std::string totals = run("dir").out;
  const auto files_line = totals.find(" file(s)");
  const auto dirs_line = totals.find(" dir(s)");
  ASSERT_NE(dirs_line, std::string::npos);
  // Both counts end in the same column, so equal distances from there to " bytes" mean that the
  // two numbers end in one column too.
  EXPECT_EQ(totals.find(" bytes\n", files_line) - files_line,
            totals.find(" bytes free", dirs_line) - dirs_line)
      << totals;
}

// Each entry shows its own time and size, also where entries next to each other share
// their time, or their minute but not their second.
TEST_F(Dir, EachEntryShowsItsOwnTimeAndSize) {
  // Gives the time_t of a local wall-clock time, the form in which DIR prints it, so the expected
  // text holds in any time zone.
  const auto local = [](int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
  };
  // The sizes sit on both sides of the first thousands comma, 999 and 1,000. A and B share a time,
  // C is one second later, D is years earlier, and E returns to A's time after a different one.
  const struct {
    const char* name;
    std::size_t size;
    std::time_t time;
  } files[] = {
      {"a.txt", 0, local(2001, 2, 3, 4, 5, 6)},      {"b.txt", 999, local(2001, 2, 3, 4, 5, 6)},
      {"c.txt", 1000, local(2001, 2, 3, 4, 5, 7)},   {"d.txt", 1, local(1999, 12, 31, 23, 59, 59)},
      {"e.txt", 123456, local(2001, 2, 3, 4, 5, 6)},
  };
  for (const auto& f : files) {
    put(c_ / f.name, std::string(f.size, 'x'));
    const timespec times[2] = {{f.time, 0}, {f.time, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (c_ / f.name).c_str(), times, 0), 0);
  }
  const std::string listing = run("dir *.txt").out;
  EXPECT_NE(listing.find("A.TXT                     0  2001-02-03  04:05\n"
                         "B.TXT                   999  2001-02-03  04:05\n"
                         "C.TXT                 1,000  2001-02-03  04:05\n"
                         "D.TXT                     1  1999-12-31  23:59\n"
                         "E.TXT               123,456  2001-02-03  04:05\n"),
            std::string::npos)
      << listing;
}

TEST_F(Dir, PagedListingWaitsAfterEachScreen) {
  // Counting from 100 keeps every number at three digits, so the order by name is also the order
  // of the numbers.
  for (int i = 0; i < 30; ++i) put(c_ / ("f" + std::to_string(100 + i)), "");
  const std::string wait = "Press any key to continue . . .\n";
  std::string first_page;
  // A page holds 24 rows, so 30 names give one full page, the wait and 6 more names.
  for (int i = 0; i < 24; ++i) first_page += "F" + std::to_string(100 + i) + "\n";
  std::string rest;
  for (int i = 24; i < 30; ++i) rest += "F" + std::to_string(100 + i) + "\n";
  EXPECT_EQ(run("dir /b /p", "\n").out, first_page + wait + rest);
  // The input ended: no key can come, and the rest goes on without a pause.
  EXPECT_EQ(run("dir /b /p", "").out, first_page + wait + rest);

  // A name longer than the 80 columns takes two of the page's rows.
  const std::string long_name(100, 'A');
  // The run of A's sorts before every F name and so falls on the first page.
  put(c_ / long_name, "");
  for (int i = 30; i < 60; ++i) put(c_ / ("f" + std::to_string(100 + i)), "");
  std::string shorter_page = long_name + "\n";
  // The long name's two rows and 22 short names fill the 24 rows.
  for (int i = 0; i < 22; ++i) shorter_page += "F" + std::to_string(100 + i) + "\n";
  std::string after_it;
  // The 38 names left would fill another page, but no second wait is expected, because the input
  // has already ended at the first.
  for (int i = 22; i < 60; ++i) after_it += "F" + std::to_string(100 + i) + "\n";
  EXPECT_EQ(run("dir /b /p", "").out, shorter_page + wait + after_it);
}

}  // namespace
}  // namespace interpreter
