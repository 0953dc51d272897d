// Placeholder graphics layer: a memory screen only. The real drivers come on top.
#include "platform/grafika.h"

#include <cstddef>
#include <vector>

using std::size_t;

namespace {
int pam_sirka = 640, pam_vyska = 480;
int pam_otevri(int *s, int *v) { *s = pam_sirka; *v = pam_vyska; return 0; }
void pam_zobraz(const unsigned char *, int, int) {}
void pam_zavri() {}
std::vector<unsigned char> snimek;
int sirka = 0, vyska = 0, vysledek = grOk;
bool otevrena = false;
} // namespace

const graf_ovladac graf_pamet = {"pamet", pam_otevri, pam_zobraz, nullptr, pam_zavri};

void initgraph(int *graphdriver, int *graphmode, const char *) {
    (void)graphdriver;
    *graphmode = 0;
    vysledek = graf_pamet.otevri(&sirka, &vyska);
    snimek.assign(static_cast<size_t>(sirka) * static_cast<size_t>(vyska), 0);
    otevrena = vysledek == grOk;
}
int graphresult() { return vysledek; }
const char *grapherrormsg(int) { return "Graphics error"; }
int getmaxx() { return sirka - 1; }
int getmaxy() { return vyska - 1; }
void setviewport(int, int, int, int, int) {}
void putpixel(int x, int y, int color) {
    if (x < 0 || y < 0 || x >= sirka || y >= vyska) return;
    snimek[static_cast<size_t>(y) * static_cast<size_t>(sirka) + static_cast<size_t>(x)] =
        static_cast<unsigned char>(color & 15);
}
void closegraph() { otevrena = false; }
void zobrazGrafiku() {}
int grafKlavesa() { return -1; }
int grafOtevrena() { return otevrena ? 1 : 0; }
const unsigned char *grafSnimek(int *s, int *v) { *s = sirka; *v = vyska; return otevrena ? snimek.data() : nullptr; }
void nastavGrafiku(const graf_ovladac *const *, int) {}
void grafPametVelikost(int s, int v) { pam_sirka = s; pam_vyska = v; }
