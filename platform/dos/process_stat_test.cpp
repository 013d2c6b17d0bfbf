/*
 * Checks process_stat against real processes, comparing a forked child's entry with what the
 * parent learns from system calls.
 */
#include "platform/dos/process_stat.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// A child whose name holds blanks and parentheses, as any program may call itself.
TEST(ProcessStat, FieldsAfterANameOfBlanksAndParentheses) {
  // The third name leaves digits after an inner ')': reading from the first ')' would take them
  // for fields.
  for (const std::string name : {"plain", "a) b (c", "x ) 1 2 3"}) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_NAME, name.c_str());
      ::close(ready[0]);
      ::close(ready[1]);  // named: the parent may look
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    // The read ends when the child, already named, closes the last write end; with the parent's
    // own copy still open it would block.
    char byte = 0;
    (void)::read(ready[0], &byte, 1);
    ::close(ready[0]);
    const auto stat = dos::process_stat(child);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(stat.has_value()) << name;
    EXPECT_EQ(stat->parent, ::getpid()) << name;
    EXPECT_EQ(stat->group, ::getpgrp()) << name;
    EXPECT_EQ(stat->session, ::getsid(0)) << name;
    const auto self = dos::process_stat(::getpid());
    ASSERT_TRUE(self.has_value());
    EXPECT_GE(stat->started, self->started) << name;  // started after this process
  }
}

// Reaping removes the /proc entry; an unreaped child would still have one.
TEST(ProcessStat, NothingForAProcessThatIsGone) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(dos::process_stat(child).has_value());
}

}  // namespace
