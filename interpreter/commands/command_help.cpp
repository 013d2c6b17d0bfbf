/*
 * Keeps the help of the internal commands in a constant table and turns an entry into text. A row
 * pairs a command's name with its summary, its syntax and a span over one of the line arrays,
 * which come first because the table refers to them. help_for finds the row by name and gives a
 * pointer into the table, and help_text builds the text from what that pointer leads to, so a
 * caller has to rule out nullptr between the two. Nothing here changes at run time, and the
 * pointers and views stay valid as long as the program runs.
 */
#include "interpreter/commands/command_help.h"

#include <array>
#include <utility>

namespace interpreter {
namespace {

using Lines = std::span<const std::string_view>;

// The arrays are named and have static storage because a CommandHelp holds only a span, which
// points at the lines and does not keep them. A constant table may hold the address of such an
// array, but not that of a temporary.
constexpr std::string_view break_lines[] = {
    "  ON | OFF  accepted and shown; Ctrl-C is heeded either way"};
// The columns are lined up by the blanks inside the strings. help_text writes each line as it
// stands, so a longer first column means padding the other lines of its array anew. CALL without a
// name is no error: call_command returns status_ok when nothing follows it.
constexpr std::string_view call_lines[] = {"  [drive:][path]name  the batch file to run",
                                           "  parameters          what it gets as %1, %2, ..."};
// CD and CHDIR share these lines, so a change here shows in the help of both; their rows differ in
// the syntax, which spells the name.
constexpr std::string_view cd_lines[] = {
    "  [drive:]path  the directory to make current", "  ..            the parent directory",
    "  (nothing)     shows the current directory of the drive"};
constexpr std::string_view chcp_lines[] = {"  nnn  the code page number (437 is the only one)"};
// Each literal is one line of the help, and the comma after it matters: two literals with none
// between them are joined by the language into one, and the array still compiles, a line short.
constexpr std::string_view copy_lines[] = {
    "  source       the file or files to copy (wild cards allowed)",
    "  +            joins the sources into one target",
    "  target       the directory or file name for the copies",
    "  /A           a text file: read up to its first Ctrl-Z, one Ctrl-Z written after it",
    "  /B           a binary file: every byte",
    "  /V           accepted; every copy is written out whole",
    "  /Y           replaces a target that exists without asking",
    "  /-Y          asks before replacing a target that exists"};
constexpr std::string_view date_lines[] = {
    "  (nothing)  shows the date; the host's clock is not set"};
// Shared by DEL and ERASE.
constexpr std::string_view del_lines[] = {
    "  [drive:][path]filename  the file or files to delete (wild cards allowed)"};
constexpr std::string_view dir_lines[] = {
    "  [drive:][path][pattern]  the directory and the names to list",
    "  /P           stops after each screenful",
    "  /W           names only, in columns",
    "  /A[:]attrs   only entries with these attributes (D H S R A, - for not)",
    "  /O[:]order   sorted by N name, E extension, S size, D date, G directories first; - reverses",
    "  /S           the subdirectories too",
    "  /B           names only, one a line",
    "  /L           in lower case"};
constexpr std::string_view doskey_lines[] = {
    "  name=[text]  defines a macro; nothing after = removes it",
    "  $1-$9 $*     in its text: the words typed after its name, and all of them",
    "  $T           between its commands; $G $L $B: > < |; $$: $",
    "  /MACROS      lists the macros",
    "  /HISTORY     lists the lines typed at the prompt",
    "  /REINSTALL   clears both"};
constexpr std::string_view echo_lines[] = {
    "  ON | OFF  shows the prompt and a batch file's lines, or not",
    "  message   the text to write", "  (nothing) shows whether ECHO is on",
    "  ECHO.     writes an empty line"};
// "(nothing)" stands for the command typed alone. A command that takes no parameters can have it
// as its only line, as here, or have no lines at all, as CLS does.
constexpr std::string_view exit_lines[] = {"  (nothing)  ends the interpreter"};
// The % signs stand for themselves: help_text joins strings and does not use them as a printf
// format, so %%variable comes out with both signs.
constexpr std::string_view for_lines[] = {
    "  %variable  one letter (%%variable in a batch file)",
    "  (set)      the words and file patterns it stands for, one at a time",
    "  command    the command to carry out for each"};
// goto_command reads only the first word after its name. When that word is missing or go_to
// refuses it, the batch file is ended before label_not_found is thrown; at the prompt the command
// does nothing.
constexpr std::string_view goto_lines[] = {
    "  label  the line :label the batch file goes on after (eight characters count)"};
constexpr std::string_view if_lines[] = {
    "  NOT              the command runs when the condition does not hold",
    "  ERRORLEVEL n     the last program ended with n or more",
    "  string1==string2 the two texts are the same", "  EXIST filename   the file is there",
    "  command          what runs when the condition holds"};
// Agrees with volume_lines, whose first line says of whatever drive it is given that it has no
// label.
constexpr std::string_view label_lines[] = {"  (nothing)  shows the volume; labels cannot be set"};
// Shared by MD and MKDIR.
constexpr std::string_view md_lines[] = {"  [drive:]path  the directory to make"};
constexpr std::string_view more_lines[] = {
    "  < [drive:][path]filename  the text to show, from a file",
    "  command | MORE            the text to show, from a command"};
constexpr std::string_view move_lines[] = {
    "  source       the file or files to move (wild cards allowed)",
    "  target       where they go: a directory, or a new name for one file or directory",
    "  /Y           replaces a target that exists without asking",
    "  /-Y          asks before replacing a target that exists"};
// A lone ; and nothing at all are different requests, so each has its line: the first empties the
// search path, the second only shows it.
constexpr std::string_view path_lines[] = {
    "  [drive:]path;...  the directories searched for programs",
    "  ;                 no directories searched but the current one",
    "  (nothing)         shows the search path"};
constexpr std::string_view pause_lines[] = {"  (nothing)  waits for a key"};
constexpr std::string_view prompt_lines[] = {
    "  text  the prompt, with $P the current directory, $G >, $N the drive, $_ a new line"};
// Shared by RD and RMDIR.
constexpr std::string_view rd_lines[] = {"  [drive:]path  the empty directory to remove"};
// Agrees with rem_command, which looks at neither its words nor its rest and returns status_ok.
constexpr std::string_view rem_lines[] = {
    "  remark  any text; only its redirections are carried out"};
// Shared by REN and RENAME. The names in the first column have to be those of the syntax, so
// filename1 and filename2 are spelled alike here and in both rows.
constexpr std::string_view ren_lines[] = {
    "  [drive:][path]filename1  the file or files to rename (wild cards allowed)",
    "  filename2                their new name (wild cards take the old name's letters)"};
constexpr std::string_view set_lines[] = {"  variable  the name of the environment variable",
                                          "  string    its new value; nothing removes it",
                                          "  (nothing) shows the environment"};
// Holds inside a batch file only: shift_command leaves everything as it is when state.batch is
// null.
constexpr std::string_view shift_lines[] = {"  (nothing)  %1 becomes %0, %2 becomes %1, ..."};
constexpr std::string_view time_lines[] = {
    "  (nothing)  shows the time; the host's clock is not set"};
constexpr std::string_view truename_lines[] = {"  [drive:][path]name  the name to show in full"};
constexpr std::string_view type_lines[] = {"  [drive:][path]filename  the text file to show"};
constexpr std::string_view ver_lines[] = {"  (nothing)  shows the version"};
constexpr std::string_view verify_lines[] = {
    "  ON | OFF  accepted and shown; every copy is written out whole"};
constexpr std::string_view vol_lines[] = {"  drive:  the drive whose volume to show"};

// The array's type and length are deduced from the rows, so a new command needs no count changed,
// but each row has to be the same pair of a name and a CommandHelp. Names are in upper case, as
// help_for compares them exactly. An alias has a row of its own, since the syntax shows the name
// that was asked for. The order of the rows does not affect the result because no name occurs
// twice. Lines() is an empty span, for a command with nothing to list.
constexpr std::array helps = {
    std::pair{"BREAK", CommandHelp{"Sets or shows whether Ctrl-C is checked for more often.",
                                   "BREAK [ON | OFF]", break_lines}},
    std::pair{"CALL", CommandHelp{"Runs a batch file and goes on after it.",
                                  "CALL [drive:][path]name [parameters]", call_lines}},
    std::pair{"CD", CommandHelp{"Changes or shows the current directory.",
                                "CD [drive:][path] | CD ..", cd_lines}},
    std::pair{"CHDIR", CommandHelp{"Changes or shows the current directory.",
                                   "CHDIR [drive:][path] | CHDIR ..", cd_lines}},
    std::pair{"CHCP", CommandHelp{"Shows the code page.", "CHCP [nnn]", chcp_lines}},
    std::pair{"CLS", CommandHelp{"Clears the screen.", "CLS", Lines()}},
    std::pair{"COPY", CommandHelp{"Copies files, or joins them into one.",
                                  "COPY [/A | /B] source [+ source ...] [target] [/V] [/Y | /-Y]",
                                  copy_lines}},
    std::pair{"DATE", CommandHelp{"Shows the date.", "DATE", date_lines}},
    std::pair{"DEL", CommandHelp{"Deletes files.", "DEL [drive:][path]filename", del_lines}},
    std::pair{"DIR",
              CommandHelp{
                  "Lists the entries of a directory.",
                  "DIR [drive:][path][pattern] [/P] [/W] [/A[:]attrs] [/O[:]order] [/S] [/B] [/L]",
                  dir_lines}},
    std::pair{"DOSKEY",
              CommandHelp{"Keeps the lines typed at the prompt, and macros to type.",
                          "DOSKEY [/REINSTALL] [/HISTORY] [/MACROS] [name=[text]]", doskey_lines}},
    std::pair{"ECHO", CommandHelp{"Writes a message, or turns the showing of commands on or off.",
                                  "ECHO [ON | OFF] | ECHO [message]", echo_lines}},
    std::pair{"ERASE", CommandHelp{"Deletes files.", "ERASE [drive:][path]filename", del_lines}},
    std::pair{"EXIT", CommandHelp{"Ends the command interpreter.", "EXIT", exit_lines}},
    std::pair{"FOR", CommandHelp{"Carries out a command for each of a set of words or files.",
                                 "FOR %variable IN (set) DO command", for_lines}},
    std::pair{"GOTO",
              CommandHelp{"Goes on at a label of the batch file.", "GOTO label", goto_lines}},
    std::pair{
        "IF",
        CommandHelp{
            "Carries out a command when a condition holds.",
            "IF [NOT] ERRORLEVEL n | IF [NOT] string1==string2 | IF [NOT] EXIST filename  command",
            if_lines}},
    std::pair{"LABEL", CommandHelp{"Shows the volume of a drive.", "LABEL [drive:]", label_lines}},
    std::pair{"MD", CommandHelp{"Makes a directory.", "MD [drive:]path", md_lines}},
    std::pair{"MKDIR", CommandHelp{"Makes a directory.", "MKDIR [drive:]path", md_lines}},
    std::pair{"MORE", CommandHelp{"Shows text a screenful at a time.",
                                  "MORE < [drive:][path]filename | command | MORE", more_lines}},
    std::pair{"MOVE", CommandHelp{"Moves files, or renames a directory.",
                                  "MOVE [/Y | /-Y] source [...] target", move_lines}},
    std::pair{"PATH", CommandHelp{"Sets or shows the search path for programs.",
                                  "PATH [[drive:]path[;...]] | PATH ;", path_lines}},
    std::pair{"PAUSE", CommandHelp{"Waits for a key.", "PAUSE", pause_lines}},
    std::pair{"PROMPT", CommandHelp{"Sets the prompt.", "PROMPT [text]", prompt_lines}},
    std::pair{"RD", CommandHelp{"Removes an empty directory.", "RD [drive:]path", rd_lines}},
    std::pair{"REM", CommandHelp{"Marks a remark in a batch file.", "REM [remark]", rem_lines}},
    std::pair{"REN",
              CommandHelp{"Renames files.", "REN [drive:][path]filename1 filename2", ren_lines}},
    std::pair{"RENAME",
              CommandHelp{"Renames files.", "RENAME [drive:][path]filename1 filename2", ren_lines}},
    std::pair{"RMDIR", CommandHelp{"Removes an empty directory.", "RMDIR [drive:]path", rd_lines}},
    std::pair{"SET", CommandHelp{"Sets, removes or shows environment variables.",
                                 "SET [variable=[string]]", set_lines}},
    std::pair{"SHIFT",
              CommandHelp{"Shifts a batch file's parameters down by one.", "SHIFT", shift_lines}},
    std::pair{"TIME", CommandHelp{"Shows the time.", "TIME", time_lines}},
    std::pair{"TRUENAME", CommandHelp{"Shows the full name of a file or directory.",
                                      "TRUENAME [drive:][path]name", truename_lines}},
    std::pair{"TYPE", CommandHelp{"Shows a text file.", "TYPE [drive:][path]filename", type_lines}},
    std::pair{"VER",
              CommandHelp{"Shows the version of the command interpreter.", "VER", ver_lines}},
    std::pair{"VERIFY", CommandHelp{"Sets or shows whether copies are checked.",
                                    "VERIFY [ON | OFF]", verify_lines}},
    std::pair{"VOL", CommandHelp{"Shows the volume of a drive.", "VOL [drive:]", vol_lines}},
};

}  // namespace

// Compares whole names, case included: "DIR" is found, "dir" is not, and "REN" does not stop at
// RENAME. The result points into the table, so the caller neither frees it nor has to copy it.
const CommandHelp* help_for(std::string_view name) {
  // The binding has to be a reference: with a copy of the row, &help would point at a local that
  // is gone once the function returns.
  for (const auto& [command, help] : helps)
    if (name == command) return &help;
  return nullptr;
}

// For PAUSE this gives "Waits for a key.", an empty line, "PAUSE", an empty line and the one line
// of pause_lines.
std::string help_text(const CommandHelp& help) {
  // The views are made into strings first because C++20 has no + for a std::string and a
  // string_view.
  std::string text = std::string(help.summary) + "\n\n" + std::string(help.syntax) + "\n";
  // The second empty line only sets off the lines that follow, so without lines it is left out:
  // the help of CLS is "Clears the screen.\n\nCLS\n".
  if (!help.lines.empty()) text += '\n';
  for (const auto line : help.lines) text += std::string(line) + '\n';
  return text;
}

}  // namespace interpreter
