// What the menu tells the page around the program ("oznameni" = notice): one call at
// each point where the program's state changes in a way the page shows, so that the
// page never infers it from the screen, the files or the keys it sent. Natively the
// call does nothing (platform/oznameni.cpp); in the web page's build it hands the
// notice to the page (platform/oznameni_web.cpp and web/knihovna.js).
#pragma once

#include <cstdio>

enum class udalost {
    menu,             // the main menu is on the screen and waits for a key
    scena_prijata,    // a load kept the new scene
    scena_odmitnuta,  // a load stored no polygon: the earlier scene stays
    kresba,           // a drawing is on the graphics screen and waits for a key
    casy,             // the timing report comes on the screen and waits for a key
};

// One notice; only the members its event names are set.
struct oznameni {
    udalost co = udalost::menu;
    // scena_*: the stream the prompt opened (the page finds the file by it) and the
    // polygons stored from it (0 for scena_odmitnuta).
    FILE *soubor = nullptr;
    int polygonu = 0;
    // kresba: "zbuf" or "vid2", the renderer table's name ("lecture", "fast") and the
    // size of the screen drawn on.
    const char *algoritmus = nullptr;
    const char *forma = nullptr;
    int sirka = 0, vyska = 0;
};

void oznam(const oznameni &o);
