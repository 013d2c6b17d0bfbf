#pragma once
// A regular file opened for reading and writing in one step, never through a link.

#include <sys/types.h>

#include <filesystem>

#include "platform/dos/file.h"

namespace dos {

// A plain file opened for reading and writing, or why not: the errno of the failed open,
// ELOOP when what stands there is not a regular file (a link, to a file or to nowhere, a
// directory, a FIFO, a device).
struct PlainFile {
  File file;
  int error = 0;
};

// Opens the regular file at `host` itself for reading and writing; a missing one is made
// with `mode` (the umask applies). A link there is neither followed nor made, and no device
// is opened nor FIFO waited on: what is looked at is what is opened, in one step, so that
// nothing put there in between is written.
PlainFile open_plain_file(const std::filesystem::path& host, mode_t mode);

}  // namespace dos
