/*
 * Runs search_program over real files on the test drives and checks which one wins. Most tests lay
 * out files of the same name in several directories, set PATH for their own scope and compare the
 * DOS path found. Together they fix two nested orders: directories on the outside (current, the
 * optional extra one, PATH) and names within each directory on the inside. The last tests cover
 * what is passed over or still counts: directories, hidden files and unreadable places.
 */
#include "platform/dos/search.h"
#include "platform/dos/directories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dos/session.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::make_dir;
using test::ScopedEnv;
using test::TempFiles;
using test::write_file;

// Each test starts in C:\WORK, so a bare name is looked for there before PATH is used.
class SearchTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    make_dir(c() / "WORK");
    change_directory("C:\\WORK");
  }
  std::string found(std::string_view name) {
    const auto program = search_program(name);
    return program ? program->path : "not found";
  }
};

TEST_F(SearchTest, TriesTheNameThenComThenExe) {
  struct Case {
    std::vector<const char*> files;  // in C:\WORK
    const char* name;
    const char* result;
  };
  // The first three rows take away the winner of the row before, which shows the order of names
  // one step at a time.
  const Case cases[] = {
      {{"TOOL", "TOOL.COM", "TOOL.EXE"}, "TOOL", "C:\\WORK\\TOOL"},
      {{"TOOL.COM", "TOOL.EXE"}, "TOOL", "C:\\WORK\\TOOL.COM"},
      {{"TOOL.EXE"}, "TOOL", "C:\\WORK\\TOOL.EXE"},
      {{"tool.exe"}, "tool", "C:\\WORK\\TOOL.EXE"},  // the full path in upper case
      {{"TOOL.EXE"}, "TOOL.COM", "not found"},       // an extension: only that name
      {{"TOOL.COM", "TOOL.EXE"}, "tool.exe", "C:\\WORK\\TOOL.EXE"},
      {{"TOOL.EXE"}, "*.EXE", "not found"},  // wild cards find nothing
      {{"TOOL.EXE"}, "TOO?", "not found"},
      {{"TOOL.EXE"}, "", "not found"},
      {{"TOOL.EXE"}, "C:\\WORK\\", "not found"},  // no file name
  };
  for (const auto& c : cases) {
    // Made anew for each row: a TOOL left from the first row would win in the second.
    const TempFiles files(this->c() / "WORK", c.files);
    EXPECT_EQ(found(c.name), c.result) << c.name;
  }
}

TEST_F(SearchTest, OtherExtensionsAreTriedInTheirOrderAfterTheName) {
  constexpr std::array<std::string_view, 3> with_batch = {".COM", ".EXE", ".BAT"};
  write_file(c() / "WORK/RUN.BAT", "x");
  write_file(c() / "WORK/BOTH.EXE", "x");
  write_file(c() / "WORK/BOTH.BAT", "x");
  write_file(d() / "BIN/FAR.EXE", "x");
  write_file(c() / "WORK/FAR.BAT", "x");
  const ScopedEnv path("PATH", "D:\\BIN");
  const auto with = [&](std::string_view name) {
    const auto program = search_program(name, with_batch);
    return program ? program->path : "not found";
  };
  EXPECT_EQ(with("run"), "C:\\WORK\\RUN.BAT");
  EXPECT_EQ(with("both"), "C:\\WORK\\BOTH.EXE");
  // D:\BIN\FAR.EXE has the earlier extension, but C:\WORK is tried with all four names before PATH
  // is reached.
  EXPECT_EQ(with("far"), "C:\\WORK\\FAR.BAT");  // each directory in turn, all its names
  EXPECT_EQ(found("run"), "not found");         // the launcher's search stays as it is
  // Same files, but without .BAT in the list C:\WORK has no match and the search goes on to PATH.
  EXPECT_EQ(found("far"), "D:\\BIN\\FAR.EXE");
}

// The interpreter's search: the current directory, then its own directory of DOS
// commands, then PATH, which is not changed by it.
TEST_F(SearchTest, ADirectoryAfterTheCurrentOneComesBeforePath) {
  for (const char* file : {"WORK/ALL.EXE", "DOS/ALL.EXE", "BIN/ALL.EXE", "DOS/TWO.COM",
                           "BIN/TWO.COM", "BIN/FAR.EXE", "DOS/TWO.EXE"}) {
    write_file(c() / file, "x");
  }
  // Set in host form, so that the check of getenv below can compare it with the same host
  // directory.
  const ScopedEnv path("PATH", (c() / "BIN").native());
  const auto with = [&](std::string_view name) {
    const auto program = search_program(name, program_extensions, "C:\\DOS");
    return program ? program->path : "not found";
  };
  EXPECT_EQ(with("all"), "C:\\WORK\\ALL.EXE");
  // Three files could match: DOS comes before BIN, and within DOS .COM comes before .EXE.
  EXPECT_EQ(with("two"), "C:\\DOS\\TWO.COM");
  EXPECT_EQ(with("far"), "C:\\BIN\\FAR.EXE");
  EXPECT_EQ(with("C:\\BIN\\TWO"), "C:\\BIN\\TWO.COM");  // a directory given is the only one
  EXPECT_EQ(found("two"), "C:\\BIN\\TWO.COM");          // the launcher's search
  EXPECT_STREQ(std::getenv("PATH"), (c() / "BIN").c_str());
  std::filesystem::remove_all(c() / "DOS");
  EXPECT_EQ(with("two"), "C:\\BIN\\TWO.COM");  // a missing directory is passed over
}

TEST_F(SearchTest, CurrentDirectoryThenPath) {
  write_file(d() / "BIN/TOOL.COM", "x");
  write_file(d() / "MORE/TOOL.EXE", "x");
  write_file(d() / "MORE/ONLY.EXE", "x");
  write_file(d() / "ROOT.EXE", "x");
  write_file(c() / "CROOT.EXE", "x");
  write_file(c() / "WORK/SUB/TOOL.EXE", "x");
  write_file(d() / "BIN/SUB/DEEP.EXE", "x");
  struct Case {
    std::optional<std::string> path;
    const char* name;
    const char* result;
  };
  const Case cases[] = {
      {"D:\\BIN;D:\\MORE", "TOOL", "D:\\BIN\\TOOL.COM"},
      {"D:\\MORE;D:\\BIN", "TOOL", "D:\\MORE\\TOOL.EXE"},
      {"D:\\BIN;D:\\MORE", "ONLY", "D:\\MORE\\ONLY.EXE"},
      {"d:\\more", "only.exe", "D:\\MORE\\ONLY.EXE"},
      {"D:\\NONE;Q:\\BIN;D:\\MORE", "ONLY", "D:\\MORE\\ONLY.EXE"},  // missing ones passed over
      {"D:", "ROOT", "D:\\ROOT.EXE"},                               // a drive alone: its root
      {"D:\\BIN;;D:\\MORE", "CROOT", "C:\\CROOT.EXE"},  // empty: the current drive's root
      {"D:\\BIN", "ROOT", "not found"},
      {std::nullopt, "ONLY", "not found"},                   // no PATH
      {"D:\\BIN", "SUB\\TOOL", "C:\\WORK\\SUB\\TOOL.EXE"},   // a directory part
      {"D:\\BIN", "SUB\\DEEP", "not found"},                 // ... PATH not used
      {"D:\\BIN", "D:SUB\\DEEP", "D:\\BIN\\SUB\\DEEP.EXE"},  // relative to D:'s directory
      {"D:\\BIN", "\\WORK\\SUB\\TOOL", "C:\\WORK\\SUB\\TOOL.EXE"},
  };
  // Sets the directory of D: only; C: stays the current drive, in C:\WORK. That is why "SUB\TOOL"
  // is found on C: while "D:SUB\DEEP" starts from D:\BIN.
  change_directory("D:\\BIN");
  for (const auto& c : cases) {
    // A row with nullopt runs with PATH unset, where the search ends after the current directory.
    const ScopedEnv path("PATH", c.path);
    EXPECT_EQ(found(c.name), c.result) << c.name << " PATH=" << c.path.value_or("(none)");
  }
}

TEST_F(SearchTest, CurrentDirectoryComesFirst) {
  write_file(c() / "WORK/TOOL.EXE", "x");
  // The bare name is the first one tried in a directory, yet it loses here because its directory
  // comes later.
  write_file(d() / "BIN/TOOL", "x");
  const ScopedEnv path("PATH", "D:\\BIN");
  EXPECT_EQ(found("TOOL"), "C:\\WORK\\TOOL.EXE");
}

TEST_F(SearchTest, HostPathIsSearchedInItsDosView) {
  write_file(d() / "bin/tool", "x");
  // /usr/nowhere lies on no drive and drops out of the DOS view, leaving D:\BIN as the one
  // element.
  const ScopedEnv path("PATH", "/usr/nowhere:" + (d() / "bin").native());
  const auto program = search_program("TOOL");
  ASSERT_TRUE(program);
  EXPECT_EQ(program->path, "D:\\BIN\\TOOL");
  // The DOS path is in upper case, while the host path keeps the spelling on disk, which is needed
  // to open the file.
  EXPECT_EQ(program->host, d() / "bin/tool");
}

TEST_F(SearchTest, DirectoriesAreNoPrograms) {
  // The directory matches the earlier name TOOL.COM; it must be skipped without ending the search
  // of this directory, so that TOOL.EXE is still tried.
  make_dir(c() / "WORK/TOOL.COM");
  write_file(c() / "WORK/TOOL.EXE", "x");
  EXPECT_EQ(found("TOOL"), "C:\\WORK\\TOOL.EXE");
}

TEST_F(SearchTest, HiddenReadOnlyAndSystemFilesCount) {
  // The leading dot hides the file on the host and mode 0444 makes it read-only. The dot does not
  // begin an extension here: ".TOOL" still gets .EXE added.
  write_file(c() / "WORK/.TOOL.EXE", "x", 0444);
  EXPECT_EQ(found(".TOOL"), "C:\\WORK\\.TOOL.EXE");
}

// A directory that cannot be read is passed over, even though its file could be reached.
TEST_F(SearchTest, UnreadableDirectoryIsPassedOver) {
  // Mode 0311 on the directory lets a file be reached by name but not listed, so only the check
  // for reading can rule it out.
  write_file(d() / "LOCKED/TOOL.EXE", "x", 0755);
  ::chmod((d() / "LOCKED").c_str(), 0311);
  write_file(d() / "BIN/TOOL.EXE", "x", 0755);
  // E: is given a host directory that does not exist, so PATH below holds a missing place, an
  // unreadable one and a good one, in that order.
  reboot_with_drives("C=" + c().native() + ";D=" + d().native() +
                     ";E=" + (root() / "none").native());
  const ScopedEnv path("PATH", "E:\\;D:\\LOCKED;D:\\BIN");
  // Root may read a directory whatever its mode, so LOCKED would be searched and win if this ran
  // with root's rights.
  EXPECT_EQ(test::as_unprivileged([this] { return found("TOOL"); }), "D:\\BIN\\TOOL.EXE");
}

}  // namespace
}  // namespace dos
