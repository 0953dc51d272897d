// The web page's notices (platform/oznameni.h): each goes to the page at once, through
// web_oznam in web/knihovna.js. A scene's stream is named by the path it was opened
// by, so that the page reads the very file the program read.
#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/oznameni.h"

extern "C" {
// In web/knihovna.js. Strings are UTF-8, nullptr when the event has none.
void web_oznam(const char *co, const char *soubor, int polygonu, const char *algoritmus,
               const char *forma, int sirka, int vyska);
}

namespace {

// The event's name as the page knows it.
const char *jmenoUdalosti(udalost u) {
    switch (u) {
    case udalost::menu: return "menu";
    case udalost::scena_prijata: return "scena_prijata";
    case udalost::scena_odmitnuta: return "scena_odmitnuta";
    case udalost::kresba: return "kresba";
    case udalost::casy: return "casy";
    }
    return "";
}

// The path the stream was opened by ("" when unknown): the runtime's file system
// links each open descriptor from /proc/self/fd to it.
std::string cesta(FILE *f) {
    if (!f) return "";
    const std::string odkaz = "/proc/self/fd/" + std::to_string(fileno(f));
    char c[4096];
    ssize_t n = readlink(odkaz.c_str(), c, sizeof c - 1);
    return n > 0 ? std::string(c, static_cast<size_t>(n)) : "";
}

} // namespace

void oznam(const oznameni &o) {
    const std::string soubor = cesta(o.soubor);
    web_oznam(jmenoUdalosti(o.co), soubor.empty() ? nullptr : soubor.c_str(), o.polygonu, o.algoritmus,
              o.forma, o.sirka, o.vyska);
}
