#include "platform/dos/session_notes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/dos/session.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using namespace std::string_literals;

class SessionNotesTest : public test::DosTest {
 protected:
  std::filesystem::path note(const char* name) const {
    return session().state_file().parent_path() / name;
  }
};

// Left by one program, taken by the next: once, the latest only, with its line breaks.
TEST_F(SessionNotesTest, AReportIsTakenOnceByAnotherProgram) {
  EXPECT_EQ(take_report(), std::nullopt);
  const std::string left = test::in_child([] {
    reset_session();  // joins through ZANTOR_SESSION, as a started program does
    leave_report("exec error: Arg list too big");
    leave_report("Path not found\rC:\\GONE");
    return "left";
  });
  ASSERT_EQ(left, "left");
  EXPECT_EQ(take_report(), "Path not found\rC:\\GONE");
  EXPECT_EQ(take_report(), std::nullopt);
  leave_report("exec error: Arg list too big");
  drop_report();
  EXPECT_EQ(take_report(), std::nullopt);
}

TEST_F(SessionNotesTest, ControlBytesOfAReportAreReplaced) {
  leave_report("exec error: \x1b[2Jgone\nline\tend\x7f\rC:\\\x01"s);
  EXPECT_EQ(take_report(), "exec error: _[2Jgone_line_end_\rC:\\_");
  leave_report("");
  EXPECT_EQ(take_report(), std::nullopt);
}

// What was typed is kept byte for byte, blanks at both ends too, and taken once.
TEST_F(SessionNotesTest, TheRunInputIsTakenOnceAsLeft) {
  EXPECT_EQ(take_run_input(), std::nullopt);
  ASSERT_EQ(test::in_child([] {
              reset_session();
              leave_run_input("1  two  words \t ");
              return "left";
            }),
            "left");
  EXPECT_EQ(take_run_input(), "1  two  words \t ");
  EXPECT_EQ(take_run_input(), std::nullopt);
  leave_run_input("0");
  drop_run_input();
  EXPECT_EQ(take_run_input(), std::nullopt);
}

TEST_F(SessionNotesTest, FormShownAndTouchedAreNotedUntilAsked) {
  const std::pair<void (*)(), bool (*)()> notes[] = {{note_form_shown, take_form_shown},
                                                     {note_form_touched, take_form_touched}};
  for (const auto& [put, take] : notes) {
    EXPECT_FALSE(take());
    ASSERT_EQ(test::in_child([put = put] {
                reset_session();
                put();
                return "noted";
              }),
              "noted");
    EXPECT_TRUE(take());
    EXPECT_FALSE(take());
  }
}

// Nothing but a regular file of this user is read as a note: never a FIFO (which would
// block), never through a link.
TEST_F(SessionNotesTest, OnlyARegularFileIsANote) {
  ASSERT_EQ(::mkfifo(note("report").c_str(), 0600), 0);
  EXPECT_EQ(take_report(), std::nullopt);
  test::write_file(root() / "elsewhere", "planted");
  ASSERT_EQ(::symlink((root() / "elsewhere").c_str(), note("report").c_str()), 0);
  EXPECT_EQ(take_report(), std::nullopt);
  EXPECT_EQ(test::file_content(root() / "elsewhere"), "planted");
  // A link in the note's place is replaced, not written through.
  ASSERT_EQ(::symlink((root() / "elsewhere").c_str(), note("form-shown").c_str()), 0);
  note_form_shown();
  EXPECT_EQ(test::file_content(root() / "elsewhere"), "planted");
  EXPECT_TRUE(take_form_shown());
}

// A program on its own, in no session with a state file, has nowhere to keep notes.
TEST_F(SessionNotesTest, NoStateFileNoNotes) {
  booted_ = BootedSession();
  reset_session();
  ASSERT_TRUE(session().state_file().empty());
  leave_report("exec error: Not enough memory");
  note_form_shown();
  EXPECT_EQ(take_report(), std::nullopt);
  EXPECT_FALSE(take_form_shown());
}

}  // namespace
}  // namespace dos
