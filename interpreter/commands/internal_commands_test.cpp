// The internal commands on real temporary drives C: and D:, one table of steps each.
#include "interpreter/commands/internal_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "interpreter/test_fixture.h"

namespace interpreter {
namespace {

namespace fs = std::filesystem;

// Each line goes through the real parser first, then find_internal. The words and the rest are
// compared too, because a split changes the command in place.
TEST(FindInternal, SplitsANameRunningIntoItsArgument) {
  struct Case {
    const char* line;
    const char* name;  // nullptr: a program
    std::vector<std::string> words;
    std::string rest;
  };
  // A split leaves the rest starting with the delimiter, while "ChDir sub" keeps the blank after
  // its name. "command.com" and "c:\tool.exe" do contain delimiters, but "command" and "c:" are
  // not in the table, so they stay whole. "cdx" has no delimiter at all and is not taken for CD.
  const Case cases[] = {
      {"cd..", "CD", {"cd", ".."}, ".."},
      {"CD\\menu", "CD", {"CD", "\\menu"}, "\\menu"},
      {"echo.", "ECHO", {"echo", "."}, "."},
      {"dir/a *.txt", "DIR", {"dir", "/a", "*.txt"}, "/a *.txt"},
      {"path;", "PATH", {"path", ";"}, ";"},
      {"ChDir sub", "CHDIR", {"ChDir", "sub"}, " sub"},
      {"d:", "D:", {"d:"}, ""},
      {"ls -l", nullptr, {"ls", "-l"}, " -l"},
      {"c:\\tool.exe", nullptr, {"c:\\tool.exe"}, ""},
      {"command.com", nullptr, {"command.com"}, ""},
      {"cdx", nullptr, {"cdx"}, ""},
  };
  for (const auto& c : cases) {
    auto command = parse_command_line(c.line).at(0);
    const auto* internal = find_internal(command);
    if (c.name) {
      // An assertion that ends the test, since the next line reads through the pointer.
      ASSERT_NE(internal, nullptr) << c.line;
      EXPECT_EQ(internal->name, c.name) << c.line;
    } else {
      EXPECT_EQ(internal, nullptr) << c.line;
    }
    // Checked for programs as well: a lookup that finds nothing must leave the command as it was.
    EXPECT_EQ(command.words, c.words) << c.line;
    EXPECT_EQ(command.rest, c.rest) << c.line;
  }
}

using InternalCommands = test::CommandTest;

// A step is a line, its output and, if given, its error text. The steps build on each other: each
// bare "cd" shows what the lines before it did.
TEST_F(InternalCommands, CdAndDriveChange) {
  fs::create_directories(c_ / "MENU" / "SUB");
  fs::create_directories(d_ / "WORK");
  // Each drive keeps a directory of its own. "cd d:\work" changes D:'s while C: stays current, and
  // the later "d:" arrives in WORK. The last "cd" shows that none of the refused lines moved the
  // current directory.
  run_steps({
      {"cd", "C:\\\n"},
      {"cd menu", ""},
      {"cd", "C:\\MENU\n"},
      {"cd sub", ""},
      {"cd", "C:\\MENU\\SUB\n"},
      {"cd ..", ""},
      {"cd", "C:\\MENU\n"},
      {"cd \\", ""},
      {"cd", "C:\\\n"},
      {"cd d:\\work", ""},  // D:'s directory; the current drive stays C:
      {"cd", "C:\\\n"},
      {"cd d:", "D:\\WORK\n"},
      {"chdir c:\\menu\\sub", ""},
      {"cd..", ""},
      {"cd", "C:\\MENU\n"},
      {"d:", ""},
      {"cd", "D:\\WORK\n"},
      {"C:", ""},
      {"cd", "C:\\MENU\n"},
      {"cd nowhere", "", "Invalid directory\n"},
      {"cd q:\\", "", "Invalid drive specification\n"},
      {"cd q:", "", "Invalid drive specification\n"},
      {"q:", "", "Invalid drive specification\n"},
      {"cd a b", "", "Too many parameters - b\n"},
      {"cd", "C:\\MENU\n"},
  });
}

TEST_F(InternalCommands, MdAndRd) {
  // One message covers several causes: the first "rd new" fails because INNER is still inside, the
  // last because NEW is already gone.
  const std::string not_removed = "Invalid path, not directory,\nor directory not empty\n";
  run_steps({
      {"md new", ""},
      {"md new\\inner", ""},
      {"cd new\\inner", ""},
      {"cd \\", ""},
      {"md new", "", "Unable to create directory\n"},
      {"md none\\inner", "", "Unable to create directory\n"},
      {"md", "", "Required parameter missing\n"},
      {"rd new", "", not_removed},
      {"rd new\\inner", ""},
      {"rd new", ""},
      {"cd new", "", "Invalid directory\n"},
      {"rd new", "", not_removed},
      {"rd", "", "Required parameter missing\n"},
  });
}

// TYPE and MORE give a file's bytes as they are, line ends too, up to a Ctrl-Z.
TEST_F(InternalCommands, TypeShowsFilesAsText) {
  // The literal is broken after \x1a because a hex escape takes in every hex digit that follows,
  // and "after" begins with two of them.
  put(c_ / "note.txt",
      "one\r\ntwo\r\n\x1a"
      "after the end");
  put(c_ / "more.txt", "three\n");
  // A lone carriage return and, in more.txt, a lone line feed would show up any conversion of line
  // ends.
  put(c_ / "bare.txt", "cr\ralone\r\n");
  // "type *.txt" must come before copy.txt and moved.txt are made, or it would list them too. A
  // missing file among several is reported while the others are still shown.
  run_steps({
      {"type note.txt", "one\r\ntwo\r\n"},
      {"type note.txt more.txt", "one\r\ntwo\r\nthree\n"},
      {"type *.txt", "cr\ralone\r\nthree\none\r\ntwo\r\n"},
      {"type note.txt > copy.txt", ""},
      {"type bare.txt >> copy.txt", ""},
      {"more < note.txt > moved.txt", ""},
      {"more bare.txt", "cr\ralone\r\n"},
      {"type missing.txt more.txt", "three\n", "File not found - MISSING.TXT\n"},
      {"type *.none", "", "File not found - *.NONE\n"},
      {"type .", "", "Access denied - .\n"},
      {"type nowhere\\x.txt", "", "Path not found - NOWHERE\\X.TXT\n"},
      {"type", "", "Required parameter missing\n"},
  });
  // The first line wrote the file and the second added to it. Neither the Ctrl-Z nor the text
  // after it was copied.
  EXPECT_EQ(contents(c_ / "copy.txt"), "one\r\ntwo\r\ncr\ralone\r\n");
  EXPECT_EQ(contents(c_ / "moved.txt"), "one\r\ntwo\r\n");
}

TEST_F(InternalCommands, DelDeletesMatchingFilesButNotReadOnlyOnes) {
  for (const char* name : {"x.tmp", "y.tmp", "ro.tmp", "keep.txt"}) put(c_ / name, "data");
  // Without write permission the file counts as read-only to DEL.
  fs::permissions(c_ / "ro.tmp", fs::perms::owner_read | fs::perms::group_read);

  // The refused file does not stop the rest: x.tmp and y.tmp are gone afterwards. No question is
  // asked for "*.tmp", only for "*.*" below.
  run_steps({
      {"del *.tmp", "", "Access denied - RO.TMP\n"},
      {"del none.*", "", "File not found\n"},
      {"del", "", "Required parameter missing\n"},
  });
  EXPECT_FALSE(fs::exists(c_ / "x.tmp"));
  EXPECT_FALSE(fs::exists(c_ / "y.tmp"));
  EXPECT_TRUE(fs::exists(c_ / "ro.tmp"));
  EXPECT_TRUE(fs::exists(c_ / "keep.txt"));

  const std::string question = "All files in directory will be deleted!\nAre you sure (Y/N)?";
  EXPECT_EQ(run("del *.*", "n\n").out, question + "n\n");  // the answer read is shown
  EXPECT_TRUE(fs::exists(c_ / "keep.txt"));
  // Saying yes does not override read-only: keep.txt goes, while ro.tmp is reported and stays.
  const auto confirmed = run("del *.*", "y\n");
  EXPECT_EQ(confirmed.out, question + "y\n");
  EXPECT_EQ(confirmed.err, "Access denied - RO.TMP\n");
  EXPECT_FALSE(fs::exists(c_ / "keep.txt"));
  EXPECT_TRUE(fs::exists(c_ / "ro.tmp"));
}

// The platform's one matcher: a '?' also matches nothing at the end of a name's part.
TEST_F(InternalCommands, QuestionMarksMatchNoCharacterAtTheEndOfANamePart) {
  for (const char* name : {"A.TXT", "AB.TXT", "ABC.TXT"}) put(c_ / name, "data");
  // The same pattern rule is tried through DIR, FOR, IF, COPY and DEL. DEL comes last because the
  // others need the files.
  run_steps({
      {"dir /b a?.txt", "A.TXT\nAB.TXT\n"},
      {"for %f in (??.txt) do echo %f", "A.TXT\nAB.TXT\n"},
      {"if exist a?.txt echo yes", "yes\n"},
      {"copy ??.txt d:\\", "A.TXT\nAB.TXT\n        2 file(s) copied\n"},
      {"del ??.txt", ""},
  });
  EXPECT_FALSE(fs::exists(c_ / "A.TXT"));
  EXPECT_FALSE(fs::exists(c_ / "AB.TXT"));
  EXPECT_TRUE(fs::exists(c_ / "ABC.TXT"));
  EXPECT_TRUE(fs::exists(d_ / "AB.TXT"));
  EXPECT_FALSE(fs::exists(d_ / "ABC.TXT"));
}

// Every internal command answers "/?" with its help, and does nothing else.
TEST_F(InternalCommands, EveryCommandAnswersHelp) {
  // The names are written out here and not read from the table, so a new command is tested only
  // when it is added to this list.
  for (const char* name :
       {"BREAK",    "CALL", "CD",    "CHDIR",  "CHCP",  "CLS",  "COPY",  "DATE",
        "DEL",      "DIR",  "ECHO",  "ERASE",  "EXIT",  "FOR",  "GOTO",  "IF",
        "LABEL",    "MD",   "MKDIR", "MORE",   "MOVE",  "PATH", "PAUSE", "PROMPT",
        "RD",       "REM",  "REN",   "RENAME", "RMDIR", "SET",  "SHIFT", "TIME",
        "TRUENAME", "TYPE", "VER",   "VERIFY", "VOL"}) {
    const std::string line = std::string(name) + " /?";
    const auto help = run(line.c_str());
    EXPECT_EQ(help.err, "") << name;
    EXPECT_EQ(help.status, status_ok) << name;
    // One line of what it does, a blank line, the syntax naming the command.
    const auto blank = help.out.find("\n\n");
    // Ends the test when there is no blank line, as npos + 2 would wrap round to 1 and the next
    // check would read the wrong text.
    ASSERT_NE(blank, std::string::npos) << name << ": " << help.out;
    EXPECT_TRUE(help.out.substr(blank + 2).starts_with(name)) << name << ": " << help.out;
  }
  EXPECT_FALSE(state_.ended);            // EXIT /? only shows its help
  run_steps({{"echo a /?", "a /?\n"}});  // ECHO's text is kept: help only when first
  // A "/?" taken for a path would have left an entry of this name, by MD for example.
  EXPECT_FALSE(fs::exists(c_ / "?"));
  // DIR reads its own switches, yet "/?" still counts after another one.
  EXPECT_EQ(run("dir /w /?").out, run("dir /?").out);
  EXPECT_EQ(run("cd /?").err, "");
}

// A command that takes no switches refuses one before it does anything: "md /x" made
// C:\X, and "rd /x" removed it.
TEST_F(InternalCommands, CommandsWithoutSwitchesRefuseThem) {
  // X and Y.TXT are there so that a "/x" misread as a path would have something to enter, remove
  // or rename.
  fs::create_directories(c_ / "X" / "SUB");
  put(c_ / "X" / "SUB" / "F.TXT", "text\n");
  put(c_ / "Y.TXT", "y");
  // Every table entry with Switches::none is named here. Some lines put the switch after a good
  // path, to show that nothing is done to that path first, and "cd/x" reaches the check by way of
  // the split name.
  for (const char* line : {"cd /x",           "chdir /x",    "cd/x",           "md /x",
                           "mkdir /x",        "rd /x",       "rmdir /x",       "type /x",
                           "type y.txt /x",   "del /x",      "erase y.txt /x", "ren /x y",
                           "rename y.txt /x", "ver /x",      "vol /x",         "cls /x",
                           "date /x",         "time /x",     "break /x",       "verify /x",
                           "chcp /x",         "truename /x", "label /x",       "more /x"}) {
    const auto result = run(line);
    EXPECT_EQ(result.err, "Invalid switch - /x\n") << line;
    EXPECT_EQ(result.out, "") << line;
    EXPECT_EQ(result.status, status_failed) << line;
  }
  EXPECT_EQ(run("cd /p/q").err, "Invalid switch - /p\n");  // switches end at the next '/'
  // The tree is just as it was set up: no line above made, removed or renamed anything.
  EXPECT_EQ(tree(c_), (std::vector<std::string>{"X/", "X/SUB/", "X/SUB/F.TXT", "Y.TXT"}));
  // A '/' inside a word separates directories; a text keeps its '/'.
  run_steps({
      {"type x/sub/f.txt", "text\n"},
      {"cd x/sub", ""},
      {"cd", "C:\\X\\SUB\n"},
      {"echo /x", "/x\n"},
      {"set v=/x", ""},
  });
  // The name was typed as "v" but is stored in upper case.
  EXPECT_STREQ(std::getenv("V"), "/x");
}

// A switch is shown as typed on the UTF-8 terminal, while the paths beside it are still
// read as DOS text: "md /é" showed the code page 437 byte of 'é'.
TEST_F(InternalCommands, InvalidSwitchShownAsTyped) {
  put(c_ / "café.txt", "au lait\n");
  // Only the first switch refused is named. CD takes none, so "/a/é" stops at /a, while DIR knows
  // /b and goes on to refuse /é.
  for (const auto& [line, err] : std::vector<std::pair<const char*, const char*>>{
           {"md /é", "Invalid switch - /é\n"},
           {"type café.txt /é", "Invalid switch - /é\n"},
           {"cd /a/é", "Invalid switch - /a\n"},
           {"del café.txt /x/é", "Invalid switch - /x\n"},
           {"dir /é café.txt", "Invalid switch - /é\n"},
           {"dir /b/é", "Invalid switch - /é\n"},
           {"copy café.txt+/ü x.txt", "Invalid switch - /ü\n"},
           {"move /ñ café.txt x.txt", "Invalid switch - /ñ\n"},
       }) {
    const auto result = run(line);
    EXPECT_EQ(result.err, err) << line;
    EXPECT_EQ(result.status, status_failed) << line;
  }
  // Neither MD, DEL, COPY nor MOVE did any work before its switch was refused.
  EXPECT_EQ(tree(c_), std::vector<std::string>{"café.txt"});
  // In the listing only the ASCII letters are raised, so 'é' stays small. COPY accepts its
  // switches between the operands.
  run_steps({
      {"dir /b café.txt", "CAFé.TXT\n"},
      {"copy /b café.txt /a x.txt", "        1 file(s) copied\n"},
      {"type x.txt", "au lait\n"},
  });
}

TEST_F(InternalCommands, SetAndPathChangeTheEnvironment) {
  fs::create_directories(c_ / "BIN");
  run_steps({
      {"set greeting=hello  world", ""},
      {"set foo", "", "Syntax error\n"},
      {"set =x", "", "Syntax error\n"},
      {"path c:\\bin;d:\\", ""},
      {"path", "PATH=C:\\BIN;D:\\\n"},
  });
  EXPECT_STREQ(std::getenv("GREETING"), "hello  world");
  // The process environment holds host directories joined by ':', while the PATH command above
  // shows the same list as DOS paths joined by ';'.
  EXPECT_EQ(std::getenv("PATH"), (c_ / "BIN").string() + ":" + d_.string());

  const auto listed = run("set").out;
  // The newline in front makes the match begin at the start of a line.
  EXPECT_NE(listed.find("\nGREETING=hello  world\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("PATH=C:\\BIN;D:\\\n"), std::string::npos) << listed;

  // PATH is cleared in two ways, by "path ;" and by "set path=". It is set again in between so
  // that the second has something to clear.
  run_steps({
      {"set greeting=", ""},
      {"path ;", ""},
      {"path", "No Path\n"},
      {"path c:\\bin", ""},
      {"set path=", ""},
      {"path", "No Path\n"},
  });
  // A null pointer, not an empty string: clearing a variable removes it.
  EXPECT_EQ(std::getenv("GREETING"), nullptr);
  EXPECT_EQ(std::getenv("PATH"), nullptr);
}

TEST_F(InternalCommands, EchoVerClsAndExit) {
  // ECHO alone reports its state, and only a bare ON or OFF changes it. In "echo." and "echo.text"
  // the dot ends the name and is not printed.
  run_steps({
      {"echo hello  world", "hello  world\n"},
      {"echo   lead", "  lead\n"},  // blanks after the one separator are text
      {"echo \t tab", "\t tab\n"},
      {"echo \"quoted | text\"", "\"quoted | text\"\n"},
      {"echo", "ECHO is on\n"},
      {"echo off", ""},
      {"echo", "ECHO is off\n"},
      {"ECHO On", ""},
      {"echo", "ECHO is on\n"},
      {"echo.", "\n"},
      {"echo.text", "text\n"},
      {"ver", "ZANTOR Command Interpreter version 1.1\n"},
      {"cls", ""},  // not a terminal: nothing to clear
  });
  // Checked before EXIT as well, so that the change can only come from it.
  EXPECT_FALSE(state_.ended);
  run("exit");
  EXPECT_TRUE(state_.ended);
}

}  // namespace
}  // namespace interpreter
