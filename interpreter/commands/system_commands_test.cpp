// PROMPT, DATE, TIME, VOL, LABEL, TRUENAME, CHCP, BREAK and VERIFY.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "interpreter/commands/prompt_text.h"
#include "interpreter/test_fixture.h"
#include "platform/dos/test_support.h"

namespace interpreter {
namespace {

namespace fs = std::filesystem;
using SystemCommands = test::CommandTest;

TEST_F(SystemCommands, PromptCodes) {
  // The first check wants the built-in prompt, so a PROMPT inherited from the test's environment
  // must not be in force.
  dos::test::ScopedEnv prompt("PROMPT", std::nullopt);
  fs::create_directory(c_ / "MENU");
  run("cd menu");
  EXPECT_EQ(current_prompt(), "C:\\MENU>");
  // An unknown code such as $x and a lone $ at the end both give nothing, while $h gives
  // backspace, blank, backspace, which rubs out the b before it on the screen.
  const struct {
    const char* prompt;
    const char* shown;
  } cases[] = {
      {"$p$g", "C:\\MENU>"}, {"$N$G", "C>"},      {"$L$B$Q$$", "<|=$"}, {"one$_two", "one\ntwo"},
      {"$e[1m", "\x1b[1m"},  {"ab$h", "ab\b \b"}, {"$x$", ""},          {"plain ", "plain "},
  };
  for (const auto& c : cases) EXPECT_EQ(expand_prompt(c.prompt), c.shown) << c.prompt;
  // The clock runs during the test, so only the shape is checked; an hour below ten has a blank in
  // front, not a zero.
  EXPECT_TRUE(std::regex_match(expand_prompt("$t"), std::regex("[ 12]\\d:\\d\\d:\\d\\d\\.\\d\\d")));
  EXPECT_TRUE(std::regex_match(expand_prompt("$d"), std::regex("\\w{3} \\d\\d-\\d\\d-\\d{4}")));
  EXPECT_EQ(expand_prompt("$v"), "ZANTOR Command Interpreter version 1.1");

  // Only one '=' before the text is taken as the separator, with the blanks around it:
  // "prompt==$n" drops the first and shows the second, giving "=C". An '=' further in is text, and
  // so is a blank at the end.
  const struct {
    const char* line;
    const char* shown;
  } set[] = {
      {"prompt $n$g ", "C> "}, {"prompt=$p$g", "C:\\MENU>"}, {"PROMPT = $n$g", "C>"},
      {"prompt  =$n:", "C:"},  {"prompt $n=$g", "C=>"},      {"prompt==$n", "=C"},
  };
  for (const auto& c : set) {
    run(c.line);
    EXPECT_EQ(current_prompt(), c.shown) << c.line;
  }
  // PROMPT alone removes the variable rather than leaving it empty, which is what brings the
  // default back.
  run("prompt");
  EXPECT_EQ(std::getenv("PROMPT"), nullptr);
  EXPECT_EQ(current_prompt(), "C:\\MENU>");
}

TEST_F(SystemCommands, DateAndTimeAreShownNeverSet) {
  EXPECT_TRUE(std::regex_match(run("date").out,
                               std::regex("Current date is \\w{3} \\d\\d-\\d\\d-\\d{4}\n")));
  EXPECT_TRUE(std::regex_match(run("time").out,
                               std::regex("Current time is [ 12]\\d:\\d\\d:\\d\\d\\.\\d\\d\n")));
  // Any argument is refused before it is looked at, so a well-formed date or time fails as well.
  run_steps({
      {"date 01-01-2030", "", "The date cannot be set here: the clock is the host's\n"},
      {"time 12:00", "", "The time cannot be set here: the clock is the host's\n"},
  });
}

TEST_F(SystemCommands, VolLabelTruenameChcpBreakVerify) {
  // The first line is 32 characters long with its line feed, so the serial number after it stays
  // out of the comparison.
  EXPECT_EQ(run("vol").out.substr(0, 32), " Volume in drive C has no label\n");
  EXPECT_TRUE(std::regex_match(
      run("vol d:").out,
      std::regex(
          " Volume in drive D has no label\n Volume Serial Number is [0-9A-F]{4}-[0-9A-F]{4}\n")));
  fs::create_directory(c_ / "Sub");
  // The steps share one interpreter state, so their order matters: "break on" is seen by the
  // "break" after it. "vol menu" fails on its form, "vol q:" only when the drive is looked up.
  run_steps({
      {"vol q:", "", "Invalid drive specification\n"},
      {"vol menu", "", "Invalid parameter\n"},
      {"label", "", "Volume labels cannot be set: every drive is a host directory\n"},
      {"label d: work", "", "Volume labels cannot be set: every drive is a host directory\n"},
      {"truename", c_.string() + "\n"},
      {"truename sub\\new.txt", (c_ / "Sub" / "new.txt").string() + "\n"},
      {"truename d:\\", d_.string() + "\n"},
      {"truename none\\x", "", "Path not found\n"},
      {"chcp", "Active code page: 437\n"},
      {"chcp 437", ""},
      {"chcp 850", "", "Invalid code page\n"},
      {"break", "BREAK is off\n"},
      {"break on", ""},
      {"break", "BREAK is on\n"},
      {"break maybe", "", "Must specify ON or OFF\n"},
      {"verify", "VERIFY is off\n"},
      {"verify ON", ""},
      {"verify", "VERIFY is on\n"},
  });
}

}  // namespace
}  // namespace interpreter
