/* The floor of a first frame (linked statically): opens the terminal, sets it raw, and
   writes the bytes of FILE (a frame another program wrote) in one write; then waits for a
   key, as a program that shows a screen does. */
#include <fcntl.h>
#include <stdio.h>
#include <termios.h>
#include <unistd.h>

enum { largest_frame = 1 << 16 };

int main(int argc, char** argv) {
  static char frame[largest_frame];
  if (argc != 2) {
    fputs("usage: bench_frame_floor FILE\n", stderr);
    return 2;
  }
  const int file = open(argv[1], O_RDONLY | O_CLOEXEC);
  const ssize_t length = file < 0 ? -1 : read(file, frame, sizeof frame);
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  struct termios mode;
  if (length <= 0 || tty < 0 || tcgetattr(tty, &mode) != 0) return 1;
  cfmakeraw(&mode);
  if (tcsetattr(tty, TCSANOW, &mode) != 0 || write(tty, frame, (size_t)length) != length) return 1;
  char key;
  return read(tty, &key, 1) == 1 ? 0 : 1;
}
