// COPY on real temporary drives C: and D:: what it writes and the files it leaves.
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <thread>

#include "interpreter/console/interrupt.h"
#include "interpreter/test_fixture.h"
#include "platform/dos/test_support.h"
#include "platform/dos/write_batch.h"

namespace interpreter {
namespace {

namespace fs = std::filesystem;
using Copy = test::CommandTest;

// A string and not a char, so that "beta" + ctrl_z joins text; with a char the + would move the
// literal's pointer instead.
const std::string ctrl_z = "\x1a";

// Two files and an empty directory on C:, and nothing put on D:, so a test can check the whole of
// D: against what its own commands made.
class CopyTable : public Copy {
 protected:
  void SetUp() override {
    Copy::SetUp();
    put(c_ / "a.txt", "alpha");
    // Bytes after the Ctrl-Z make the two ways of copying differ: as bytes all 9 arrive, as text
    // only the 4 of "beta".
    put(c_ / "b.txt", "beta" + ctrl_z + "tail");
    fs::create_directory(c_ / "sub");
  }
};

// The steps build on each other, so their order matters. The first makes D:\A.TXT, which is why
// the second asks; no answer is typed, and that counts as a refusal. In the last step a directory
// stands for its files, and since the target is one file they are joined into it and counted once.
TEST_F(CopyTable, FilesToADirectoryOrAFile) {
  run_steps({
      {"copy a.txt d:\\", "        1 file(s) copied\n"},
      {"copy a.txt d:", "Overwrite D:\\A.TXT (Yes/No/All)?\n        0 file(s) copied\n"},
      {"copy b.txt c.txt", "        1 file(s) copied\n"},
      {"copy *.txt sub", "A.TXT\nB.TXT\nC.TXT\n        3 file(s) copied\n"},
      {"copy sub\\*.txt d:\\*.bak",
       "SUB\\A.TXT\nSUB\\B.TXT\nSUB\\C.TXT\n        3 file(s) copied\n"},
      {"copy sub d:\\sub.all", "SUB\\A.TXT\nSUB\\B.TXT\nSUB\\C.TXT\n        1 file(s) copied\n"},
  });
  EXPECT_EQ(tree(d_), (std::vector<std::string>{"a.bak", "a.txt", "b.bak", "c.bak", "sub.all"}));
  EXPECT_EQ(contents(d_ / "a.txt"), "alpha");
  EXPECT_EQ(contents(c_ / "c.txt"), "beta" + ctrl_z + "tail");  // bytes as they are
  EXPECT_EQ(contents(c_ / "sub" / "b.txt"), "beta" + ctrl_z + "tail");
  // C.TXT is a copy of B.TXT, so its content comes twice. The Ctrl-Z in the middle ends nothing,
  // because without /A each source is read whole.
  EXPECT_EQ(contents(d_ / "sub.all"), "alphabeta" + ctrl_z + "tailbeta" + ctrl_z + "tail");
}

// The step without a target has to stay last: it changes a.txt, which the steps before it read as
// "alpha".
TEST_F(CopyTable, SourcesJoinedWithPlusAndTextSwitches) {
  run_steps({
      {"copy a.txt+b.txt d:\\joined", "A.TXT\nB.TXT\n        1 file(s) copied\n"},
      {"copy a.txt + b.txt /a d:\\b_text", "A.TXT\nB.TXT\n        1 file(s) copied\n"},
      {"copy /a b.txt d:\\both_text", "        1 file(s) copied\n"},
      {"copy b.txt /a d:\\source_text /b", "        1 file(s) copied\n"},
      {"copy a.txt d:\\target_text /a", "        1 file(s) copied\n"},
      {"copy a.txt+b.txt", "A.TXT\nB.TXT\n        1 file(s) copied\n"},
  });
  EXPECT_EQ(contents(d_ / "joined"), "alphabeta" + ctrl_z + "tail");
  // The /a after b.txt marks that source and the target after it, but not a.txt before it. So
  // b.txt gives "beta", and the one Ctrl-Z is the target's end mark, not the source's.
  EXPECT_EQ(contents(d_ / "b_text"), "alphabeta" + ctrl_z);  // /A: up to Ctrl-Z, and one added
  EXPECT_EQ(contents(d_ / "both_text"), "beta" + ctrl_z);
  // /a cuts the source at its Ctrl-Z, then /b after the target switches the target back to bytes,
  // so no end mark is added.
  EXPECT_EQ(contents(d_ / "source_text"), "beta");
  // Here only the target is text: a.txt is read whole and the mark is added after its 5 bytes.
  EXPECT_EQ(contents(d_ / "target_text"), "alpha" + ctrl_z);
  // With no target the first source is the target. copy_one sees the same file among several
  // sources and takes it as appending, so it neither asks nor refuses.
  EXPECT_EQ(contents(c_ / "a.txt"), "alphabeta" + ctrl_z + "tail");  // B appended to A
}

// The expected output shows where an error arises. One thrown while the request is read or planned
// leaves copy_command before the count line, so the output is empty; a missing source or an error
// in a single job is reported and the command still ends with its count, here 0.
TEST_F(CopyTable, ErrorsAsDosGivesThem) {
  put(c_ / "locked.txt", "locked");
  // A rename over a file needs write permission on its directory only, so "Access denied" has to
  // come from the target's own permission bits, even with /y.
  fs::permissions(c_ / "locked.txt", fs::perms::owner_read);
  run_steps({
      {"copy a.txt", "        0 file(s) copied\n", "File cannot be copied onto itself\n"},
      {"copy a.txt c:\\", "        0 file(s) copied\n", "File cannot be copied onto itself\n"},
      {"copy none.txt d:", "        0 file(s) copied\n", "File not found - NONE.TXT\n"},
      {"copy *.none d:", "        0 file(s) copied\n", "File not found - *.NONE\n"},
      {"copy a.txt nowhere\\x", "", "Path not found\n"},
      {"copy a.txt nowhere\\", "", "Invalid directory\n"},
      {"copy /y a.txt locked.txt", "        0 file(s) copied\n", "Access denied\n"},
      {"copy", "", "Required parameter missing\n"},
      {"copy a.txt b.txt c.txt", "", "Too many parameters - c.txt\n"},
      {"copy /x a.txt d:", "", "Invalid switch - /x\n"},
  });
  EXPECT_EQ(contents(c_ / "locked.txt"), "locked");
  EXPECT_TRUE(tree(d_).empty());
}

TEST_F(CopyTable, AsksBeforeReplacingUnlessTold) {
  put(d_ / "a.txt", "old a");
  put(d_ / "b.txt", "old b");
  const std::string ask_a = "Overwrite D:\\A.TXT (Yes/No/All)?";
  const std::string ask_b = "Overwrite D:\\B.TXT (Yes/No/All)?";
  // "maybe" is no answer, so the question for B.TXT comes again. A refused file is not named,
  // because copy_one returns before it writes the source's name.
  EXPECT_EQ(run("copy *.txt d:", "n\nmaybe\nn\n").out,
            ask_a + "n\n" + ask_b + "maybe\n" + ask_b + "n\n        0 file(s) copied\n");
  EXPECT_EQ(contents(d_ / "a.txt"), "old a");
  // "a" holds for the rest of the command: B.TXT is replaced without a second question.
  EXPECT_EQ(run("copy *.txt d:", "a\n").out, ask_a + "a\nA.TXT\nB.TXT\n        2 file(s) copied\n");
  EXPECT_EQ(contents(d_ / "b.txt"), "beta" + ctrl_z + "tail");

  put(d_ / "a.txt", "old a");
  EXPECT_EQ(run("copy a.txt d:", "y\n").out, ask_a + "y\n        1 file(s) copied\n");
  put(d_ / "a.txt", "old a");
  EXPECT_EQ(run("copy /y a.txt d:").out, "        1 file(s) copied\n");
  // /Y in COPYCMD sets the default, and /-Y on the command line overrules it.
  dos::test::ScopedEnv copycmd("COPYCMD", "/Y");
  put(d_ / "a.txt", "old a");
  EXPECT_EQ(run("copy a.txt d:").out, "        1 file(s) copied\n");
  EXPECT_EQ(run("copy /-y a.txt d:", "n\n").out, ask_a + "n\n        0 file(s) copied\n");
}

TEST_F(Copy, ATargetThatIsALinkIsReplacedNeverFollowed) {
  put(c_ / "a.txt", "new");
  put(d_ / "victim", "precious");
  fs::create_symlink(d_ / "victim", d_ / "link.txt");
  fs::create_directory_symlink(d_, c_ / "to_d");
  run_steps({
      {"copy /y a.txt d:\\link.txt", "        1 file(s) copied\n"},
      // the same file by device and inode, through a linked directory and a hard link
      {"copy d:\\victim to_d\\victim", "        0 file(s) copied\n",
       "File cannot be copied onto itself\n"},
  });
  // Both names now lead to one inode, so the copy is refused although the paths and drives differ.
  // /y only drops the question, not this check.
  fs::create_hard_link(c_ / "a.txt", d_ / "hard.txt");
  EXPECT_EQ(run("copy /y a.txt d:\\hard.txt").err, "File cannot be copied onto itself\n");
  // Writing through the link would have put "new" here.
  EXPECT_EQ(contents(d_ / "victim"), "precious");
  EXPECT_FALSE(fs::is_symlink(d_ / "link.txt"));
  EXPECT_EQ(contents(d_ / "link.txt"), "new");
  EXPECT_EQ(contents(d_ / "hard.txt"), "new");
}

TEST_F(Copy, AFailedWriteIsReportedAndThePartialTargetRemoved) {
  // Four times what the 64 KiB target drive holds, so the write fails partway through.
  put(c_ / "big.dat", std::string(256 * 1024, 'x'));
  // This one would fit, but a full disk ends the whole command, so it is neither named nor copied.
  put(c_ / "small.dat", "small");
  // The child hands back all it saw as one string, and the comparison is made out here.
  const auto result = dos::test::in_child([&] {
    if (!dos::test::mount_small_tmpfs(d_, 64 * 1024)) return std::string("no tmpfs");
    put(d_ / "big.dat", "kept");
    const auto output = run("copy /y *.dat d:");
    std::string left;
    for (const auto& name : tree(d_)) left += name + "=" + contents(d_ / name) + ";";
    return output.out + "|" + output.err + "|" + left;
  });
  if (result == "no tmpfs") GTEST_SKIP() << "a tmpfs cannot be mounted here";
  EXPECT_EQ(result, "BIG.DAT\n        0 file(s) copied\n|Insufficient disk space\n|big.dat=kept;");
}

TEST_F(CopyTable, DevicesAsSourcesAndTargets) {
  // Only the bare name AUX is the device; with this extension it is an ordinary file.
  put(c_ / "aux.c", "a host file");
  const std::string one = "        1 file(s) copied\n";
  // What is typed, and what must reach the file. Ctrl-Z or F6 ends the text and drops the rest of
  // its line: "x\nyy\x1azz" leaves "x\nyy". The end of the input ends it too, and then the last
  // newline is kept.
  const struct {
    const char* typed;
    const char* written;
  } typed[] = {
      {"line one\nline two\x1a\n", "line one\nline two"},
      {"x\nyy\x1azz\nnot read\n", "x\nyy"},
      {"abc\x1b[17~\n", "abc"},  // F6
      {"no end\n", "no end\n"},
  };
  for (const auto& t : typed) {
    // From the second pass on typed.txt exists. Without /y the question would take its answer from
    // the same input as the text to copy.
    EXPECT_EQ(run("copy /y con d:\\typed.txt", t.typed).out, one) << t.typed;
    EXPECT_EQ(contents(d_ / "typed.txt"), t.written) << t.typed;
  }
  run_steps({
      {"copy a.txt con", "alpha" + one},
      {"copy a.txt nul", one},
      {"copy a.txt sub\\nul", one},
      {"copy nul d:\\empty.txt", one},
      {"copy aux.c d:", one},
      {"copy a.txt prn", "        0 file(s) copied\n", "Write fault error writing device PRN\n"},
      {"copy aux d:\\x", "        0 file(s) copied\n", "Read fault error reading device AUX\n"},
  });
  // No "x" is left: its target was begun before AUX was read, and the error made copy_command
  // abandon it.
  EXPECT_EQ(tree(d_), (std::vector<std::string>{"aux.c", "empty.txt", "typed.txt"}));
  EXPECT_EQ(contents(d_ / "aux.c"), "a host file");
  EXPECT_EQ(contents(d_ / "empty.txt"), "");
}

// Ctrl-C comes while COPY waits for the console, its target half written: nothing is left.
TEST_F(Copy, CtrlCStopsItAndLeavesNoPartialTarget) {
  put(c_ / "a.txt", "alpha");
  // The write end stays open until the signal is sent, so COPY waits in its read and does not see
  // an end of input.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  InterruptCatcher catcher;
  // The signal must go to the thread that runs COPY; one sent to the process could be taken by the
  // interrupter thread.
  const pthread_t copying = ::pthread_self();
  std::thread interrupter([&] {
    // The copy's temporary, once A.TXT is written into it and COPY reads the console.
    const auto written = [&] {
      // 5 is the length of "alpha": a.txt has been written and CON comes next.
      for (const auto& entry : fs::directory_iterator(d_))
        if (fs::file_size(entry.path()) == 5) return true;
      return false;
    };
    while (!written()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::pthread_kill(copying, SIGINT);
    ::close(fds[1]);
  });
  const auto output = run_reading("copy a.txt+con d:\\joined", fds[0]);
  interrupter.join();
  ::close(fds[0]);
  // The interrupt outlives the command, and a later copy would stop at once if it stayed set.
  clear_interrupt();
  // The last newline is the one copy_command writes when it is stopped outside a batch file.
  EXPECT_EQ(output.out, "A.TXT\nCON\n\n");  // ended, without a count
  EXPECT_EQ(output.status, status_ended_by_ctrl_c);
  EXPECT_TRUE(tree(d_).empty());
}

// Many files, each of its own content; some of their targets there before.
class CopyMany : public Copy {
 protected:
  // More files than one write batch takes, so a stop in the middle finds some placed and others
  // not.
  static constexpr int count = 600;
  static constexpr std::size_t size = 4096;
  // The padding makes the order of the names the order of the numbers: 7 gives "f0007.txt", and a
  // file with a high number is copied late.
  static std::string name(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "f%04d.txt", i);
    return text;
  }
  static std::string content(int i) {
    std::string bytes = name(i);
    bytes.resize(size, '.');
    return bytes;
  }
  void SetUp() override {
    Copy::SetUp();
    fs::create_directory(c_ / "many");
    for (int i = 0; i < count; ++i) put(c_ / "many" / name(i), content(i));
  }
  // Each file in `dir` is the complete copy or the old content `old` of one of its
  // targets; and no temporary is left. The number of complete copies.
  static int complete_copies(const fs::path& dir, const std::map<std::string, std::string>& old) {
    int complete = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string n = entry.path().filename();
      const std::string bytes = contents(entry.path());
      const auto was = old.find(n);
      // A target that still has its old content is allowed but not counted.
      if (was != old.end() && bytes == was->second) continue;
      // "f0007.txt" gives 7, which tells the content to expect. A half-written file fails the
      // comparison below.
      const int i = std::stoi(n.substr(1, 4));
      EXPECT_EQ(bytes, content(i)) << n;
      ++complete;
    }
    return complete;
  }
};

// Ctrl-C in the middle: the command ends without a count and fails; each target is its
// old content or the whole copy, and nothing half-written or hidden is left.
TEST_F(CopyMany, AnInterruptedCopyLeavesOldOrCompleteTargets) {
  // One old target near the start, which may be replaced by the time of the signal, and one at 590
  // that the copy must not have reached.
  const std::map<std::string, std::string> old = {{name(1), "old early"},
                                                  {name(count - 10), "old late"}};
  for (const auto& [n, bytes] : old) put(d_ / n, bytes);
  InterruptCatcher catcher;
  const pthread_t copying = ::pthread_self();
  std::thread interrupter([&] {
    // Counts every entry in D:, the two old targets and any temporaries included, so the signal
    // comes at 300 entries and not at 300 finished copies.
    const auto entries = [&] {
      return std::distance(fs::directory_iterator(d_), fs::directory_iterator());
    };
    while (entries() < count / 2) std::this_thread::sleep_for(std::chrono::microseconds(200));
    ::pthread_kill(copying, SIGINT);
  });
  const auto output = run("copy /y c:\\many d:\\");
  interrupter.join();
  clear_interrupt();
  EXPECT_EQ(output.status, status_ended_by_ctrl_c);
  EXPECT_EQ(output.out.find("copied"), std::string::npos);
  EXPECT_EQ(output.err, "");
  const int complete = complete_copies(d_, old);
  EXPECT_GT(complete, 0);
  EXPECT_LT(complete, count);
  EXPECT_EQ(contents(d_ / name(count - 10)), "old late");
}

// A disk that fills in the middle: the files placed by then stay and are counted, the
// rest go, and the old target of a later file is as it was.
TEST_F(CopyMany, AFullDiskKeepsTheFilesPlacedAndCountsThem) {
  const auto result = dos::test::in_child([&] {
    // Room for one full batch and about 100 files more: the first batch is placed, and the disk
    // fills during the second.
    if (!dos::test::mount_small_tmpfs(d_, (dos::WriteBatch::most_files + 100) * size))
      return std::string("no tmpfs");
    const std::map<std::string, std::string> old = {{name(count - 10), "old late"}};
    put(d_ / name(count - 10), "old late");
    const auto output = run("copy /y c:\\many d:\\");
    // The search starts before the final newline and so finds the one ahead of the last line,
    // which skips the names listed above the count.
    const auto last_line = output.out.substr(output.out.rfind('\n', output.out.size() - 2) + 1);
    return output.err + "|" + last_line + "|" + std::to_string(complete_copies(d_, old)) + "|" +
           contents(d_ / name(count - 10));
  });
  if (result == "no tmpfs") GTEST_SKIP() << "a tmpfs cannot be mounted here";
  // The command's own count and the number of whole files found on the disk must agree.
  EXPECT_EQ(result, "Insufficient disk space\n|      256 file(s) copied\n|256|old late");
}

TEST_F(Copy, CodePage437AndLongNames) {
  put(c_ / "Überlange Notiz für Ärzte.txt", "long");
  put(c_ / "plain.txt", "plain");
  // Only ASCII letters are put in upper case for display, hence "CAFé CRèME", while the file made
  // by *.bak keeps the case of its source's name.
  run_steps({
      {"copy \"Überlange Notiz für Ärzte.txt\" d:", "        1 file(s) copied\n"},
      {"copy plain.txt \"d:\\Café crème.txt\"", "        1 file(s) copied\n"},
      {"copy d:\\caf*.txt d:\\*.bak", "D:\\CAFé CRèME.TXT\n        1 file(s) copied\n"},
  });
  EXPECT_EQ(tree(d_), (std::vector<std::string>{"Café crème.bak", "Café crème.txt",
                                                "Überlange Notiz für Ärzte.txt"}));
  EXPECT_EQ(contents(d_ / "Café crème.bak"), "plain");
}

}  // namespace
}  // namespace interpreter
