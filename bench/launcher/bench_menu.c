/* A trivial menu: each start counts itself in the file BENCH_MENU_COUNT and leaves in
   BENCH_COMMAND_FILE a run line for BENCH_PROGRAM (a DOS path), BENCH_TURNS times in
   all; after that the exit line. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void)
{
    const char *count_file = getenv("BENCH_MENU_COUNT");
    const char *command_file = getenv("BENCH_COMMAND_FILE");
    const char *program = getenv("BENCH_PROGRAM");
    const char *turns = getenv("BENCH_TURNS");
    char line[256] = {0};
    long count = 0;
    size_t size = 255;
    FILE *f;
    if (!count_file || !command_file || !program || !turns)
        return 1;
    if ((f = fopen(count_file, "r"))) {
        if (fscanf(f, "%ld", &count) != 1)
            count = 0;
        fclose(f);
    }
    if (!(f = fopen(count_file, "w")))
        return 1;
    fprintf(f, "%ld\n", ++count);
    fclose(f);
    if (count <= atol(turns)) {
        snprintf(line, sizeof line, "%s ", program);
        size = strlen(line) + 1;
    }
    if (!(f = fopen(command_file, "wb")) || fwrite(line, 1, size, f) != size)
        return 1;
    return fclose(f) == 0 ? 0 : 1;
}
