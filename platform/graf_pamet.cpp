// The memory screen: a graphics driver that shows nothing. It opens at the size set
// by grafPametVelikost (640x480 at first), for the tests and for drawing into memory;
// pametovaObrazovka makes it the one driver initgraph tries.
#include "platform/bez_obrazovky.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"

namespace {

int pam_sirka = 640, pam_vyska = 480;

int pam_otevri(int *s, int *v) {
    *s = pam_sirka;
    *v = pam_vyska;
    return grOk;
}
void pam_zobraz(const unsigned char *, int, int) {}
void pam_zavri() {}

} // namespace

const graf_ovladac graf_pamet = {"memory", pam_otevri, pam_zobraz, nullptr, pam_zavri};

void grafPametVelikost(int s, int v) {
    pam_sirka = s;
    pam_vyska = v;
}

namespace {
const graf_ovladac *const jen_pamet[] = {&graf_pamet};
} // namespace

void pametovaObrazovka(int sirka, int vyska) {
    nastavGrafiku(jen_pamet, 1);
    grafPametVelikost(sirka, vyska);
}

void realnaGrafika() { nastavGrafiku(nullptr, 0); }
