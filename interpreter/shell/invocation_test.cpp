#include "interpreter/shell/invocation.h"

#include <gtest/gtest.h>

namespace interpreter {
namespace {

TEST(ParseInvocation, EmptyTailIsInteractive) {
  for (const char* tail : {"", " ", "  \t "})
    EXPECT_TRUE(std::holds_alternative<Interactive>(parse_invocation(tail))) << tail;
}

TEST(ParseInvocation, SlashCTakesTheRestAsOneCommand) {
  const std::pair<const char*, const char*> cases[] = {
      {" /C cd c:\\menu", "cd c:\\menu"},
      {" /c Cls", "Cls"},
      {"/C   dir  a  b", "dir  a  b"},
      {" /Cver", "ver"},
      {" /C", ""},
  };
  for (const auto& [tail, command] : cases) {
    const auto invocation = parse_invocation(tail);
    ASSERT_TRUE(std::holds_alternative<OneCommand>(invocation)) << tail;
    EXPECT_EQ(std::get<OneCommand>(invocation).command, command) << tail;
  }
}

TEST(ParseInvocation, AnythingElseIsABadSwitch) {
  const auto invocation = parse_invocation(" /K dir");
  ASSERT_TRUE(std::holds_alternative<BadSwitch>(invocation));
  EXPECT_EQ(std::get<BadSwitch>(invocation).word, "/K");
}

}  // namespace
}  // namespace interpreter
