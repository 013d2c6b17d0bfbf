/*
 * Checks how a command's tail is split into words and how its switches are matched to a command's
 * rules. The table tests for splitting go through a helper that flattens the words into one
 * string, so a row compares kinds, texts and order at once; offsets, lengths and open quotes are
 * checked on the words themselves. The switch tests build a Tail, whose constructor throws at the
 * first switch that no rule takes, and a second helper turns that outcome into a string. The tests
 * share only constants, so their order does not matter.
 */
#include "platform/dos/command_tail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/error.h"

namespace dos {
namespace {

// Each word as "o:text", "s:text" or "+", in order.
std::string shown(std::string_view tail, TailRules rules = {}) {
  std::string out;
  for (const TailWord& word : lex_tail(tail, rules)) {
    // An operand may hold blanks of its own, so the prefix and not the blank shows where a word
    // begins: "a b" in quotes, then c, gives "o:a b o:c".
    if (!out.empty()) out += ' ';
    switch (word.kind) {
      case TailWord::Kind::operand: out += "o:" + word.text; break;
      case TailWord::Kind::switch_word: out += "s:" + word.text; break;
      case TailWord::Kind::plus: out += "+"; break;
      case TailWord::Kind::mark: out += "m:" + word.text; break;
    }
  }
  return out;
}

TEST(CommandTail, Words) {
  struct Case {
    const char* tail;
    const char* words;
  } cases[] = {
      {"", ""},
      {"  a \t b  ", "o:a o:b"},
      {"\"a b\" c", "o:a b o:c"},
      {"x\"a b\"y", "o:xa by"},
      {"\"open to the end", "o:open to the end"},
      {"/A/B", "s:/A s:/B"},  // two switches in one word
      {"/-Y", "s:/-Y"},
      {"/O:N /a", "s:/O:N s:/a"},
      {"sub/f.txt", "o:sub/f.txt"},  // a '/' inside a path separates directories
      {"\"/X\"", "o:/X"},            // a quoted '/' is text
      {"*.txt /w", "o:*.txt s:/w"},
      {"a+b", "o:a+b"},  // '+' is text unless the command joins files
      {"/", "s:/"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.tail), c.words) << c.tail;
}

// Long runs of text are read several characters at a time: a word's end is found wherever
// it falls, whatever bytes come before it (digits and '?' look like marks; non-ASCII
// bytes have the high bit set).
TEST(CommandTail, AWordEndsWhereverItsEndFalls) {
  for (const std::string_view filler : {"x", "7", "?", "\xc3\xa9"}) {
    // With one-byte fillers, lengths under 6 make tails shorter than eight bytes, scanned byte by
    // byte; longer ones put the end at different places in the first or second eight, or in the
    // remainder after them.
    for (std::size_t length = 1; length < 20; ++length) {
      // '|' is the one mark here at 0x40 or above, so the scan by eights has to look for it
      // separately.
      for (const char end : {' ', '\t', '"', '+', '|', '>'}) {
        std::string word;
        while (word.size() < length) word += filler;
        // The two-byte filler overshoots an odd length by one, so the checks below use word.size()
        // and not length.
        const std::string tail = word + end + "y";
        const auto words = lex_tail(tail, {.plus = true, .redirections = true});
        ASSERT_FALSE(words.empty());
        // A quote does not end a word: left open, it takes in the rest. For xx"y the word spans
        // all 4 characters, while its text is the 3 of "xxy".
        EXPECT_EQ(words[0].length, end == '"' ? tail.size() : word.size()) << tail;
        EXPECT_EQ(words.back().text, end == '"' ? word + "y" : "y") << tail;
      }
    }
  }
}

TEST(CommandTail, PlusAndSeparatorsWhereTheCommandHasThem) {
  const TailRules joins{.plus = true};
  // '+' ends a switch as well as an operand, so "/a+" gives "/a" and "+"; inside quotes it stays
  // text.
  EXPECT_EQ(shown("a+b +c /a+\"d+e\"", joins), "o:a + o:b + o:c s:/a + o:d+e");
  // Separators given here replace the default ones, so blank and tab have to be listed again.
  const TailRules batch{.switches = false, .separators = " \t;=,"};
  EXPECT_EQ(shown("a=b c;d,e \"f;g\" /x", batch), "o:a o:b o:c o:d o:e o:f;g o:/x");
}

TEST(CommandTail, MarksStandOnTheirOwnOutsideQuotes) {
  const TailRules line{.switches = false, .redirections = true};
  const TailRules condition{.switches = false, .equals = true};
  const TailRules line_of_for{.switches = false, .parentheses = true};
  // With set_end alone '(' is no mark, so "d(e" stays one word; of the two ')' in the row that
  // uses these rules, the quoted one is an operand and the next a mark.
  const TailRules set{.switches = false, .set_end = true, .separators = " \t,;="};
  const struct {
    const char* tail;
    TailRules rules;
    const char* words;
  } cases[] = {
      {"sort<in>out", line, "o:sort m:< o:in m:> o:out"},
      {"a>>b|c", line, "o:a m:>> o:b m:| o:c"},
      {"\"a|b\">c", line, "o:a|b m:> o:c"},
      {"dir/w sub/f", line, "o:dir/w o:sub/f"},  // no switches on a command line
      {"a==b c", condition, "o:a m:== o:b o:c"},
      {"a=b ==c", condition, "o:a=b m:== o:c"},  // one '=' is text
      {"\"a==b\"==x", condition, "o:a==b m:== o:x"},
      {"in(a b)do", line_of_for, "o:in m:( o:a o:b m:) o:do"},
      {"a,b;c=d(e \")\")do", set, "o:a o:b o:c o:d(e o:) m:) o:do"},
      {"a|b==c(d)", {}, "o:a|b==c(d)"},  // nothing is a mark unless the rules say so
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.tail, c.rules), c.words) << c.tail;
}

TEST(CommandTail, AReaderStopsWhereTheTextKeptAsTypedBegins) {
  // The reader keeps a pointer to its syntax, so this must be a named object that outlives it; the
  // constructor overload for a temporary is deleted.
  constexpr TailSyntax condition{{.equals = true}};
  TailReader reader("  not \"a b\"==x   echo  \"y\" /z ", condition);
  EXPECT_EQ(reader.next()->text, "not");
  const auto left = reader.next();
  EXPECT_EQ(left->text, "a b");
  // Offsets count from the start of the whole tail, so typed() needs the same text the reader was
  // given.
  EXPECT_EQ(left->typed("  not \"a b\"==x   echo  \"y\" /z "), "\"a b\"");
  EXPECT_TRUE(reader.next()->is_mark("=="));
  EXPECT_EQ(reader.next()->text, "x");
  // rest() skips separators but takes no word, so the next() after it still gives "echo".
  EXPECT_EQ(reader.rest(), "echo  \"y\" /z ");
  EXPECT_EQ(reader.next()->text, "echo");
  EXPECT_EQ(reader.next()->text, "y");
  EXPECT_EQ(reader.next()->kind, TailWord::Kind::switch_word);
  EXPECT_FALSE(reader.next());
  EXPECT_EQ(reader.rest(), "");
}

TEST(CommandTail, WordsKnowWhereTheyAreInTheTail) {
  const auto words = lex_tail(" ab \"c d\"/x /y");
  ASSERT_EQ(words.size(), 3U);
  EXPECT_EQ(words[0].offset, 1U);
  EXPECT_EQ(words[0].length, 2U);
  EXPECT_EQ(words[1].text, "c d/x");  // a '/' after a word's first character is in it
  EXPECT_EQ(words[1].offset, 4U);
  // The length counts both quotes, which the text drops: 7 characters from offset 4 for the 5 of
  // "c d/x".
  EXPECT_EQ(words[1].length, 7U);
  EXPECT_EQ(words[2].offset, 12U);
  EXPECT_TRUE(lex_tail("\"open").back().open_quote);
}

TEST(CommandTail, FirstWordIsTheFirstOfTheWords) {
  for (const std::string_view tail :
       {"", "  \t ", "a b", " \"a b\"c d", "/?/x y", "/?x", "+a", "\"open", "x\"y z\"\"w\" v"}) {
    for (const TailRules rules :
         {TailRules{}, TailRules{.plus = true}, TailRules{.switches = false}}) {
      const auto words = lex_tail(tail, rules);
      const auto first = first_tail_word(tail, rules);
      ASSERT_EQ(first.has_value(), !words.empty()) << tail;
      // A tail of nothing but separators has no words; front() on the empty vector would be
      // undefined.
      if (!first) continue;
      EXPECT_EQ(first->kind, words.front().kind) << tail;
      EXPECT_EQ(first->text, words.front().text) << tail;
      EXPECT_EQ(first->offset, words.front().offset) << tail;
      EXPECT_EQ(first->length, words.front().length) << tail;
      EXPECT_EQ(first->open_quote, words.front().open_quote) << tail;
    }
  }
}

// "-W" is a name of its own, matched whole, and not a form of "W".
constexpr SwitchRule dir_switches[] = {{"W"}, {"P"}, {"A", true}, {"O", true}, {"-W"}};

// Gives the message of the error the constructor throws, or "accepted"; for "x /w/q" that is
// "Invalid switch - /q", as /w passes first.
std::string invalid_switch_of(std::string_view tail,
                              std::span<const SwitchRule> rules = dir_switches) {
  try {
    const Tail parsed(tail, rules);
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), Code::invalid_switch);
    return error.what();
  }
  return "accepted";
}

TEST(CommandTail, SwitchesAreCheckedAgainstTheCommandsOwn) {
  struct Case {
    const char* tail;
    const char* result;
  } cases[] = {
      {"/w /P x", "accepted"},
      {"/a:-d/on", "accepted"},
      {"/-w", "accepted"},
      {"/?", "accepted"},
      {"/X", "Invalid switch - /X"},
      {"x /w/q", "Invalid switch - /q"},  // as typed
      {"/WX", "Invalid switch - /WX"},    // /W takes no value
      {"/", "Invalid switch - /"},
      {"/-", "Invalid switch - /-"},
  };
  for (const auto& c : cases) EXPECT_EQ(invalid_switch_of(c.tail), c.result) << c.tail;
}

TEST(CommandTail, ANameCutDownToItsShortestFormIsTheSwitch) {
  constexpr SwitchRule rules[] = {{.name = "HISTORY", .shortest = 1},
                                  {.name = "MACROS", .shortest = 2}};
  const Tail tail("/h /HIST /history /ma", rules);
  ASSERT_EQ(tail.items().size(), 4U);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(tail.items()[i].name, "HISTORY") << i;
  EXPECT_EQ(tail.items()[3].name, "MACROS");
  // A cut-down name is shorter than the rule's, so the whole of it counts as name and nothing is
  // left over as a value.
  EXPECT_EQ(tail.items()[0].value, "");
  // "/m" is under the two letters MACROS needs, "/historyx" runs past a name that takes no value,
  // and "/hx" does not begin HISTORY.
  for (const char* refused : {"/m", "/historyx", "/hx"}) {
    try {
      const Tail parsed(refused, rules);
      ADD_FAILURE() << refused;
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), std::string("Invalid switch - ") + refused);
    }
  }
}

TEST(CommandTail, SwitchValuesAndOperandsInOrder) {
  const Tail tail("a /A:hs b /o-d /A-d \"c d\"", dir_switches);
  EXPECT_EQ(tail.operands(), (std::vector<std::string>{"a", "b", "c d"}));
  EXPECT_EQ(tail.value("A"), "-D");  // the last one given
  EXPECT_EQ(tail.value("O"), "-D");
  // A switch that was not given yields nothing, as distinct from the empty value of one given
  // without any.
  EXPECT_EQ(tail.value("W"), std::nullopt);
  EXPECT_TRUE(tail.has("O"));
  EXPECT_FALSE(tail.asks_help());
  EXPECT_TRUE(Tail("x /?", dir_switches).asks_help());
  ASSERT_EQ(tail.items().size(), 6U);
  EXPECT_EQ(tail.items()[1].name, "A");
  EXPECT_EQ(tail.items()[1].value, "HS");
}

TEST(CommandTail, ProgramWordsKeepTheirBlanks) {
  const std::vector<std::string> words = {"two words", "/c/I", "sub/f.txt", "/T:n,05", "+r"};
  std::string out;
  for (const TailWord& word : lex_words(words)) out += word.text + "|";
  EXPECT_EQ(out, "two words|/c|/I|sub/f.txt|/T:n,05|+r|");
  // The rule list is gone after this statement; the items keep views of the rule names, which are
  // literals and so stay valid.
  const Tail tail(lex_words(words), std::initializer_list<SwitchRule>{{"C"}, {"I"}, {"T", true}});
  EXPECT_EQ(tail.operands(), (std::vector<std::string>{"two words", "sub/f.txt", "+r"}));
  EXPECT_EQ(tail.value("T"), "N,05");
  // Index 4, though "/T:n,05" is the fourth word given, because "/c/I" became two items.
  EXPECT_EQ(tail.items()[4].typed_value, "n,05");
}

// The empty value has to be refused here: a bare "/LB" matches its rule by whole name, and the
// rule's check is then called with "".
bool is_count(std::string_view value) {
  return !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
}

TEST(CommandTail, ValuesARuleRefusesAreInvalidSwitches) {
  constexpr SwitchRule rules[] = {{"LB", true, is_count}, {"L"}, {"", true, is_count}};
  struct Case {
    const char* tail;
    const char* result;
  } cases[] = {
      {"/L /LB20 /3 /lb:5", "accepted"}, {"/LB", "Invalid switch - /LB"},
      {"/LBx", "Invalid switch - /LBx"}, {"/Lx", "Invalid switch - /Lx"},
      {"/3a", "Invalid switch - /3a"},   {"/x", "Invalid switch - /x"},
  };
  // The longest name wins, so "/LB20" is LB with "20" and "/LBx" is refused by LB without trying
  // another rule. L takes no value, so "/Lx" falls to the rule with the empty name, whose value
  // "Lx" is no count; "/3" passes there.
  for (const auto& c : cases) EXPECT_EQ(invalid_switch_of(c.tail, rules), c.result) << c.tail;
}

}  // namespace
}  // namespace dos
