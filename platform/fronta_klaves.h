// A short queue of key codes, for a graphics driver whose one event can give several
// codes: an extended key is 0 and then its scan code, a typed character may be
// several UTF-8 bytes.
#pragma once

struct fronta_klaves {
    static constexpr int MISTA = 64;   // one place always stays free
    int kody[MISTA];
    int zac = 0, kon = 0;
};

// Puts the codes of one key in, all of them or none: with half a key queued, its
// scan code would be read as a key of its own. 1 when they went in, 0 when the
// queue had no room (the key is lost rather than the order).
inline int frontaVloz(fronta_klaves *f, const int *kody, int pocet) {
    int volno = (f->zac - f->kon - 1 + fronta_klaves::MISTA) % fronta_klaves::MISTA;
    if (pocet > volno) return 0;
    for (int i = 0; i < pocet; i++) {
        f->kody[f->kon] = kody[i];
        f->kon = (f->kon + 1) % fronta_klaves::MISTA;
    }
    return 1;
}

// The first code, -1 when the queue is empty.
inline int frontaVyber(fronta_klaves *f) {
    if (f->zac == f->kon) return -1;
    int k = f->kody[f->zac];
    f->zac = (f->zac + 1) % fronta_klaves::MISTA;
    return k;
}

inline void frontaVyprazdni(fronta_klaves *f) { f->zac = f->kon = 0; }
