/* The chosen program of a timed turn: ends at once. */
int main(void)
{
    return 0;
}
