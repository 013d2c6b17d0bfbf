/*
 * Checks BatchFile on texts given in memory, so that no file is needed, and label_of on single
 * lines. Where a jump landed is seen by reading the next line after it.
 */
#include "interpreter/batch/batch_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace interpreter {
namespace {

std::vector<std::string> all_lines(BatchFile& batch) {
  // Copies of the views; the batch is left at its end.
  std::vector<std::string> lines;
  while (auto line = batch.next_line()) lines.emplace_back(*line);
  return lines;
}

TEST(BatchFile, GivesItsLinesInOrder) {
  BatchFile batch("one\n\ntwo\nlast without its end", {"RUN"});
  EXPECT_EQ(all_lines(batch), (std::vector<std::string>{"one", "", "two", "last without its end"}));
  EXPECT_FALSE(batch.next_line());
}

TEST(BatchFile, GoToFindsTheFirstLabelInAnyCaseFromTheTop) {
  BatchFile batch(
      "top\n"
      ":Loop\n"
      "in loop\n"
      "  :end   trailing words\n"
      "after end\n"
      ":loop\n"
      "second loop\n",
      {"RUN"});
  // Reads to the end first, so that the jump below has to go back to lines already passed.
  all_lines(batch);
  ASSERT_TRUE(batch.go_to("LOOP"));
  EXPECT_EQ(batch.next_line(), "in loop");
  ASSERT_TRUE(batch.go_to(":END"));
  EXPECT_EQ(batch.next_line(), "after end");
  ASSERT_TRUE(batch.go_to("end ignored"));  // the label is its first word
  EXPECT_EQ(batch.next_line(), "after end");
  EXPECT_FALSE(batch.go_to("lo"));        // the whole label counts
  // A label's line comes out of next_line like any other; passing over it is left to the caller.
  EXPECT_EQ(batch.next_line(), ":loop");  // the place is unchanged
  // No line here is a bare colon, so the empty key is not in the index.
  EXPECT_FALSE(batch.go_to(""));
}

TEST(BatchFile, GoToComparesTheFirstEightCharactersOfALabel) {
  BatchFile batch(
      ":latestchanges\n"
      "first\n"
      ":latestch\n"
      "second\n"
      ":caf\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9x\n"  // eight characters before the x, 13 bytes
      "third\n",
      {"RUN"});
  ASSERT_TRUE(batch.go_to("latestch"));
  EXPECT_EQ(batch.next_line(), "first");  // the first of the labels alike in eight
  // Differs from the first label only in its thirteenth letter; both are cut to LATESTCH.
  ASSERT_TRUE(batch.go_to("LATESTCHANGED"));
  EXPECT_EQ(batch.next_line(), "first");
  // The x is the ninth character, so the stored key lacks it and the name without it matches.
  ASSERT_TRUE(batch.go_to("caf\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"));
  EXPECT_EQ(batch.next_line(), "third");
  EXPECT_FALSE(batch.go_to("latest"));  // shorter than eight: the whole label counts
}

TEST(BatchFile, LabelsAreLinesBeginningWithAColon) {
  // A bare colon defines an empty label, which is not the same as no label.
  const std::pair<const char*, std::optional<std::string_view>> cases[] = {
      {":start", "start"},         {"\t : spaced  x", "spaced"}, {":", ""},
      {"echo :not", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [line, label] : cases) EXPECT_EQ(label_of(line), label) << line;
}

TEST(BatchFile, ShiftMovesTheParametersDownUntilNoneIsLeft) {
  BatchFile batch("", {"RUN", "a", "b"});
  EXPECT_EQ(batch.parameters().size(), 3u);
  batch.shift();
  ASSERT_EQ(batch.parameters().size(), 2u);
  EXPECT_EQ(batch.parameters()[0], "a");
  // One shift more than there are parameters left: the last of these three changes nothing.
  batch.shift();
  batch.shift();
  batch.shift();
  EXPECT_TRUE(batch.parameters().empty());
}

}  // namespace
}  // namespace interpreter
