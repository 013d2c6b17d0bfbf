#include "platform/dos/path_env.h"

#include <gtest/gtest.h>
#include <cstdlib>

#include "platform/dos/environment.h"
#include "platform/dos/error.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::make_dir;
using test::ScopedEnv;

TEST(PathForm, WhichFormAValueIsIn) {
  const std::pair<const char*, bool> cases[] = {
      {"/usr/bin:/bin", true},  {"/usr/bin", true}, {"C:\\BIN;C:\\TOOLS", false}, {"C:", false},
      {"/usr/bin;/bin", false},  // a ';': DOS form
      {"/a\\b", false},          // a '\': DOS form
      {"bin:/usr/bin", false},  {"", false},
  };
  for (const auto& [value, host] : cases) EXPECT_EQ(is_host_form(value), host) << value;
}

TEST(PathForm, Elements) {
  EXPECT_EQ(path_elements("C:\\BIN;;D:"), (std::vector<std::string_view>{"C:\\BIN", "", "D:"}));
  EXPECT_EQ(path_element_directory(""), "\\");
  EXPECT_EQ(path_element_directory("D:"), "D:\\");
  EXPECT_EQ(path_element_directory("D:\\BIN"), "D:\\BIN");
}

class PathEnvTest : public DosTest {};

TEST_F(PathEnvTest, BothViews) {
  make_dir(c() / "bin");
  make_dir(c() / "Tools");
  make_dir(d() / "x");
  const std::string cb = (c() / "bin").native();
  struct Case {
    std::string host;
    std::string dos;
  };
  const Case cases[] = {
      {cb, "C:\\BIN"},
      {cb + ":" + (c() / "Tools").native() + ":" + d().native(), "C:\\BIN;C:\\TOOLS;D:\\"},
      {(d() / "x").native() + ":" + c().native(), "D:\\X;C:\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos_path_view(c.host), c.dos) << c.host;
    EXPECT_EQ(host_path_form(c.dos), c.host) << c.dos;
  }
  // Directories on no drive are left out of the DOS view.
  EXPECT_EQ(dos_path_view("/usr/bin:" + cb + ":relative::/bin"), "C:\\BIN");
  // A value in DOS form is taken as it stands.
  EXPECT_EQ(dos_path_view("C:\\BIN;C:\\TOOLS"), "C:\\BIN;C:\\TOOLS");
  EXPECT_EQ(dos_path_view("C:"), "C:");
  EXPECT_EQ(host_path_form(cb), cb);
  // A drive alone or an empty element: the root of that drive; lower case, and
  // directories not there yet, by their text; drives not in the table left out.
  EXPECT_EQ(host_path_form("d:;c:\\tools;C:\\NEW\\dir;Q:\\BIN"),
            d().native() + ":" + (c() / "Tools").native() + ":" + (c() / "NEW/dir").native());
  EXPECT_EQ(host_path_form(";"), c().native() + ":" + c().native());
}

TEST_F(PathEnvTest, PathIsStoredInHostFormAndShownInDosForm) {
  make_dir(c() / "bin");
  const ScopedEnv other("ZANTOR_OTHER", std::nullopt);
  set_variable("PATH", "c:\\bin;D:\\");
  EXPECT_EQ(std::string(std::getenv("PATH")), (c() / "bin").native() + ":" + d().native());
  EXPECT_EQ(get_variable("PATH"), "C:\\BIN;D:\\");
  set_variable("ZANTOR_OTHER", "C:\\X;Y");
  EXPECT_EQ(get_variable("ZANTOR_OTHER"), "C:\\X;Y");
  const auto all = variables();
  EXPECT_NE(std::find(all.begin(), all.end(), "PATH=C:\\BIN;D:\\"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "ZANTOR_OTHER=C:\\X;Y"), all.end());
  set_variable("ZANTOR_OTHER", "");
  EXPECT_FALSE(get_variable("ZANTOR_OTHER"));
  // An empty PATH is removed, not made the current drive's root (an empty element's
  // meaning); so is one with nothing left of it on a drive.
  for (const char* removing : {"", "Q:\\NOWHERE"}) {
    set_variable("PATH", "C:\\BIN");
    set_variable("PATH", removing);
    EXPECT_EQ(std::getenv("PATH"), nullptr) << removing;
  }
  EXPECT_THROW(set_variable("A=B", "x"), Error);
}

}  // namespace
}  // namespace dos
