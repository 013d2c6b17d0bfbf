/*
 * Checks the box's second line against results filled in by hand, so no program has to be started.
 * Each text is made while the table of cases is built, on the drives the fixture provides, and the
 * loop then only compares.
 */
#include "launcher/failure_detail.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/dos/test_support.h"

namespace launcher {
namespace {

class FailureDetail : public dos::test::DosTest {};

// The second line by the cause of the failure, never by the report's text: two causes with
// one text ("Not enough memory") get lines of their own.
TEST_F(FailureDetail, ChosenByTheCause) {
  // C:\MENU has to be there for the ln hint; C:\GONE is left out, so resolving a path in it fails
  // and the text says the directory is missing too.
  std::filesystem::create_directories(c() / "MENU");
  const dos::ExecResult tail{-1, ENOMEM, "command tail is 130 characters, limit 126",
                             dos::Limit::tail, 130};
  // Four digits get one comma, put in at 4 - 3 = 1: "9,012". The 130 above gives 3 - 3 = 0 and
  // stays as it is.
  const dos::ExecResult environment{-1, ENOMEM, "environment is 9012 bytes, limit 8192",
                                    dos::Limit::environment, 9012};
  // With no limit given the error number decides: ENOENT leads to the texts for a missing program,
  // EACCES to the name alone.
  const dos::ExecResult missing{-1, ENOENT, {}};
  const dos::ExecResult denied{-1, EACCES, {}};
  struct Case {
    const char* name;
    std::string detail;
    std::string expected;
  } cases[] = {
      {"the tail", failed_start_detail("c:\\menu\\virk1.exe", tail),
       "C:\\MENU\\VIRK1.EXE: 130 characters; 126 fit"},
      {"the environment", failed_start_detail("c:\\menu\\virk1.exe", environment),
       "C:\\MENU\\VIRK1.EXE: an environment of 9,012 bytes; under 8,192 fit (start zantor with "
       "fewer variables)"},
      {"missing, its directory there", failed_start_detail("c:\\menu\\virk1.exe", missing),
       "C:\\MENU\\VIRK1.EXE is not there; a program is put there by: ln -s /usr/bin/top " +
           (c() / "MENU" / "VIRK1.EXE").string()},
      {"missing with its directory", failed_start_detail("c:\\gone\\tool.exe", missing),
       "C:\\GONE\\TOOL.EXE is not there, nor its directory"},
      {"missing along PATH", failed_start_detail("tool", missing),
       "TOOL is in neither the current directory nor PATH"},
      {"another cause: the program", failed_start_detail("c:\\menu\\virk1.exe", denied),
       "C:\\MENU\\VIRK1.EXE"},
      {"a line too long", line_too_long_detail("c:\\menu\\virk1.exe", 1300),
       "C:\\MENU\\VIRK1.EXE: 1,300 bytes; 255 fit"},
      {"too many parameters", too_many_parameters_detail("c:\\menu\\virk2.exe", 40),
       "C:\\MENU\\VIRK2.EXE: 40 parameters; 28 fit"},
      {"a drive not in the table", failed_start_detail("q:\\x.exe", denied), "Q:\\X.EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT rather than ASSERT, so one wrong text does not hide the cases after it.
    EXPECT_EQ(c.detail, c.expected);
  }
}

}  // namespace
}  // namespace launcher
