// libFuzzer target over the scene reader: arbitrary bytes as a scene file. Every
// record the reader keeps must be one the renderers can use without further checks,
// and the reader's parts (the vertex reader, the preparation, the file loop that the
// lab calls with an observer) must agree with the whole.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/konzole.h"
#include "scene/scena.h"

namespace {

[[noreturn]] void porusen(const char *co, int zaznam) {
    fprintf(stderr, "record %d: %s\n", zaznam, co);
    abort();
}

// A record as the renderers may take it; its colour is checked by the callers.
void zkontrolujZaznam(const mnohouhelnik &m, int i) {
    if (m.pocet_bodu < 3) porusen("fewer than three vertices", i);
    if (!zobrazitelna(m)) porusen("|n.z| <= odchylka", i);
    if (m.mix > m.max || m.miy > m.may) porusen("bounds reversed", i);
    if (!m.body || !m.pol) porusen("missing array", i);
    for (int k = 0; k < m.pocet_bodu; k++) {
        const bod3d &b = m.body[k];
        if (!vRozsahu(b)) porusen("vertex out of range", i);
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

void zkontroluj(const mnohouhelnik &m, int i) {
    zkontrolujZaznam(m, i);
    if (m.barva != i + 1) porusen("colour out of order", i);
}

void uvolniZaznam(mnohouhelnik *m) {
    uvolni(m->body);
    uvolni(m->pol);
}

// The bytes as a stream; sized 0 it still needs a buffer.
FILE *proud(std::vector<char> *kopie) {
    static char prazdny[1];
    FILE *f = fmemopen(kopie->empty() ? prazdny : kopie->data(), kopie->size(), "r");
    if (!f) abort();
    return f;
}

// The file loop's observer: ordinals in order, a colour only for what is stored, in
// order, vertices exactly for the codes that read them all.
struct pozorovani {
    int32_t poradi = 0;
    int16_t barva = 0;
};

// Answers to read on after the 15th, as the lab does for a turn.
bool pozoruj(const plocha_souboru &p, void *kontext) {
    pozorovani *o = static_cast<pozorovani *>(kontext);
    if (p.poradi != ++o->poradi) porusen("ordinal out of order", p.poradi);
    if (p.kod < 0 || p.kod > 5) porusen("code out of range", p.poradi);
    if ((p.body != nullptr) != (p.kod >= 3)) porusen("vertices for the wrong code", p.poradi);
    if (p.body && p.pocet_bodu < 3) porusen("fewer than three vertices shown", p.poradi);
    if (p.barva != 0) {
        if (p.kod != 5 || p.za_koncem || p.barva != ++o->barva) porusen("colour out of order", p.poradi);
    }
    if (p.nahlasena && (p.za_koncem || p.kod == 4 || p.kod == 5)) porusen("report for no fault", p.poradi);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Reports go to the null console (cleared each run), never to the terminal.
    nullKonzole("");
    std::vector<char> kopie(data, data + size);
    FILE *f = proud(&kopie);
    mnohouhelnik pole[MAX_MNOHOUHELNIKU] = {};
    int16_t r = nactiSoubor(f, pole);
    fclose(f);
    int n = r < 0 ? -r : r;
    if (n > MAX_MNOHOUHELNIKU) porusen("more than 15 polygons", n);
    for (int i = 0; i < n; i++) zkontroluj(pole[i], i);
    for (int i = 0; i < n; i++) uvolniZaznam(&pole[i]);

    // The file loop as the lab runs it, reading on after the 15th: the same result.
    f = proud(&kopie);
    pozorovani o;
    int16_t r2 = sberPloch(f, pole, pozoruj, &o);
    fclose(f);
    if (r2 != r) porusen("the file loop disagrees with nactiSoubor", r2);
    if (o.barva != n) porusen("colours given and records stored differ", o.barva);
    for (int i = 0; i < n; i++) {
        zkontroluj(pole[i], i);
        uvolniZaznam(&pole[i]);
    }

    // Polygon by polygon: the vertex reader and the preparation give nactiPlochu's code,
    // and leave each stream at the same place.
    std::vector<char> kopie2 = kopie;
    FILE *a = proud(&kopie), *b = proud(&kopie2);
    for (int i = 0; !feof(a) && !ferror(a); i++) {
        mnohouhelnik ma{}, mb{};
        int16_t ka = nactiPlochu(a, &ma);
        vrcholy_plochy v;
        int16_t kb = nactiVrcholy(b, &v);
        if (kb == 5) {
            kb = pripravPlochu(v.body, v.pocet, &mb);
            uvolni(v.body);
        } else if (v.body) {
            porusen("vertices held after a fault", i);
        }
        if (ka != kb) porusen("vertex reader and preparation disagree with nactiPlochu", i);
        if (ftell(a) != ftell(b)) porusen("streams left at different places", i);
        if (ka == 5) {
            if (zobrazitelna(ma)) zkontrolujZaznam(mb, i);
            if (ma.pocet_bodu != mb.pocet_bodu || ma.plocha.n.z != mb.plocha.n.z) porusen("records differ", i);
            uvolniZaznam(&ma);
            uvolniZaznam(&mb);
        }
    }
    fclose(a);
    fclose(b);
    return 0;
}
