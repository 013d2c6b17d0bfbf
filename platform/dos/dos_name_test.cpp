#include "platform/dos/dos_name.h"

#include <gtest/gtest.h>

#include <dirent.h>

namespace dos {
namespace {

TEST(DosName, BaseForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"readme.txt", "README.TXT"},
      {"Makefile", "MAKEFILE"},
      {"a\\b", "A_B"},
      {"caf\xC3\xA9.doc", "CAF\x82.DOC"},  // only ASCII letters change case
      {"\x01x", "_X"},
      {"new\nline", "NEW_LINE"},
      {"snow\xE2\x98\x83", "SNOW_"},
      {"long name with blanks.tar.gz", "LONG NAME WITH BLANKS.TAR.GZ"},
  };
  for (const auto& [host, form] : cases) EXPECT_EQ(base_form(host), form) << host;
}

TEST(DosName, UniqueForms) {
  struct Case {
    std::vector<std::string_view> names;
    std::vector<std::string> forms;
  };
  const Case cases[] = {
      {{"a.txt", "b.txt"}, {"A.TXT", "B.TXT"}},
      // The name that is its own form keeps it.
      {{"a", "A"}, {"A~1", "A"}},
      // Else the first in byte order.
      {{"foo.txt", "Foo.txt"}, {"FOO~1.TXT", "FOO.TXT"}},
      // A form another name shows is passed over.
      {{"foo~1.txt", "Foo.txt", "foo.txt"}, {"FOO~1.TXT", "FOO.TXT", "FOO~2.TXT"}},
      // A name that lost characters gives way to one that only changed case.
      {{"a\\b", "a_b"}, {"A_B~1", "A_B"}},
      {{"x\x01", "x\x02", "x\x03"}, {"X_", "X_~1", "X_~2"}},
      {{".profile", ".PROFILE"}, {".PROFILE~1", ".PROFILE"}},
  };
  for (const auto& c : cases) {
    HostDirectory names;
    for (const auto name : c.names) names.add(name, DT_REG);
    const DirectoryForms forms = unique_forms(names);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < forms.size(); ++i) shown.emplace_back(forms.form(i));
    EXPECT_EQ(shown, c.forms);
  }
}

TEST(DosName, TildeGoesBeforeTheExtension) {
  EXPECT_EQ(with_tilde("FOO.TXT", 1), "FOO~1.TXT");
  EXPECT_EQ(with_tilde("A.TAR.GZ", 12), "A.TAR~12.GZ");
  EXPECT_EQ(with_tilde("MAKEFILE", 2), "MAKEFILE~2");
  EXPECT_EQ(with_tilde(".BASHRC", 1), ".BASHRC~1");
}

TEST(DosName, Extension) {
  EXPECT_EQ(extension_start("a.tar.gz"), 5u);
  EXPECT_EQ(extension_start(".bashrc"), std::string_view::npos);
  EXPECT_EQ(extension_start("tool"), std::string_view::npos);
}

}  // namespace
}  // namespace dos
