/*
 * Runs a command function in this process on real descriptors and compares what it wrote with what
 * a table expects. Each run gets fresh temporary files for its output and errors, read back once
 * the command has returned. failed_steps joins the mismatches into one text, so an empty string
 * means that the whole table held.
 */
#include "utils/test_support.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

#include "platform/dos/text_file.h"

namespace utils::test {
namespace {

// any marks that a word has begun, so that a pair of quotes with nothing between gives an empty
// word while a run of blanks gives none.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The name is unlinked at once, so the file lives only as long as its descriptor; the offset goes
// back to 0 for the reader.
dos::File temporary(const std::string& bytes) {
  char name[] = "/tmp/utils-test-XXXXXX";
  dos::File file(::mkstemp(name));
  ::unlink(name);
  if (!bytes.empty()) file.write(bytes);
  ::lseek(file.fd(), 0, SEEK_SET);
  return file;
}

std::string contents(const dos::File& file) {
  std::string text;
  ::lseek(file.fd(), 0, SEEK_SET);
  char chunk[4096];
  ssize_t n = 0;
  while ((n = ::read(file.fd(), chunk, sizeof chunk)) > 0)
    text.append(chunk, static_cast<std::size_t>(n));
  return text;
}

std::string shown(const Ran& r) {
  std::string text =
      "out \"" + r.out + "\" err \"" + r.err + "\" status " + std::to_string(r.status);
  std::string escaped;
  for (const char c : text) {
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\a') {
      escaped += "\\a";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

Ran run(Command command, const std::string& line, const std::string& input, bool piped) {
  dos::File in;
  if (piped) {
    int fds[2];
    if (::pipe(fds) != 0) return {"", "no pipe", -1};
    // The write end belongs to this block: were it still open when the command runs, the reader
    // would never see the end of its input.
    dos::File writer(fds[1]);
    in = dos::File(fds[0]);
    writer.write(input);  // small enough for the pipe's buffer
  } else {
    in = temporary(input);
  }
  const dos::File out = temporary("");
  const dos::File err = temporary("");
  Ran ran;
  {
    Output o(out.fd());
    Output e(err.fd());
    Streams streams{in.fd(), o, e};
    std::vector<std::string> args = words_of(line);
    if (!args.empty()) args.erase(args.begin());  // the command's own name
    ran.status = command(args, streams);
  }
  ran.out = contents(out);
  ran.err = contents(err);
  return ran;
}

std::string failed_steps(Command command, const std::vector<Step>& steps) {
  std::string failed;
  for (const auto& step : steps) {
    const Ran got = run(command, step.line, step.input);
    if (got != step.expected) {
      failed += step.line + ": " + shown(got) + "\n    wanted " + shown(step.expected) + "\n";
    }
  }
  return failed;
}

}  // namespace utils::test
