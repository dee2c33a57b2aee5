// Test helper for the kill test: writes generation GENERATION of the close sequence's settings
// into FILE, as the program does when its window closes, between saying "ready" and "done" on
// standard output. The test stops it with SIGKILL at a random moment.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "tests/settings/KillGenerations.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: settings_writer FILE GENERATION\n", stderr);
        return 2;
    }
    quorvel::ProfileFile file(QString::fromLocal8Bit(argv[1]));
    const quorvel::testing::Generation gen = quorvel::testing::GenerationOf(std::atoi(argv[2]));
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    try {
        quorvel::SaveSettings(file, gen.tipEnabled, gen.position, gen.choices);
    } catch (const quorvel::ProfileWriteError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    // Ends at once: nothing is left to do that a kill could interrupt.
    _exit(0);
}
