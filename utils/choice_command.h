#pragma once
// CHOICE [/C[:]keys] [/N] [/S] [/T[:]c,nn] [text]: shows the text and "[Y,N]?" (the keys;
// /N leaves them out), waits for one of the keys (Y and N without /C; letters in either case
// unless /S) and ends with its position as the exit status, 1 for the first. Another key
// rings the bell; /T takes the key c after nn seconds. On a terminal one key is read as it
// is typed; from a file or a pipe a line is read and its first character taken. Ctrl-C
// ends it as it ends any program ("^C"), Ctrl-Z stops the job as anywhere else; the end of
// the input or an error gives 255.

#include <string>
#include <vector>

#include "utils/streams.h"

namespace utils {

int choice_command(const std::vector<std::string>& args, Streams& streams);

}  // namespace utils
