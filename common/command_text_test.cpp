/*
 * Checks how the command line is found in a buffer that still holds bytes of an earlier turn. One
 * parameterised test covers the lines that fit, and a separate one the full buffer without a NUL.
 */
#include "common/command_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using namespace std::string_literals;

struct TextCase {
  const char* name;
  std::string read;  // the bytes this turn read
  std::string text;  // the command line found in them
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class CommandTextOf : public testing::TestWithParam<TextCase> {};

TEST_P(CommandTextOf, EndsAtNulOrAtBytesRead) {
  common::CommandBuffer buf;
  // The fill is not NUL, so a missing end mark shows up as an x.
  buf.fill('x');  // what an earlier turn left behind
  std::copy(GetParam().read.begin(), GetParam().read.end(), buf.begin());
  const auto found = common::command_text(buf, GetParam().read.size());
  EXPECT_FALSE(found.too_long);
  EXPECT_EQ(std::string(found.text.begin(), found.text.end()), GetParam().text);
  // Reads one byte past the span on purpose: splitting words relies on a NUL there.
  EXPECT_EQ(found.text.data()[found.text.size()], '\0');
}

// NoNulIn255 leaves exactly one free byte, which becomes the NUL; NulLastOf256 fills the buffer
// but brings its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandTextOf,
    testing::Values(TextCase{"NothingRead", "", ""}, TextCase{"RunLine", "prog a \0"s, "prog a "},
                    TextCase{"StaleBytesAfterNul", "p \0yyyy"s, "p "},
                    TextCase{"NoNul", "prog a", "prog a"}, TextCase{"NulFirst", "\0prog"s, ""},
                    TextCase{"ExitLine", std::string(255, '\0'), ""},
                    TextCase{"NoNulIn255", std::string(255, 'a'), std::string(255, 'a')},
                    TextCase{"NulLastOf256", std::string(255, 'a') + '\0', std::string(255, 'a')}),
    [](const auto& info) { return std::string(info.param.name); });

// One letter more than NoNulIn255: the text comes back empty, not cut short.
TEST(CommandText, FullBufferWithoutNulIsTooLong) {
  common::CommandBuffer buf;
  buf.fill('a');
  const auto found = common::command_text(buf, buf.size());
  EXPECT_TRUE(found.too_long);
  EXPECT_TRUE(found.text.empty());
}

}  // namespace
