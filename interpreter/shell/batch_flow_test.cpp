// IF, FOR, CALL, GOTO and SHIFT run by the shell in process, nested in one another and in
// batch files, with what they write compared; their output follows redirections.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "interpreter/test_fixture.h"

namespace interpreter {
namespace {

namespace fs = std::filesystem;
using BatchFlow = test::CommandTest;

// A batch file's text as DOS keeps it: CR LF after each line.
std::string batch_text(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

TEST_F(BatchFlow, NestedCommandsWriteToTheShellsStreams) {
  put(c_ / "INNER.BAT",
      batch_text({"@echo off", "if \"%1\"==\"go\" for %%a in (x y) do echo %%a %2",
                  "if not \"%1\"==\"go\" echo not going"}));
  put(c_ / "OUTER.BAT", batch_text({"@echo off", "call inner go z", "call inner stay",
                                    "for %%b in (1 2) do call inner go %%b", "echo back"}));
  put(c_ / "ARGS.BAT", batch_text({"@echo off", ":loop", "if \"%1\"==\"\" goto end", "echo [%1]",
                                   "shift", "goto loop", ":end", "echo done"}));
  put(c_ / "JUMP.BAT", batch_text({"@echo off", "goto there", "echo skipped", ":there",
                                   "goto nowhere", "echo after"}));
  put(c_ / "SWAP.BAT", batch_text({"@echo off", "args one", "echo never"}));
  const test::Step steps[] = {
      // FOR inside IF inside a CALLed batch file, and CALL inside FOR.
      {"outer", "x z\ny z\nnot going\nx 1\ny 1\nx 2\ny 2\nback\n"},
      {"args a b c", "[a]\n[b]\n[c]\ndone\n"},
      {"jump", "", "Label not found\n"},
      // Without CALL a batch file takes the running one's place.
      {"swap", "[one]\ndone\n"},
      {"if exist outer.bat if not exist none.bat echo both", "both\n"},
      {"for %f in (a b) do if %f==b echo only %f", "only b\n"},
      {"call echo called", "called\n"},
      {"if errorlevel 1 echo never", ""},
  };
  for (const auto& step : steps) {
    const auto output = run(step.line);
    EXPECT_EQ(output.out, step.out) << step.line;
    EXPECT_EQ(output.err, step.err) << step.line;
  }
}

// Programs set ERRORLEVEL; internal commands, failed ones and commands not found leave it,
// so that IF ERRORLEVEL tests from the highest down each see the program's.
TEST_F(BatchFlow, OnlyProgramsSetErrorlevel) {
  put(c_ / "TWO.EXE", "#!/bin/sh\nexit 2\n");
  fs::permissions(c_ / "TWO.EXE", fs::perms::owner_all);
  EXPECT_EQ(run("two").status, 2);
  run_steps({
      {"if errorlevel 3 echo three", ""},
      {"if errorlevel 2 echo two", "two\n"},
      {"if errorlevel 1 echo one", "one\n"},
      {"cd \\nowhere", "", "Invalid directory\n"},
      {"nosuch", "", "Bad command or file name\n"},
      {"type none.txt > d:\\no\\where.txt", "", "Path not found\n"},
      {"if errorlevel 2 echo still two", "still two\n"},
  });
  EXPECT_EQ(run("cd \\nowhere").status, status_failed);  // what /C ends with
  EXPECT_EQ(run("echo x").status, status_ok);
  EXPECT_EQ(state_.errorlevel, 2);
}

TEST_F(BatchFlow, SemicolonsEqualsAndCommasSeparateBatchParameters) {
  put(c_ / "T.BAT", batch_text({"@echo off", "echo [%1] [%2] [%3] [%4] [%5]"}));
  run_steps({
      {"t a=b c;d", "[a] [b] [c] [d] []\n"},
      {"t ,,a;;b==c, \"d;e=f\"", "[a] [b] [c] [\"d;e=f\"] []\n"},
  });
}

TEST_F(BatchFlow, RemCarriesOutItsRedirections) {
  put(c_ / "LOG.TXT", "old");
  run_steps({
      {"rem > NOTE.TXT", ""},
      {"rem output > LOG.TXT", ""},
      {"rem < NOSUCH", "", "File not found\n"},
      {"rem a | b >", ""},  // a redirection without its file: a remark still
  });
  EXPECT_EQ(contents(c_ / "NOTE.TXT"), "");
  EXPECT_EQ(contents(c_ / "LOG.TXT"), "");
}

TEST_F(BatchFlow, ForIsNotNestedThroughTheCommandsItRuns) {
  put(c_ / "LIST.BAT", batch_text({"@echo off", "for %%m in (p q) do echo %%m"}));
  run_steps({
      {"for %a in (1 2) do for %b in (3) do echo %a%b", "", "FOR cannot be nested\n"},
      // The FOR comes to light only when IF runs it: once for each member.
      {"for %a in (1 2) do if 1==1 for %b in (3) do echo %a%b", "",
       "FOR cannot be nested\nFOR cannot be nested\n"},
      // A batch file's own FOR is not its caller's.
      {"for %a in (1 2) do call list", "p\nq\np\nq\n"},
      {"for %a in (1 2) do echo %a", "1\n2\n"},
  });
}

// Double quotes group a member of FOR's set, and it keeps them, as a batch file's
// parameters do: a long name with blanks goes whole into the command. They used to split
// "a b" in two, and a ')' in quotes ended the set.
TEST_F(BatchFlow, ForSetsAndIfStringsReadQuotedWordsWhole) {
  put(c_ / "MY NOTE.TXT", "note\n");
  put(c_ / "MY LIST.TXT", "list\n");
  run_steps({
      {"for %a in (\"a b\",c) do echo [%a]", "[\"a b\"]\n[c]\n"},
      {"for %a in (\")\" x) do echo %a", "\")\"\nx\n"},
      {"for %a in (a(b) do echo %a", "a(b\n"},  // '(' in a set is text
      {"for %f in (\"my note.txt\") do type %f", "note\n"},
      {"for %f in (\"my *.txt\") do type %f", "list\nnote\n"},  // the names quoted too
      {"for %a in(x)do echo %a", "x\n"},
      {"for %a in (x) echo %a", "", "Syntax error\n"},
      {"if \"a b\"==\"a b\" echo same", "same\n"},  // compared as typed, quotes and all
      {"if \"a\"==a echo never", ""},
      {"if a=b==a=b echo one equals sign is text", "one equals sign is text\n"},
      {"if a==a==a echo x", ""},  // the second string is "a==a"
      {"if \"x==y\"==\"x==y\" echo quoted", "quoted\n"},
      {"if \"not\"==\"not\" echo no keyword", "no keyword\n"},
      {"if exist \"my note.txt\" echo there", "there\n"},
      {"if ==a echo x", "", "Syntax error\n"},
  });
}

TEST_F(BatchFlow, EchoedLinesAndRedirectedOutput) {
  put(c_ / "SHOW.BAT", batch_text({"echo one", "@echo two", "rem three"}));
  put(c_ / "QUIET.BAT", batch_text({"@echo off", "echo inside", "ver > nul", "echo after"}));
  run_steps({
      {"show", "\nC:\\>echo one\none\ntwo\n\nC:\\>rem three\n"},
      {"call quiet > out.txt", ""},
      {"if 1==1 echo if > if.txt", ""},
      {"for %a in (1 2) do echo %a >> for.txt", ""},
      {"echo still here", "still here\n"},
  });
  EXPECT_EQ(contents(c_ / "out.txt"), "inside\nafter\n");
  EXPECT_EQ(contents(c_ / "if.txt"), "if\n");
  EXPECT_EQ(contents(c_ / "for.txt"), "1\n2\n");
}

}  // namespace
}  // namespace interpreter
