// The program's entry: the command line, then the menu. The menu's screens and keys
// are the whole interface; the options only choose how the pictures are computed and
// the language the screens speak.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "render/render.h"
#include "render/rychle.h"
#include "texty/texty.h"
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
    menu(rychle ? &renderery_rychle : &renderery_vyklad);
}
