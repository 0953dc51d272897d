// The engineered forms of the two hidden-surface renderers, zbufRychle (the row
// z-buffer), vyplnBufferRychle (its span fill on one row) and vid2Rychle (the
// per-pixel test), beside the lecture forms of zbuf.cpp and vid2.cpp, which draw the
// same pictures. Their kernels (rychle_jadro.h) are built once per vector width;
// this file chooses the widest path the processor has, once, and holds what every
// path shares, compiled for the baseline.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/grafika.h"
#include "render/pozorovani.h"
#include "render/pravidla.h"
#include "render/render.h"
#include "render/rychle.h"
#include "render/rychle_cesty.h"

// Where the walk enters the buffer: the first cell is the crossing's distance from
// column 0 in steps, truncated toward zero; the samples are x1, x1 + krok,
// x1 + 2*krok ... (a running single-precision sum) from the span's exact left end
// and not at each pixel's own x, one a cell from that first cell on. Steps left of
// the buffer only move the sum on. False when the walk ends before cell 0 or starts
// beyond the buffer. Cells outside 0..delka-1 have no place in the row and are never
// written (our choice: the span is clipped to the buffer).
bool vstupDoBufferu(float x1, float x2, float Ox, float krok, int delka, float *x3, int *bunka) {
    int64_t index = prvniBunka(x1, Ox, krok);
    float x = x1;
    while (index < 0) {
        if (!(x <= x2)) return false;
        // A step that vanishes in the sum goes to cell 0 at once (dalsiBunka).
        const float dalsi = x + krok;
        index = dalsiBunka(index, x, dalsi);
        x = dalsi;
    }
    if (index >= delka || !(x <= x2)) return false;
    *x3 = x;
    *bunka = static_cast<int>(index);
    return true;
}

int vyplnJedinymBodemRychle(pol_buf *buffer, int delka, const mnohouhelnik &m, float y, float Ox) {
    bez_pozorovani nikdo;
    return vyplnJedinymBodem(buffer, delka, m, y, Ox, nikdo);
}

void zapisPoPixelech(int32_t i, const int32_t *barvy, int32_t od, int32_t n) {
    for (int32_t j = 0; j < n; j++) putpixel(od + j, i, barvy[j]);
}

void zapisPoPixelech(int32_t i, const uint8_t *barvy, int32_t od, int32_t n) {
    for (int32_t j = 0; j < n; j++) putpixel(od + j, i, barvy[j]);
}

// ------------------------------------------------------- choosing the path ----

namespace {

// Every path a build may hold, narrowest first: its value of KRESLOSTROJ_VECTORS,
// what it needs of the processor, and the path when this build holds it.
struct mozna_cesta {
    const char *jmeno;
    const char *potrebuje;
    const cesta_rychlych *cesta;
};
const mozna_cesta *mozneCesty() {
    static const mozna_cesta cesty[] = {{"base", "", cesta_zakladni},
                                        {"256", "AVX2", cesta_256},
                                        {"512", "AVX-512 (F, BW, VL)", cesta_512}};
    return cesty;
}
constexpr int pocet_cest = 3;

// Whether this processor runs the path: the baseline always, a wider one when the
// build holds it and the processor (and the system, which must save the wider
// registers) has its instructions.
bool umi(const mozna_cesta &m) {
    if (m.cesta == nullptr) return false;
    if (m.cesta == cesta_zakladni) return true;
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (m.cesta == cesta_256) return __builtin_cpu_supports("avx2");
    if (m.cesta == cesta_512)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl");
#endif
    return false;
}

const cesta_rychlych *nejsirsi() {
    const cesta_rychlych *c = cesta_zakladni;
    for (int i = 0; i < pocet_cest; i++)
        if (umi(mozneCesty()[i])) c = mozneCesty()[i].cesta;
    return c;
}

// The path in use; set once at start-up by zvolVektory, or by the first drawing.
std::atomic<const cesta_rychlych *> zvolena{nullptr};
char zprava[300];

const cesta_rychlych &cesta() {
    const cesta_rychlych *c = zvolena.load(std::memory_order_relaxed);
    if (c == nullptr) {
        zvolVektory();
        c = zvolena.load(std::memory_order_relaxed);
    }
    return *c;
}

} // namespace

const char *zvolVektory() {
    const cesta_rychlych *vychozi = nejsirsi();
    zvolena.store(vychozi, std::memory_order_relaxed);
    const char *chtena = std::getenv("KRESLOSTROJ_VECTORS");
    if (chtena == nullptr || *chtena == '\0') return nullptr;
    std::string umiTady;
    for (int i = 0; i < pocet_cest; i++)
        if (umi(mozneCesty()[i])) umiTady += std::string(umiTady.empty() ? "" : ", ") + mozneCesty()[i].jmeno;
    for (int i = 0; i < pocet_cest; i++) {
        const mozna_cesta &m = mozneCesty()[i];
        if (std::strcmp(chtena, m.jmeno) != 0) continue;
        if (umi(m)) {
            zvolena.store(m.cesta, std::memory_order_relaxed);
            return nullptr;
        }
        std::snprintf(zprava, sizeof zprava,
                      m.cesta == nullptr ? "KRESLOSTROJ_VECTORS=%s: this build has no such path (it is not built for "
                                           "%s); this machine runs: %s"
                                         : "KRESLOSTROJ_VECTORS=%s: this processor lacks %s; it runs: %s",
                      chtena, m.potrebuje, umiTady.c_str());
        return zprava;
    }
    std::snprintf(zprava, sizeof zprava, "KRESLOSTROJ_VECTORS=%s: not one of base, 256, 512; this machine runs: %s",
                  chtena, umiTady.c_str());
    return zprava;
}

const char *vektoryRychlych() { return cesta().jmeno; }
const char *popisVektoru() { return cesta().popis; }

int zbufRychle(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    // The band of all the rows; without its buffer, the texts zbuf gives.
    if (cesta().zbufRadky(mn, pocetmnoh, maxx, maxy, 0, maxy) == 1) return 1;
    nedostatekPametiProRadek();
    return 0;
}

int zbufRychleRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po) {
    return cesta().zbufRadky(mn, pocetmnoh, maxx, maxy, od, po);
}

int vyplnBufferRychle(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y, float Ox, float krok) {
    return cesta().vyplnBuffer(buffer, delka, mnoh, y, Ox, krok);
}

void vid2Rychle(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    cesta().vid2Radky(mn, pocetmnoh, maxx, maxy, 0, maxy);
}

void vid2RychleRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po) {
    cesta().vid2Radky(mn, pocetmnoh, maxx, maxy, od, po);
}
