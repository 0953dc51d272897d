// The text screen as a terminal is sent it: the frame builder that the terminal's
// console driver and the web page's (whose widget is a terminal too) share, and the
// UTF-8 of the cells.
#include <algorithm>
#include <string>

#include "platform/konzole_ovladac.h"

void pridejUtf8(std::string &s, char32_t k) {
    if (k < 0x80) {
        s += static_cast<char>(k);
    } else if (k < 0x800) {
        s += static_cast<char>(0xc0 | (k >> 6));
        s += static_cast<char>(0x80 | (k & 0x3f));
    } else if (k < 0x10000) {
        s += static_cast<char>(0xe0 | (k >> 12));
        s += static_cast<char>(0x80 | ((k >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (k & 0x3f));
    } else {
        s += static_cast<char>(0xf0 | (k >> 18));
        s += static_cast<char>(0x80 | ((k >> 12) & 0x3f));
        s += static_cast<char>(0x80 | ((k >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (k & 0x3f));
    }
}

namespace {

void pridejPozici(std::string &s, int radek, int sloupec) {
    s += "\x1b[" + std::to_string(radek + 1) + ';' + std::to_string(sloupec + 1) + 'H';
}

} // namespace

// For each row the span from its first to its last changed cell, an erased end of a
// row with one erase to its end, then the cursor. Autowrap is off meanwhile, so a
// terminal narrower than the screen cuts the rows off instead of folding them.
std::string kresbaTerminalu(const konzole_obrazovka *o, int cele,
                            konzole_bunka (*na_terminalu)[KONZ_SLOUPCU]) {
    std::string s = "\x1b[?7l";
    if (cele) {
        s += "\x1b[0m\x1b[H\x1b[2J";
        for (int r = 0; r < KONZ_RADKU; r++)
            for (auto &b : na_terminalu[r]) b = {0, KONZ_BARVA};
    }
    for (int r = 0; r < KONZ_RADKU; r++) {
        const konzole_bunka *nova = o->bunky[r];
        konzole_bunka *stara = na_terminalu[r];
        auto stejna = [&](int i) { return nova[i].znak == stara[i].znak && nova[i].barva == stara[i].barva; };
        int prvni = 0, posledni = KONZ_SLOUPCU - 1;
        while (prvni < KONZ_SLOUPCU && stejna(prvni)) prvni++;
        if (prvni == KONZ_SLOUPCU) continue;
        while (stejna(posledni)) posledni--;
        int smazane = KONZ_SLOUPCU;   // the row's erased end starts here
        while (smazane > 0 && nova[smazane - 1].znak == 0) smazane--;
        pridejPozici(s, r, prvni);
        int do_ = posledni >= smazane ? smazane : posledni + 1;
        for (int i = prvni; i < do_; i++) pridejUtf8(s, nova[i].znak ? nova[i].znak : U' ');
        if (posledni >= smazane) s += "\x1b[K";
        std::copy(nova, nova + KONZ_SLOUPCU, stara);
    }
    pridejPozici(s, o->radek, o->sloupec);
    s += "\x1b[?7h";
    return s;
}
