// The list of languages and the active one.
#include "texty/texty.h"

#include <cstring>

const jazyk jazyky[] = {
    {"cs", &texty_cs},
    {"en", &texty_en},
};
const int pocet_jazyku = sizeof jazyky / sizeof *jazyky;

namespace {

// Never null, so zneni can dereference it unchecked; nastavJazyk keeps this by turning nullptr
// into Czech.
const texty *aktivni = &texty_cs;

} // namespace

const texty *najdiJazyk(const char *kod) {
    // The match is exact and case-sensitive: "EN" finds nothing.
    for (const jazyk &j : jazyky)
        if (std::strcmp(j.kod, kod) == 0) return j.t;
    return nullptr;
}

void nastavJazyk(const texty *t) { aktivni = t ? t : &texty_cs; }

const texty &zneni() { return *aktivni; }
