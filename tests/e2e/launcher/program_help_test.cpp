// --help, --version and the interpreter's /? of the real programs: what they print and
// that they start nothing (no session, no drive C: laid out).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/harness/pty_session.h"
#include "tests/e2e/launcher/piped_run.h"

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* program;
  const char* argument;
  std::vector<std::string> expected;  // each somewhere in the standard output
};

TEST(ProgramHelp, UsageAndVersionOnStandardOutputAndNothingStarted) {
  const fs::path c = fs::temp_directory_path() / ("zantor-help-" + std::to_string(::getpid()));
  const std::vector<std::string> env = {"ZANTOR_DRIVES=C=" + c.string() + ";Z=/",
                                        "XDG_RUNTIME_DIR=" + fs::temp_directory_path().string(),
                                        "PATH=/usr/bin:/bin"};
  const std::string drive_c_line = "Drive C: is " + c.string() + ".\n";
  const Case cases[] = {
      {"zantor",
       "--help",
       {"Usage: zantor [--help | --version]\n", "ZANTOR_DRIVES", drive_c_line, "See zantor(1).\n"}},
      {"zantor", "--version", {"zantor (zantor) " ZANTOR_VERSION "\n"}},
      {"korvelin", "--help", {"Usage: korvelin", "F1", drive_c_line, "See korvelin(1).\n"}},
      {"korvelin", "--version", {"korvelin (zantor) " ZANTOR_VERSION "\n"}},
      {"command", "--help", {"Usage: COMMAND [/P] [/C command]", "See zantor-command(1).\n"}},
      {"command", "/?", {"Usage: COMMAND [/P] [/C command]", drive_c_line}},
      {"command", "--version", {"command (zantor) " ZANTOR_VERSION "\n"}},
  };
  for (const auto& t : cases) {
    const auto ended = launcher_e2e::piped_run({e2e::bin(t.program), t.argument}, env, "/");
    SCOPED_TRACE(std::string(t.program) + " " + t.argument);
    ASSERT_TRUE(WIFEXITED(ended.status));
    EXPECT_EQ(WEXITSTATUS(ended.status), 0);
    for (const auto& text : t.expected)
      EXPECT_NE(ended.out.find(text), std::string::npos) << ended.out;
    EXPECT_EQ(ended.err, "");
    EXPECT_FALSE(fs::exists(c));
  }
}

// Standard output closed or full: the status says the text did not get out.
TEST(ProgramHelp, AFailedWriteIsAFailure) {
  const auto ended = launcher_e2e::piped_run(
      {"/bin/sh", "-c", "exec \"$0\" --help >/dev/full", e2e::bin("zantor")},
      {"PATH=/usr/bin:/bin"}, "/");
  ASSERT_TRUE(WIFEXITED(ended.status));
  EXPECT_EQ(WEXITSTATUS(ended.status), 1);
}

}  // namespace
