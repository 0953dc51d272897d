// The program's entry: the command line, then the menu. The menu's screens and keys
// are the whole interface; the options only choose how the pictures are computed and
// shown and the language the screens speak.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "render/render.h"
#include "render/rychle.h"
#include "texty/texty.h"
#include "ui/animace.h"
#include "ui/menu.h"

int main(int argc, char **argv) {
    // The vector path of the engineered forms, once: a path the processor lacks is
    // refused before anything starts.
    if (const char *chyba = zvolVektory()) {
        std::fprintf(stderr, "kreslostroj: %s\n", chyba);
        return 2;
    }
    CLI::App app{"kreslostroj: hidden-surface removal by a row z-buffer and a per-pixel test.\n"
                 "Load a scene file with S in the menu, draw it with Z or V, compare the times with C."};
    bool rychle = false;
    app.add_flag("--fast", rychle,
                 "Draw and time with the engineered forms of the two renderers (the same pictures, "
                 "computed as fast as the machine allows) instead of the lecture forms");
    // --animate alone: about 10 s a drawing; --animate=MS: MS milliseconds a row.
    std::optional<int> animace_ms;
    app.add_option("--animate", animace_ms,
                   "Show each drawing of Z and V as it happens, one row every MS milliseconds "
                   "(without MS, one drawing lasts about 10 s); a key shows the finished picture at "
                   "once, the next closes it. The times of C are those of the drawing alone, "
                   "without the waits. With --fast the drawing is timed in the engineered forms "
                   "and shown again as the lecture forms draw it")
        ->expected(0, 1)
        ->check(CLI::Range(ANIMACE_MIN_MS, ANIMACE_MAX_MS))
        ->option_text("[=MS]");
    std::vector<std::string> kody;
    for (int i = 0; i < pocet_jazyku; i++) kody.push_back(jazyky[i].kod);
    // The screens are Czech wherever the program runs; LANG does not switch them,
    // only this option or its own variable (the option wins).
    std::string jazyk_kod = jazyky[0].kod;
    app.add_option("--lang", jazyk_kod,
                   "The language of the menu, the help pages and every other screen; the keys "
                   "stay the same letters")
        ->envname("KRESLOSTROJ_LANG")
        ->check(CLI::IsMember(kody))
        ->default_str(jazyky[0].kod);
    app.set_version_flag("--version", std::string(KRESLO_VERZE) + "\nengineered forms (--fast): " + popisVektoru() +
                                          " (KRESLOSTROJ_VECTORS=" + vektoryRychlych() + ")");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        // --help and --version end here with 0; a usage error with 2, as is usual.
        return app.exit(e) == 0 ? 0 : 2;
    }
    nastavJazyk(najdiJazyk(jazyk_kod.c_str()));
    int animace = ANIMACE_NE;
    if (app.count("--animate") > 0) animace = animace_ms ? *animace_ms : ANIMACE_10S;
    menu(rychle ? &renderery_rychle : &renderery_vyklad, animace);
}
