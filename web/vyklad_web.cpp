// The web page's explanations: the lab's explain core (what zbuf and vid2 did at a
// pixel, zbuf's work on a row, the depth and work maps) as a module of its own beside
// the program. It has its own memory and its own console and graphics drivers (the
// lab's null console and memory screen), so asking it never touches the running
// program. The page writes the scene the program kept into this module's file system
// and calls the functions below with its path and the size of the screen the program
// drew on (both from the program's notices); each reads the scene anew with the lab's
// reader, as the lab does for every command.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/vyklad.h"

namespace {

// Every result stays valid until the next call: the page copies it at once.
std::string vysledek;
std::vector<unsigned char> obraz;
int sirka_obrazu = 0, vyska_obrazu = 0;

bool nacti(const char *cesta, scena_lab *s) {
    static bool zacato = false;
    if (!zacato) {
        labZacni();
        zacato = true;
    }
    std::string chyba;
    if (!nactiScenuLab(cesta, nullptr, s, &chyba)) {
        vysledek = "error: " + chyba;
        return false;
    }
    return true;
}

} // namespace

extern "C" {

// Each draws on a screen of w x h pixels: the program's, as its notice of the picture
// gives it.

// explain --pixel j,i: the text in jazyk ("cs" or "en"), or with json != 0 the JSON
// object. A text starting with "error: " when it failed.
EMSCRIPTEN_KEEPALIVE const char *vyklad_pixel(const char *cesta, int w, int h, int j, int i, int json,
                                              const char *jazyk) {
    nastavJazykLabu(jazyk);
    scena_lab s;
    if (!nacti(cesta, &s)) return vysledek.c_str();
    vyklad_pixelu v;
    std::string chyba;
    if (j < 0 || i < 0 || j >= w || i >= h) vysledek = "error: the pixel lies outside the screen";
    else if (!vylozPixel(s, w, h, j, i, &v, &chyba)) vysledek = "error: " + chyba;
    else vysledek = json ? jsonPixelu(s, v) : textPixelu(s, v);
    return vysledek.c_str();
}

// explain --row i: the SVG plot, labelled in jazyk ("cs" or "en").
EMSCRIPTEN_KEEPALIVE const char *vyklad_radek(const char *cesta, int w, int h, int i, const char *jazyk) {
    scena_lab s;
    if (!nacti(cesta, &s)) return vysledek.c_str();
    vyklad_radku v;
    std::string chyba;
    if (i < 0 || i >= h) vysledek = "error: the row lies outside the screen";
    else if (!vylozRadek(s, w, h, i, &v, &chyba)) vysledek = "error: " + chyba;
    else vysledek = svgRadku(s, v, jazyk);
    return vysledek.c_str();
}

// render --show depth|work (co 0 or 1) of algorithm alg (0 zbuf, 1 vid2):
// vyklad_sirka() x vyklad_vyska() indices into vyklad_paleta(), the legend under the
// map; nullptr when it failed, the reason then in vyklad_chyba().
EMSCRIPTEN_KEEPALIVE const unsigned char *vyklad_mapa(const char *cesta, int w, int h, int alg, int co,
                                                      const char *jazyk) {
    scena_lab s;
    if (!nacti(cesta, &s)) return nullptr;
    hodnoty_mapy m;
    const algoritmus a = alg == 1 ? ALG_VID2 : ALG_ZBUF;
    const mapa jaka = co == 1 ? MAPA_PRACE : MAPA_HLOUBKA;
    std::string chyba;
    if (!zmerMapu(s, a, jaka, w, h, &m, &chyba)) {
        vysledek = "error: " + chyba;
        return nullptr;
    }
    obraz = obrazMapy(m, a, jaka, jazyk, &sirka_obrazu, &vyska_obrazu);
    return obraz.data();
}

EMSCRIPTEN_KEEPALIVE int vyklad_sirka() { return sirka_obrazu; }
EMSCRIPTEN_KEEPALIVE int vyklad_vyska() { return vyska_obrazu; }
EMSCRIPTEN_KEEPALIVE const char *vyklad_chyba() { return vysledek.c_str(); }

// The maps' palette: vyklad_barev() entries of 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE const unsigned int *vyklad_paleta() { return paletaMapy().data(); }
EMSCRIPTEN_KEEPALIVE int vyklad_barev() { return static_cast<int>(paletaMapy().size()); }

} // extern "C"
