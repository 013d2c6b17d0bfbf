/* Run as the child of the program being measured: writes its parent's peak resident
   memory (VmHWM, in kB) to the file named by BENCH_PEAK_FILE, then ends. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(void) {
  char path[64], line[256];
  const char* out = getenv("BENCH_PEAK_FILE");
  FILE *status, *result;
  snprintf(path, sizeof path, "/proc/%d/status", (int)getppid());
  if (!out || !(status = fopen(path, "r")) || !(result = fopen(out, "w"))) return 1;
  while (fgets(line, sizeof line, status))
    if (strncmp(line, "VmHWM:", 6) == 0) fprintf(result, "%ld\n", strtol(line + 6, 0, 10));
  fclose(status);
  return fclose(result) == 0 ? 0 : 1;
}
