// One look at a directory for many names: the entries new names would be, as DOS finds
// them, and the names placed meanwhile.
#include "platform/dos/directory_index.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_path.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

TEST(DirectoryIndex, FindsTheEntryANewNameWouldBeAsEntryNamedDoes) {
  test::TempDir dir;
  for (const char* name : {"readme.txt", "Mixed.Doc", "UPPER.TXT", "caf\xc3\xa9.txt"})
    test::write_file(dir.path() / name, "x");
  const struct {
    const char* name;
    const char* entry;
  } cases[] = {
      {"readme.txt", "readme.txt"},            // that very name
      {"README.TXT", "readme.txt"},            // another case of it
      {"mixed.doc", "Mixed.Doc"},              //
      {"upper.txt", "UPPER.TXT"},              //
      {"new.txt", "new.txt"},                  // none: the name as given
      {"CAF\xc3\x89.TXT", "CAF\xc3\x89.TXT"},  // not only letters changed: no form looked for
  };
  DirectoryIndex index(dir.path());
  for (const auto& c : cases) {
    EXPECT_EQ(index.entry_named(c.name), dir.path() / c.entry) << c.name;
    EXPECT_EQ(entry_named(dir.path(), c.name), dir.path() / c.entry) << c.name;
  }
}

// Names the command placed are known without a read, and a form keeps the entry that
// showed it first.
TEST(DirectoryIndex, KnowsTheNamesAddedAfterItsRead) {
  test::TempDir dir;
  test::write_file(dir.path() / "old.txt", "x");
  DirectoryIndex index(dir.path());
  EXPECT_EQ(index.entry_named("NEW.TXT"), dir.path() / "NEW.TXT");  // read here
  for (int i = 0; i < 100; ++i) index.add("added" + std::to_string(i) + ".txt");
  index.add("new.txt");
  index.add("NEW.TXT");
  EXPECT_EQ(index.entry_named("ADDED42.TXT"), dir.path() / "added42.txt");
  EXPECT_EQ(index.entry_named("New.Txt"), dir.path() / "new.txt");
  EXPECT_EQ(index.entry_named("OLD.TXT"), dir.path() / "old.txt");
  // Made by another program after the read: not known until it is met.
  test::write_file(dir.path() / "theirs.txt", "x");
  EXPECT_EQ(index.entry_named("THEIRS.TXT"), dir.path() / "THEIRS.TXT");
  index.add("theirs.txt");
  EXPECT_EQ(index.entry_named("THEIRS.TXT"), dir.path() / "theirs.txt");
}

}  // namespace
}  // namespace dos
