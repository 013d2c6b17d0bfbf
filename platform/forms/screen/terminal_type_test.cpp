#include "platform/forms/screen/terminal_type.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

}  // namespace
}  // namespace forms
