/*
 * Checks the expansion of % forms by a table of lines and their expected texts, with the
 * environment set up first because %NAME% is looked up there.
 */
#include "interpreter/command_line/expansion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace interpreter {
namespace {

TEST(ExpandBatchLine, ReplacesParametersVariablesAndDoublePercents) {
  ::setenv("ZANTOR_TEST_GREETING", "hello", 1);
  ::setenv("ZANTOR_TEST_UPPER", "upper", 1);
  ::unsetenv("ZANTOR_TEST_UNSET");
  // The first entry is %0. The quotes are part of the last one and come through unchanged.
  const std::vector<std::string> parameters = {"RUN", "one", "\"two words\""};
  const std::pair<const char*, const char*> cases[] = {
      {"echo %0 %1 %2", "echo RUN one \"two words\""},
      {"echo [%3] [%9]", "echo [] []"},  // parameters not given are empty
      {"echo %1%2", "echo one\"two words\""},
      {"echo 100%% sure", "echo 100% sure"},
      {"for %%f in (*.txt) do type %%f", "for %f in (*.txt) do type %f"},
      {"echo %ZANTOR_TEST_GREETING%, world", "echo hello, world"},
      {"echo %zantor_test_upper%", "echo upper"},  // looked up in upper case too
      {"echo [%ZANTOR_TEST_UNSET%]", "echo []"},
      {"echo 50% done", "echo 50 done"},  // no closing %: it is dropped
      {"echo end%", "echo end"},
      {"echo %%1 %%%1", "echo %1 %one"},
      {"no percent at all", "no percent at all"},
  };
  // In "%%%1" the first two signs give one % and the scan goes on after them, so %1 is still
  // replaced: "%one".
  for (const auto& [line, expanded] : cases)
    EXPECT_EQ(expand_batch_line(line, parameters), expanded) << line;
}

TEST(ExpandBatchLine, AShiftedListMovesEveryParameterDown) {
  const std::vector<std::string> parameters = {"RUN", "a", "b"};
  // The span begins at "a", so %2 lies past its end and gives nothing; the blank before it stays.
  EXPECT_EQ(expand_batch_line("%0 %1 %2", std::span(parameters).subspan(1)), "a b ");
}

}  // namespace
}  // namespace interpreter
