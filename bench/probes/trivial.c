/* The floor of a program start (linked statically), and the run choice of a timed turn:
   ends at once. */
int main(void) { return 0; }
