/*
 * Points standard input and output at files for the lifetime of one object. The constructor opens
 * the files, copies the old descriptors, flushes and switches; the destructor flushes and switches
 * back. A saved copy is open only for a stream that was redirected, which tells the destructor
 * what to restore.
 */
#include "interpreter/redirection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/text_file.h"

namespace interpreter {
namespace {

dos::File open_input(const std::string& dos_path) {
  const auto host = dos::resolve_file(dos_path);
  dos::File file(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (!file.is_open() || ::fstat(file.fd(), &st) != 0 || S_ISDIR(st.st_mode))
    throw dos::Error(dos::message::access_denied);
  return file;
}

dos::File open_output(const std::string& dos_path, bool append) {
  auto file = dos::open_read_write(dos_path);
  if (append) {
    ::lseek(file.fd(), 0, SEEK_END);
  } else if (::ftruncate(file.fd(), 0) != 0) {
    throw dos::Error(dos::message::access_denied);
  }
  return file;
}

void flush_output() {
  std::cout.flush();
  std::fflush(stdout);
}

dos::File copy_of(int fd) {
  // Numbers from 10 up keep the copy clear of the standard descriptors, and close-on-exec keeps it
  // from started programs.
  dos::File copy(::fcntl(fd, F_DUPFD_CLOEXEC, 10));
  if (!copy.is_open()) throw dos::Error("Too many open files");
  return copy;
}

}  // namespace

Redirection::Redirection(const SimpleCommand& command) {
  dos::File input;
  dos::File output;
  if (command.input) input = open_input(*command.input);
  if (command.output) output = open_output(*command.output, command.append);
  if (input.is_open()) saved_input_ = copy_of(STDIN_FILENO);
  if (output.is_open()) saved_output_ = copy_of(STDOUT_FILENO);
  // Text still buffered belongs to the old output; flushed after the switch, it would land in the
  // file.
  flush_output();
  if (input.is_open()) ::dup2(input.fd(), STDIN_FILENO);
  if (output.is_open()) ::dup2(output.fd(), STDOUT_FILENO);
}

Redirection::~Redirection() {
  flush_output();
  if (saved_input_.is_open()) ::dup2(saved_input_.fd(), STDIN_FILENO);
  if (saved_output_.is_open()) ::dup2(saved_output_.fd(), STDOUT_FILENO);
}

}  // namespace interpreter
