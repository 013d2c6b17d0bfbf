#include "platform/dos/drive_layout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>

#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::file_content;
using test::TempDir;
using test::write_file;

const DriveLayout layout{
    .links = {{"SHELL.COM", "shell"}, {"APPS\\MAIN.EXE", "main"}, {"APPS\\VIEW.EXE", "view"}},
    .files = {{"APPS\\STATE.DAT", "state"}},
};

// The same, keeping a record of the links it made.
DriveLayout with_record() {
  DriveLayout recording = layout;
  recording.record = ".links";
  return recording;
}
const DriveLayout recording = with_record();

using Paths = std::vector<std::string>;

class DriveLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p : {"shell", "main", "view"}) {
      write_file(programs() / p, "", 0755);
      write_file(other() / p, "", 0755);
    }
  }
  std::filesystem::path programs() const { return temp_.path() / "bin"; }
  // The programs of another installation.
  std::filesystem::path other() const { return temp_.path() / "other"; }
  void link(const std::filesystem::path& target, const char* entry) const {
    std::filesystem::remove(drive() / entry);
    std::filesystem::create_symlink(target, drive() / entry);
  }
  std::filesystem::path leads_to(const char* entry) const {
    return std::filesystem::read_symlink(drive() / entry);
  }
  std::filesystem::path drive(const char* name = "drive") const { return temp_.path() / name; }

  TempDir temp_;
};

TEST_F(DriveLayoutTest, MakesWhatIsMissingAndKeepsWhatIsThere) {
  EXPECT_EQ(lay_out_drive(drive(), layout, programs()).made,
            (std::vector<std::string>{"SHELL.COM", "APPS\\MAIN.EXE", "APPS\\VIEW.EXE",
                                      "APPS\\STATE.DAT"}));
  EXPECT_EQ(std::filesystem::read_symlink(drive() / "APPS/MAIN.EXE"), programs() / "main");
  EXPECT_EQ(file_content(drive() / "APPS/STATE.DAT"), "state");
  EXPECT_TRUE(lay_out_drive(drive(), layout, programs()).made.empty());

  // A dangling link is laid out again; the user's own files stay.
  std::filesystem::remove(drive() / "SHELL.COM");
  std::filesystem::create_symlink(temp_.path() / "nothing", drive() / "SHELL.COM");
  write_file(drive() / "APPS/STATE.DAT", "changed");
  std::filesystem::remove(drive() / "APPS/VIEW.EXE");
  write_file(drive() / "APPS/VIEW.EXE", "mine");
  EXPECT_EQ(lay_out_drive(drive(), layout, programs()).made, std::vector<std::string>{"SHELL.COM"});
  EXPECT_EQ(std::filesystem::read_symlink(drive() / "SHELL.COM"), programs() / "shell");
  EXPECT_EQ(file_content(drive() / "APPS/STATE.DAT"), "changed");
  EXPECT_EQ(file_content(drive() / "APPS/VIEW.EXE"), "mine");
}

// An entry whose name differs in case only is the same DOS name: it stays, and no second
// one is made beside it.
TEST_F(DriveLayoutTest, AnEntryInAnotherCaseIsThatEntry) {
  write_file(drive() / "apps/state.dat", "changed");
  std::filesystem::create_symlink(programs() / "shell", drive() / "shell.com");
  EXPECT_EQ(lay_out_drive(drive(), layout, programs()).made,
            (std::vector<std::string>{"APPS\\MAIN.EXE", "APPS\\VIEW.EXE"}));
  EXPECT_EQ(file_content(drive() / "apps/state.dat"), "changed");
  std::vector<std::string> entries;
  for (const auto& e : std::filesystem::recursive_directory_iterator(drive())) {
    entries.push_back(e.path().lexically_relative(drive()).native());
  }
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"apps", "apps/MAIN.EXE", "apps/VIEW.EXE",
                                               "apps/state.dat", "shell.com"}));
}

TEST_F(DriveLayoutTest, AProgramThatIsNotThereIsNotLinked) {
  std::filesystem::remove(programs() / "view");
  EXPECT_EQ(lay_out_drive(drive(), layout, programs()).made,
            (std::vector<std::string>{"SHELL.COM", "APPS\\MAIN.EXE", "APPS\\STATE.DAT"}));
}

TEST_F(DriveLayoutTest, RecordedLinksGoingAstrayFollowTheProgramsThatStart) {
  ASSERT_EQ(lay_out_drive(drive(), recording, programs()).made.size(), 4u);
  link(other() / "shell", "SHELL.COM");               // another installation's
  link(temp_.path() / "gone/main", "APPS/MAIN.EXE");  // leads nowhere
  link(temp_.path() / "mine", "APPS/VIEW.EXE");       // the user's own choice
  write_file(temp_.path() / "mine", "", 0755);

  const LaidOut again = lay_out_drive(drive(), recording, programs());
  EXPECT_EQ(again.made, Paths{});
  EXPECT_EQ(again.repointed, (Paths{"SHELL.COM", "APPS\\MAIN.EXE"}));
  EXPECT_EQ(leads_to("SHELL.COM"), programs() / "shell");
  EXPECT_EQ(leads_to("APPS/MAIN.EXE"), programs() / "main");
  EXPECT_EQ(leads_to("APPS/VIEW.EXE"), temp_.path() / "mine");

  // A link the user changed is the user's from then on, wherever it leads later.
  link(other() / "view", "APPS/VIEW.EXE");
  EXPECT_EQ(lay_out_drive(drive(), recording, programs()).repointed, Paths{});
  EXPECT_EQ(leads_to("APPS/VIEW.EXE"), other() / "view");
}

TEST_F(DriveLayoutTest, ALinkTheRecordDoesNotNameIsTheUsers) {
  write_file(drive() / "placeholder", "");
  link(other() / "shell", "SHELL.COM");
  const LaidOut first = lay_out_drive(drive(), recording, programs());
  EXPECT_EQ(first.made, (Paths{"APPS\\MAIN.EXE", "APPS\\VIEW.EXE", "APPS\\STATE.DAT"}));
  EXPECT_EQ(lay_out_drive(drive(), recording, programs()).repointed, Paths{});
  EXPECT_EQ(leads_to("SHELL.COM"), other() / "shell");
  // Without a record every link that leads somewhere stays as it is.
  link(other() / "main", "APPS/MAIN.EXE");
  EXPECT_EQ(lay_out_drive(drive(), layout, programs()).repointed, Paths{});
  EXPECT_EQ(leads_to("APPS/MAIN.EXE"), other() / "main");
}

// A drive laid out before records were kept: its links to the layout's programs in an
// installation's program directory are taken into the record and follow the programs
// that start; any other link stays the user's, and a drive with a record adopts nothing.
TEST_F(DriveLayoutTest, ADriveWithoutARecordAdoptsTheLinksAnEarlierLayOutMade) {
  DriveLayout installed = recording;
  installed.installed_programs = "../lib/apps";
  const std::filesystem::path old_installation = temp_.path() / "old/lib/apps";
  write_file(old_installation / "shell", "", 0755);
  write_file(old_installation / "main", "", 0755);
  const struct {
    const char* name;
    std::filesystem::path leads_to;
    bool with_record;
    bool adopted;
    bool repointed;
  } cases[] = {
      {"another installation", old_installation / "shell", false, true, true},
      {"a removed installation", temp_.path() / "gone/lib/apps/shell", false, true, true},
      {"the programs that start", programs() / "shell", false, true, false},
      {"another directory", other() / "shell", false, false, false},
      {"another program", old_installation / "main", false, false, false},
      {"a drive with a record", old_installation / "shell", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path d = drive(c.name);
    std::filesystem::create_directories(d);
    std::filesystem::create_symlink(c.leads_to, d / "SHELL.COM");
    if (c.with_record) write_file(d / ".links", "");

    const LaidOut changes = lay_out_drive(d, installed, programs());
    EXPECT_EQ(changes.repointed, c.repointed ? Paths{"SHELL.COM"} : Paths{});
    EXPECT_EQ(std::filesystem::read_symlink(d / "SHELL.COM"),
              c.repointed ? programs() / "shell" : c.leads_to);
    EXPECT_EQ(file_content(d / ".links").find("SHELL.COM\n") != std::string::npos, c.adopted)
        << file_content(d / ".links");
  }
}

// A record that cannot be read (a FIFO, a link, a file longer than any record) is rebuilt
// from the layout's links that lead to the programs that start or to an installation's
// program directory, as for a drive laid out before records were kept: none of them is
// lost for good, and the one of another installation follows the programs that start.
TEST_F(DriveLayoutTest, ADamagedRecordIsRebuiltFromTheLinksThatLeadToThePrograms) {
  DriveLayout installed = recording;
  installed.installed_programs = "../lib/apps";
  const std::filesystem::path old_installation = temp_.path() / "old/lib/apps";
  write_file(old_installation / "view", "", 0755);
  const struct {
    const char* name;
    void (*damage)(const std::filesystem::path& record);
  } cases[] = {
      {"a FIFO", [](const std::filesystem::path& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); }},
      {"a link",
       [](const std::filesystem::path& r) {
         write_file(r.parent_path() / "elsewhere", "SHELL.COM\n");
         std::filesystem::create_symlink(r.parent_path() / "elsewhere", r);
       }},
      {"a file of 200 KB",
       [](const std::filesystem::path& r) { write_file(r, std::string(200 * 1024, 'x')); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path d = drive(c.name);
    ASSERT_EQ(lay_out_drive(d, installed, programs()).made.size(), 4u);
    std::filesystem::remove(d / "APPS/VIEW.EXE");
    std::filesystem::create_symlink(old_installation / "view", d / "APPS/VIEW.EXE");
    std::filesystem::remove(d / ".links");
    c.damage(d / ".links");

    EXPECT_EQ(lay_out_drive(d, installed, programs()).repointed, Paths{"APPS\\VIEW.EXE"});
    EXPECT_EQ(std::filesystem::read_symlink(d / "APPS/VIEW.EXE"), programs() / "view");
    struct stat st {};
    ASSERT_EQ(::lstat((d / ".links").c_str(), &st), 0);
    ASSERT_TRUE(S_ISREG(st.st_mode));  // a FIFO left there would block the read below
    EXPECT_EQ(file_content(d / ".links"), "APPS\\MAIN.EXE\nAPPS\\VIEW.EXE\nSHELL.COM\n");
  }
}

// The record is the owner's alone, and a link planted at its name is neither read through
// nor written through.
TEST_F(DriveLayoutTest, TheRecordIsPrivateAndAPlantedLinkIsNotFollowed) {
  const std::filesystem::path planted = temp_.path() / "planted";
  write_file(planted, "SHELL.COM\n");
  write_file(drive() / "placeholder", "");
  link(planted, ".links");
  link(other() / "shell", "SHELL.COM");

  EXPECT_EQ(lay_out_drive(drive(), recording, programs()).repointed, Paths{});
  EXPECT_EQ(leads_to("SHELL.COM"), other() / "shell");
  EXPECT_EQ(file_content(planted), "SHELL.COM\n");
  struct stat st {};
  ASSERT_EQ(::lstat((drive() / ".links").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(file_content(drive() / ".links"), "APPS\\MAIN.EXE\nAPPS\\VIEW.EXE\n");
}

// The first thing missing from a drive, named as a start-up line shows it; the layout's
// files are not asked for.
TEST_F(DriveLayoutTest, WhatADriveLacksIsNamed) {
  const std::string d = drive().native();
  EXPECT_EQ(layout_gap(drive(), layout, 'C'), "the directory of drive C: (" + d + ") is missing");
  write_file(drive(), "not a directory");
  EXPECT_EQ(layout_gap(drive(), layout, 'C'),
            "the directory of drive C: (" + d + ") is not a directory");
  std::filesystem::remove(drive());

  lay_out_drive(drive(), layout, programs());
  std::filesystem::remove(drive() / "APPS/STATE.DAT");
  EXPECT_EQ(layout_gap(drive(), layout, 'C'), std::nullopt);
  std::filesystem::rename(drive() / "APPS/MAIN.EXE", drive() / "APPS/main.exe");
  EXPECT_EQ(layout_gap(drive(), layout, 'C'), std::nullopt) << "the same DOS name";
  std::filesystem::remove(drive() / "APPS/VIEW.EXE");
  EXPECT_EQ(layout_gap(drive(), layout, 'C'), "drive C: (" + d + ") has no C:\\APPS\\VIEW.EXE");
  std::filesystem::remove(drive() / "SHELL.COM");
  std::filesystem::create_symlink(temp_.path() / "nothing", drive() / "SHELL.COM");
  EXPECT_EQ(layout_gap(drive(), layout, 'C'),
            "C:\\SHELL.COM on drive C: (" + d + ") is a link that leads nowhere");
}

}  // namespace
}  // namespace dos
