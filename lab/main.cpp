// kreslostroj-lab COMMAND [OPTIONS]: the command line of the lesson-preparation tool.
// Data goes to stdout, messages to stderr; exit 0 on success, 1 when the run found no
// polygon to work on, 2 for a usage error or a file that cannot be read or written.
// Each command registers itself (prikaz_*.cpp); a new command is one line here.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "lab/lab.h"
#include "lab/radka.h"
#include "render/rychle.h"

int main(int argc, char **argv) {
    labZacni();
    // The vector path of the engineered forms, once: a path the processor lacks is
    // refused before any command runs.
    if (const char *chyba = zvolVektory()) {
        std::fprintf(stderr, "kreslostroj-lab: %s\n", chyba);
        return 2;
    }
    CLI::App app{"kreslostroj-lab: pictures, comparisons and timings of the two hidden-surface "
                 "renderers (the row z-buffer zbuf and the per-pixel test vid2), for preparing lessons."};
    zalozLab(app, std::string(KRESLO_VERZE) + "\nengineered forms (--form fast): " + popisVektoru() +
                      " (KRESLOSTROJ_VECTORS=" + vektoryRychlych() + ")");
    registrujCheck(app);
    registrujRender(app);
    registrujDiff(app);
    registrujTime(app);
    registrujSweep(app);
    registrujGenerate(app);
    registrujExplain(app);
    registrujReplay(app);
    registrujCompare(app);
    registrujExercise(app);
    return spustLab(app, argc, argv);
}
