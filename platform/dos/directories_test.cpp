/*
 * Runs making and removing directories through one ordered table of calls, comparing the error
 * text of each, or "done" when nothing is thrown.
 */
#include "platform/dos/directories.h"

#include <gtest/gtest.h>

#include "platform/dos/error.h"
#include "platform/dos/session.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::error_of;
using test::make_dir;
using test::write_file;

class DirectoriesTest : public DosTest {};

TEST_F(DirectoriesTest, MakeAndRemove) {
  make_dir(c() / "full");
  write_file(c() / "full/x", "");
  make_dir(c() / "here");
  // Makes HERE a current directory, which a later case needs in order to see its removal refused.
  change_directory("C:\\HERE");
  struct Case {
    std::function<void()> call;
    const char* result;
  };
  // The order matters: the first call makes the entry that the second meets in another case, the
  // fourth removes it, and the fifth finds it gone.
  const Case cases[] = {
      {[] { make_directory("C:\\New"); }, "done"},
      {[] { make_directory("c:\\new"); }, "Path/File access error"},  // there already
      {[] { make_directory("C:\\NONE\\SUB"); }, "Path not found"},
      {[] { remove_directory("C:\\NEW"); }, "done"},
      {[] { remove_directory("C:\\NEW"); }, "Path not found"},
      {[] { remove_directory("C:\\FULL"); }, "Path/File access error"},  // not empty
      {[] { remove_directory("C:\\HERE"); }, "Path/File access error"},  // a current directory
      {[] { remove_directory("C:\\"); }, "Path/File access error"},
      {[] { remove_directory("C:\\FULL\\X"); }, "Path not found"},  // a file
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.call), c.result);
  // Confirms on the host that the refused removals left their directories in place.
  EXPECT_FALSE(std::filesystem::exists(c() / "New"));
  EXPECT_TRUE(std::filesystem::exists(c() / "full"));
  EXPECT_TRUE(std::filesystem::exists(c() / "here"));
}

}  // namespace
}  // namespace dos
