/*
 * Checks `parse_invocation` from the tail's text to the alternative it returns or the error it
 * throws, with tables of tails that vary blanks, case and joined switches. A failing case names
 * its tail.
 */
#include "interpreter/shell/invocation.h"

#include <gtest/gtest.h>

#include "platform/dos/error.h"

namespace interpreter {
namespace {

TEST(ParseInvocation, EmptyTailIsInteractive) {
  for (const char* tail : {"", " ", "  \t "})
    EXPECT_TRUE(std::holds_alternative<Interactive>(parse_invocation(tail))) << tail;
}

// Leading blanks go, but those inside the command stay: "dir  a  b" keeps its double ones.
TEST(ParseInvocation, SlashCTakesTheRestAsOneCommand) {
  const std::pair<const char*, const char*> cases[] = {
      {" /C cd c:\\menu", "cd c:\\menu"},
      {" /c Cls", "Cls"},
      {"/C   dir  a  b", "dir  a  b"},
      {" /Cver", "ver"},
      {" /C", ""},
      {" /C dir /x \"a", "dir /x \"a"},  // the command's switches are its own
      {" /P/C dir", "dir"},
  };
  for (const auto& [tail, command] : cases) {
    const auto invocation = parse_invocation(tail);
    // ASSERT leaves the test here, as std::get on another alternative would throw.
    ASSERT_TRUE(std::holds_alternative<OneCommand>(invocation)) << tail;
    EXPECT_EQ(std::get<OneCommand>(invocation).command, command) << tail;
  }
}

TEST(ParseInvocation, SlashPAsksForAutoexecBeforeEither) {
  EXPECT_TRUE(std::get<Interactive>(parse_invocation(" /p")).autoexec);
  EXPECT_TRUE(std::get<OneCommand>(parse_invocation(" /P /C ver")).autoexec);
  // After /C the text "/P" belongs to the command, so the flag stays false.
  EXPECT_FALSE(std::get<OneCommand>(parse_invocation(" /C ver /P")).autoexec);
  EXPECT_TRUE(std::holds_alternative<Usage>(parse_invocation(" /P /?")));
}

// The message quotes the switch as typed, in its own case and with its joined value. In " /P/E:512
// /C dir" the /P is accepted first, and /E:512 is refused before /C is reached.
TEST(ParseInvocation, AnythingElseIsRefusedByTheSwitchParser) {
  const std::pair<const char*, const char*> cases[] = {
      {" /K dir", "Invalid switch - /K"},
      {" /x/C dir", "Invalid switch - /x"},
      {" /Px", "Invalid switch - /Px"},
      {" /P/E:512 /C dir", "Invalid switch - /E:512"},
      {" c:\\ /C dir", "Invalid parameter - c:\\"},
  };
  for (const auto& [tail, text] : cases) {
    try {
      // Returning without a throw is the failure; an exception of another type is not caught here
      // and fails the test too.
      parse_invocation(tail);
      ADD_FAILURE() << tail << " was taken";
    } catch (const dos::Error& error) {
      EXPECT_EQ(std::string(error.what()), text) << tail;
    }
  }
}

}  // namespace
}  // namespace interpreter
