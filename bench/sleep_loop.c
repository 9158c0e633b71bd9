/* The yardstick for the program at rest: a loop that does nothing but sleep 50 ms at a
 * time, as a program polling at the engine's rhythm would at the very least. Runs until
 * killed. bench/program_figures.sh compiles it and measures it beside the program. */
#include <time.h>

int main(void) {
    const struct timespec period = {0, 50 * 1000 * 1000};
    for (;;) nanosleep(&period, NULL);
}
