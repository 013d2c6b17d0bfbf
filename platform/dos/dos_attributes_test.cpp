#include "platform/dos/dos_attributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <array>
#include <cstdio>

#include "platform/dos/error.h"
#include "platform/dos/find.h"
#include "platform/dos/test_failing_calls.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::write_file;

void store(const fs::path& p, const std::string& value) {
  ASSERT_EQ(::setxattr(p.c_str(), dos_attributes_name, value.data(), value.size(), 0), 0) << p;
}

// The attribute's value as it is on the disk (a NUL shown as \0), or "none".
std::string stored_value(const fs::path& p) {
  std::array<char, 64> value{};
  const ssize_t n = ::lgetxattr(p.c_str(), dos_attributes_name, value.data(), value.size());
  if (n < 0) return "none";
  std::string shown;
  for (ssize_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(value[static_cast<std::size_t>(i)]);
    if (c == 0) {
      shown += "\\0";
    } else if (c < 0x20) {
      shown += "\\x" + std::to_string(c);
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

// R, H, S, D and A in their places, '.' for a bit that is clear.
std::string letters(std::uint8_t a) {
  const std::pair<std::uint8_t, char> bits[] = {{attr::read_only, 'R'},
                                                {attr::hidden, 'H'},
                                                {attr::system, 'S'},
                                                {attr::directory, 'D'},
                                                {attr::archive, 'A'}};
  std::string shown;
  for (const auto& [bit, letter] : bits) shown += (a & bit) != 0 ? letter : '.';
  return shown;
}

TEST(StoredAttributes, AreTakenApartAsServersWriteThem) {
  const struct {
    std::string value;
    std::optional<std::uint8_t> bits;
    bool record_follows;
  } cases[] = {
      {"0x21\0"s, 0x21, false},
      {"0x22"s, 0x22, false},
      {"20\0"s, 0x20, false},
      {"0X2f\0"s, 0x2F, false},
      {"0x20\0\x03\0\0\x11"s, 0x20, true},
      {""s, std::nullopt, false},
      {"0x\0"s, std::nullopt, false},
      {"zz\0"s, std::nullopt, false},
      {"0x123456789\0"s, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const auto stored = parse_stored_attributes(c.value);
    ASSERT_EQ(stored.has_value(), c.bits.has_value());
    if (!stored) continue;
    EXPECT_EQ(stored->bits, *c.bits);
    EXPECT_EQ(stored->record_follows, c.record_follows);
  }
  EXPECT_EQ(stored_attributes_value(0x23), "0x23\0"s);
  EXPECT_EQ(stored_attributes_value(0), "0x0\0"s);
}

class DosAttributesTest : public test::DosTest {};

struct StoredCase {
  const char* name;
  std::string value;
  mode_t mode;
  const char* shown;
};

const StoredCase stored_cases[] = {
    {"PLAIN.TXT", "", 0644, "....A"},
    {"HIDDEN.TXT", "0x22\0"s, 0644, ".H..A"},
    {"SYSTEM.TXT", "0x4\0"s, 0644, "..S.."},
    {"SAYSRO.TXT", "0x21\0"s, 0644, "....A"},  // R is the write bit whatever it says
    {"RO.TXT", "0x20\0"s, 0444, "R...A"},
    {".DOT", "0x20\0"s, 0644, ".H..A"},  // a leading dot stays hidden
    {"RECORD.TXT", "0x22\0\x01\x02"s, 0644, ".H..A"},
    {"GARBAGE.TXT", "zz"s, 0644, "....A"},
};

// For each case, how it shows through every way of reading attributes: one entry looked
// at, its path, a listing without and with details (the write bit added to the first,
// which does not look at it), find-first without a mask; then the hidden directory.
std::string attributes_seen(const fs::path& c) {
  const auto listed = list_directory("C:\\", {.mask = attr::hidden | attr::system});
  const auto detailed =
      list_directory("C:\\", {.mask = attr::hidden | attr::system, .details = true});
  std::string seen;
  for (const auto& e : stored_cases) {
    const std::string dos_name = e.name;
    const auto in_list = listed->index_of(dos_name);
    const auto in_detailed = detailed->index_of(dos_name);
    if (!in_list || !in_detailed) return dos_name + " not listed";
    seen += dos_name + " " + letters(attributes_of(c / e.name)) + " " +
            letters(*entry_attributes("C:\\" + dos_name)) + " " +
            letters(listed->attributes(*in_list) | (e.mode == 0444 ? attr::read_only : 0)) + " " +
            letters(detailed->attributes(*in_detailed)) + " " +
            (find_first("C:\\" + dos_name, 0) ? "found" : "unfound") + "\n";
  }
  seen += letters(attributes_of(c / "HIDDIR"));
  seen += find_first("C:\\HIDDIR", attr::directory) ? " found" : " unfound";
  seen += find_first("C:\\HIDDIR", attr::directory | attr::hidden) ? " found" : " unfound";
  return seen;
}

std::string attributes_expected() {
  std::string expected;
  for (const auto& e : stored_cases) {
    const std::string shown = e.shown;
    const bool special = shown.find_first_of("HS") != std::string::npos;
    expected += std::string(e.name) + " " + shown + " " + shown + " " + shown + " " + shown +
                (special ? " unfound" : " found") + "\n";
  }
  return expected + ".H.D. unfound found";
}

// What user.DOSATTRIB says of hidden, system and archive holds wherever attributes are
// read: one entry looked at, a listing with and without details, and find-first's mask;
// also on a kernel without getxattrat (or with a filter of calls that refuses it), where
// the attributes are read by path.
TEST_F(DosAttributesTest, StoredBitsHoldButReadOnlyIsTheWriteBitAndADotHides) {
  for (const auto& e : stored_cases) {
    write_file(c() / e.name, "x", 0644);
    if (!e.value.empty()) store(c() / e.name, e.value);
    ::chmod((c() / e.name).c_str(), e.mode);
  }
  fs::create_directory(c() / "HIDDIR");
  store(c() / "HIDDIR", "0x12\0"s);

  EXPECT_EQ(attributes_seen(c()), attributes_expected());
  for (const int refusal : {ENOSYS, EPERM}) {
    SCOPED_TRACE(refusal);
    EXPECT_EQ(test::in_child([&] {
                test::fail_calls(getxattrat_call, refusal);
                return attributes_seen(c());
              }),
              attributes_expected());
  }
  const auto plain = list_directory("C:\\", {.patterns = "*.TXT"});
  std::vector<std::string> names;
  for (std::size_t i = 0; i < plain->size(); ++i) names.emplace_back(plain->name(i));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GARBAGE.TXT", "PLAIN.TXT", "RO.TXT", "SAYSRO.TXT"}));
}

// One change of attributes asked of an entry made by `make`, and what it leaves.
struct ChangeCase {
  const char* name;
  void (*make)(const fs::path& entry);
  AttributeChange change;
  const char* after;  // the error, if any, then the attributes shown and the value stored
};

void plain_file(const fs::path& p) { write_file(p, "x", 0644); }
void read_only_file(const fs::path& p) { write_file(p, "x", 0444); }
void read_only_hidden_file(const fs::path& p) {
  write_file(p, "x", 0644);
  store(p, "0x23\0"s);
  ::chmod(p.c_str(), 0444);
}
void server_file(const fs::path& p) {
  write_file(p, "x", 0644);
  store(p, "0x20\0\x03\x01"s);
}
void garbage_file(const fs::path& p) {
  write_file(p, "x", 0644);
  store(p, "what"s);
}
void directory(const fs::path& p) { fs::create_directory(p); }
void fifo(const fs::path& p) { ::mkfifo(p.c_str(), 0644); }
void link_to_file(const fs::path& p) {
  write_file(p.parent_path() / "target", "x", 0644);
  fs::create_symlink("target", p);
}

constexpr std::uint8_t R = attr::read_only, H = attr::hidden, S = attr::system, A = attr::archive;

const ChangeCase change_cases[] = {
    {"hidden set", plain_file, {.set = H}, ".H..A 0x22\\0"},
    {"read-only set", plain_file, {.set = R}, "R...A none"},
    {"read-only and hidden set", plain_file, {.set = R | H}, "RH..A 0x23\\0"},
    {"read-only and hidden cleared", read_only_hidden_file, {.clear = R | H}, "....A 0x20\\0"},
    {"read-only cleared", read_only_file, {.clear = R}, "....A none"},
    {"hidden set on a read-only file", read_only_file, {.set = H}, "RH..A 0x23\\0"},
    {"archive cleared", plain_file, {.clear = A}, "..... 0x0\\0"},
    {"archive set where it is", plain_file, {.set = A}, "....A none"},
    {"system set on a directory", directory, {.set = S}, "..SD. 0x14\\0"},
    {"a server's record", server_file, {.set = H}, "Access denied; ....A 0x20\\0\\x3\\x1"},
    {"a value of no one's form", garbage_file, {.set = H}, "Access denied; ....A what"},
    {"a link", link_to_file, {.set = H}, "Access denied; ....A none"},
    {"a link made read-only", link_to_file, {.set = R}, "Access denied; ....A none"},
    {"a FIFO hidden", fifo, {.set = H}, "Access denied; ..S.. none"},
    {"a FIFO read-only", fifo, {.set = R}, "R.S.. none"},
};

std::string outcome(const ChangeCase& c, const fs::path& dir) {
  const fs::path entry = dir / c.name;
  c.make(entry);
  std::string after;
  try {
    change_attributes(entry, c.change);
  } catch (const Error& e) {
    after = std::string(e.what()) + "; ";
  }
  const fs::path looked_at = fs::is_symlink(entry) ? dir / "target" : entry;
  after += letters(attributes_of(entry)) + " " + stored_value(looked_at);
  if (fs::is_symlink(entry)) fs::remove(dir / "target");
  return after;
}

std::string outcomes(const fs::path& dir) {
  std::string all;
  for (const auto& c : change_cases) all += std::string(c.name) + ": " + outcome(c, dir) + "\n";
  return all;
}

std::string expected_outcomes() {
  std::string all;
  for (const auto& c : change_cases) all += std::string(c.name) + ": " + c.after + "\n";
  return all;
}

// The same for every user: root, whom no permission stops, and an ordinary user, whom the
// order of the steps matters to (a user attribute needs the write bit).
TEST(ChangeAttributes, WritesTheBitsInAnOrderEveryUserMayFollow) {
  const test::TempDir as_root;
  EXPECT_EQ(outcomes(as_root.path()), expected_outcomes());
  const test::TempDir base;
  const fs::path own = base.path() / "own";
  fs::create_directory(own);
  ASSERT_EQ(::chown(own.c_str(), test::unprivileged_user, test::unprivileged_user), 0);
  EXPECT_EQ(test::as_unprivileged([&] { return outcomes(own); }), expected_outcomes());
}

TEST(ChangeAttributes, AnotherUsersFileIsNotChanged) {
  const test::TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  write_file(dir.path() / "root.txt", "x", 0644);
  write_file(dir.path() / "shared.txt", "x", 0666);
  const std::string seen = test::as_unprivileged([&] {
    std::string outcomes;
    for (const auto& asked : {std::pair{"root.txt", AttributeChange{.set = H}},
                              {"root.txt", {.set = R}},
                              {"shared.txt", {.set = R}}}) {
      outcomes +=
          test::error_of([&] { change_attributes(dir.path() / asked.first, asked.second); }) + ";";
    }
    return outcomes;
  });
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to be another user";
  EXPECT_EQ(seen, "Access denied;Access denied;Access denied;");
  EXPECT_EQ(stored_value(dir.path() / "root.txt"), "none");
  EXPECT_EQ(fs::status(dir.path() / "shared.txt").permissions() & fs::perms::all,
            static_cast<fs::perms>(0666));
}

// A file system without user attributes: the write bit still changes, the others are
// "Access denied" and leave the entry as it was, the write bit included.
TEST(ChangeAttributes, AFileSystemWithoutUserAttributesKeepsOnlyTheWriteBit) {
  const test::TempDir dir;
  const std::string seen = test::in_child([&] {
    if (!test::mount_without_user_attributes(dir.path())) return std::string("no mount");
    std::string outcomes;
    const ChangeCase cases[] = {
        {"hidden", plain_file, {.set = H}, "Access denied; ....A none"},
        {"read-only", plain_file, {.set = R}, "R...A none"},
        {"read-only and hidden", plain_file, {.set = R | H}, "Access denied; ....A none"},
        {"hidden, read-only cleared",
         read_only_file,
         {.set = H, .clear = R},
         "Access denied; R...A none"},
        {"archive set where it is", plain_file, {.set = A}, "....A none"},
    };
    for (const auto& c : cases) {
      const std::string got = outcome(c, dir.path());
      if (got != c.after) outcomes += std::string(c.name) + ": " + got + "\n";
    }
    return outcomes;
  });
  if (seen == "no mount") GTEST_SKIP() << "cannot mount a file system here";
  EXPECT_EQ(seen, "");
}

}  // namespace
}  // namespace dos
