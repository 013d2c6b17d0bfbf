#include "platform/dos/char_set.h"

#include <gtest/gtest.h>

#include <string>

namespace dos {
namespace {

// Short texts are scanned byte by byte, long ones member by member: both find the first.
TEST(CharSet, FindsTheFirstMemberInShortAndLongTexts) {
  constexpr CharSet stops(" \t\"=");
  const std::string many(100, 'x');
  for (const std::string& text :
       {std::string(), std::string("ab"), std::string("a=b c"), many, many + "\t" + many + " ",
        many + "\"q" + many + "=", "x " + many, many + "\xff"}) {
    for (const std::size_t from : {std::size_t{0}, std::size_t{1}, text.size() / 2}) {
      if (from > text.size()) continue;
      const auto expected = std::min(text.find_first_of(" \t\"=", from), text.size());
      EXPECT_EQ(stops.find_in(text, from), expected) << text.size() << " from " << from;
    }
  }
  EXPECT_TRUE(stops.contains('=') && !stops.contains('x') && !stops.contains('\0'));
}

}  // namespace
}  // namespace dos
