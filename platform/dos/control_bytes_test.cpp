/*
 * Checks replacement byte by byte; the `s` literals keep the embedded NUL that a plain C string
 * would end at.
 */
#include "platform/dos/control_bytes.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

using namespace std::string_literals;

TEST(ControlBytes, EachIsReplacedAndNothingElse) {
  EXPECT_EQ(without_control_bytes("a\x1b[2J\x01\x1f\x7f b\xc3\xa9~"s, '?'), "a?[2J??? b\xc3\xa9~");
  EXPECT_EQ(without_control_bytes("\0\r\n"s, '_'), "___");
}

}  // namespace
}  // namespace dos
