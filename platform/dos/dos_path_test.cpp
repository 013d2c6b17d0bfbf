/*
 * Checks DOS path parsing, absolute paths, resolving and showing, mostly against real host
 * directories mounted as drives C and D. The parsing test needs no drives; the others use the
 * DosTest fixture and create their entries before looking them up. Several tests depend on state
 * kept between calls: the current directory, the drive table and the name cache. The last two go
 * from listed paths back to host entries, with the cache filled and after clearing it.
 */
#include "platform/dos/dos_path.h"
#include "platform/dos/directories.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dos/error.h"
#include "platform/dos/find.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/session.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::error_of;
using test::make_dir;
using test::write_file;

TEST(DosPathParse, Parts) {
  struct Case {
    std::string text;
    char drive;
    std::string directory, name, extension;
  };
  // The drive letter comes back in upper case and '/' as '\', while the other letters stay as
  // typed. A leading dot begins no extension, only the last dot does, and a final dot is an
  // extension of its own.
  const Case cases[] = {
      {"C:\\A\\B\\TOOL.EXE", 'C', "\\A\\B\\", "TOOL", ".EXE"},
      {"sub/tool", 0, "sub\\", "tool", ""},
      {"d:tool.com", 'D', "", "tool", ".com"},
      {"c:\\", 'C', "\\", "", ""},
      {"..", 0, "..\\", "", ""},
      {"x\\.", 0, "x\\.\\", "", ""},
      {".profile", 0, "", ".profile", ""},
      {"a.tar.gz", 0, "", "a.tar", ".gz"},
      {"TOOL.", 0, "", "TOOL", "."},
  };
  for (const auto& c : cases) {
    const DosPath p = parse(c.text);
    EXPECT_EQ(p.drive, c.drive) << c.text;
    EXPECT_EQ(p.directory, c.directory) << c.text;
    EXPECT_EQ(p.name, c.name) << c.text;
    EXPECT_EQ(p.extension, c.extension) << c.text;
  }
  // Rooted depends on the directory part alone: "\x" has the directory "\", "x\y" has "x\".
  EXPECT_TRUE(parse("\\x").rooted());
  EXPECT_FALSE(parse("x\\y").rooted());
}

class DosPathTest : public DosTest {};

TEST_F(DosPathTest, Absolute) {
  make_dir(c() / "MENU");
  // Gives C a current directory other than its root, so that relative and rooted cases have
  // different results. D is left at its root.
  change_directory("C:\\MENU");
  const std::pair<std::string, std::string> cases[] = {
      {"x", "C:\\MENU\\x"},
      {"\\x", "C:\\x"},
      {"/x/y", "C:\\x\\y"},
      {"", "C:\\MENU"},
      {".", "C:\\MENU"},
      {"..", "C:\\"},
      {"..\\..\\..", "C:\\"},  // never above the root
      {"a\\..\\..\\..\\b", "C:\\b"},
      {"C:/A//B/./c", "C:\\A\\B\\c"},
      {"c:sub", "C:\\MENU\\sub"},  // the drive's own current directory
      {"d:", "D:\\"},
      {"D:x\\y.txt", "D:\\x\\y.txt"},
  };
  for (const auto& [text, absolute_text] : cases) EXPECT_EQ(absolute(text), absolute_text) << text;
  // The letter is looked up before any component is used, so an unknown drive fails whatever
  // follows it.
  EXPECT_EQ(error_of([] { absolute("Q:\\x"); }), "Invalid drive specification");
}

TEST_F(DosPathTest, ResolveTypedPaths) {
  write_file(c() / "MENU/COMMAND.DAT", "");
  write_file(c() / "tools/lower.exe", "");
  // Foo and foo have the same base form FOO. Neither is named FOO, so the first in byte order,
  // Foo, keeps it and foo becomes FOO~1.
  write_file(c() / "pair/Foo", "");
  write_file(c() / "pair/foo", "");
  const std::pair<std::string, std::filesystem::path> cases[] = {
      {"c:\\menu\\command.dat", c() / "MENU/COMMAND.DAT"},
      {"C:/MENU/COMMAND.DAT", c() / "MENU/COMMAND.DAT"},
      {"C:\\TOOLS\\LOWER.EXE", c() / "tools/lower.exe"},
      {"\\Tools\\Lower.Exe", c() / "tools/lower.exe"},
      {"C:\\PAIR\\foo", c() / "pair/foo"},  // an exact host name first
      {"C:\\PAIR\\FOO", c() / "pair/Foo"},  // else the entry whose form matches
      {"C:\\PAIR\\FOO~1", c() / "pair/foo"},
      {"C:\\..\\..\\MENU", c() / "MENU"},
      {"C:\\", c()},
      {"D:", d()},
  };
  for (const auto& [text, host] : cases) EXPECT_EQ(resolve(text), host) << text;
}

// A directory older than the file system's clock slack is remembered as complete: a
// typed name whose host name is its own form must still be found on every lookup.
TEST_F(DosPathTest, TypedNamesInASettledDirectoryResolveEveryTime) {
  write_file(c() / "MENU/COMMAND.DAT", "");
  write_file(c() / "MENU/lower.exe", "");
  const timespec an_hour_ago[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  // Set after the files are written, because creating an entry renews the directory's modification
  // time.
  ASSERT_EQ(::utimensat(AT_FDCWD, (c() / "MENU").c_str(), an_hour_ago, 0), 0);
  // The first turn may read the directory and the later ones may answer from what was remembered;
  // all must agree.
  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_EQ(resolve("c:\\menu\\command.dat"), c() / "MENU/COMMAND.DAT") << turn;
    EXPECT_EQ(resolve("C:\\MENU\\LOWER.EXE"), c() / "MENU/lower.exe") << turn;
  }
  // A name that is not there must still be reported missing once the directory's names are
  // remembered.
  EXPECT_EQ(error_of([] { resolve_file("C:\\MENU\\NOPE"); }), "File not found");
}

// Each failure names what it concerns: the first component that is missing, or the drive.
TEST_F(DosPathTest, MissingEntries) {
  write_file(c() / "MENU/FILE.TXT", "");
  make_dir(c() / "aux");  // host entries named as devices, made outside
  make_dir(c() / "MENU/aux/inner");
  write_file(c() / "MENU/nul", "");
  // E is given a directory that was never created, so the drive is in the table but cannot be
  // read. That separates "Path not found" for E: from "Invalid drive specification" for Q:.
  reboot_with_drives("C=" + c().native() + ";D=" + d().native() +
                     ";E=" + (root() / "none").native());
  // Comes after the reboot, which sets up the drives anew; the relative cases, such as "nope\..\x"
  // and "Lpt1:", are taken from here.
  change_directory("C:\\MENU");
  struct Case {
    std::function<void()> call;
    std::string error;
    std::string concerns;
  };
  // In "nope\..\x" the ".." removes nope before any lookup, so only X is missing. The path holding
  // a NUL is given its length of 11, as a plain literal would end at the NUL. "Lpt1:" has no
  // drive, since its second character is not ':', and so is a name in C:\MENU.
  const Case cases[] = {
      {[] { resolve("C:\\NOPE\\X"); }, "Path not found", "C:\\NOPE"},
      {[] { resolve("c:\\menu\\nope"); }, "Path not found", "C:\\MENU\\NOPE"},
      {[] { resolve_file("nope\\..\\x"); }, "File not found", "C:\\MENU\\X"},
      {[] { resolve_file("C:\\NOPE\\X"); }, "Path not found", "C:\\NOPE"},
      {[] { resolve("C:\\MENU\\FILE.TXT\\X"); }, "Path not found", "C:\\MENU\\FILE.TXT\\X"},
      {[] { resolve("E:\\"); }, "Path not found", "E:"},  // a drive that cannot be read
      {[] { resolve("q:\\"); }, "Invalid drive specification", "Q:"},
      {[] { resolve_new("C:\\NOPE\\NEW.TXT"); }, "Path not found", "C:\\NOPE"},
      {[] { resolve_new(std::string_view("C:\\MENU\\A\0B", 11)); }, "Path not found",
       "C:\\MENU\\A_B"},
      {[] { resolve("C:\\\x1b[2J"); }, "Path not found", "C:\\_[2J"},
      // A device stands in every directory, a host entry of its name or not.
      {[] { resolve_new("C:\\MENU\\nul"); }, "File exists", "C:\\MENU\\NUL"},
      {[] { resolve_new("Lpt1:"); }, "File exists", "C:\\MENU\\LPT1:"},
      {[] { resolve_new("C:\\MENU\\FILE.TXT\\..\\con"); }, "File exists", "C:\\MENU\\CON"},
      {[this] { entry_named(c() / "MENU", "Com3"); }, "File exists", "C:\\MENU\\COM3"},
      {[] { change_directory("\\aux"); }, "Invalid directory", ""},
      {[] { change_directory("c:\\MENU\\Aux\\inner"); }, "Invalid directory", ""},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Reached only when the call returns without throwing, which would otherwise let the case
      // pass unnoticed.
      ADD_FAILURE() << "no error: " << c.error << " " << c.concerns;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.error);
      EXPECT_EQ(e.concerns(), c.concerns) << c.error;
    }
  }
}

// Covers the three outcomes for a last component: a new name keeps its case, a name matching an
// entry takes that entry's host name, and a byte above ASCII is converted. No file is created by
// the calls themselves.
TEST_F(DosPathTest, NewNamesAsWritten) {
  write_file(c() / "MENU/old.txt", "");
  EXPECT_EQ(resolve_new("c:\\menu\\New.Txt"), c() / "MENU/New.Txt");
  EXPECT_EQ(resolve_new("c:\\menu\\OLD.TXT"), c() / "MENU/old.txt");
  EXPECT_EQ(resolve_new("c:\\menu\\caf\x82"), c() / "MENU/caf\xC3\xA9");  // code page 437 to UTF-8
}

TEST_F(DosPathTest, ShowProducesUniqueUpperCaseForms) {
  const std::pair<std::string, std::string> cases[] = {
      {"readme.txt", "C:\\WORK\\README.TXT"},
      {"Foo", "C:\\WORK\\FOO"},
      {"foo", "C:\\WORK\\FOO~2"},  // FOO~1 is another name's own form
      {"FOO~1", "C:\\WORK\\FOO~1"},
      {"a\\b", "C:\\WORK\\A_B"},
      {"caf\xC3\xA9", "C:\\WORK\\CAF\x82"},
      {"x\x01y", "C:\\WORK\\X_Y"},
      {"snow\xE2\x98\x83.txt", "C:\\WORK\\SNOW_.TXT"},
  };
  // All entries are written before the first show(), because a form depends on its neighbours. Foo
  // and foo share the base form FOO; Foo comes first in byte order and keeps it. foo would be
  // FOO~1, but an entry of that name shows it already, so it gets FOO~2.
  for (const auto& entry : cases) write_file(c() / "work" / entry.first, entry.first);
  for (const auto& [host, shown] : cases) EXPECT_EQ(show(c() / "work" / host), shown) << host;
  EXPECT_EQ(show(c()), "C:\\");
  EXPECT_EQ(show(d() / "new"), "D:\\NEW");  // not there: its base form
  EXPECT_FALSE(show("/usr/bin"));           // on no drive
}

// Every path the platform produces resolves to the entry it came from.
TEST_F(DosPathTest, RoundTripOfEveryProducedPath) {
  // Chosen to collide or lose characters: names differing only in case, a backslash against an
  // underscore, control bytes, bytes that are not UTF-8, and a host name that looks like a "~N"
  // form.
  const char* names[] = {"readme.txt",
                         "README.TXT",
                         "Readme.txt",
                         "a\\b",
                         "a_b",
                         "caf\xC3\xA9",
                         "CAF\x82",
                         "x\x01",
                         "x\x02",
                         "\xFF\xFE",
                         "snow\xE2\x98\x83",
                         ".hidden",
                         "long name.tar.gz",
                         "FOO~1",
                         "foo",
                         "Foo"};
  for (const char* name : names) {
    write_file(c() / "work" / name, name);
    // Directories get the same set of names with ".d" added, so that their forms collide among
    // themselves too.
    make_dir(c() / "work" / (std::string(name) + ".d"));
  }
  const auto listing = list_directory("C:\\WORK", Select{"*.*", attr::hidden | attr::directory});
  // Two entries for each name, a file and a directory. A missing one would leave its round trip
  // untested.
  ASSERT_EQ(listing->size(), 2 * std::size(names));
  for (std::size_t i = 0; i < listing->size(); ++i) {
    // Checked both ways: the listed text must lead to its own host entry, and that entry must show
    // the same text again.
    EXPECT_EQ(resolve(listing->path(i)), listing->host_path(i)) << listing->path(i);
    const auto shown = show(listing->host_path(i));
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, listing->path(i));
  }
  // A fresh process, that produced nothing yet, resolves them the same way.
  name_cache().clear();
  for (std::size_t i = 0; i < listing->size(); ++i) {
    EXPECT_EQ(resolve(listing->path(i)), listing->host_path(i)) << listing->path(i);
  }
}

// A produced path resolves without reading the directory again: here the directory may
// no longer be read at all.
TEST_F(DosPathTest, ProducedPathsResolveWithoutReadingAgain) {
  ::chmod(c().c_str(), 0777);
  // Run without privileges because root may read a directory whatever its mode, and the test would
  // then prove nothing.
  const std::string result = test::as_unprivileged([&] {
    write_file(c() / "mine/Foo", "");
    write_file(c() / "mine/foo", "");
    // The listing must be made while the directory can still be read; it is what fills the name
    // cache. Mode 0111 then leaves entries reachable by name but no longer listable.
    const auto listing = list_directory("C:\\MINE");
    ::chmod((c() / "mine").c_str(), 0111);
    std::string out;
    for (std::size_t i = 0; i < listing->size(); ++i) {
      out += listing->path(i) + "=" + resolve(listing->path(i)).filename().native() + " ";
    }
    name_cache().clear();
    // With the cache cleared, FOO~1 can be matched only by reading the directory, which is
    // refused. This shows that the earlier lookups relied on remembered names.
    out += error_of([] { resolve("C:\\MINE\\FOO~1"); });
    return out;
  });
  // The test accepts the two entries in either order, but each form must belong to its own host
  // name: FOO to Foo and FOO~1 to foo.
  EXPECT_TRUE(result == "C:\\MINE\\FOO=Foo C:\\MINE\\FOO~1=foo Path not found" ||
              result == "C:\\MINE\\FOO~1=foo C:\\MINE\\FOO=Foo Path not found")
      << result;
}

}  // namespace
}  // namespace dos
