#include "platform/dos/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/dos/error.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::error_of;
using test::file_content;
using test::make_dir;
using test::write_file;

class TextFileTest : public DosTest {};

TEST_F(TextFileTest, ReadingAsText) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"a\r\nb", "a\nb"},
      {"\r\r\rx\r", "x"},
      {"ab\x1A"
       "cd",
       "ab"},
      {"\r\x1A\r", ""},
      {"x\0y\tz\n"s, "x\0y\tz\n"s},  // every other byte as it is
      {"", ""},
  };
  for (const auto& [bytes, text] : cases) {
    write_file(c() / "T.TXT", bytes);
    EXPECT_EQ(read_text("c:\\t.txt"), text);
  }
}

// A text of several blocks, CRs at their edges and a Ctrl-Z in a later one, read through
// buffers smaller and larger than a block: the same text each way.
TEST_F(TextFileTest, ReadingAsTextAcrossBlocks) {
  const std::size_t block = TextReader::block_size;
  std::string bytes, text;
  while (bytes.size() < 3 * block) bytes += "line " + std::to_string(bytes.size()) + "\r\n";
  bytes[block - 1] = '\r';  // a CR ends the first block, another begins the second
  bytes[block] = '\r';
  for (std::size_t i = 0; i < 2 * block + 7; ++i)
    if (bytes[i] != '\r') text += bytes[i];
  bytes[2 * block + 7] = '\x1a';
  write_file(c() / "blocks.txt", bytes);
  const std::string stored = bytes.substr(0, 2 * block + 7);
  for (const auto& [ends, expected] :
       {std::pair{LineEnds::lf, text}, {LineEnds::as_stored, stored}}) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{1000}, block, 3 * block}) {
      TextReader reader("C:\\BLOCKS.TXT", ends);
      std::string got;
      std::vector<char> buffer(size);
      while (const std::size_t n = reader.read(buffer)) got.append(buffer.data(), n);
      EXPECT_EQ(got, expected) << size;
    }
    TextReader reader("C:\\BLOCKS.TXT", ends);
    std::string got;
    for (auto block = reader.read_block(); !block.empty(); block = reader.read_block())
      got += block;
    EXPECT_EQ(got, expected) << "by blocks";
  }
}

TEST_F(TextFileTest, ReadingIntoABufferLeavesTheRestAlone) {
  write_file(c() / "T.TXT", "ab\r\ncd");
  std::string buf(8, '#');
  EXPECT_EQ(read_text("C:\\T.TXT", buf), 5u);
  EXPECT_EQ(buf, "ab\ncd###");

  // A buffer that the text overfills takes as much text as fits, CRs not counted.
  std::string text;
  for (int i = 0; i < 300; ++i) text += "\r\rx";
  write_file(c() / "LONG.TXT", text);
  std::string big(256, '#');
  EXPECT_EQ(read_text("C:\\LONG.TXT", big), 256u);
  EXPECT_EQ(big, std::string(256, 'x'));

  TextReader reader("C:\\LONG.TXT");
  char small[100];
  std::size_t total = 0;
  while (const std::size_t n = reader.read(small)) total += n;
  EXPECT_EQ(total, 300u);
}

TEST_F(TextFileTest, OnlyRegularFilesAreRead) {
  ASSERT_EQ(::mkfifo((c() / "FIFO").c_str(), 0644), 0);  // would block if it were opened
  make_dir(c() / "DIR");
  EXPECT_EQ(error_of([] { read_text("C:\\FIFO"); }), "Path/File access error");
  EXPECT_EQ(error_of([] { read_text("C:\\DIR"); }), "Path/File access error");
  EXPECT_EQ(error_of([] { read_text("C:\\NONE.TXT"); }), "File not found");
  EXPECT_EQ(error_of([] { read_text("C:\\NONE\\X.TXT"); }), "Path not found");
}

TEST_F(TextFileTest, OpenForReadingAndWritingDoesNotShorten) {
  write_file(c() / "MENU/COMMAND.DAT", "hello world");
  {
    File f = open_read_write("c:\\menu\\command.dat");
    f.write("HEY");
  }
  EXPECT_EQ(file_content(c() / "MENU/COMMAND.DAT"), "HEYlo world");
  {
    File f = open_read_write("c:\\menu\\New.Dat");
    f.write(std::string(3, '\0'));
  }
  EXPECT_EQ(file_content(c() / "MENU/New.Dat"), std::string(3, '\0'));
  struct stat st {};
  ASSERT_EQ(::stat((c() / "MENU/New.Dat").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);  // no attributes set: not read-only
}

// A close that reports a failure throws its DOS text, once: the descriptor is gone.
TEST_F(TextFileTest, FailedCloseIsReported) {
  const std::pair<int, std::string> cases[] = {
      {EIO, "Path/File access error"},
      {ENOSPC, "Disk full"},
      {EDQUOT, "Disk full"},
  };
  for (const auto& [error, text] : cases) {
    const std::string seen = test::in_child([error = error] {
      File f = open_read_write("C:\\OUT.DAT");
      f.write("data");
      test::fail_every_close(error);
      const std::string first = error_of([&] { f.close(); });
      return first + "; " + (f.is_open() ? "open" : "closed") + "; " + error_of([&] { f.close(); });
    });
    EXPECT_EQ(seen, text + "; closed; done") << error;
  }
  File f = open_read_write("C:\\OUT.DAT");
  EXPECT_EQ(error_of([&] { f.close(); }), "done");
}

// DOS rules where the host is laxer: even root may not write or delete a read-only file.
TEST_F(TextFileTest, ReadOnlyFilesAreRefusedToEveryone) {
  write_file(c() / "RO.DAT", "keep", 0444);
  make_dir(c() / "DIR");
  ASSERT_EQ(::mkfifo((c() / "FIFO").c_str(), 0666), 0);
  EXPECT_EQ(error_of([] { open_read_write("C:\\RO.DAT"); }), "Path/File access error");
  EXPECT_EQ(error_of([] { delete_file("C:\\RO.DAT"); }), "Path/File access error");
  EXPECT_EQ(error_of([] { open_read_write("C:\\DIR"); }), "Path/File access error");
  EXPECT_EQ(error_of([] { open_read_write("C:\\FIFO"); }), "Path/File access error");
  EXPECT_EQ(error_of([] { delete_file("C:\\DIR"); }), "Path/File access error");
  EXPECT_EQ(file_content(c() / "RO.DAT"), "keep");
  EXPECT_EQ(read_text("C:\\RO.DAT"), "keep");  // reading it is fine
  // Each refusal names the file in its DOS form.
  EXPECT_EQ(test::concerns_of([] { open_read_write("c:\\ro.dat"); }), "C:\\RO.DAT");
  EXPECT_EQ(test::concerns_of([] { delete_file("\\dir"); }), "C:\\DIR");
  EXPECT_EQ(test::concerns_of([] { open_read_write("C:FIFO"); }), "C:\\FIFO");
  EXPECT_EQ(test::concerns_of([] { read_text("C:\\DIR"); }), "C:\\DIR");
}

TEST_F(TextFileTest, Delete) {
  write_file(c() / "MENU/command.dat", "x");
  delete_file("C:\\MENU\\COMMAND.DAT");
  EXPECT_FALSE(std::filesystem::exists(c() / "MENU/command.dat"));
  EXPECT_EQ(error_of([] { delete_file("C:\\MENU\\COMMAND.DAT"); }), "File not found");
  EXPECT_EQ(error_of([] { delete_file("C:\\NONE\\COMMAND.DAT"); }), "Path not found");
}

// What the host denies is refused too: here to a user who is not the files' owner.
TEST_F(TextFileTest, HostDenialAsAnotherUser) {
  write_file(c() / "SECRET.TXT", "x", 0600);
  write_file(c() / "THEIRS.TXT", "x", 0644);
  const std::string result = test::as_unprivileged([] {
    return error_of([] { read_text("C:\\SECRET.TXT"); }) + "; " +
           error_of([] { open_read_write("C:\\THEIRS.TXT"); }) + "; " +
           error_of([] { delete_file("C:\\THEIRS.TXT"); }) + "; " +
           error_of([] { open_read_write("C:\\NEW.TXT"); });
  });
  EXPECT_EQ(result,
            "Path/File access error; Path/File access error; Path/File access error; "
            "Path/File access error");
  EXPECT_TRUE(std::filesystem::exists(c() / "THEIRS.TXT"));
}

}  // namespace
}  // namespace dos
