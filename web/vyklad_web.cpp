// The web page's explanations: the lab's explain core (what zbuf and vid2 did at a
// pixel, zbuf's work on a row, the depth and work maps) as a module of its own beside
// the program. It has its own memory and its own console and graphics drivers (the
// lab's null console and memory screen), so asking it never touches the running
// program. The page writes the scene the program kept into this module's file system
// and calls the functions below with its path and the size of the screen the program
// drew on (both from the program's notices); each reads the scene anew with the lab's
// reader, as the lab does for every command.
//
// The replay of a drawing (lab/prehravani.h) lives here too: prehravani_priprav
// watches one drawing of the scene by any algorithm of the table and keeps it, and
// the page then asks for the state at any step. Stepping stays within a few windows of steps kept here (the one shown,
// and those before and after it, made while the page is idle), so that a step does
// not draw again; a position outside them costs one drawing.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/prehravani.h"
#include "lab/vyklad.h"
#include "render/algoritmy.h"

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

// An index of the table of algorithms; else false with the reason in vysledek.
bool platnyAlgoritmus(int alg) {
    if (alg >= 0 && alg < pocet_algoritmu_zakryti) return true;
    vysledek = "error: no algorithm of index " + std::to_string(alg);
    return false;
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

// explain -a X --pixel j,i for an algorithm of index alg other than zbuf and vid2:
// what it compared and took at the pixel (its generic observer members), as
// vyklad_pixel gives its text or JSON.
EMSCRIPTEN_KEEPALIVE const char *vyklad_pixel_obecny(const char *cesta, int w, int h, int alg, int j, int i,
                                                     int json, const char *jazyk) {
    nastavJazykLabu(jazyk);
    scena_lab s;
    if (!nacti(cesta, &s) || !platnyAlgoritmus(alg)) return vysledek.c_str();
    vyklad_obecny v;
    std::string chyba;
    if (j < 0 || i < 0 || j >= w || i >= h) vysledek = "error: the pixel lies outside the screen";
    else if (!pozorujObecne(s, static_cast<algoritmus>(alg), w, h, j, i, &v, &chyba)) vysledek = "error: " + chyba;
    else vysledek = json ? jsonObecny(s, v) : textObecny(s, v);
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

// The index in the table of algorithms (render/algoritmy.h) of the one the lab names
// jmeno ("zbuf", "painter", ...): what vyklad_obraz, vyklad_mapa and prehravani_priprav
// take as alg; -1 when the lab knows no such algorithm.
EMSCRIPTEN_KEEPALIVE int vyklad_algoritmus(const char *jmeno) { return najdiAlgoritmus(jmeno); }

// render -a of the algorithm of index alg (lecture form): w x h palette indices of
// the screen's 16 colours, rows top first; nullptr when it failed, the reason then in
// vyklad_chyba().
EMSCRIPTEN_KEEPALIVE const unsigned char *vyklad_obraz(const char *cesta, int w, int h, int alg,
                                                       const char *jazyk) {
    nastavJazykLabu(jazyk);
    scena_lab s;
    if (!nacti(cesta, &s)) return nullptr;
    if (!platnyAlgoritmus(alg)) return nullptr;
    std::string chyba;
    if (!nakresli(s, static_cast<algoritmus>(alg), w, h, &obraz, &chyba)) {
        vysledek = "error: " + chyba;
        return nullptr;
    }
    return obraz.data();
}

// render -a X --show depth|work|windows (co 0, 1 or 2) of the algorithm of index
// alg: vyklad_sirka() x vyklad_vyska() indices into vyklad_paleta(), the legend under
// the map; nullptr when it failed (windows of an algorithm that has none too), the
// reason then in vyklad_chyba().
EMSCRIPTEN_KEEPALIVE const unsigned char *vyklad_mapa(const char *cesta, int w, int h, int alg, int co,
                                                      const char *jazyk) {
    nastavJazykLabu(jazyk);
    scena_lab s;
    if (!nacti(cesta, &s)) return nullptr;
    if (!platnyAlgoritmus(alg)) return nullptr;
    hodnoty_mapy m;
    const algoritmus a = static_cast<algoritmus>(alg);
    const mapa jaka = co == 2 ? MAPA_OKNA : co == 1 ? MAPA_PRACE : MAPA_HLOUBKA;
    if (jaka == MAPA_OKNA && alg != najdiAlgoritmus("warnock")) {
        vysledek = std::string("error: ") + sestav(textyLabu().bez_oken, jmenoAlgoritmu(a));
        return nullptr;
    }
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

// ------------------------------------------------------------- replay ----

namespace {

// The run being replayed, with the scene it refers to (kept in place: the run points
// at it), the state shown and its screen, and the windows of steps kept.
struct prehravani_webu {
    scena_lab s;
    beh_prehravani b;
    stav_behu st;
    std::vector<unsigned char> obrazovka;
    // The windows kept, the latest used last; each starts at a row's first step or a
    // multiple of OKNO_NEJVIC steps after it (the other algorithms: a multiple of
    // OKNO_NEJVIC, their windows having no rows), so the same step always falls into
    // the same window.
    std::vector<std::unique_ptr<okno_behu>> okna;
};
constexpr size_t OKEN = 4;

std::unique_ptr<prehravani_webu> beh;

// The step a window holding krok starts at: its row's first step, or the last
// multiple of OKNO_NEJVIC steps after it before krok (a long pixel row of vid2).
int64_t zacatekOkna(const beh_prehravani &b, int64_t krok) {
    if (b.obecny()) return krok / OKNO_NEJVIC * OKNO_NEJVIC;
    auto r = std::upper_bound(b.radky.begin(), b.radky.end(), krok,
                              [](int64_t k, const zacatek_radku &z) { return k < z.krok; });
    const int64_t zacatek = r == b.radky.begin() ? 0 : std::prev(r)->krok;
    return zacatek + (krok - zacatek) / OKNO_NEJVIC * OKNO_NEJVIC;
}

// The kept window holding krok, made when none does; nullptr when the drawing failed.
okno_behu *okno(int64_t krok) {
    auto &okna = beh->okna;
    for (size_t k = 0; k < okna.size(); k++) {
        if (okna[k]->obsahuje(krok)) {
            std::rotate(okna.begin() + static_cast<std::ptrdiff_t>(k), okna.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                        okna.end());
            return okna.back().get();
        }
    }
    auto o = std::make_unique<okno_behu>();
    std::string chyba;
    if (!oknoBehu(beh->b, zacatekOkna(beh->b, krok), OKNO_NEJVIC, o.get(), &chyba)) {
        vysledek = "error: " + chyba;
        return nullptr;
    }
    if (okna.size() == OKEN) okna.erase(okna.begin());
    okna.push_back(std::move(o));
    return okna.back().get();
}

// The step of the put of pixel (x, y) (its position pixel:x,y), the column going on
// into the next row and back into the one before; the run's start before the first
// pixel, its end after the last.
int64_t polozeniPixelu(int32_t x, int32_t y) {
    const beh_prehravani &b = beh->b;
    if (x < 0) { x = b.maxx() - 1; y--; }
    if (x >= b.maxx()) { x = 0; y++; }
    if (y < 0) return 0;
    if (y >= b.maxy()) return b.pocet;
    poloha p;
    p.druh = poloha::PIXEL;
    p.x = x;
    p.y = y;
    int64_t k = 0;
    return najdiPolohu(b, p, &k) ? k : -1;
}

} // namespace

extern "C" {

// Prepares the replay of algorithm alg (its index in the table of algorithms,
// render/algoritmy.h: 0 zbuf, 1 vid2, 2 zfull, 3 scanline, 4 painter, 5 warnock,
// 6 bsp) drawing the scene at cesta on w x h: the number of its steps, -1 when it
// failed (the reason in vyklad_chyba()). Messages in jazyk.
EMSCRIPTEN_KEEPALIVE double prehravani_priprav(const char *cesta, int w, int h, int alg, const char *jazyk) {
    nastavJazykLabu(jazyk);
    beh.reset();
    if (alg < 0 || alg >= pocet_algoritmu_zakryti) {
        vysledek = "error: no algorithm " + std::to_string(alg) + " (0.." + std::to_string(pocet_algoritmu_zakryti - 1) +
                   ")";
        return -1;
    }
    beh = std::make_unique<prehravani_webu>();
    std::string chyba;
    if (!nacti(cesta, &beh->s)) { beh.reset(); return -1; }
    if (!pripravBeh(beh->s, static_cast<algoritmus>(alg), w, h, &beh->b, &chyba)) {
        vysledek = "error: " + chyba;
        beh.reset();
        return -1;
    }
    return static_cast<double>(beh->b.pocet);
}

// A position as the lab reads it (a step number, row:R, pixel:X,Y, end): its step,
// -1 when the run has no such position (the message, in jazyk, in vyklad_chyba()).
EMSCRIPTEN_KEEPALIVE double prehravani_poloha(const char *text, const char *jazyk) {
    if (!beh) { vysledek = "error: no replay"; return -1; }
    nastavJazykLabu(jazyk);
    int64_t krok = 0;
    std::string chyba;
    if (!najdiPolohu(beh->b, text, &krok, &chyba)) { vysledek = "error: " + chyba; return -1; }
    return static_cast<double>(krok);
}

// Shows the state at krok (0..steps): its JSON (as replay --json), its screen then in
// prehravani_obrazovka(). A text starting with "error: " when it failed.
EMSCRIPTEN_KEEPALIVE const char *prehravani_stav(double krok) {
    if (!beh) return (vysledek = "error: no replay").c_str();
    const int64_t k = std::clamp(static_cast<int64_t>(krok), int64_t{0}, beh->b.pocet);
    const okno_behu *o = okno(k);
    if (!o) return vysledek.c_str();
    stavVOkne(beh->b, *o, k, &beh->st);
    obrazovkaStavu(beh->b, beh->st, &beh->obrazovka);
    vysledek = jsonStavu(beh->b, beh->st);
    return vysledek.c_str();
}

// The screen of the state shown: W x H palette indices.
EMSCRIPTEN_KEEPALIVE const unsigned char *prehravani_obrazovka() {
    return beh ? beh->obrazovka.data() : nullptr;
}

// The state panel of the state shown, as replay --panel draws it, labelled in jazyk.
EMSCRIPTEN_KEEPALIVE const char *prehravani_panel(const char *jazyk) {
    if (!beh) return (vysledek = "error: no replay").c_str();
    vysledek = svgStavu(beh->b, beh->st, jazyk);
    return vysledek.c_str();
}

// From krok, the next (smer > 0) or previous row's start (zbuf), pixel's put (vid2)
// or turn of the drawing to another row (the others: sousedniRadek): the run's end
// after the last, its start before the first; -1 when the drawing failed.
EMSCRIPTEN_KEEPALIVE double prehravani_soused(double krok, int smer) {
    if (!beh) return -1;
    const beh_prehravani &b = beh->b;
    const int64_t k = std::clamp(static_cast<int64_t>(krok), int64_t{0}, b.pocet);
    if (b.a != ALG_VID2) return static_cast<double>(sousedniRadek(b, k, smer));
    const okno_behu *o = okno(k);
    if (!o) return -1;
    stav_behu st;
    stavVOkne(b, *o, k, &st);
    if (st.konec) return static_cast<double>(smer > 0 ? b.pocet : polozeniPixelu(b.maxx() - 1, b.maxy() - 1));
    // Before its put the pixel's own put is the next; at it, the following pixel's.
    if (smer > 0) {
        const bool polozi = st.dalsi.druh == KROK_PIXEL;
        return static_cast<double>(polozeniPixelu(st.sloupec + (polozi ? 1 : 0), st.radek));
    }
    return static_cast<double>(polozeniPixelu(st.sloupec - 1, st.radek));
}

// Makes the windows before and after the one holding krok, so that stepping over
// their borders needs no drawing; the page calls it while idle.
EMSCRIPTEN_KEEPALIVE void prehravani_predem(double krok) {
    if (!beh) return;
    const int64_t k = std::clamp(static_cast<int64_t>(krok), int64_t{0}, beh->b.pocet);
    const okno_behu *o = okno(k);
    if (!o) return;
    const int64_t pred = o->zacatek.krok - 1, za = o->konec();
    if (za < beh->b.pocet) okno(za);
    if (pred >= 0) okno(pred);
    okno(k);   // the one shown stays the latest used
}

// The decisive step of pixel (j, i): -1 when no polygon decided it (see
// rozhodujiciKrok).
EMSCRIPTEN_KEEPALIVE double prehravani_rozhodujici(int j, int i) {
    if (!beh) return -1;
    return static_cast<double>(rozhodujiciKrok(beh->b, j, i));
}

} // extern "C"
