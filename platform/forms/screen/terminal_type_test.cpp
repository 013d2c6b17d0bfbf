#include "platform/forms/screen/terminal_type.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos/test_support.h"

namespace forms {
namespace {

using dos::test::ScopedEnv;
using dos::test::TempDir;

TEST(TerminalType, TypesThatCannotShowAScreenAreNamedWithTheReason) {
  struct Case {
    const char* term;
    std::optional<std::string> problem;
  };
  const Case cases[] = {
      {nullptr, "cannot use the terminal: TERM is not set"},
      {"", "cannot use the terminal: TERM is not set"},
      {"dumb", "cannot use the terminal of type dumb: it cannot place the cursor"},
      {"no-such-type\x1b[2J",
       "cannot use the terminal of type no-such-type?[2J: it is not in the terminal database"},
      {"xterm-256color", std::nullopt},
      {"linux", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminal_type_problem(c.term), c.problem) << (c.term ? c.term : "(unset)");
  }
}

// A printing terminal, described in a terminal database of the test's own.
TEST(TerminalType, APrintingTerminalCannotPlaceTheCursor) {
  const TempDir temp;
  dos::test::write_file(temp.path() / "printing.src",
                        "printing|a printing terminal,\n\thc, cols#72,\n");
  const std::string compile =
      "tic -o '" + temp.path().native() + "' '" + (temp.path() / "printing.src").native() + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0);
  const ScopedEnv database("TERMINFO", temp.path().native());
  EXPECT_EQ(terminal_type_problem("printing"),
            "cannot use the terminal of type printing: it cannot place the cursor");
}

// Every description installed here is judged as the terminal library judges it: it sets
// the type up, and it has a cursor address.
TEST(TerminalType, AgreesWithTheTerminalLibraryOnEveryInstalledType) {
  int compared = 0;
  for (const char* database : {"/lib/terminfo", "/usr/share/terminfo", "/etc/terminfo"}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(database, error)) {
      if (!entry.is_regular_file()) continue;
      const std::string type = entry.path().filename();
      int kind = 0;
      bool usable = setupterm(type.c_str(), -1, &kind) == OK;
      if (usable) {
        const char* cup = tigetstr("cup");
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        usable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
        del_curterm(cur_term);
      }
      EXPECT_EQ(!terminal_type_problem(type.c_str()).has_value(), usable) << type;
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);  // the terminal database is installed with the build packages
}

// The database named by TERMINFO alone; a name that is a path is no type.
TEST(TerminalType, OnlyNamesAreLookedUpAndOnlyWhereTheLibraryLooks) {
  const TempDir temp;
  const ScopedEnv database("TERMINFO", temp.path().native());
  EXPECT_EQ(terminal_type_problem("xterm"),
            "cannot use the terminal of type xterm: it is not in the terminal database");
  const ScopedEnv system("TERMINFO", "/lib/terminfo");
  EXPECT_EQ(terminal_type_problem("xterm"), std::nullopt);
  EXPECT_EQ(terminal_type_problem("../x/xterm"),
            "cannot use the terminal of type ../x/xterm: it is not in the terminal database");
}

}  // namespace
}  // namespace forms
