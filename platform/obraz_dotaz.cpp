// What the terminal can show: one bounded query, the first time a picture is drawn
// into the terminal, and the reading of its answer (a kitty graphics reply, the
// cell size in pixels, the device attributes that list sixel graphics).
#include "platform/obraz_dotaz.h"

#include <cstdint>
#include <string>

#include "platform/system.h"
#include "platform/terminal.h"

namespace {

// A complete primary device attributes answer ESC [ ? p1 ; p2 ... c in s from pos.
// Returns its length, 0 when there is none at pos.
size_t delkaDA(const char *s, size_t n, size_t pos) {
    if (pos + 2 >= n || s[pos] != '\x1b' || s[pos + 1] != '[' || s[pos + 2] != '?') return 0;
    for (size_t i = pos + 3; i < n; i++) {
        char c = s[i];
        if (c == 'c') return i + 1 - pos;
        if (!((c >= '0' && c <= '9') || c == ';')) return 0;
    }
    return 0;
}

// An APC answer ESC _ ... ESC \ (the kitty graphics reply) at pos; its length or 0.
size_t delkaAPC(const char *s, size_t n, size_t pos) {
    if (pos + 1 >= n || s[pos] != '\x1b' || s[pos + 1] != '_') return 0;
    for (size_t i = pos + 2; i + 1 < n; i++)
        if (s[i] == '\x1b' && s[i + 1] == '\\') return i + 2 - pos;
    return 0;
}

// The cell size report ESC [ 6 ; height ; width t at pos; its length or 0.
size_t delkaVelikostiBunky(const char *s, size_t n, size_t pos, int *vyska, int *sirka) {
    if (pos + 3 >= n || s[pos] != '\x1b' || s[pos + 1] != '[' || s[pos + 2] != '6' ||
        s[pos + 3] != ';')
        return 0;
    long cisla[2] = {0, 0};
    int k = 0;
    for (size_t i = pos + 4; i < n; i++) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            if (cisla[k] < 100000) cisla[k] = cisla[k] * 10 + (c - '0');
        } else if (c == ';' && k == 0) {
            k = 1;
        } else if (c == 't' && k == 1) {
            if (vyska) *vyska = static_cast<int>(cisla[0]);
            if (sirka) *sirka = static_cast<int>(cisla[1]);
            return i + 1 - pos;
        } else {
            return 0;
        }
    }
    return 0;
}

// What the terminal told in its answer, kept for the whole run: it is asked only
// once, so a terminal that never answers costs its wait once, not at every drawing.
bool zeptano = false;
int odpoved_druh = obrazBloky;
int odpoved_bunka_s = 0, odpoved_bunka_v = 0;   // cell size from the answer, 0 = not told

// Sends the query and reads the answer with a bounded wait; keys typed meanwhile
// are given back to the input.
void zeptejSe() {
    // One query, answered in order: the kitty graphics query (a 1x1 image that is
    // only checked, never shown), the cell size in pixels, and the primary device
    // attributes, which every terminal answers, so its answer ends the wait.
    static const char dotaz[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";
    terminalPis(dotaz, sizeof dotaz - 1);
    std::string odpoved;
    const int64_t konec = casMs() + 500;   // a terminal that never answers: ~0.5 s
    bool konecDA = false;
    while (!konecDA) {
        int64_t zbyva = konec - casMs();
        if (zbyva <= 0) break;
        int b = terminalCtiBajt(static_cast<int>(zbyva));
        if (b < 0) break;
        odpoved += static_cast<char>(b);
        for (size_t i = 0; i < odpoved.size(); i++)
            if (delkaDA(odpoved.data(), odpoved.size(), i)) konecDA = true;
    }
    // Keys the user typed while we waited stay for the program.
    std::string klavesy = terminalBezOdpovedi(odpoved.data(), odpoved.size());
    if (!klavesy.empty()) terminalVratBajty(klavesy.data(), klavesy.size());

    odpoved_druh = terminalDruhObrazu(odpoved.data(), odpoved.size());
    odpoved_bunka_s = odpoved_bunka_v = 0;
    for (size_t i = 0; i < odpoved.size(); i++)
        if (delkaVelikostiBunky(odpoved.data(), odpoved.size(), i, &odpoved_bunka_v, &odpoved_bunka_s)) break;
    zeptano = true;
}

} // namespace

terminal_obraz terminalCoUmi() {
    if (!zeptano && terminalJe()) zeptejSe();
    if (!zeptano) return terminal_obraz{};
    return terminal_obraz{odpoved_druh, odpoved_bunka_s, odpoved_bunka_v};
}

void terminalZapomenOdpoved() {
    zeptano = false;
    odpoved_druh = obrazBloky;
    odpoved_bunka_s = odpoved_bunka_v = 0;
}

int terminalDruhObrazu(const char *odpoved, size_t delka) {
    bool kitty = false, sixel = false;
    for (size_t i = 0; i < delka; i++) {
        if (size_t n = delkaAPC(odpoved, delka, i)) {
            // ESC _ G i=31 ; OK ESC \ : the terminal took the test image.
            std::string apc(odpoved + i + 2, n - 4);
            if (apc.size() > 0 && apc[0] == 'G' && apc.find(";OK") != std::string::npos) kitty = true;
            i += n - 1;
        } else if (size_t m = delkaDA(odpoved, delka, i)) {
            // Parameters after the first list the extensions; 4 is sixel graphics.
            std::string p(odpoved + i + 3, m - 4);
            size_t zac = p.find(';');
            while (zac != std::string::npos) {
                size_t dal = p.find(';', zac + 1);
                std::string cislo = p.substr(zac + 1, dal == std::string::npos ? std::string::npos : dal - zac - 1);
                if (cislo == "4") sixel = true;
                zac = dal;
            }
            i += m - 1;
        }
    }
    if (kitty) return obrazKitty;
    if (sixel) return obrazSixel;
    return obrazBloky;
}

std::string terminalBezOdpovedi(const char *odpoved, size_t delka) {
    std::string klavesy;
    for (size_t i = 0; i < delka;) {
        size_t n = delkaAPC(odpoved, delka, i);
        if (!n) n = delkaDA(odpoved, delka, i);
        if (!n) n = delkaVelikostiBunky(odpoved, delka, i, nullptr, nullptr);
        if (n) {
            i += n;
        } else {
            klavesy += odpoved[i];
            i++;
        }
    }
    return klavesy;
}
