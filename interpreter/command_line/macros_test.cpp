/*
 * Checks macro expansion by a table of typed lines, then how definitions replace and remove each
 * other.
 */
#include "interpreter/command_line/macros.h"

#include <gtest/gtest.h>

namespace interpreter {
namespace {

using Lines = std::optional<std::vector<std::string>>;

TEST(Macros, ALineNamingAMacroStandsForItsCommands) {
  Macros macros;
  macros.define("ls", "dir /b $1");
  // For "two a b", $2 gives b, $T begins the second command and $1 gives a there.
  macros.define("two", "echo $2$Techo $1");
  macros.define("lower", "echo 1$techo 2");
  // The tail is trimmed at both ends, but the two blanks between a and b stay.
  macros.define("all", "echo [$*]");
  macros.define("signs", "type $1 $B more $L nul $G out");
  // Three uses of $ that end as a plain sign: doubled, before a letter that is no form, and last
  // in the text.
  macros.define("money", "echo $$5 $x $");
  const struct {
    const char* line;
    Lines commands;
  } cases[] = {
      {"ls a.txt", Lines{{"dir /b a.txt"}}},
      {"LS", Lines{{"dir /b "}}},  // a name whatever its case; a word not typed is empty
      {" ls a", std::nullopt},     // a blank first: the command, not the macro
      {"lsx", std::nullopt},
      {"dir", std::nullopt},
      {"two a b", Lines{{"echo b", "echo a"}}},
      {"lower", Lines{{"echo 1", "echo 2"}}},
      {"all  a  b ", Lines{{"echo [a  b]"}}},
      {"signs f", Lines{{"type f | more < nul > out"}}},
      {"money", Lines{{"echo $5 $x $"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(expand_macro(macros, c.line), c.commands) << c.line;
}

TEST(Macros, ADefinitionReplacesOneOfTheSameNameAndAnEmptyOneRemovesIt) {
  Macros macros;
  macros.define("a", "echo 1");
  macros.define("b", "echo 2");
  macros.define("A", "echo 3");
  macros.define("b", "");
  ASSERT_EQ(macros.all().size(), 1u);
  // The new text under the first spelling of the name, "a" and not "A".
  EXPECT_EQ(macros.all()[0], (Macro{"a", "echo 3"}));
  EXPECT_EQ(macros.find("B"), nullptr);
}

}  // namespace
}  // namespace interpreter
