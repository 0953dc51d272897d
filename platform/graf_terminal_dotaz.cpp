// What the terminal can show: one bounded query, the first time a picture is drawn
// into the terminal, and the reading of its answer (a kitty graphics reply, the
// cell size in pixels, the device attributes that list sixel graphics).
#include "platform/graf_terminal_dotaz.h"

#include <string>
#include <vector>

#include "platform/klavesy.h"
#include "platform/konz_terminal.h"
#include "platform/konzole_ovladac.h"
#include "platform/hodiny.h"

namespace {

// The numbers of an answer's parameters between from and the final byte, as
// "62;4;22": each saturated, an empty one 0.
std::vector<long> cisla(const std::string &a, size_t od) {
    std::vector<long> v(1, 0);
    for (size_t i = od; i + 1 < a.size(); i++) {
        char c = a[i];
        if (c == ';') {
            v.push_back(0);
        } else if (c >= '0' && c <= '9') {
            if (v.back() < 100000) v.back() = v.back() * 10 + (c - '0');
        } else {
            return {};   // not a plain list of numbers
        }
    }
    return v;
}

// Primary device attributes ESC [ ? class ; extension ... c.
bool jeDA(const std::string &a) { return a.size() >= 4 && a[1] == '[' && a[2] == '?' && a.back() == 'c'; }

// What one whole answer tells, into *o.
void vezmiOdpoved(const std::string &a, terminal_obraz *o) {
    if (a.size() >= 3 && a[1] == '_' && a[2] == 'G') {
        // ESC _ G i=31 ; OK ESC \ : the terminal took the test image.
        if (a.find(";OK") != std::string::npos) o->druh = obrazKitty;
    } else if (jeDA(a)) {
        // Parameters after the first (the device class) list the extensions; 4 is
        // sixel graphics.
        std::vector<long> p = cisla(a, 3);
        for (size_t k = 1; k < p.size(); k++)
            if (p[k] == 4 && o->druh == obrazBloky) o->druh = obrazSixel;
    } else if (a.size() >= 4 && a[1] == '[' && a.back() == 't') {
        // The cell size report ESC [ 6 ; height ; width t.
        std::vector<long> p = cisla(a, 2);
        if (p.size() == 3 && p[0] == 6) {
            o->bunka_v = static_cast<int>(p[1]);
            o->bunka_s = static_cast<int>(p[2]);
        }
    }
}

// What the terminal told in its answer, kept for the whole run: it is asked only
// once, so a terminal that never answers costs its wait once, not at every drawing.
bool zeptano = false;
terminal_obraz odpoved_obraz;

// Sends the query and reads the answer with a bounded wait; keys typed meanwhile
// are given back to the input.
void zeptejSe() {
    // One query, answered in order: the kitty graphics query (a 1x1 image that is
    // only checked, never shown), the cell size in pixels, and the primary device
    // attributes, which every terminal answers, so its answer ends the wait.
    static const char dotaz[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";
    terminalPis(dotaz, sizeof dotaz - 1);
    std::string odpoved;
    const lhuta l = lhutaZa(500);   // a terminal that never answers: ~0.5 s
    size_t hotovo = 0;                     // bytes of odpoved already taken apart
    bool konecDA = false;
    while (!konecDA) {
        int zbyva = lhutaZbyva(l);
        if (zbyva == 0) break;
        int b = konzoleCtiBajt(zbyva);
        if (b < 0) break;
        odpoved += static_cast<char>(b);
        // The device attributes answer comes last: once it is whole, all is here.
        size_t d;
        while (hotovo < odpoved.size()) {
            int r = odpovedTerminalu(odpoved.data() + hotovo, odpoved.size() - hotovo, &d);
            if (r == ODP_NEUPLNA) break;
            if (r == ODP_CELA && jeDA(odpoved.substr(hotovo, d))) konecDA = true;
            hotovo += r == ODP_CELA ? d : 1;
        }
    }
    // Keys the user typed while we waited stay for the program; so do the bytes of
    // an answer cut short by the wait, which the key decoder recognises when the
    // rest comes.
    std::string klavesy;
    odpoved_obraz = terminalRozeberOdpoved(odpoved.data(), odpoved.size(), &klavesy);
    if (!klavesy.empty()) konzoleVratBajty(klavesy.data(), klavesy.size());
    zeptano = true;
}

} // namespace

terminal_obraz terminalCoUmi() {
    if (!zeptano && terminalJe()) zeptejSe();
    return zeptano ? odpoved_obraz : terminal_obraz{};
}

void terminalZapomenOdpoved() {
    zeptano = false;
    odpoved_obraz = terminal_obraz{};
}

terminal_obraz terminalRozeberOdpoved(const char *b, size_t n, std::string *klavesy) {
    terminal_obraz o;
    klavesy->clear();
    for (size_t i = 0; i < n;) {
        size_t d;
        if (odpovedTerminalu(b + i, n - i, &d) == ODP_CELA) {
            vezmiOdpoved(std::string(b + i, d), &o);
            i += d;
        } else {
            *klavesy += b[i++];
        }
    }
    return o;
}
