// libFuzzer target over the scene reader: arbitrary bytes as a scene file. Every
// record the reader keeps must be one the renderers can use without further checks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "scene/scena.h"

namespace {

[[noreturn]] void porusen(const char *co, int zaznam) {
    fprintf(stderr, "record %d: %s\n", zaznam, co);
    abort();
}

bool vRozsahu(float f) { return std::isfinite(f) && f > -32769.0f && f < 32768.0f; }

void zkontroluj(const mnohouhelnik &m, int i) {
    if (m.pocet_bodu < 3) porusen("fewer than three vertices", i);
    if (!(m.plocha.n.z > odchylka || m.plocha.n.z < -odchylka)) porusen("|n.z| <= odchylka", i);
    if (m.barva != i + 1) porusen("colour out of order", i);
    if (m.mix > m.max || m.miy > m.may) porusen("bounds reversed", i);
    if (!m.body || !m.pol) porusen("missing array", i);
    for (int k = 0; k < m.pocet_bodu; k++) {
        const bod3d &b = m.body[k];
        if (!vRozsahu(b.x) || !vRozsahu(b.y) || !vRozsahu(b.z)) porusen("vertex out of range", i);
        const polorovina &p = m.pol[k];
        if (!std::isfinite(p.a) || !std::isfinite(p.b) || !std::isfinite(p.c)) porusen("half-plane not finite", i);
        if (m.body[k].x < m.mix - 1 || m.body[k].x > m.max + 1 || m.body[k].y < m.miy - 1 ||
            m.body[k].y > m.may + 1 || m.body[k].z < m.miz - 1)
            porusen("vertex outside the bounds", i);
    }
    const rovina &r = m.plocha;
    const float pole[] = {r.n.x, r.n.y, r.n.z, r.d};
    for (float f : pole) {
        if (!std::isfinite(f)) porusen("plane not finite", i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Reports go to the null console (cleared each run), never to the terminal.
    nullKonzole("");
    static char prazdny[1];
    std::vector<char> kopie(data, data + size);
    FILE *f = fmemopen(kopie.empty() ? prazdny : kopie.data(), kopie.size(), "r");
    if (!f) abort();
    mnohouhelnik pole[MAX_MNOHOUHELNIKU] = {};
    int16_t r = nactiSoubor(f, pole);
    fclose(f);
    int n = r < 0 ? -r : r;
    if (n > MAX_MNOHOUHELNIKU) porusen("more than 15 polygons", n);
    for (int i = 0; i < n; i++) zkontroluj(pole[i], i);
    for (int i = 0; i < n; i++) {
        uvolni(pole[i].body);
        uvolni(pole[i].pol);
    }
    return 0;
}
