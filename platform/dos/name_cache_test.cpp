#include "platform/dos/name_cache.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include <string>
#include <vector>

#include "platform/dos/ascii_case.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::write_file;

class NameCacheTest : public DosTest {
 protected:
  // 200 names whose forms are not the names, and one that is its own form.
  NameCacheTest() {
    for (int i = 0; i < 200; ++i) write_file(dir() / ("name" + std::to_string(i) + ".txt"), "");
    write_file(dir() / "OWN.TXT", "");
  }
  std::filesystem::path dir() const { return c() / "many"; }

  struct Read {
    HostDirectory names;
    DirectoryForms forms;
  };
  Read read() const {
    auto names = read_host_directory(dir());
    auto forms = unique_forms(*names);
    return {std::move(*names), std::move(forms)};
  }
  // The indices of the names of `read` for which `pick` holds.
  template <class Pick>
  static std::vector<std::uint32_t> picked(const Read& r, Pick pick) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t i = 0; i < r.names.size(); ++i) {
      if (pick(std::string(r.names.name(i)))) out.push_back(i);
    }
    return out;
  }
  NameCache::Known host_name_of(const NameCache& cache, std::string_view form,
                                std::string* name = nullptr) const {
    std::string found;
    const auto known = cache.host_name_of(dir(), form, found);
    if (name) *name = found;
    return known;
  }

  DirectoryStamp stamp{1, 2, 3};
};

// Two partial rememberings of the same directory as it was add up; a directory changed
// since starts again; the forms are found both ways.
TEST_F(NameCacheTest, PartialTablesAddUpUntilTheDirectoryChanges) {
  const Read r = read();
  NameCache cache;
  const auto even = [](const std::string& n) {
    return n.size() > 5 && (n[n.size() - 5] - '0') % 2 == 0;
  };
  const auto odd = [&](const std::string& n) { return !even(n); };
  cache.remember(dir(), stamp, r.names, r.forms, picked(r, even), false);
  EXPECT_EQ(host_name_of(cache, "NAME11.TXT"),
            NameCache::Known::unknown);  // not remembered, not complete
  cache.remember(dir(), stamp, r.names, r.forms, picked(r, odd), false);
  for (const std::string name : {"name10.txt", "name11.txt", "name199.txt"}) {
    std::string found, form;
    EXPECT_EQ(host_name_of(cache, upper(name), &found), NameCache::Known::found) << name;
    EXPECT_EQ(found, name);
    EXPECT_EQ(cache.form_of(dir(), name, form), NameCache::Known::found) << name;
    EXPECT_EQ(form, upper(name));
  }
  DirectoryStamp changed = stamp;
  changed.modified_ns += 1;
  cache.remember(dir(), changed, r.names, r.forms, picked(r, even), false);
  EXPECT_EQ(host_name_of(cache, "NAME10.TXT"), NameCache::Known::found);
  EXPECT_EQ(host_name_of(cache, "NAME11.TXT"), NameCache::Known::unknown);
}

// A complete table of a directory that is unchanged knows what is not there; a name that
// is its own form needs no entry.
TEST_F(NameCacheTest, CompleteTableKnowsWhatIsAbsent) {
  // A modification time well past, so that the write below is sure to change it.
  const timespec past[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir().c_str(), past, 0), 0);
  const Read r = read();
  NameCache cache;
  const auto real = stamp_of(dir());
  ASSERT_TRUE(real);
  cache.remember(dir(), *real, r.names, r.forms, picked(r, [](const std::string&) { return true; }),
                 true);
  EXPECT_EQ(host_name_of(cache, "NAME150.TXT"), NameCache::Known::found);
  EXPECT_EQ(host_name_of(cache, "NOTHING.TXT"), NameCache::Known::absent);
  std::string form;
  EXPECT_EQ(cache.form_of(dir(), "OWN.TXT", form), NameCache::Known::absent);
  write_file(dir() / "later.txt", "");  // the directory changes: nothing is known absent
  EXPECT_EQ(host_name_of(cache, "LATER.TXT"), NameCache::Known::unknown);
}

}  // namespace
}  // namespace dos
