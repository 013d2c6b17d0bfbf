// Device names and failing outputs in the real interpreter's redirections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/interpreter/interpreter_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e::interpreter;

// The entries below a directory, sorted.
std::vector<std::string> entries_below(const fs::path& dir) {
  std::vector<std::string> names;
  // The walk goes into subdirectories, so a stray file such as MENU/NUL shows up too.
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    names.push_back(entry.path().lexically_relative(dir).string());
  // The iterator gives no fixed order; sorting lets two listings be compared with ==.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(Interpreter, DeviceNamesAreDevicesInEveryDirectory) {
  // Taken before the run, so that any file a redirection makes by mistake is an extra entry in the
  // comparison at the end.
  std::vector<std::string> expected = entries_below(c_);
  const auto ran = run_lines(
      "echo gone> nul\n"
      "dir > c:\\menu\\NUL\n"
      "echo gone >> Nul:\n"
      "sort < nul\n"
      "echo kept > nul.txt\n"  // with an extension it is a file
      "echo c source > aux.c\n"
      "type aux.c\n"
      "echo x > prn\n"
      "echo x >> lpt1\n"
      "echo x > c:\\menu\\com2\n"
      "sort < aux\n"
      "echo x > c:\\nowhere\\nul\n"
      "echo after\n");
  // SORT prints nothing from NUL, which is at its end at once.
  EXPECT_EQ(ran.out,
            "C:\\>echo gone> nul\n"
            "\nC:\\>dir > c:\\menu\\NUL\n"
            "\nC:\\>echo gone >> Nul:\n"
            "\nC:\\>sort < nul\n"
            "\nC:\\>echo kept > nul.txt\n"
            "\nC:\\>echo c source > aux.c\n"
            "\nC:\\>type aux.c\n"
            "c source\n"
            "\nC:\\>echo x > prn\n"
            "\nC:\\>echo x >> lpt1\n"
            "\nC:\\>echo x > c:\\menu\\com2\n"
            "\nC:\\>sort < aux\n"
            "\nC:\\>echo x > c:\\nowhere\\nul\n"
            "\nC:\\>echo after\n"
            "after\n"
            "\nC:\\>\n");
  // The messages name the bare device in capitals: c:\menu\com2 gives COM2. Writing to NUL adds
  // none, but a device name in a directory that does not exist is still a path error.
  EXPECT_EQ(ran.err,
            "Write fault error writing device PRN\n"
            "Write fault error writing device LPT1\n"
            "Write fault error writing device COM2\n"
            "Read fault error reading device AUX\n"
            "Path not found\n");
  // Only the two files with extensions were made.
  expected.insert(expected.end(), {"aux.c", "nul.txt"});
  // The two names were put at the end, so the order is restored before comparing.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries_below(c_), expected);
  // The blank before the redirection sign is not part of the text written.
  EXPECT_EQ(contents(c_ / "nul.txt"), "kept\n");
}

}  // namespace
