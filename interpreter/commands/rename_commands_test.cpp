// REN and MOVE on real temporary drives C: and D:: what they write and the files they leave.
#include <gtest/gtest.h>

#include <filesystem>

#include "interpreter/test_fixture.h"
#include "platform/dos/session.h"
#include "platform/dos/test_support.h"

namespace interpreter {
namespace {

namespace fs = std::filesystem;
using Rename = test::CommandTest;

TEST_F(Rename, RenNamesFilesAnewInTheirDirectory) {
  for (const char* name : {"a.txt", "b.txt", "keep.doc", "readme"}) put(c_ / name, name);
  fs::create_directory(c_ / "sub");
  put(c_ / "sub" / "x.txt", "x");
  const std::string duplicate = "Duplicate file name or file not found\n";
  run_steps({
      {"ren a.txt first.txt", ""},
      {"rename b.txt keep.doc", "", duplicate},
      {"ren b.txt KEEP.DOC", "", duplicate},  // DOS names differ in case only
      {"ren missing.txt x", "", duplicate},
      {"ren sub other", "", duplicate},  // a directory is moved, not renamed
      {"ren *.txt *.bak", ""},
      {"ren sub\\x.txt y.txt", ""},
      {"ren readme README.TXT", ""},  // a new case is taken as written
      {"ren keep.doc d:\\keep.doc", "", "Invalid parameter\n"},
      {"ren keep.doc", "", "Required parameter missing\n"},
      {"ren a b c", "", "Too many parameters - c\n"},
  });
  EXPECT_EQ(tree(c_), (std::vector<std::string>{"README.TXT", "b.bak", "first.bak", "keep.doc",
                                                "sub/", "sub/y.txt"}));
  EXPECT_EQ(contents(c_ / "first.bak"), "a.txt");
}

TEST_F(Rename, RenMovesALinkItselfAndKeepsLongNamesAndCodePage437) {
  put(c_ / "victim", "precious");
  fs::create_symlink(c_ / "victim", c_ / "link.txt");
  put(c_ / "Grüße an alle.txt", "hello");
  run_steps({
      {"ren link.txt moved.txt", ""},
      {"ren \"Grüße an alle.txt\" \"Ça va très bien.txt\"", ""},
      {"ren Ça*.txt *.bak", ""},  // only ASCII letters have two cases
  });
  EXPECT_EQ(tree(c_), (std::vector<std::string>{"moved.txt@", "victim", "Ça va très bien.bak"}));
  EXPECT_EQ(contents(c_ / "victim"), "precious");
  EXPECT_EQ(contents(c_ / "Ça va très bien.bak"), "hello");
}

TEST_F(Rename, MoveTakesFilesAndDirectoriesElsewhere) {
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.doc"}) put(c_ / name, name);
  fs::create_directories(c_ / "old" / "inner");
  fs::create_directory(c_ / "sub");
  run_steps({
      {"move a.txt d:\\", "A.TXT => D:\\A.TXT [ok]\n"},
      {"move b.txt,c.txt sub", "B.TXT => C:\\SUB\\B.TXT [ok]\nC.TXT => C:\\SUB\\C.TXT [ok]\n"},
      {"move sub\\*.txt d:\\", "SUB\\B.TXT => D:\\B.TXT [ok]\nSUB\\C.TXT => D:\\C.TXT [ok]\n"},
      {"move d.doc d:\\renamed.doc", "D.DOC => D:\\RENAMED.DOC [ok]\n"},
      {"move old new", "OLD => C:\\NEW [ok]\n"},
      {"move new sub", "NEW => C:\\SUB\\NEW [ok]\n"},
      {"move d:\\*.txt d:\\one.txt", "", "Cannot move multiple files to a single file\n"},
      {"move none.txt d:\\", "", "File not found - NONE.TXT\n"},
      {"move d:\\a.txt d:\\a.txt", "",
       "D:\\A.TXT => D:\\A.TXT [File cannot be copied onto itself]\n"},
      {"move a.txt", "", "Required parameter missing\n"},
      {"move /q a.txt b", "", "Invalid switch - /q\n"},
  });
  EXPECT_EQ(tree(c_), (std::vector<std::string>{"sub/", "sub/new/", "sub/new/inner/"}));
  EXPECT_EQ(tree(d_), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "renamed.doc"}));
  EXPECT_EQ(contents(d_ / "b.txt"), "b.txt");
}

// A device stands in every directory: no command makes a host entry of its name, and a
// host entry that has one (made outside) is no directory to enter.
TEST_F(Rename, DeviceNamesAreNeverMadeIntoEntries) {
  put(c_ / "a.txt", "a");
  put(c_ / "b.txt", "b");
  fs::create_directories(c_ / "sub" / "inner");
  fs::create_directory(c_ / "nul.dir");
  fs::create_directory(d_ / "aux");
  const std::string duplicate = "Duplicate file name or file not found\n";
  const std::string not_made = "Unable to create directory\n";
  run_steps({
      {"move a.txt NUL", "", "A.TXT => C:\\NUL [Access denied]\n"},
      {"move b.txt sub\\prn", "", "B.TXT => C:\\SUB\\PRN [Access denied]\n"},
      {"move a.txt,b.txt con", "",
       "A.TXT => C:\\CON [Access denied]\nB.TXT => C:\\CON [Access denied]\n"},
      {"move sub AUX", "", "SUB => C:\\AUX [Access denied]\n"},
      {"move *.txt sub\\com1:", "",
       "A.TXT => C:\\SUB\\COM1 [Access denied]\nB.TXT => C:\\SUB\\COM1 [Access denied]\n"},
      {"ren a.txt NUL", "", duplicate},
      {"ren b.txt prn", "", duplicate},
      {"ren *.txt Aux", "", duplicate + duplicate},
      {"md NUL", "", not_made},
      {"md sub\\AUX", "", not_made},
      {"cd NUL", "", "Invalid directory\n"},
      {"cd d:\\aux", "", "Invalid directory\n"},
      {"cd d:aux\\..", "", "Invalid directory\n"},
      {"truename sub\\nul", "NUL\n"},
      {"ren a.txt nul.txt", ""},  // with an extension it is a file's name
  });
  EXPECT_EQ(tree(c_),
            (std::vector<std::string>{"b.txt", "nul.dir/", "nul.txt", "sub/", "sub/inner/"}));
  EXPECT_EQ(contents(c_ / "nul.txt"), "a");
  EXPECT_EQ(dos::session().current_path(), "C:\\");
}

// A file whose name is a device's (made outside) cannot go anywhere: it fails on a line of
// its own, and the files around it move.
TEST_F(Rename, MoveOfAFileThatCannotGoLeavesTheOthersToMove) {
  fs::create_directory(d_ / "in");
  for (const char* name : {"a.txt", "con", "z.txt"}) put(d_ / "in" / name, name);
  run_steps({{"move d:\\in\\*.* c:\\",
              "D:\\IN\\A.TXT => C:\\A.TXT [ok]\nD:\\IN\\Z.TXT => C:\\Z.TXT [ok]\n",
              "D:\\IN\\CON => C:\\CON [Duplicate file name or file not found]\n"}});
  EXPECT_EQ(tree(d_), (std::vector<std::string>{"in/", "in/con"}));
  EXPECT_EQ(tree(c_), (std::vector<std::string>{"a.txt", "z.txt"}));
}

TEST_F(Rename, MoveAsksBeforeReplacingAndNeverWritesThroughALink) {
  put(c_ / "a.txt", "new a");
  put(c_ / "b.txt", "new b");
  put(d_ / "a.txt", "old a");
  put(d_ / "victim", "precious");
  fs::create_symlink(d_ / "victim", d_ / "b.txt");
  const auto refused = run("move *.txt d:\\", "n\ny\n");
  EXPECT_EQ(refused.out,
            "Overwrite D:\\A.TXT (Yes/No/All)?n\nOverwrite D:\\B.TXT (Yes/No/All)?y\n"
            "B.TXT => D:\\B.TXT [ok]\n");
  EXPECT_EQ(contents(c_ / "a.txt"), "new a");
  EXPECT_EQ(contents(d_ / "a.txt"), "old a");
  EXPECT_FALSE(fs::is_symlink(d_ / "b.txt"));
  EXPECT_EQ(contents(d_ / "b.txt"), "new b");
  EXPECT_EQ(contents(d_ / "victim"), "precious");
  EXPECT_EQ(run("move /y a.txt d:\\").out, "A.TXT => D:\\A.TXT [ok]\n");
  EXPECT_EQ(contents(d_ / "a.txt"), "new a");
  EXPECT_TRUE(tree(c_).empty());
}

// D: is a small file system of its own, so MOVE copies; a copy that does not fit leaves
// the source where it was.
TEST_F(Rename, MoveToAFullDiskKeepsTheSource) {
  put(c_ / "big.dat", std::string(256 * 1024, 'x'));
  put(c_ / "small.dat", "small");
  const auto result = dos::test::in_child([&] {
    if (!dos::test::mount_small_tmpfs(d_, 64 * 1024)) return std::string("no tmpfs");
    const auto output = run("move *.dat d:");
    return output.out + "|" + output.err + "|" + std::to_string(tree(c_).size()) + "|" +
           contents(c_ / "big.dat").substr(0, 1) + "|" + contents(d_ / "small.dat");
  });
  if (result == "no tmpfs") GTEST_SKIP() << "a tmpfs cannot be mounted here";
  EXPECT_EQ(result,
            "SMALL.DAT => D:\\SMALL.DAT [ok]\n|"
            "BIG.DAT => D:\\BIG.DAT [Insufficient disk space]\n|1|x|small");
}

}  // namespace
}  // namespace interpreter
