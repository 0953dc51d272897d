// kreslostroj-lab COMMAND [OPTIONS]: the command line of the lesson-preparation tool.
// Data goes to stdout, messages to stderr; exit 0 on success, 1 when the run found no
// polygon to work on, 2 for a usage error or a file that cannot be read or written.
// Each command registers itself (prikaz_*.cpp); a new command is one line here.
#include <CLI/CLI.hpp>

#include "lab/lab.h"
#include "lab/radka.h"

int main(int argc, char **argv) {
    labZacni();
    CLI::App app{"kreslostroj-lab: pictures, comparisons and timings of the two hidden-surface "
                 "renderers (the row z-buffer zbuf and the per-pixel test vid2), for preparing lessons."};
    zalozLab(app, KRESLO_VERZE);
    registrujCheck(app);
    registrujRender(app);
    registrujDiff(app);
    registrujTime(app);
    registrujSweep(app);
    registrujGenerate(app);
    registrujExplain(app);
    registrujReplay(app);
    return spustLab(app, argc, argv);
}
