#include "platform/forms/input/typed_cp437.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

TEST(Cp437, TypedUtf8KeepsControlCodesAndDropsWhatHasNoForm) {
  EXPECT_EQ(cp437::from_utf8("K\xc3\xbcr \xe2\x82\xac\r"), "K\x81r \r");
  EXPECT_EQ(cp437::from_utf8("\xe2\x98\xba\xff\x7f"), "\x01\x7f");  // a graphic form, not UTF-8
}

}  // namespace
}  // namespace forms
