/*
 * Checks how a drive table is parsed, refused, defaulted and searched. Tables are compared as one
 * rendered string and refusals by their exact message, so a change in normalisation, order or
 * wording shows as a plain text difference. Cases that depend on variables set or unset them first
 * through ScopedEnv, and those that need real directories or links make them under a TempDir.
 */
#include "platform/dos/drives.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::ScopedEnv;
using test::TempDir;

// Renders the table in its own order, so that a comparison checks the sorting as well as the
// content. A ';' follows each entry, the last one too, and an empty table gives "".
std::string letters_and_hosts(const DriveTable& table) {
  std::string out;
  for (const auto& d : table.drives()) out += std::string{d.letter, '='} + d.host.native() + ";";
  return out;
}

TEST(Drives, ParseTheTable) {
  const std::pair<std::string, std::string> cases[] = {
      {"C=/home/ann/dos/c;Z=/", "C=/home/ann/dos/c;Z=/;"},
      {"z=/;c=/x/", "C=/x;Z=/;"},                   // either case, sorted, no trailing slash
      {"C=/a//b/../c;;D=/d a;", "C=/a/c;D=/d a;"},  // empty entries are skipped
      {"C=/x]y=z", "C=/x]y=z;"},
      {"", ""},
  };
  for (const auto& [entries, table] : cases) {
    EXPECT_EQ(letters_and_hosts(DriveTable::parse(entries)), table) << entries;
  }
}

// Calls `table` only for its refusal. "accepted" matches no message expected here, so a table that
// should have been refused fails the comparison; an exception of another type is not caught and
// fails the test by itself.
template <class F>
std::string refusal_of(F table) {
  try {
    table();
  } catch (const DriveTableError& e) {
    return e.what();
  }
  return "accepted";
}

// A table that cannot be used is refused whole, naming the entry and what is wrong.
TEST(Drives, MalformedEntries) {
  // The last case holds an escape character, and the message must show '?' in its place, so that
  // printing a refusal sends no control sequence to the terminal.
  const std::pair<std::string, std::string> cases[] = {
      {"C=/a;=/b", "ZANTOR_DRIVES entry \"=/b\": no drive letter"},
      {"1=/x", "ZANTOR_DRIVES entry \"1=/x\": \"1\" is not a drive letter"},
      {"CD=/x", "ZANTOR_DRIVES entry \"CD=/x\": \"CD\" is not a drive letter"},
      {"C=dos/c", "ZANTOR_DRIVES entry \"C=dos/c\": the directory is not absolute"},
      {"C=", "ZANTOR_DRIVES entry \"C=\": no directory"},
      {"C:/x", "ZANTOR_DRIVES entry \"C:/x\": not of the form letter=/directory"},
      {"C=/a;Z=/;c=/b", "ZANTOR_DRIVES entry \"c=/b\": drive C: is given twice"},
      {"C=/a;\x1b[2J", "ZANTOR_DRIVES entry \"?[2J\": not of the form letter=/directory"},
  };
  for (const auto& [entries, message] : cases) {
    const std::string& table = entries;  // a lambda captures no structured binding in clang 14
    EXPECT_EQ(refusal_of([&] { DriveTable::parse(table); }), message);
  }
}

TEST(Drives, TheEnvironmentsTableNeedsDriveC) {
  // Well formed, so parse() alone would take it: this refusal concerns the table as a whole and
  // quotes no entry.
  const ScopedEnv table("ZANTOR_DRIVES", "D=/d;Z=/");
  EXPECT_EQ(refusal_of([] { DriveTable::from_environment(); }), "ZANTOR_DRIVES gives no drive C:");
}

TEST(Drives, DefaultTable) {
  const ScopedEnv no_table("ZANTOR_DRIVES", std::nullopt);
  const ScopedEnv home("HOME", "/home/ann");
  {
    const ScopedEnv data("XDG_DATA_HOME", "/data/ann");
    EXPECT_EQ(letters_and_hosts(DriveTable::from_environment()),
              "C=/data/ann/zantor/drive_c;H=/home/ann;Z=/;");
  }
  // With this one unset too, drive C: falls back to .local/share below HOME.
  const ScopedEnv no_data("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(letters_and_hosts(DriveTable::from_environment()),
            "C=/home/ann/.local/share/zantor/drive_c;H=/home/ann;Z=/;");
  // A table that is given replaces the defaults whole: H: and Z: are gone, not merged in.
  const ScopedEnv table("ZANTOR_DRIVES", "C=/c");
  EXPECT_EQ(letters_and_hosts(DriveTable::from_environment()), "C=/c;");
}

// Without HOME, the home directory is that of the user's own entry in the passwd file:
// root's, and nobody's (not the file's first entry).
TEST(Drives, DefaultTableWithoutHome) {
  const ScopedEnv no_table("ZANTOR_DRIVES", std::nullopt);
  const ScopedEnv no_home("HOME", std::nullopt);
  const ScopedEnv no_data("XDG_DATA_HOME", std::nullopt);
  const auto table = [] { return letters_and_hosts(DriveTable::from_environment()); };
  const auto table_for = [](uid_t uid) {
    // The entry lies in storage that the next getpwuid() may overwrite, so the directory is copied
    // into a string at once.
    const passwd* entry = ::getpwuid(uid);
    const std::string home = entry ? entry->pw_dir : "no entry";
    return "C=" + home + "/.local/share/zantor/drive_c;H=" + home + ";Z=/;";
  };
  EXPECT_EQ(table(), table_for(::getuid()));
  // Started by root, the second run is expected to see the home of uid 65534; started by another
  // user, that same user's.
  EXPECT_EQ(test::as_unprivileged(table), table_for(::getuid() == 0 ? 65534 : ::getuid()));
}

TEST(Drives, LocateTakesTheLongestMatch) {
  const TempDir temp;
  const auto real = temp.path() / "real";
  test::make_dir(real / "sub");
  std::filesystem::create_directory_symlink(real, temp.path() / "link");
  // Z:, being "/", holds every absolute path, so the cases for C: and D: pass only if the longer
  // directory wins. C: is given by its link, and D: need not exist.
  const DriveTable table =
      DriveTable::parse("C=" + (temp.path() / "link").native() + ";D=/tmp/x/c;Z=/");
  struct Case {
    std::filesystem::path host;
    char letter;
    std::string relative;
  };
  const Case cases[] = {
      {"/tmp/x/c", 'D', ""},
      {"/tmp/x/c/MENU/", 'D', "MENU"},
      {"/tmp/x/cc", 'Z', "tmp/x/cc"},  // whole components only
      {"/usr/bin", 'Z', "usr/bin"},
      {"/", 'Z', ""},
      {temp.path() / "link/sub", 'C', "sub"},
      {real / "sub", 'C', "sub"},  // the drive's directory through its link
  };
  for (const auto& c : cases) {
    const auto location = table.locate(c.host);
    // Ends the test here when there is no location, as the lines below dereference it.
    ASSERT_TRUE(location) << c.host;
    EXPECT_EQ(location->drive->letter, c.letter) << c.host;
    EXPECT_EQ(location->relative.native(), c.relative) << c.host;
  }
  EXPECT_FALSE(DriveTable::parse("C=/tmp/x/c").locate("/usr/bin"));
  // Even with "/" in the table, a relative path lies on no drive.
  EXPECT_FALSE(table.locate("relative/path"));
}

TEST(Drives, FindAndReadable) {
  const TempDir temp;
  // A: names a directory that was not made: the table takes it all the same, and only
  // drive_readable() tells.
  const DriveTable table =
      DriveTable::parse("C=" + temp.path().native() + ";A=" + (temp.path() / "none").native());
  ASSERT_NE(table.find('c'), nullptr);
  EXPECT_EQ(table.find('C')->letter, 'C');
  EXPECT_EQ(table.find('Q'), nullptr);
  EXPECT_TRUE(drive_readable(*table.find('C')));
  EXPECT_FALSE(drive_readable(*table.find('A')));
}

}  // namespace
}  // namespace dos
