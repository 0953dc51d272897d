#include "doslovne.h"

#include "platform/grafika.h"
#include "platform/konzole.h"

int vyplnBufferDoslovne(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y,
                        float Ox, float krok) {
    const int pocet = mnoh.pocet_bodu;

    // Every edge that meets the row (y between its two end points' y, either order).
    // When one of them is horizontal (|a| < odchylka) the row runs along a side of
    // the polygon, perhaps cut into several collinear pieces: the span is that whole
    // side, from the leftmost to the rightmost end point of the horizontal edges.
    // Otherwise it runs from the leftmost to the rightmost crossing.
    int potkava = 0;
    bool vodorovna = false, prusecik = false;
    float v1 = 0, v2 = 0;   // ends of the horizontal edges
    float p1 = 0, p2 = 0;   // crossings of the others
    for (int i = 0; i < pocet; i++) {
        const bod3d &A = mnoh.body[i];
        const bod3d &B = mnoh.body[(i + 1) % pocet];
        if (!((A.y <= y && y <= B.y) || (A.y >= y && y >= B.y))) continue;
        potkava++;
        const polorovina &p = mnoh.pol[i];
        if (p.a > -odchylka && p.a < odchylka) {
            float l = A.x < B.x ? A.x : B.x;
            float r = A.x < B.x ? B.x : A.x;
            if (!vodorovna || l < v1) v1 = l;
            if (!vodorovna || r > v2) v2 = r;
            vodorovna = true;
        } else {
            float x = (-p.c - p.b * y) / p.a;
            if (!prusecik || x < p1) p1 = x;
            if (!prusecik || x > p2) p2 = x;
            prusecik = true;
        }
    }
    if (potkava < 2) return 0;
    float x1 = vodorovna ? v1 : p1;
    float x2 = vodorovna ? v2 : p2;

    const rovina &p = mnoh.plocha;
    float pom = p.n.y * y + p.d;

    if (!(krok > 0)) {
        // krok 0: every cell stands for Ox.
        if (!(x1 <= Ox && Ox <= x2)) return 1;
        float z = (-p.n.x * Ox - pom) / p.n.z;
        for (int j = 0; j < delka; j++) {
            if (buffer[j].sour_z < z) {
                buffer[j].sour_z = z;
                buffer[j].barva = mnoh.barva;
            }
        }
        return 1;
    }

    float f = (x1 - Ox) / krok;
    if (!(f > -1.0e9f)) f = -1.0e9f;
    if (f > 1.0e9f) f = 1.0e9f;
    int64_t index = static_cast<int64_t>(f);

    float x3 = x1;
    while (x3 <= x2) {
        if (index >= delka) break;
        if (index >= 0) {
            float z = (-p.n.x * x3 - pom) / p.n.z;
            if (buffer[index].sour_z < z) {
                buffer[index].sour_z = z;
                buffer[index].barva = mnoh.barva;
            }
        }
        index++;
        float dalsi = x3 + krok;
        // A sum that no longer moves gives every later cell this same sample, up to
        // the end of the buffer; the cells left of it would keep none of them.
        if (dalsi == x3 && index < 0) index = 0;
        x3 = dalsi;
    }
    return 1;
}

int zbufDoslovne(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox,
             &Oy, &minz);
    if (maxx <= 0 || maxy <= 0) return 1;
    pol_buf *buffer = static_cast<pol_buf *>(pridel(static_cast<size_t>(maxx), sizeof(pol_buf)));
    if (buffer == nullptr) return 0;
    float y = Oy;
    for (int32_t i = 0; i < maxy; i++) {
        for (int32_t j = 0; j < maxx; j++) {
            buffer[j].barva = 0;
            buffer[j].sour_z = minz - 1;
        }
        for (int k = 0; k < pocetmnoh; k++) {
            if (static_cast<float>(mn[k].miy) <= y && y <= static_cast<float>(mn[k].may))
                vyplnBufferDoslovne(buffer, maxx, mn[k], y, Ox, krok);
        }
        for (int32_t j = 0; j < maxx; j++) putpixel(j, i, buffer[j].barva);
        y = y - krok;
    }
    uvolni(buffer);
    return 1;
}

void vid2Doslovne(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox,
             &Oy, &minz);
    bod3d aktualni;
    aktualni.x = Ox;
    aktualni.y = Oy;
    aktualni.z = 0;
    for (int32_t i = 0; i < maxy; i++) {
        for (int32_t j = 0; j < maxx; j++) {
            int barva = 0;
            float z = minz - 1;
            for (int k = 0; k < pocetmnoh; k++) {
                const mnohouhelnik &m = mn[k];
                if (!(static_cast<float>(m.miy) <= aktualni.y && aktualni.y <= static_cast<float>(m.may)))
                    continue;
                if (patriPlose(m, aktualni) != 1) continue;
                aktualni.z = (-m.plocha.n.x * aktualni.x - m.plocha.n.y * aktualni.y - m.plocha.d) /
                             m.plocha.n.z;
                if (aktualni.z > z) {
                    z = aktualni.z;
                    barva = m.barva;
                }
            }
            aktualni.x = aktualni.x + krok;
            putpixel(j, i, barva);
        }
        aktualni.y = aktualni.y - krok;
        aktualni.x = Ox;
    }
}
