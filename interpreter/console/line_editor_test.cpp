/*
 * Drives LineEditor with scripted keys and checks the text, the cursor and the outcomes it gives
 * back. Two tables carry most of it: one of key sequences with the line they leave, one of single
 * keys with their outcome. The remaining tests cover an empty history, recall by number, the
 * end-of-file mark, the length limit and what History keeps. The expected recalls and template
 * copies rest on the two lines earlier() puts in, so changing those changes many cases.
 */
#include "interpreter/console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace interpreter {
namespace {

using forms::Key;
using forms::KeyEvent;
using Outcome = LineEditor::Outcome;

// For keys without a character, such as the arrows; Ctrl with a letter comes from
// forms::ctrl_key().
KeyEvent ctrl(Key k) {
  KeyEvent key{k};
  key.ctrl = true;
  return key;
}

// The keys of a script: text typed as it is, then the keys given.
std::vector<KeyEvent> typed(std::string_view text) {
  std::vector<KeyEvent> keys;
  // Goes through an unsigned byte so that a code page 437 character above 0x7F does not turn
  // negative.
  for (const char c : text) keys.push_back(forms::char_key(static_cast<std::uint8_t>(c)));
  return keys;
}

// The pieces let a case mix typed text with single keys. The cursor is checked along with the text
// because many keys move it alone or leave it behind.
struct Case {
  const char* what;
  std::vector<std::vector<KeyEvent>> keys;  // pieces, joined
  std::string text;
  std::size_t cursor;
};

// "type a.txt" is the newest line and so also the template that F1, F2 and F3 copy from; "dir /w"
// is reached by a second Up, or by F8 after "d".
History earlier() {
  History history;
  history.add("dir /w");
  history.add("type a.txt");
  return history;
}

TEST(LineEditor, KeysEditTheLine) {
  const KeyEvent left = forms::key(Key::Left), right = forms::key(Key::Right);
  const KeyEvent home = forms::key(Key::Home), f1 = forms::key(Key::F1), f2 = forms::key(Key::F2);
  const KeyEvent f4 = forms::key(Key::F4), f5 = forms::key(Key::F5), f8 = forms::key(Key::F8);
  // press() clears the history for Alt+F7 only without Ctrl and Shift, so those two stay false.
  const KeyEvent alt_f7{Key::F7, 0, false, false, true};
  // Some cases are worth tracing. When F2 is let go, Left drops the wait and moves to column 1, so
  // "t" is inserted and gives "atb" with the cursor at 2. F4 with a blank in "copy a.txt b" finds
  // it at 4 and deletes "copy", but leaves the blank itself. Three F8 on an empty line go through
  // entries 1, 0 and 1 again, with the cursor at 0 since nothing stands before it.
  const Case cases[] = {
      {"typing", {typed("dir")}, "dir", 3},
      {"left and insert", {typed("dr"), {left}, typed("i")}, "dir", 2},
      {"home and end",
       {typed("ir"), {forms::key(Key::Home)}, typed("d"), {forms::key(Key::End)}},
       "dir",
       3},
      {"backspace", {typed("dirx"), {forms::key(Key::Backspace)}}, "dir", 3},
      {"delete", {typed("dxir"), {left, left, left, forms::key(Key::Delete)}}, "dir", 1},
      {"overtype",
       {typed("cd"), {forms::key(Key::Home), forms::key(Key::Insert)}, typed("md")},
       "md",
       2},
      {"overtype past the end", {{forms::key(Key::Insert)}, typed("ab")}, "ab", 2},
      {"ctrl+left by words",
       {typed("copy a.txt  b.txt"), {ctrl(Key::Left), ctrl(Key::Left)}},
       "copy a.txt  b.txt",
       5},
      {"ctrl+right by words",
       {typed("copy a.txt b"), {forms::key(Key::Home), ctrl(Key::Right)}},
       "copy a.txt b",
       5},
      {"esc clears", {typed("dir"), {forms::key(Key::Escape)}}, "", 0},
      {"up recalls the last line", {{forms::key(Key::Up)}}, "type a.txt", 10},
      {"up twice", {{forms::key(Key::Up), forms::key(Key::Up)}}, "dir /w", 6},
      {"up stops at the oldest",
       {{forms::key(Key::Up), forms::key(Key::Up), forms::key(Key::Up)}},
       "dir /w",
       6},
      {"down comes back to what was typed",
       {typed("ver"), {forms::key(Key::Up), forms::key(Key::Down)}},
       "ver",
       3},
      {"f3 repeats the last line", {{forms::key(Key::F3)}}, "type a.txt", 10},
      {"f3 from the cursor's column", {typed("TYPE"), {forms::key(Key::F3)}}, "TYPE a.txt", 10},
      {"right at the end moves nothing", {typed("a"), {right}}, "a", 1},
      {"f1 one character of the template", {{f1, f1}}, "ty", 2},
      {"f1 over what is typed", {typed("xx"), {home, f1}}, "tx", 1},
      {"f1 past the template's end", {typed("type a.txt!"), {f1}}, "type a.txt!", 11},
      {"f2 up to a character", {{f2}, typed(".")}, "type a", 6},
      {"f2 skips the character under the cursor", {{f2}, typed("t")}, "type a.", 7},
      {"f2 and a character not in the template", {{f2}, typed("q")}, "", 0},
      {"f2 let go by another key", {typed("ab"), {f2, left}, typed("t")}, "atb", 2},
      {"f4 deletes up to a character",
       {typed("copy a.txt b"), {home, f4}, typed(" ")},
       " a.txt b",
       0},
      {"f4 and a character not in the line", {typed("cls"), {home, f4}, typed("q")}, "cls", 0},
      {"f5 makes the line the template", {typed("ver"), {f5, forms::key(Key::F3)}}, "ver", 3},
      {"f8 finds a line beginning so", {typed("d"), {f8}}, "dir /w", 1},
      {"f8 with nothing typed: the newest", {{f8}}, "type a.txt", 0},
      {"f8 again: older", {{f8, f8}}, "dir /w", 0},
      {"f8 round to the newest", {{f8, f8, f8}}, "type a.txt", 0},
      {"f8 and nothing begins so", {typed("x"), {f8}}, "x", 1},
      {"alt+f7 clears the history", {{alt_f7, forms::key(Key::Up)}}, "", 0},
  };
  for (const auto& c : cases) {
    // Fresh for each case: Alt+F7 empties the history, and the editor keeps a reference to it, so
    // it must also be made first.
    History history = earlier();
    LineEditor editor(history);
    for (const auto& piece : c.keys)
      for (const auto& key : piece) editor.press(key);
    // The case's name is printed on failure, as the loop's line alone would not tell which one it
    // was.
    EXPECT_EQ(editor.text(), c.text) << c.what;
    EXPECT_EQ(editor.cursor(), c.cursor) << c.what;
  }
}

// Each key meets an empty line, which is why Ctrl-D ends the input and Backspace is refused. One
// history serves all the cases, since none of these keys changes it.
TEST(LineEditor, KeysThatEndOrLeaveTheLine) {
  History history = earlier();
  const std::optional<KeyEvent> ctrl_z = forms::ctrl_key('z');
  // The same key can end differently by mode: Ctrl-Z suspends at the prompt, edits the line when
  // CON is read, and is refused at the prompt when the suspend key is another or none. With CON, a
  // suspend key of Ctrl-Y is not looked at, and Ctrl-Y is refused like other unused Ctrl letters.
  const struct {
    KeyEvent key;
    bool console;
    Outcome outcome;
    std::optional<KeyEvent> suspend_key;
  } cases[] = {
      {forms::key(Key::Enter), false, Outcome::accepted, ctrl_z},
      {forms::ctrl_key('c'), false, Outcome::cancelled, ctrl_z},
      {forms::ctrl_key('d'), false, Outcome::end_of_input, ctrl_z},
      {forms::ctrl_key('z'), false, Outcome::suspend, ctrl_z},
      {forms::ctrl_key('z'), true, Outcome::editing, ctrl_z},
      {forms::key(Key::F6), true, Outcome::editing, ctrl_z},
      {forms::key(Key::Tab), false, Outcome::complete, ctrl_z},
      {forms::key(Key::Backspace), false, Outcome::refused, ctrl_z},
      // The terminal's own suspend key, whichever it is; none when it has none.
      {forms::ctrl_key('y'), false, Outcome::suspend, forms::ctrl_key('y')},
      {forms::ctrl_key('z'), false, Outcome::refused, forms::ctrl_key('y')},
      {forms::ctrl_key('z'), false, Outcome::refused, std::nullopt},
      {forms::ctrl_key('y'), true, Outcome::refused, forms::ctrl_key('y')},
      {forms::key(Key::F7), false, Outcome::list_history, ctrl_z},
      {forms::key(Key::F9), false, Outcome::ask_number, ctrl_z},
  };
  for (const auto& c : cases) {
    LineEditor editor(history, c.console, c.suspend_key);
    EXPECT_EQ(editor.press(c.key), c.outcome) << static_cast<int>(c.key.key) << c.key.ch;
  }
}

// With no lines there is nothing to list or number, so the caller is not asked to show anything.
TEST(LineEditor, F7AndF9WantAHistory) {
  History none;
  LineEditor editor(none);
  EXPECT_EQ(editor.press(forms::key(Key::F7)), Outcome::refused);
  EXPECT_EQ(editor.press(forms::key(Key::F9)), Outcome::refused);
}

TEST(LineEditor, F9sNumberRecallsThatLine) {
  History history = earlier();
  LineEditor editor(history);
  EXPECT_TRUE(editor.recall_number(1));
  EXPECT_EQ(editor.text(), "dir /w");
  EXPECT_EQ(editor.cursor(), 6u);
  // Numbers run from 1 to the history's size, here 2, so 0 and 3 lie just outside. A refused
  // number must leave both the line and the place in the history alone, or the Down below would
  // start from elsewhere.
  EXPECT_FALSE(editor.recall_number(0));
  EXPECT_FALSE(editor.recall_number(3));
  EXPECT_EQ(editor.text(), "dir /w");
  editor.press(forms::key(Key::Down));  // and Down goes on from it
  EXPECT_EQ(editor.text(), "type a.txt");
}

TEST(LineEditor, CtrlZAndF6MarkTheEndOfConsoleInput) {
  History none;
  LineEditor editor(none, true);
  for (const auto& key : typed("ab")) editor.press(key);
  editor.press(forms::key(Key::F6));
  // The mark is one character in the text; it takes two cells only where the line is displayed.
  EXPECT_EQ(editor.text(), std::string("ab") + end_of_file_mark);
}

TEST(LineEditor, TheLineHoldsAtMost127Characters) {
  History none;
  LineEditor editor(none);
  // ASSERT stops at the first key refused too early, since the checks below need a line that is
  // exactly full.
  for (std::size_t i = 0; i < longest_line; ++i)
    ASSERT_EQ(editor.press(forms::char_key('x')), Outcome::editing);
  EXPECT_EQ(editor.press(forms::char_key('y')), Outcome::refused);
  // Two characters for one would make 128. The text must then be wholly unchanged, not cut to fit.
  EXPECT_FALSE(editor.replace(0, 1, "yy"));
  EXPECT_EQ(editor.text(), std::string(longest_line, 'x'));
}

TEST(History, KeepsARepeatedLineOnceAndNoEmptyOne) {
  History history;
  history.add("dir");
  history.add("dir");
  history.add("");
  history.add("cls");
  // ASSERT because the indexing below is unchecked and would read past the end of a shorter
  // history.
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0], "dir");
  EXPECT_EQ(history.last(), "cls");
}

}  // namespace
}  // namespace interpreter
