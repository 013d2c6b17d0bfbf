// Many new files placed by batches: every one placed once, a full disk, a name made by
// another program meanwhile, an ending signal, and temporaries left over by a crash.
#include "platform/dos/write_batch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/host_directory.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

namespace fs = std::filesystem;
using test::file_content;
using test::write_file;

std::string numbered(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "f%04d", i);
  return name;
}

// The names in a directory, temporaries included, sorted.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> all;
  for (const auto& entry : fs::directory_iterator(dir)) all.push_back(entry.path().filename());
  std::sort(all.begin(), all.end());
  return all;
}

std::size_t temporaries_in(const fs::path& dir) {
  const auto all = names_in(dir);
  return static_cast<std::size_t>(std::count_if(
      all.begin(), all.end(), [](const std::string& n) { return n.starts_with(".zantor-"); }));
}

// `count` files of `size` bytes each ("<name>" and then dots) into `dir` through one batch;
// a failure reported for a file is kept by its tag. What is thrown ends the writing: the
// file being written and those held go, as COPY does on a full disk.
struct Written {
  std::size_t placed = 0;
  std::map<std::size_t, std::string> failures;
  std::string thrown;
};
Written write_many(const fs::path& dir, int count, std::size_t size, DirectoryIndex* index) {
  Written result;
  WriteBatch batch([&](std::size_t tag, const Error* failure) {
    if (failure)
      result.failures[tag] = failure->what();
    else
      ++result.placed;
  });
  try {
    for (int i = 0; i < count; ++i) {
      NewFile& file = batch.begin(dir / numbered(i), 0644);
      std::string bytes = numbered(i);
      bytes.resize(size, '.');
      file.write(bytes);
      batch.end(static_cast<std::size_t>(i), Replace::yes, Replace::yes, index);
    }
    batch.finish();
  } catch (const Error& e) {
    result.thrown = e.what();
    batch.abandon();
    batch.discard();
    batch.finish();
  }
  return result;
}

TEST(WriteBatch, PlacesEveryFileOnceAcrossBatches) {
  test::TempDir dir;
  write_file(dir.path() / numbered(7), "old");
  const int count = static_cast<int>(2 * WriteBatch::most_files + 10);
  DirectoryIndex index(dir.path());
  const Written written = write_many(dir.path(), count, 20, &index);
  EXPECT_EQ(written.placed, static_cast<std::size_t>(count));
  EXPECT_TRUE(written.failures.empty());
  EXPECT_EQ(written.thrown, "");
  EXPECT_EQ(names_in(dir.path()).size(), static_cast<std::size_t>(count));
  EXPECT_EQ(temporaries_in(dir.path()), 0u);
  EXPECT_EQ(file_content(dir.path() / numbered(7)), numbered(7) + std::string(15, '.'));
  EXPECT_EQ(file_content(dir.path() / numbered(count - 1)).substr(0, 5), numbered(count - 1));
}

// On a disk that fills within the second batch: the first batch is in place, the old
// target of a later file is untouched, and nothing is left half-written.
TEST(WriteBatch, AFullDiskKeepsWhatWasPlacedAndRemovesTheRest) {
  test::TempDir dir;
  const fs::path disk = dir.path() / "disk";
  fs::create_directory(disk);
  const std::size_t file_bytes = 4096;
  const int late = static_cast<int>(WriteBatch::most_files) + 200;
  const auto result = test::in_child([&] {
    if (!test::mount_small_tmpfs(disk, (WriteBatch::most_files + 100) * file_bytes))
      return std::string("no tmpfs");
    write_file(disk / numbered(3), "old early");
    write_file(disk / numbered(late), "old late");
    const Written written = write_many(disk, late + 100, file_bytes, nullptr);
    std::size_t complete = 0;
    for (const auto& name : names_in(disk)) {
      const std::string content = file_content(disk / name);
      if (content.size() == file_bytes && content.starts_with(name)) ++complete;
    }
    return written.thrown + "|" + std::to_string(written.placed) + "|" + std::to_string(complete) +
           "|" + std::to_string(names_in(disk).size()) + "|" +
           std::to_string(temporaries_in(disk)) + "|" + file_content(disk / numbered(late));
  });
  if (result == "no tmpfs") GTEST_SKIP() << "a tmpfs cannot be mounted here";
  const std::string placed = std::to_string(WriteBatch::most_files);
  // The placed files, and the late old target beside them.
  EXPECT_EQ(result, "Disk full|" + placed + "|" + placed + "|" +
                        std::to_string(WriteBatch::most_files + 1) + "|0|old late");
}

TEST(WriteBatch, ANameMadeMeanwhileIsReplacedOnlyWhenAllowed) {
  test::TempDir dir;
  std::map<std::size_t, std::string> outcome;
  {
    WriteBatch batch([&](std::size_t tag, const Error* failure) {
      outcome[tag] = failure ? failure->what() : "placed";
    });
    const struct {
      const char* name;
      Replace replace_met;
    } cases[] = {{"kept", Replace::no}, {"replaced", Replace::yes}, {"free", Replace::no}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      batch.begin(dir.path() / cases[i].name, 0644).write("new");
      batch.end(i, Replace::no, cases[i].replace_met, nullptr);
    }
    write_file(dir.path() / "kept", "theirs");
    write_file(dir.path() / "replaced", "theirs");
    batch.finish();
  }
  EXPECT_EQ(outcome,
            (std::map<std::size_t, std::string>{{0, "File exists"}, {1, "placed"}, {2, "placed"}}));
  EXPECT_EQ(file_content(dir.path() / "kept"), "theirs");
  EXPECT_EQ(file_content(dir.path() / "replaced"), "new");
  EXPECT_EQ(file_content(dir.path() / "free"), "new");
  EXPECT_EQ(temporaries_in(dir.path()), 0u);
}

// A process ended by a signal while it holds files of a batch and writes another leaves
// no temporary behind; its old targets stay as they were.
TEST(WriteBatch, AnEndingSignalRemovesEveryTemporary) {
  for (const int signal : {SIGTERM, SIGHUP, SIGXFSZ, SIGQUIT}) {
    test::TempDir dir;
    write_file(dir.path() / numbered(1), "old");
    const pid_t child = ::fork();
    if (child == 0) {
      ::signal(signal, SIG_DFL);
      WriteBatch batch([](std::size_t, const Error*) {});
      for (int i = 0; i < 10; ++i) {
        batch.begin(dir.path() / numbered(i), 0644).write("new");
        batch.end(static_cast<std::size_t>(i), Replace::yes, Replace::yes, nullptr);
      }
      batch.begin(dir.path() / "half", 0644).write("ha");
      ::raise(signal);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{numbered(1)}) << signal;
    EXPECT_EQ(file_content(dir.path() / numbered(1)), "old");
  }
}

// A temporary is removed by the next read of its directory only when nobody writes it
// and it is a plain file of this user: not while it is written, not with a second link,
// not when it is something else or merely has a name like one.
TEST(WriteBatch, ATemporaryLeftOverIsRemovedByTheNextReadOfItsDirectory) {
  test::TempDir dir;
  const fs::path& d = dir.path();
  write_file(d / ".zantor-00000000000000aa", "left over");
  write_file(d / ".zantor-00000000000000bb", "linked");
  fs::create_hard_link(d / ".zantor-00000000000000bb", d / "other-link");
  fs::create_directory(d / ".zantor-00000000000000cc");
  fs::create_symlink(d / "other-link", d / ".zantor-00000000000000dd");
  write_file(d / ".zantor-not-hex-digits!", "like one");
  write_file(d / ".zantor-00000000000000ee", "locked elsewhere");
  const int locked = ::open((d / ".zantor-00000000000000ee").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(locked, LOCK_EX), 0);
  NewFile being_written(d / "target", 0644);
  being_written.write("busy");

  const auto listing = read_host_directory(d);
  ASSERT_TRUE(listing);
  auto listed = listing->names();
  std::sort(listed.begin(), listed.end());
  const auto left = names_in(d);
  EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.end()), left);
  EXPECT_EQ(std::count(left.begin(), left.end(), ".zantor-00000000000000aa"), 0);
  EXPECT_EQ(left.size(), 7u);  // all but the one left over, the one being written included
  EXPECT_EQ(temporaries_in(d), 6u);
  ::close(locked);
  being_written.commit(Replace::no);
  EXPECT_EQ(file_content(d / "target"), "busy");
}

}  // namespace
}  // namespace dos
