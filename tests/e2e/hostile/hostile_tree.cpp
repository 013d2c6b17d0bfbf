/*
 * Builds a directory of awkward names on the host and, separately, works out which entries a
 * listing of a directory should show. make_hostile_directory sends its entries through a Builder,
 * whose running count decides how many filler files bring the total to hostile_entries.
 * expected_in shares no state with it: it reads a directory back through an access check, readdir
 * and stat, so its answer depends on the user it runs as. Names are handled as raw bytes, since
 * many are not valid UTF-8, and printable makes them readable in messages.
 */
#include "tests/e2e/hostile/hostile_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/test_support.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

std::string byte(unsigned b) { return std::string(1, static_cast<char>(b)); }
std::string times(std::string_view s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}
// The host's UTF-8 for a code page 437 byte.
std::string utf8_of(unsigned b) { return dos::cp437_to_utf8(byte(b)); }

// The length check comes first because the subtraction would wrap for a name shorter than the
// suffix. A name that is nothing but the suffix, such as .EXE, matches.
bool ends_with_ignoring_case(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  return dos::equal_ignoring_case(name.substr(name.size() - suffix.size()), suffix);
}

// Makes entries in one directory and counts them through at(), which each creating method calls
// once per entry. What directory() puts inside a subdirectory is not counted.
class Builder {
 public:
  explicit Builder(fs::path dir) : dir_(std::move(dir)) { dos::test::make_dir(dir_); }

  void file(const std::string& name, mode_t mode = 0644) {
    dos::test::write_file(at(name), name, mode);
  }
  // A directory holding IN.EXE and INNER, with `mode` set once it is filled.
  void directory(const std::string& name, mode_t mode = 0755) {
    const fs::path d = at(name);
    // The directory d has not been made yet, so this call must create it along with INNER.
    dos::test::make_dir(d / "INNER");
    dos::test::write_file(d / "IN.EXE", "");
    ::chmod(d.c_str(), mode);
  }
  // The target is stored as given and need not exist, which is what allows dangling links and
  // loops. A relative target is resolved from dir_.
  void link(const std::string& name, const std::string& target) {
    fs::create_symlink(target, at(name));
  }
  void fifo(const std::string& name) {
    if (::mkfifo(at(name).c_str(), 0644) != 0)
      throw std::runtime_error("mkfifo " + printable(name));
  }
  std::size_t count() const { return count_; }

 private:
  fs::path at(const std::string& name) {
    // Counts requests, not distinct names: asking for the same name twice adds two, and the total
    // would no longer match the disk.
    ++count_;
    return dir_ / name;
  }
  fs::path dir_;
  std::size_t count_ = 0;
};

// Every spelling in upper and lower case of `word`, the first `n` of them.
std::vector<std::string> case_variants(const std::string& word, std::size_t n) {
  std::vector<std::string> out;
  // Bit i of mask upper-cases byte i: mask 0 gives the word itself, mask 5 turns caseful into
  // CaSeful. The spellings are distinct only if word is all lower-case letters, and there are at
  // most 2 to the power of its length, even when n asks for more.
  for (unsigned mask = 0; out.size() < n && mask < (1u << word.size()); ++mask) {
    std::string v = word;
    for (std::size_t i = 0; i < v.size(); ++i)
      if (mask & (1u << i)) v[i] = dos::upper(v[i]);
    out.push_back(v);
  }
  return out;
}

}  // namespace

void make_hostile_directory(const fs::path& dir) {
  Builder b(dir);

  // Files. Invalid UTF-8, and each code page 437 character beside the raw byte of its value.
  for (unsigned c = 0x80; c <= 0xFF; ++c) {
    b.file("bad" + byte(c) + ".exe");
    b.file(byte(c) + ".EXE");
    b.file(utf8_of(c) + ".EXE");
  }
  for (unsigned c = 0x01; c < 0x20; ++c) b.file("ctl" + byte(c) + ".exe");
  b.file("ctl" + byte(0x7F) + ".exe");
  for (const char* sequence :
       {"\xc0\x80", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf0\x9f\x98\x80",
        "\xe6\x97\xa5\xe6\x9c\xac", "\xef\xbb\xbf", "\xe2\x80\xae", "\xcc\x81", "\xe2\x80\x8b"})
    b.file(std::string("u") + sequence + ".com");
  // 255 bytes.
  b.file(times("L", 251) + ".exe");
  b.file(times("l", 251) + ".exe");
  b.file(times("L", 250) + "l.exe");
  b.file(times("\xff", 251) + ".exe");
  b.file(times("_", 251) + ".exe");
  // 125 two-byte characters make 250 bytes and x.exe adds 5; below, 83 three-byte characters make
  // 249 and ab.exe adds 6. The extra letters reach exactly 255 without cutting a character.
  b.file(times("\xc3\xa9", 125) + "x.exe");
  b.file(times("\xe6\x97\xa5", 83) + "ab.exe");
  b.file(times("\xff", 251) + ".com");
  // Blanks, backslashes, dots.
  for (const char* name : {"   ",         " lead.exe",
                           "  lead2.exe", "trail .exe",
                           "mid dle.exe", "x.exe ",
                           " .exe",       ". .exe",
                           "tab\t.exe",   "a\\b.exe",
                           "a_b.exe",     "\\.exe",
                           "\\\\\\.exe",  "..\\..\\etc.exe",
                           "c:\\x.exe",   ".hidden.exe",
                           "..x.exe",     "...exe",
                           ".exe",        "...",
                           "dots...exe",  "end.",
                           "end..exe"})
    b.file(name);
  // Names that differ only in case, and names that look like the forms given to others.
  for (const char* name :
       {"case.exe", "CASE.EXE", "Case.Exe", "cAsE.eXe", "CASE~1.EXE", "case~1.exe", "CASE~2.EXE",
        "case~10.exe", "tool.com", "TOOL.COM", "Tool.Com", "t\xffl.com"})
    b.file(name);
  // Wild cards, separators, shell and terminal syntax.
  for (const char* name :
       {"*.exe", "?.exe", "*", "a;b.exe", "*.exe;*.com", "c:x.exe", "[x].exe", "%s%n%x.exe",
        "\x1b[2J.exe", "\x1b]0;pwned\x07.exe",
        // Each escape ends where its literal does: "\x1bc" would be one byte.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "\x1b"
        "c.exe",
        "\x9b"
        "31m.exe",
        "\xc2\x9b"
        "31m.exe",
        "\x0e.exe", "nul.exe", "con", "-rf.exe", "$(id).exe", "`id`.exe", "'q'.exe", "\"q\".exe",
        "a|b.exe", "a>b.exe", "a<b.exe", "&.exe", "~.exe", "~1.exe"})
    b.file(name);
  // Entries that are not plain files.
  b.file("secret.exe", 0);
  // Neither mode matters to expected_in: stat needs no permission on the file itself, so
  // secret.exe with mode 0 is expected just as ro.exe is.
  b.file("ro.exe", 0444);
  b.fifo("fifo.exe");
  b.link("gone.exe", "nowhere");
  b.link("loop1.exe", "loop2.exe");
  b.link("loop2.exe", "loop1.exe");
  b.link("self.exe", "self.exe");
  // Reaches a regular file, so it is expected under its own name beside case.exe. The link to the
  // device below is not, because its target is not a regular file.
  b.link("alias.exe", "case.exe");
  b.link("null.com", "/dev/null");

  // Directories.
  for (unsigned c = 0x80; c < 0x90; ++c) b.directory("dir" + byte(c));
  for (unsigned c = 0x90; c < 0xA0; ++c) {
    b.directory(byte(c));
    b.directory(utf8_of(c));
  }
  for (const char* name : {"sub",    "SUB",    "Sub",      "sUB", "SUB~1", "sub~1", " ",   "  ",
                           " lead",  "trail ", "C:",       "D:",  "[x]",   "....",  ". ",  ".hid",
                           "a b",    "**",     "??",       ";",   "%n",    "a\\b",  "a_b", "\\",
                           "..\\..", "d\x01",  "d\x1b[2J", "d\t", "d\n",   "d\x7f", "\r"})
    b.directory(name);
  b.directory(times("D", 255));
  b.directory(times("d", 255));
  b.directory(times("\xff", 255));
  // Seven letters have 2^7 = 128 spellings, so this makes the whole set.
  for (const auto& name : case_variants("caseful", 128)) b.directory(name);
  // Directories that may not be read: not at all, only searched, only listed.
  b.directory("noaccess", 0);
  // For a user who is neither the owner nor in the group, 0311 leaves search only, and 0444 and
  // 0644 leave read only. expected_in then gives nothing for the inside of these directories, yet
  // still lists them in their parent.
  b.directory("searchonly", 0311);
  b.directory("listonly", 0444);
  b.directory("listonly2", 0644);
  b.link("dot", ".");
  b.link("up", "..");
  b.link("ring1", "ring2");
  b.link("ring2", "ring1");
  b.link("deep", "noaccess");
  b.link("gonedir", "nowhere/");

  // The rest: names that differ only in case.
  if (b.count() > hostile_entries)
    throw std::logic_error("the hostile directory has too many entries");
  // The subtraction is unsigned, so the check above has to come first. The list is built once
  // before the loop, so the files added here do not shorten it. Ten letters give up to 1,024
  // spellings, enough for any remainder of 1,000.
  for (const auto& name : case_variants("aaaaaaaaaa", hostile_entries - b.count()))
    b.file(name + ".exe");
  if (b.count() != hostile_entries)
    throw std::logic_error("the hostile directory is short of entries");
}

Expected expected_in(const fs::path& dir) {
  Expected e;
  // AT_EACCESS tests the effective user and group, the ones opendir is judged by, instead of the
  // real ones. A directory that does not exist also ends here, with empty sets.
  if (::faccessat(AT_FDCWD, dir.c_str(), R_OK | X_OK, AT_EACCESS) != 0) return e;
  DIR* stream = ::opendir(dir.c_str());
  if (stream == nullptr) throw std::runtime_error("cannot read " + printable(dir.native()));
  while (const dirent* entry = ::readdir(stream)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // stat follows links, so a link is judged by what it reaches; a dangling or looping one fails
    // here and is skipped.
    if (::stat((dir / name).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      e.directories.insert(dir / name);
    } else if (S_ISREG(st.st_mode) && name.front() != '.') {
      // Only the very end of the name counts: *.exe;*.com is a .com file alone, and x.exe followed
      // by a blank is neither.
      if (ends_with_ignoring_case(name, ".exe")) e.exe_files.insert(dir / name);
      if (ends_with_ignoring_case(name, ".com")) e.com_files.insert(dir / name);
    }
  }
  ::closedir(stream);
  return e;
}

std::string printable(std::string_view name) {
  std::string out;
  for (const char ch : name) {
    // Where char is signed, a byte from 0x80 up would be negative and print as more than two hex
    // digits without this cast.
    const auto c = static_cast<unsigned char>(ch);
    // The backslash is escaped too, so a real one cannot pass for the start of an escape: a\b
    // becomes a\x5Cb.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += ch;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace hostile
