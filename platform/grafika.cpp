// The graphics layer: one framebuffer of palette indices that putpixel writes, and
// the drivers that initgraph tries in order to show it (the build's list is in
// platform/ovladace_nativni.cpp or platform/ovladace_web.cpp). While it is open, the
// picture covers the console's text screen, and the keys typed into its window are
// posted to the console's queue whenever the console waits for input.
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/hodiny.h"
#include "platform/konzole_ovladac.h"

using std::size_t;

const unsigned int graf_paleta[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

// The drivers initgraph tries: the build's list (graf_vychozi) unless a test set one.
const graf_ovladac *const *seznam = graf_vychozi;
int pocet_ovladacu = graf_vychozich;

// --- the open screen.
const graf_ovladac *aktivni = nullptr;
std::vector<graf_pixel> snimek;      // sirka * vyska palette indices, rows top first
int sirka = 0, vyska = 0;
int vysledek = grOk;
std::string duvody;                  // why the drivers tried could not open
std::string k_ohlaseni;              // of these, the one the user is told if another driver opens
std::string ohlaseni;                // told at the end: the first such fallback of the run, a whole line
std::string zprava;
int udalosti_fd = -1;                // the open driver's events come on it (grafUdalostiNa)
int zmena_od = 0, zmena_po = 0;      // the rows the showing under way changed (grafZmeneneRadky)
bool zavreno = false;                // the window was closed (grafZavrenoOknem)

// The viewport: origin and clipping rectangle in screen coordinates.
int vp_levy = 0, vp_horni = 0, vp_pravy = -1, vp_dolni = -1;
int vp_orez = 1;

// Nothing is drawn: the clipping rectangle lies beyond every int column.
constexpr long long NIKDE = 1LL << 40;

// The drawing state that putpixel reads, from the screen and the viewport.
void obnovPlatno() {
    graf_platno &p = graf_kresba;
    p.pix = snimek.empty() ? nullptr : snimek.data();
    p.rozestup = sirka;
    p.pocatek = static_cast<long long>(vp_horni) * sirka + vp_levy;
    // The screen, narrowed to the viewport when clipping is on; screen coordinates.
    long long x0 = 0, y0 = 0, x1 = static_cast<long long>(sirka) - 1, y1 = static_cast<long long>(vyska) - 1;
    if (vp_orez) {
        if (vp_levy > x0) x0 = vp_levy;
        if (vp_horni > y0) y0 = vp_horni;
        if (vp_pravy < x1) x1 = vp_pravy;
        if (vp_dolni < y1) y1 = vp_dolni;
    }
    if (!p.pix || x1 < x0 || y1 < y0) {
        p.x0 = p.y0 = NIKDE;
        p.dx = p.dy = 0;
        return;
    }
    p.x0 = x0 - vp_levy;
    p.y0 = y0 - vp_horni;
    p.dx = static_cast<unsigned long long>(x1 - x0);
    p.dy = static_cast<unsigned long long>(y1 - y0);
}

// The second input of every wait while a driver with keys is open: the keys typed
// into the picture go to the console's queue, in the order typed.
int prenesKlavesy() {
    constexpr int NAJEDNOU = 64;   // a burst beyond this goes at the next call
    int kody[NAJEDNOU];
    int n = 0;
    for (int k; n < NAJEDNOU && (k = grafKlavesa()) >= 0;) kody[n++] = k;
    if (n > 0) konzoleVlozKlavesy(kody, n);
    return n > 0 ? 1 : 0;
}

} // namespace

graf_platno graf_kresba = {nullptr, 0, 0, NIKDE, NIKDE, 0, 0};

void nastavGrafiku(const graf_ovladac *const *novy, int pocet) {
    ohlaseni.clear();   // a new list starts a new run's worth of news
    if (novy == nullptr || pocet <= 0) {
        seznam = graf_vychozi;
        pocet_ovladacu = graf_vychozich;
    } else {
        seznam = novy;
        pocet_ovladacu = pocet;
    }
}

void grafDuvod(const char *duvod) {
    if (!duvody.empty()) duvody += "; ";
    duvody += duvod;
}

void grafDuvodKOhlaseni(const char *duvod) {
    grafDuvod(duvod);
    if (k_ohlaseni.empty()) k_ohlaseni = duvod;
}

std::string grafOhlaseni() { return ohlaseni; }

void grafUdalostiNa(int fd) { udalosti_fd = fd; }

void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver) {
    (void)pathtodriver;   // drivers are built in; there are no driver files to seek
    if (aktivni) closegraph();
    // Every driver number is taken as automatic detection: there is one mode per
    // driver, the best one, so asking for a particular adapter could change nothing.
    if (graphdriver) *graphdriver = 0;
    if (graphmode) *graphmode = 0;
    duvody.clear();
    k_ohlaseni.clear();
    zavreno = false;
    vysledek = grNotDetected;
    for (int i = 0; i < pocet_ovladacu; i++) {
        int s = 0, v = 0;
        size_t bylo = duvody.size();
        udalosti_fd = -1;
        int kod = seznam[i]->otevri(&s, &v);
        if (kod != grOk) {
            // A driver that gave no reason is still named, with its code.
            if (duvody.size() == bylo)
                grafDuvod((std::string(seznam[i]->jmeno) + ": it did not open (code " + std::to_string(kod) + ")").c_str());
            continue;
        }
        if (s <= 0 || v <= 0) {
            seznam[i]->zavri();
            grafDuvod((std::string(seznam[i]->jmeno) + ": its screen has no pixels").c_str());
            continue;
        }
        try {
            // The screen starts cleared to colour 0.
            snimek.assign(static_cast<size_t>(s) * static_cast<size_t>(v), graf_pixel{0});
        } catch (const std::bad_alloc &) {
            seznam[i]->zavri();
            vysledek = grNoLoadMem;
            return;
        }
        aktivni = seznam[i];
        if (!k_ohlaseni.empty() && ohlaseni.empty())
            ohlaseni = "The pictures were shown by the " + std::string(aktivni->jmeno) + " driver instead: " +
                       k_ohlaseni + "\n";
        sirka = s;
        vyska = v;
        vp_levy = vp_horni = 0;
        vp_pravy = s - 1;
        vp_dolni = v - 1;
        vp_orez = 1;
        obnovPlatno();
        konzolePrekryta(zobrazGrafiku);
        if (aktivni->klavesa) nastavDruhyVstup(udalosti_fd, prenesKlavesy);
        vysledek = grOk;
        return;
    }
}

int graphresult() { return vysledek; }

const char *grapherrormsg(int errorcode) {
    switch (errorcode) {
    case grOk:
        return "No error";
    case grNotDetected:
        // Every driver tried, in order, with why it could not open.
        zprava = "No graphics screen: " + (duvody.empty() ? std::string("no driver to try") : duvody);
        return zprava.c_str();
    case grNoLoadMem:
        return "No graphics screen: not enough memory for its framebuffer";
    default:
        zprava = "No graphics screen: unknown error code " + std::to_string(errorcode);
        return zprava.c_str();
    }
}

int getmaxx() { return sirka - 1; }
int getmaxy() { return vyska - 1; }

void setviewport(int left, int top, int right, int bottom, int clip) {
    vp_levy = left;
    vp_horni = top;
    vp_pravy = right;
    vp_dolni = bottom;
    vp_orez = clip;
    obnovPlatno();
}

unsigned char *grafCelyRadek(int y) {
    if (!aktivni || !vp_orez || vp_levy != 0 || vp_horni != 0 || vp_pravy != sirka - 1 ||
        vp_dolni != vyska - 1 || y < 0 || y >= vyska)
        return nullptr;
    // Any object's bytes may be written as unsigned char.
    return reinterpret_cast<unsigned char *>(snimek.data() + static_cast<size_t>(y) * static_cast<size_t>(sirka));
}

void closegraph() {
    if (aktivni) {
        aktivni->zavri();
        nastavDruhyVstup(-1, nullptr);
        konzolePrekryta(nullptr);
    }
    aktivni = nullptr;
    snimek.clear();
    snimek.shrink_to_fit();
    sirka = vyska = 0;
    obnovPlatno();
}

void zobrazGrafiku() { zobrazGrafikuRadky(0, vyska); }

void zobrazGrafikuRadky(int od, int po) {
    if (!aktivni) return;
    zmena_od = od < 0 ? 0 : od;
    zmena_po = po > vyska ? vyska : po;
    if (zmena_po < zmena_od) zmena_po = zmena_od;
    aktivni->zobraz(reinterpret_cast<const unsigned char *>(snimek.data()), sirka, vyska);
}

void grafZavrenoOknem() { zavreno = true; }
int grafZavreno() { return zavreno ? 1 : 0; }

void grafZmeneneRadky(int *od, int *po) {
    *od = zmena_od;
    *po = zmena_po;
}

int grafKlavesa() {
    if (!aktivni || !aktivni->klavesa) return -1;
    return aktivni->klavesa();
}

int grafOtevrena() { return aktivni ? 1 : 0; }

const unsigned char *grafSnimek(int *s, int *v) {
    *s = sirka;
    *v = vyska;
    return aktivni ? reinterpret_cast<const unsigned char *>(snimek.data()) : nullptr;
}
