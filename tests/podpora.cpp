#include "podpora.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/bez_obrazovky.h"
#include "platform/konzole.h"
#include "platform/pamet.h"

namespace {

[[noreturn]] void vyhod(int kod) { throw KonecProcesu{kod}; }

TestovaHalda *aktivni = nullptr;   // the heap in use; the driver's functions take no state

void *haldaPridel(size_t pocet, size_t velikost) {
    TestovaHalda &h = *aktivni;
    h.posledni_pocet = pocet;
    h.posledni_velikost = velikost;
    if (h.zbyva == 0) return nullptr;
    if (h.zbyva > 0) h.zbyva--;
    void *b = calloc(pocet, velikost);
    if (!b) return nullptr;
    h.pridelu++;
    h.zive.insert(b);
    return b;
}

void haldaUvolni(void *blok) {
    TestovaHalda &h = *aktivni;
    if (h.zive.erase(blok) != 1) {
        ADD_FAILURE() << "a block given back twice or never taken";
        return;
    }
    h.uvolneno++;
    h.vracene.insert(blok);  // freed when the heap ends: its address is not handed out again
}

const pamet_ovladac halda_ovladac = {"test heap", haldaPridel, haldaUvolni};

} // namespace

void zachytavejKonec() { nastavKonec(vyhod); }

TestovaHalda::TestovaHalda() {
    aktivni = this;
    nastavPamet(&halda_ovladac);
}

TestovaHalda::~TestovaHalda() {
    nastavPamet(nullptr);
    aktivni = nullptr;
    for (void *b : zive) free(b);
    for (void *b : vracene) free(b);
}
