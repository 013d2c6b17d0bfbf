/*
 * Runs the pattern matcher, the attribute functions, directory listings and searches against real
 * files that each test makes below c(), the host directory seen as C:\. Most tests write files in
 * lower case and expect the upper-case DOS names back, so the mapping of names is exercised along
 * with the searching. Expected names are compared as sets where the host's order of entries is
 * open, and by index only after a sort. The permission test runs its lookups as an unprivileged
 * user and brings the outcome back as one string.
 */
#include "platform/dos/find.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <set>

#include "platform/dos/error.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::make_dir;
using test::write_file;

TEST(Patterns, Matches) {
  struct Case {
    const char* name;
    const char* patterns;
    bool match;
  };
  const Case cases[] = {
      {"TOOL.EXE", "*.EXE", true},
      {"tool.exe", "*.EXE", true},  // either case
      {"TOOL.EXE", "*.exe", true},
      {"A.B.EXE", "*.EXE", true},  // any name ending in .EXE
      {"TOOL.EXE.BAK", "*.EXE", false},
      {"TOOL.EXEC", "*.EXE", false},
      {"TOOL", "*.*", true},  // a name without '.' as if it ended in one
      {"TOOL", "*", true},
      {"TOOL", "*.", true},
      {"TOOL.EXE", "*.", false},
      {"TOOL.COM", "*.EXE;*.COM", true},
      {"TOOL.COM", "*.EXE; *.COM ", true},
      {"TOOL.BAT", "*.EXE;*.COM", false},
      {"AB", "A?", true},
      {"A", "A?", true},  // a final ? also matches nothing, as on DOS
      {"A", "A??C", false},
      {"A.TXT", "??.TXT", true},  // '?' matches nothing where the name's part has ended
      {"AB.TXT", "??.TXT", true},
      {"ABC.TXT", "??.TXT", false},
      {"A.TXT", "A?.TXT", true},
      {"A.TXT", "A.T???", true},
      {"A.TXT", "A?.T?", false},
      {"A.TXT", "A?TXT", true},  // the '.' itself still
      {"AB", "A?.*", true},
      {"A", "??", true},
      {"AXB", "A?B", true},
      {"AB", "A?B", false},  // not inside a part
      {"ABC", "A?C", true},
      {"AXXBXXC", "A*B*C", true},
      {"AXXBXX", "A*B*C", false},
      {"*X.EXE", "*.EXE", true},  // a host name may hold a '*'
      {"TOOL.EXE", "TOOL.EXE", true},
      {"TOOL.EXE", "", false},
  };
  // Each row is matched on its own, and the failure text names both strings. Traced for "A.TXT"
  // with "A?.T?": the first ? meets the '.' and matches nothing, the second takes the X, and the
  // last T is left over, so there is no match.
  for (const auto& c : cases) {
    EXPECT_EQ(matches(c.name, c.patterns), c.match) << c.name << " " << c.patterns;
  }
}

// The fixture adds nothing to DosTest; it gives these tests a suite name of their own.
class FindTest : public DosTest {};

// The attributes, the same for every user: root too sees a read-only file.
TEST_F(FindTest, Attributes) {
  write_file(c() / "plain.txt", "x", 0644);
  write_file(c() / "locked.txt", "x", 0444);
  write_file(c() / ".hidden", "x", 0644);
  make_dir(c() / "dir");
  make_dir(c() / "rodir", 0555);
  // A FIFO is neither a regular file nor a directory, which makes it the case for the system
  // attribute. The assertion ends the test here if it cannot be made.
  ASSERT_EQ(::mkfifo((c() / "fifo").c_str(), 0644), 0);
  // The target is relative, so it resolves beside the link; "link" is then expected to have the
  // attributes of plain.txt.
  std::filesystem::create_symlink("plain.txt", c() / "link");
  std::filesystem::create_symlink("nothing", c() / "dangling");
  const std::pair<const char*, std::uint8_t> cases[] = {
      {"plain.txt", attr::archive},
      {"locked.txt", attr::archive | attr::read_only},
      {".hidden", attr::archive | attr::hidden},
      {"dir", attr::directory},
      {"rodir", attr::directory | attr::read_only},
      {"fifo", attr::system},
      {"link", attr::archive},
  };
  for (const auto& [name, attributes] : cases) {
    EXPECT_EQ(attributes_of(c() / name), attributes) << name;
    // The mask 0xFF admits hidden, system and directory entries too, so that a row can fail by its
    // attributes but not by being filtered out.
    const auto found = find_first(std::string("C:\\") + name, 0xFF);
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->attributes, attributes) << name;
    EXPECT_EQ(entry_attributes(std::string("C:\\") + name), attributes) << name;
  }
  // The dangling link is looked up by its DOS name in a listing with details. Having no target to
  // take attributes from, it counts as a system entry, as the FIFO does.
  const auto listing = list_directory("C:\\", Select{"*.*", 0xFF, false, true});
  const auto dangling = listing->index_of("DANGLING");
  ASSERT_TRUE(dangling);
  EXPECT_EQ(listing->attributes(*dangling), attr::system);
  EXPECT_EQ(entry_attributes("C:\\DANGLING"), attr::system);
}

// A set makes the comparison independent of the order in which the host gives entries. Equal names
// fold into one, so a duplicate shows only as a missing name.
std::set<std::string> names_of(const Listing& listing) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < listing.size(); ++i) names.emplace(listing.name(i));
  return names;
}

// One file for each kind of entry shows that the mask adds to the plain files: hidden, directory
// and system entries appear when their bit is set, while the read-only B.EXE appears even with
// mask 0. The row with a third value of true keeps the directory alone.
TEST_F(FindTest, MaskSelectsAsFindFirstDoes) {
  write_file(c() / "a.exe", "x");
  write_file(c() / "b.exe", "x", 0444);
  write_file(c() / ".c.exe", "x");
  make_dir(c() / "d.exe");
  ASSERT_EQ(::mkfifo((c() / "e.exe").c_str(), 0644), 0);
  write_file(c() / "f.com", "x");
  struct Case {
    Select select;
    std::set<std::string> names;
  };
  const Case cases[] = {
      {{"*.EXE", 0}, {"A.EXE", "B.EXE"}},
      {{"*.EXE", attr::hidden}, {"A.EXE", "B.EXE", ".C.EXE"}},
      {{"*.EXE", attr::directory}, {"A.EXE", "B.EXE", "D.EXE"}},
      {{"*.EXE", attr::system}, {"A.EXE", "B.EXE", "E.EXE"}},
      {{"*.EXE", attr::directory, true}, {"D.EXE"}},
      {{"*.EXE;*.COM", 0}, {"A.EXE", "B.EXE", "F.COM"}},
  };
  for (const auto& c : cases) {
    // Asking for details must not change which names are selected, so each row is run both ways.
    for (const bool details : {false, true}) {
      Select select = c.select;
      select.details = details;
      EXPECT_EQ(names_of(*list_directory("C:\\", select)), c.names) << c.select.patterns;
    }
  }
}

TEST_F(FindTest, ListingDetailsAndOrder) {
  write_file(c() / "work/b.txt", "hello");
  write_file(c() / "work/a.txt", "");
  write_file(c() / "work/C.TXT", "12");
  auto listing = std::make_shared<Listing>(
      list_host_directory("C:\\WORK", c() / "work", Select{"*.TXT", 0, false, true}));
  // The order is that of the DOS names: by the bytes of the host names C.TXT would come before
  // a.txt, but here it is last.
  listing->sort_by_name();
  // The loop below indexes three entries, so a wrong size has to end the test first.
  ASSERT_EQ(listing->size(), 3u);
  const std::pair<std::string, std::uint64_t> expected[] = {
      {"A.TXT", 0}, {"B.TXT", 5}, {"C.TXT", 2}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(listing->name(i), expected[i].first);
    EXPECT_EQ(listing->file_size(i), expected[i].second);
    EXPECT_GT(listing->time(i), 0);
    EXPECT_EQ(listing->path(i), "C:\\WORK\\" + expected[i].first);
  }
  EXPECT_EQ(listing->host_name(0), "a.txt");
  EXPECT_EQ(listing->host_name(2), "C.TXT");
  EXPECT_EQ(listing->host_path(1), c() / "work/b.txt");
  EXPECT_EQ(listing->index_of("b.txt"), 1u);
}

TEST_F(FindTest, FindFirstAndNext) {
  write_file(c() / "menu/one.exe", "");
  write_file(c() / "menu/two.exe", "");
  write_file(c() / "menu/.hidden", "");
  Find find("c:\\menu\\*.exe", 0);
  std::set<std::string> names;
  // The search yields an empty optional once its entries are used up, which ends the loop.
  while (const auto entry = find.next()) {
    names.insert(entry->name);
    EXPECT_EQ(entry->host.parent_path(), c() / "menu");
  }
  EXPECT_EQ(names, (std::set<std::string>{"ONE.EXE", "TWO.EXE"}));

  EXPECT_FALSE(find_first("C:\\MENU\\.HIDDEN", 0));  // hidden counts only when asked
  EXPECT_TRUE(find_first("C:\\MENU\\.HIDDEN", attr::hidden));
  EXPECT_FALSE(find_first("C:\\MENU\\NONE.EXE", 0));
  EXPECT_FALSE(find_first("C:\\MENU\\", 0));  // no file name
  EXPECT_FALSE(find_first("C:\\NONE\\*.*", 0));
  EXPECT_THROW(Find("C:\\NONE\\*.*", 0), Error);
  // A pattern is not a name here: "*.EXE" gives nothing although two files match it.
  for (const char* none :
       {"C:\\MENU\\NONE.EXE", "C:\\MENU\\", "C:\\MENU\\*.EXE", "C:\\NONE\\ONE.EXE"})
    EXPECT_EQ(entry_attributes(none), std::nullopt) << none;
}

TEST_F(FindTest, CollidingNamesAreListedUniquely) {
  for (const char* name : {"x.txt", "X.TXT", "X.txt", "x\x01.txt", "x\x02.txt"}) {
    write_file(c() / "many" / name, name);
  }
  const auto listing = list_directory("C:\\MANY");
  // Five host names must give five different DOS names. X.TXT is its own form and the control
  // characters become '_'; the set leaves open which of the colliding names gets which number.
  EXPECT_EQ(names_of(*listing),
            (std::set<std::string>{"X.TXT", "X~1.TXT", "X~2.TXT", "X_.TXT", "X_~1.TXT"}));
}

// A directory that exists but may not be read shows no entries; a missing one is
// "Path not found".
TEST_F(FindTest, UnreadableDirectoryShowsNothing) {
  // The files are written before the modes change, since a directory without search permission
  // would refuse them. Mode 0311 lets others search but not list, and 0644 lets them list but not
  // search.
  write_file(c() / "locked/tool.exe", "x");
  ::chmod((c() / "locked").c_str(), 0311);
  write_file(c() / "unsearchable/tool.exe", "x");
  ::chmod((c() / "unsearchable").c_str(), 0644);
  // Root passes these permission checks, so the lookups have to run without its privileges.
  const std::string result = test::as_unprivileged([] {
    std::string out;
    for (const std::string dir : {"C:\\LOCKED", "C:\\UNSEARCHABLE"}) {
      out += std::to_string(list_directory(dir)->size());
      out += find_first(dir + "\\TOOL.EXE", 0) ? " found " : " none ";
    }
    try {
      list_directory("C:\\MISSING");
    } catch (const Error& e) {
      out += e.what();
    }
    return out;
  });
  // Each directory adds its count and " none ", and the missing one adds the error's text.
  EXPECT_EQ(result, "0 none 0 none Path not found");
}

}  // namespace
}  // namespace dos
