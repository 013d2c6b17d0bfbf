#include "platform/dos/environment_index.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/dos/test_support.h"

namespace dos {
namespace {

std::string found(EnvironmentIndex& index, const char* name) {
  const auto value = index.find(name);
  return value ? std::string(*value) : "-";
}

std::string got(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "-";
}

// In a child each: what the index and getenv() see, after the index's own changes and
// those another module makes with setenv() and unsetenv().
TEST(EnvironmentIndex, SeesWhatEnvironHolds) {
  EXPECT_EQ(test::in_child([] {
              EnvironmentIndex index;
              index.set("ZT_A", "1");
              index.set("ZT_A", "22");                 // in place
              index.set("ZT_A", *index.find("ZT_A"));  // a value that is its own entry's
              std::string seen = got("ZT_A") + found(index, "ZT_A");
              ::setenv("ZT_B", "b", 1);
              ::setenv("ZT_C", "c", 1);
              seen += found(index, "ZT_B");
              ::unsetenv("ZT_A");  // the entries after it move down
              seen += found(index, "ZT_A") + found(index, "ZT_C");
              index.set("ZT_C", "3");
              index.remove("ZT_B");
              return seen + got("ZT_C") + got("ZT_B") + found(index, "ZT_B");
            }),
            "2222b-c3--");
}

TEST(EnvironmentIndex, ProgramsStartedSeeItsChanges) {
  EXPECT_EQ(test::in_child([] {
              EnvironmentIndex index;
              ::setenv("ZT_SEEN", "old", 1);
              index.set("ZT_SEEN", "new");
              index.set("ZT_ADDED", "yes");
              return std::to_string(std::system("test \"$ZT_SEEN$ZT_ADDED\" = newyes"));
            }),
            "0");
}

}  // namespace
}  // namespace dos
