// The program's entry: the command line, then the menu. The menu's screens and keys
// are the whole interface; the options only choose how the pictures are computed.
#include <CLI/CLI.hpp>

#include "render/render.h"
#include "ui/menu.h"

int main(int argc, char **argv) {
    CLI::App app{"kreslostroj: hidden-surface removal by a row z-buffer and a per-pixel test.\n"
                 "Load a scene file with S in the menu, draw it with Z or V, compare the times with C."};
    bool rychle = false;
    app.add_flag("--fast", rychle,
                 "Draw and time with the engineered forms of the two renderers (the same pictures, "
                 "computed as fast as the machine allows) instead of the lecture forms");
    app.set_version_flag("--version", KRESLO_VERZE);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        // --help and --version end here with 0; a usage error with 2, as is usual.
        return app.exit(e) == 0 ? 0 : 2;
    }
    menu(rychle ? &renderery_rychle : &renderery_vyklad);
}
