/*
 * Checks the skipping and trimming functions against one table, so that a row shows side by side
 * what is cut when tabs count and when they do not.
 */
#include "platform/dos/blanks.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(Blanks, TrimmedAndSkipped) {
  struct Case {
    std::string_view text, trimmed, skipped, trimmed_with_tabs, skipped_with_tabs;
  } cases[] = {
      {"", "", "", "", ""},
      {"   ", "", "", "", ""},
      {"  a b  ", "a b", "a b  ", "a b", "a b  "},
      {"\t a \t", "\t a \t", "\t a \t", "a", "a \t"},  // a tab is no blank of a name
      {"x", "x", "x", "x", "x"},
  };
  EXPECT_TRUE(is_blank_or_tab(' ') && is_blank_or_tab('\t'));
  // A NUL or a carriage return counts as text, so neither is cut from an end.
  EXPECT_FALSE(is_blank_or_tab('\0') || is_blank_or_tab('\r') || is_blank_or_tab('x'));
  for (const auto& c : cases) {
    // The quotes make blanks at the ends visible in a failure message.
    EXPECT_EQ(trim_blanks(c.text), c.trimmed) << '"' << c.text << '"';
    EXPECT_EQ(skip_blanks(c.text), c.skipped) << '"' << c.text << '"';
    EXPECT_EQ(trim_blanks_and_tabs(c.text), c.trimmed_with_tabs) << '"' << c.text << '"';
    EXPECT_EQ(skip_blanks_and_tabs(c.text), c.skipped_with_tabs) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace dos
