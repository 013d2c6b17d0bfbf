/*
 * Runs a table of source names and patterns through apply_name_pattern, and checks has_wild_card
 * on names with and without a wild card.
 */
#include "platform/dos/name_pattern.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(NamePattern, GivesEachSourceNameItsTarget) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* expected;
  };
  // Traced for "?x*.?" on "notes.txt": '?' takes 'n', 'x' replaces 'o', '*' adds "tes", and the
  // last '?' takes only the first 't' of the extension.
  const Case cases[] = {
      {"notes.txt", "*.bak", "notes.bak"},
      {"notes.txt", "*.*", "notes.txt"},
      {"Makefile", "*.*", "Makefile"},
      {"Makefile", "*.old", "Makefile.old"},
      {"notes.txt", "*", "notes"},
      {"notes.txt", "new.*", "new.txt"},
      {"notes.txt", "?x*.?", "nxtes.t"},
      {"ab.c", "????.c", "ab.c"},
      {"archive.tar.gz", "*.zip", "archive.tar.zip"},
      {"café.txt", "????s.*", "cafés.txt"},  // one '?' per character, not per byte
      {"notes.txt", "*.", "notes"},
      {"a.txt", "b.doc", "b.doc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(apply_name_pattern(c.name, c.pattern), c.expected) << c.name << " " << c.pattern;
}

TEST(NamePattern, WildCards) {
  EXPECT_TRUE(has_wild_card("*.txt"));
  EXPECT_TRUE(has_wild_card("a?"));
  EXPECT_FALSE(has_wild_card("plain.txt"));
}

}  // namespace
}  // namespace dos
