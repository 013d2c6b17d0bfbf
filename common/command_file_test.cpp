// Reading and writing the command file through the DOS platform, on a real drive C:.
#include "common/command_file.h"
#include "common/read_command_line.h"
#include "common/run_and_exit_lines.h"
#include "common/split_words.h"
#include "common/write_command_line.h"

#include "platform/dos/error.h"
#include "platform/dos/session.h"
#include "platform/dos/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A drive C: in a temporary directory, made the process's DOS session.
class DriveC : public testing::Test {
 protected:
  void SetUp() override {
    // The directory is made in upper case while the programs say c:\\menu, so the tests also rely
    // on names matching whatever their case.
    fs::create_directory(root_ / "MENU");
    drives_.start_session("C");
  }
  // The session belongs to the whole process, so it is dropped here, while drives_ still exists
  // and before the next test starts its own.
  void TearDown() override { dos::reset_session(); }

  fs::path command_file() const { return root_ / "MENU" / "COMMAND.DAT"; }
  // A missing file is made with the name as the program wrote it.
  fs::path created_file() const { return root_ / "MENU" / "command.dat"; }
  // Goes past the DOS layer, so CR, Ctrl-Z and NUL reach the file exactly as given. The stream is
  // a temporary and closes at the end of the statement, so the bytes can be read by the next one.
  void put(const std::string& bytes) const {
    std::ofstream(command_file(), std::ios::binary | std::ios::trunc) << bytes;
  }
  // Looks under the upper-case name, so it suits tests that called put() first; a file the program
  // made itself is read through created_file().
  std::string contents() const { return contents(command_file()); }
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  dos::test::TempDrives drives_;
  // Initialised from drives_, so it has to stay declared after it.
  const fs::path root_ = drives_.c();
};

// Opens the file anew on each call, so reading starts at its first byte. The text returned is a
// span into buf, which must outlive it.
common::CommandText read_into(common::CommandBuffer& buf) {
  dos::TextReader fp(common::command_file_path);
  return common::read_command_line(fp, buf);
}

std::string text_of(const common::CommandText& found) {
  return {found.text.begin(), found.text.end()};
}

// Runs `body` in a child process; its exit status (or 128 + signal).
int in_child(const std::function<int()>& body) {
  // A child keeps changes of user, limits and signal handling away from the other tests. It leaves
  // by _exit so that the parent's exit handlers and buffered output are not run twice.
  const pid_t pid = fork();
  if (pid == 0) {
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by signal 9 gives 137, so a crash cannot pass for the 0 that the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct ReadCase {
  const char* name;
  std::string file;
  std::string text;
  bool too_long = false;
};

// Failure messages then show the case's name, not a dump of up to 301 bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class Reading : public DriveC, public testing::WithParamInterface<ReadCase> {};

TEST_P(Reading, FindsThisTurnsLine) {
  common::CommandBuffer buf;
  buf.fill('~');  // bytes of an earlier turn
  put(GetParam().file);
  const auto found = read_into(buf);
  EXPECT_EQ(found.too_long, GetParam().too_long);
  EXPECT_EQ(text_of(found), GetParam().text);
}

// The limit of 256 counts bytes after CRs are dropped. CrsDoNotCount has 40 + 255 + 1 = 296 bytes
// in the file but 256 in the buffer, so its NUL still fits; NulBehind256Bytes fills the buffer
// with letters before its NUL is reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reading,
    testing::Values(ReadCase{"RunLine", "c:\\menu\\virk3.exe one  two \0"s,
                             "c:\\menu\\virk3.exe one  two "},
                    ReadCase{"CrLfBeforeNul", "prog a\r\n\0"s, "prog a\n"},
                    ReadCase{"EveryCrDropped", "\ra\r\r\rb\r\0"s, "ab"},
                    ReadCase{"LfKept", "a\nb\n\0"s, "a\nb\n"},
                    ReadCase{"CtrlZEndsTheFile", "prog a\x1a b c\0"s, "prog a"},
                    ReadCase{"NulEndsTheText", "p \0rest of it"s, "p "},
                    ReadCase{"NoNulEndsAtBytesRead", "prog a", "prog a"},
                    ReadCase{"EmptyFile", "", ""}, ReadCase{"ExitLine", std::string(255, '\0'), ""},
                    ReadCase{"LongestLine", std::string(255, 'a') + '\0', std::string(255, 'a')},
                    ReadCase{"CrsDoNotCount", std::string(40, '\r') + std::string(255, 'a') + '\0',
                             std::string(255, 'a')},
                    ReadCase{"NoNulIn256Bytes", std::string(256, 'a'), "", true},
                    ReadCase{"NulBehind256Bytes", std::string(300, 'a') + '\0', "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveC, ReadingLeavesStaleBytesAloneAndIgnoresThem) {
  common::CommandBuffer buf;
  buf.fill('~');
  put("prog one two three four \0"s);
  read_into(buf);
  put("prog x");  // shorter, and without its NUL
  const auto found = read_into(buf);
  EXPECT_EQ(text_of(found), "prog x");
  // The first line put "prog one t" in these ten bytes. The second read replaced six of them and
  // made the seventh, the n, a NUL; "e t" is still the old line.
  EXPECT_EQ(std::string(buf.data(), 10), "prog x\0e t"s) << "one NUL behind the bytes read";
  // Neither line came near the last byte, so it must still hold the fill.
  EXPECT_EQ(buf[buf.size() - 1], '~');
}

TEST_F(DriveC, UnreadableFilesAreErrors) {
  common::CommandBuffer buf{};
  // The same path is tried in three states in turn: no entry, a directory, then a FIFO. Each state
  // must be removed before the next is made.
  EXPECT_THROW(read_into(buf), dos::Error) << "missing";
  fs::create_directory(command_file());
  EXPECT_THROW(read_into(buf), dos::Error) << "a directory";
  fs::remove(command_file());
  ASSERT_EQ(mkfifo(command_file().c_str(), 0666), 0);
  EXPECT_THROW(read_into(buf), dos::Error) << "a FIFO is not opened: it could block";
}

TEST_F(DriveC, FileWithoutReadPermissionIsAnError) {
  put(common::exit_line());
  chmod(command_file().c_str(), 0200);
  // The unprivileged child must be able to pass through the root directory; otherwise the error
  // could come from the path and not from the file's mode.
  chmod(root_.c_str(), 0755);
  // Root reads anything: drop to nobody for the case.
  EXPECT_EQ(in_child([] {
              // The group goes first, because a process that has given up root may no longer
              // change it. Status 2 tells a failed drop apart from 1, a read that succeeded.
              if (setgid(65534) != 0 || setuid(65534) != 0) {
                return 2;
              }
              common::CommandBuffer buf{};
              try {
                read_into(buf);
              } catch (const dos::Error&) {
                return 0;
              }
              return 1;
            }),
            0);
}

TEST_F(DriveC, WrittenLineIsReadBackAsItsWords) {
  // The outer blanks are trimmed and the inner ones kept. Only a blank parts words, so the tab
  // stays on the end of the third word.
  common::write_command_line(common::run_line(common::run_choice_paths[2], "  a   b\t c  "));
  EXPECT_EQ(contents(created_file()), "c:\\menu\\virk3.exe a   b\t c \0"s);
  common::CommandBuffer buf;
  buf.fill('~');
  std::array<char*, common::argv_entries> argv{};
  // The words are cut in place: argv points into buf, whose blanks behind words become NULs.
  const auto argc = common::split_words(read_into(buf).text, argv);
  ASSERT_EQ(argc, 4);
  EXPECT_STREQ(argv[0], "c:\\menu\\virk3.exe");
  EXPECT_STREQ(argv[1], "a");
  EXPECT_STREQ(argv[2], "b\t");
  EXPECT_STREQ(argv[3], "c");
}

TEST_F(DriveC, WritingDoesNotShortenTheFile) {
  // Ten bytes are there and three are written over them, so "3456789" stays behind the new NUL. A
  // reader stops at that NUL and does not see it.
  put("0123456789");
  common::write_command_line("ab\0"s);
  // The literal is in two pieces because \0 followed by 34 would be read as the single octal
  // escape \034.
  EXPECT_EQ(contents(),
            "ab\0"
            "3456789"s);
  // 255 bytes cover all ten old ones, so nothing of them is left.
  common::write_command_line(common::exit_line());
  EXPECT_EQ(contents(), common::exit_line());
}

TEST_F(DriveC, WritingARefusedFileIsAnError) {
  put("old");
  chmod(command_file().c_str(), 0444);
  EXPECT_THROW(common::write_command_line(common::exit_line()), dos::Error)
      << "read-only, root included";
  // The refusal has to come before any byte is written.
  EXPECT_EQ(contents(), "old");
  fs::remove(command_file());
  fs::create_directory(command_file());
  EXPECT_THROW(common::write_command_line(common::exit_line()), dos::Error);
}

// The command file is written only when it is a plain file of that name: a symbolic link
// there, to a file or to nowhere, is refused and neither its target written nor made.
TEST_F(DriveC, WritingThroughALinkIsRefused) {
  const fs::path target = root_ / "target";
  std::ofstream(target) << "target's own";
  // One link leads to a file that exists and one to a name that does not, since opening the second
  // for writing could create its target.
  for (const fs::path& to : {target, root_ / "nowhere"}) {
    fs::remove(command_file());
    fs::create_symlink(to, command_file());
    // Stays "done" when nothing is thrown, which then fails the comparison below.
    std::string said = "done";
    try {
      common::write_command_line(common::exit_line());
    } catch (const dos::Error& e) {
      said = e.what();
    }
    EXPECT_EQ(said, "Path/File access error") << to;
    // The link itself must survive too, not be replaced by a plain file.
    EXPECT_TRUE(fs::is_symlink(command_file())) << to;
  }
  EXPECT_EQ(contents(target), "target's own");
  EXPECT_FALSE(fs::exists(root_ / "nowhere"));
}

TEST_F(DriveC, CutShortWriteIsAnError) {
  // A file size limit below the line's length: the write stops part way.
  EXPECT_EQ(in_child([] {
              // By default this signal would kill the child at the limit; ignored, it lets the
              // write fail with an error instead.
              std::signal(SIGXFSZ, SIG_IGN);
              // The exit line has 255 bytes, so 100 get through and 155 do not.
              const rlimit limit{100, 100};
              setrlimit(RLIMIT_FSIZE, &limit);
              try {
                common::write_command_line(common::exit_line());
              } catch (const dos::Error&) {
                return 0;
              }
              return 1;
            }),
            0);
  // The part that was written stays on the drive; the error does not remove the file.
  EXPECT_EQ(fs::file_size(created_file()), 100u);
}

TEST_F(DriveC, FailedCloseIsAnError) {
  // The file system says only at the close that the line did not reach the file.
  EXPECT_EQ(in_child([] {
              // Called in the child, so that the test program's own closes keep working.
              dos::test::fail_every_close(ENOSPC);
              try {
                common::write_command_line(common::exit_line());
              } catch (const dos::Error& e) {
                // 2 means an error with another message, 1 that the failed close went unnoticed.
                return e.what() == "Disk full"s ? 0 : 2;
              }
              return 1;
            }),
            0);
}

}  // namespace
