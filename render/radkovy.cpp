// The scan-line algorithm ("radkovy" = of the rows): the screen row by row, with an
// edge table and an active edge list, each row cut into segments between the
// polygons' crossings, and depths compared only where the polygons present change
// (span coherence). Sampling: the row z-buffer's (zbuf.cpp) at the span level: a
// polygon's span on a row has zbuf's ends (the crossings of the edges that meet the
// row, computed with zbuf's formula, a horizontal side taken whole) and zbuf's first
// cell (prvniBunka, render/pravidla.h); a depth compared at a cell is the plane's
// depth, grouped as zbuf groups it, at the sample zbuf's walk takes there, x1 +
// (cell - first) * krok; and the span's last cell is the last whose sample does not
// pass x2. Where zbuf's running sum of those samples drifts from the product by a
// cell, or two depths are equal, the pictures may differ by a pixel at a span's end.
//
// The lecture, step by step:
//   1. The edge table: every edge of every polygon, filed under the first row that
//      meets it (a row at scene y meets an edge when y lies between its ends' y, both
//      included, as in zbuf).
//   2. Row by row: the edges filed under the row join the active edge list, those
//      the row has passed leave it. Each active edge gives its crossing with the row;
//      a convex polygon's leftmost and rightmost crossings are its span.
//   3. The spans' ends, as cells, sorted along the row: between two neighbouring
//      ends the polygons present do not change, a segment. In each segment the
//      depths of the polygons present are compared once, at its first cell; the
//      nearest one fills the segment, unless another is nearer at its last cell:
//      the two cut through each other there, and the segment is cut where their
//      depths cross and decided again from there. The background is one of those
//      present, at zbuf's cleared depth minz - 1, so a polygon whose plane dips
//      below it gives those cells to the background as zbuf does.
// The viewer looks along z from +infinity: the larger z is nearer, and of two equal
// depths the polygon earlier in the array is seen, as in zbuf.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/grafika.h"
#include "platform/sluzby.h"
#include "render/algoritmy.h"
#include "render/pozorovani.h"
#include "render/pravidla.h"
#include "render/render.h"

namespace {

// An edge of the edge table.
struct hrana {
    int mnohouhelnik;           // the polygon's index
    const polorovina *primka;   // its line a*x + b*y + c = 0 (the polygon's half-plane)
    float xa, xb;               // its ends' x (a horizontal edge's extent)
    int32_t prvni, posledni;    // the first and the last row that meet it
};

// A polygon on the current row: what its active edges gave, then its span in cells.
struct na_radku {
    int potkava;                // active edges that meet the row
    bool vodorovna, prusecik;   // a horizontal edge met, a crossing found
    float v1, v2, p1, p2;       // the horizontal edges' extent, the crossings' extent
    float x1;                   // the span's left end
    int64_t prvni;              // its first cell (may lie left of the buffer)
    float pom;                  // the plane's part constant along the row, n.y*y + d
    // The last two samples of the walk reached on this row (cell, x): a depth further
    // right goes on from the nearer, not from the span's left end again.
    int64_t bunka_vzorku[2];
    float x_vzorku[2];
};

// An end of a span along the row: polygon k enters at cell bunka, or leaves before it.
struct konec_rozpeti {
    int64_t bunka;
    int k;
    bool vstup;
};

// The first row whose y lies below the bound (at or below it, with vcetne), in rows
// whose y falls from the top (y[0] >= y[1] >= ...); maxy when none.
int32_t prvniRadekPod(const float *y, int32_t maxy, float mez, bool vcetne) {
    int32_t od = 0, po = maxy;
    while (od < po) {
        const int32_t s = od + (po - od) / 2;
        if (y[s] < mez || (vcetne && y[s] == mez)) po = s;
        else od = s + 1;
    }
    return od;
}

// The plane's depth at polygon m's sample for a cell (at or right of its first cell),
// as zbuf computes it along a row: at the running sum zbuf's walk has reached there.
// The sum is taken on from the nearest sample reached before at or left of the cell
// (the same sum: every step rounds as the walk's own), which then replaces the
// farther left of the two kept.
float hloubkaVBunce(const mnohouhelnik &m, na_radku &r, int64_t bunka, float krok) {
    int odkud = -1;
    for (int k = 0; k < 2; k++)
        if (r.bunka_vzorku[k] <= bunka && (odkud < 0 || r.bunka_vzorku[k] > r.bunka_vzorku[odkud])) odkud = k;
    float x = r.x1;
    int64_t od = r.prvni;
    if (odkud >= 0) {
        x = r.x_vzorku[odkud];
        od = r.bunka_vzorku[odkud];
    }
    krokujSoucet(&x, krok, bunka - od, INFINITY);
    const int nahradit = r.bunka_vzorku[0] <= r.bunka_vzorku[1] ? 0 : 1;
    r.bunka_vzorku[nahradit] = bunka;
    r.x_vzorku[nahradit] = x;
    return (-m.plocha.n.x * x - r.pom) / m.plocha.n.z;
}

// The buffers of a drawing: the rows' y, the edge table, the active edge list, the
// polygons on the row and the ends of their spans, the polygons present.
struct buffery {
    float *y = nullptr;
    hrana *hrany = nullptr;
    int32_t *zacatky = nullptr;   // the table's edges filed under row i: poradi[zacatky[i] .. zacatky[i+1]-1]
    int32_t *poradi = nullptr;
    int32_t *aktivni = nullptr;
    na_radku *radek = nullptr;
    konec_rozpeti *konce = nullptr;
    int *pritomne = nullptr;      // the polygons present in the segment, by index ascending
    bool ziskej(int pocetmnoh, long hran, int32_t maxy) {
        const size_t h = static_cast<size_t>(hran), n = static_cast<size_t>(pocetmnoh);
        y = static_cast<float *>(pridel(static_cast<size_t>(maxy), sizeof(float)));
        hrany = static_cast<hrana *>(pridel(h, sizeof(hrana)));
        zacatky = static_cast<int32_t *>(pridel(static_cast<size_t>(maxy) + 1, sizeof(int32_t)));
        poradi = static_cast<int32_t *>(pridel(h, sizeof(int32_t)));
        aktivni = static_cast<int32_t *>(pridel(h, sizeof(int32_t)));
        radek = static_cast<na_radku *>(pridel(n, sizeof(na_radku)));
        konce = static_cast<konec_rozpeti *>(pridel(2 * n, sizeof(konec_rozpeti)));
        pritomne = static_cast<int *>(pridel(n, sizeof(int)));
        return y && hrany && zacatky && poradi && aktivni && radek && konce && pritomne;
    }
    void vrat() {
        uvolni(y);
        uvolni(hrany);
        uvolni(zacatky);
        uvolni(poradi);
        uvolni(aktivni);
        uvolni(radek);
        uvolni(konce);
        uvolni(pritomne);
    }
};

long pocetHran(const mnohouhelnik *mn, int pocetmnoh) {
    long n = 0;
    for (int k = 0; k < pocetmnoh; k++) n += mn[k].pocet_bodu;
    return n;
}

// A scene that collapses to one point (krok 0): every cell of the row stands for the
// point (Ox, y), and the single-point rule (render/pravidla.h) decides each polygon
// there; the nearest one covering it fills the whole row.
template <typename P>
void radekJedinehoBodu(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t i, float y, float Ox,
                       float minz, P &pozor) {
    int vitez = -1;
    float nejvyssi = minz - 1;
    for (int k = 0; k < pocetmnoh; k++) {
        float z;
        if (!(static_cast<float>(mn[k].miy) <= y && y <= static_cast<float>(mn[k].may))) continue;
        if (!pokrytiJedinehoBodu(mn[k], y, Ox, &z)) continue;
        pozor.prace(RADKOVY_HLOUBEK, 1);
        const bool blizsi = z > nejvyssi;
        pozor.hloubkaPixelu(mn[k], 0, i, z, blizsi);
        if (blizsi) {
            nejvyssi = z;
            vitez = k;
        }
    }
    if (vitez >= 0 && maxx > 1) pozor.usek(mn[vitez], i, 1, maxx - 1, nejvyssi, 0);
    const int barva = vitez >= 0 ? mn[vitez].barva : 0;
    for (int32_t j = 0; j < maxx; j++) {
        putpixel(j, i, barva);
        pozor.pixel(j, i, barva);
        pozor.prace(RADKOVY_PIXELU, 1);
    }
}

} // namespace

template <typename P>
int radkovy(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor) {
    // The view mapping: pixel (j, i) stands for the scene point (Ox + j*krok, Oy - i*krok).
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox, &Oy, &minz);
    if (maxx <= 0 || maxy <= 0) return 1;   // nothing to draw

    const long hran = pocetHran(mn, pocetmnoh);
    buffery b;
    if (!b.ziskej(pocetmnoh, hran, maxy)) {
        b.vrat();
        nedostatekPametiProRadek();
        return 0;
    }
    // The rows' scene y, stepping down from the top as a running sum, as zbuf steps.
    float radek_y = Oy;
    for (int32_t i = 0; i < maxy; i++) {
        b.y[i] = radek_y;
        radek_y = radek_y - krok;
    }
    if (!(krok > 0)) {
        for (int32_t i = 0; i < maxy; i++) radekJedinehoBodu(mn, pocetmnoh, maxx, i, b.y[i], Ox, minz, pozor);
        b.vrat();
        return 1;
    }

    // 1. The edge table: each edge with the rows that meet it, filed under the first.
    long pocet = 0;
    for (int k = 0; k < pocetmnoh; k++) {
        const mnohouhelnik &m = mn[k];
        for (int e = 0; e < m.pocet_bodu; e++) {
            const bod3d &A = m.body[e];
            const bod3d &B = m.body[(e + 1) % m.pocet_bodu];
            const float dole = A.y < B.y ? A.y : B.y, nahore = A.y < B.y ? B.y : A.y;
            // The rows from the first at or below its upper end to the last at or above
            // its lower end.
            const hrana h{k, &m.pol[e], A.x, B.x, prvniRadekPod(b.y, maxy, nahore, true),
                          prvniRadekPod(b.y, maxy, dole, false) - 1};
            if (h.prvni > h.posledni) continue;   // between two rows: no row meets it
            b.hrany[pocet++] = h;
            pozor.prace(RADKOVY_HRAN, 1);
        }
    }
    for (long h = 0; h < pocet; h++) b.zacatky[b.hrany[h].prvni + 1]++;
    for (int32_t i = 0; i < maxy; i++) b.zacatky[i + 1] += b.zacatky[i];
    {
        // Filed in the table's order within a row: a counting sort by the first row.
        for (long h = 0; h < pocet; h++) b.poradi[b.zacatky[b.hrany[h].prvni]++] = static_cast<int32_t>(h);
        for (int32_t i = maxy; i > 0; i--) b.zacatky[i] = b.zacatky[i - 1];
        b.zacatky[0] = 0;
    }

    int32_t aktivnich = 0;
    for (int32_t i = 0; i < maxy; i++) {
        const float y = b.y[i];
        // 2. The active edge list: the row's new edges join, the passed ones leave.
        for (int32_t t = b.zacatky[i]; t < b.zacatky[i + 1]; t++) b.aktivni[aktivnich++] = b.poradi[t];
        int32_t zustava = 0;
        for (int32_t t = 0; t < aktivnich; t++)
            if (b.hrany[b.aktivni[t]].posledni >= i) b.aktivni[zustava++] = b.aktivni[t];
        aktivnich = zustava;

        //    Each active edge's crossing with the row, for the polygons whose integer
        //    y bounds hold the row (the others are not drawn on it, as in zbuf).
        for (int k = 0; k < pocetmnoh; k++) {
            b.radek[k].potkava = 0;
            b.radek[k].vodorovna = b.radek[k].prusecik = false;
        }
        for (int32_t t = 0; t < aktivnich; t++) {
            const hrana &h = b.hrany[b.aktivni[t]];
            const mnohouhelnik &m = mn[h.mnohouhelnik];
            if (!(static_cast<float>(m.miy) <= y && y <= static_cast<float>(m.may))) continue;
            na_radku &r = b.radek[h.mnohouhelnik];
            r.potkava++;
            const polorovina &p = *h.primka;
            if (p.a > -odchylka && p.a < odchylka) {
                // Horizontal, along the row: its whole extent.
                const float l = h.xa < h.xb ? h.xa : h.xb, pr = h.xa < h.xb ? h.xb : h.xa;
                if (!r.vodorovna || l < r.v1) r.v1 = l;
                if (!r.vodorovna || pr > r.v2) r.v2 = pr;
                r.vodorovna = true;
            } else {
                const float x = (-p.c - p.b * y) / p.a;
                pozor.prace(RADKOVY_PRUSECIKU, 1);
                if (!r.prusecik || x < r.p1) r.p1 = x;
                if (!r.prusecik || x > r.p2) r.p2 = x;
                r.prusecik = true;
            }
        }

        // 3. The spans' ends as cells: polygon k is present from its first cell to
        //    the last whose sample lies at or left of x2 (zbuf's running sum, taken
        //    in jumps: krokujSoucet), cut to the buffer.
        int konec = 0;
        for (int k = 0; k < pocetmnoh; k++) {
            na_radku &r = b.radek[k];
            if (r.potkava < 2) continue;
            const float x1 = r.vodorovna ? r.v1 : r.p1, x2 = r.vodorovna ? r.v2 : r.p2;
            pozor.prace(RADKOVY_ROZPETI, 1);
            r.x1 = x1;
            r.prvni = prvniBunka(x1, Ox, krok);
            r.bunka_vzorku[0] = r.bunka_vzorku[1] = r.prvni;
            r.x_vzorku[0] = r.x_vzorku[1] = x1;
            r.pom = mn[k].plocha.n.y * y + mn[k].plocha.d;
            if (r.prvni >= maxx) continue;
            float x = x1;
            const int64_t po = r.prvni + krokujSoucet(&x, krok, maxx - 1 - r.prvni, x2);
            const int64_t od = r.prvni < 0 ? 0 : r.prvni;
            if (po < od) continue;
            b.konce[konec++] = {od, k, true};
            b.konce[konec++] = {po + 1 < maxx ? po + 1 : maxx, k, false};
        }
        //    Sorted along the row (insertion sort: a row holds few ends).
        for (int s = 1; s < konec; s++) {
            const konec_rozpeti x = b.konce[s];
            int t = s;
            while (t > 0) {
                pozor.prace(RADKOVY_POROVNANI_USPORADANI, 1);
                if (b.konce[t - 1].bunka <= x.bunka) break;
                b.konce[t] = b.konce[t - 1];
                t--;
            }
            b.konce[t] = x;
        }

        //    The segments between neighbouring ends, left to right.
        int pritomnych = 0;
        int64_t j = 0;
        int dalsi = 0;
        while (j < maxx) {
            // The ends at this cell change the polygons present.
            for (; dalsi < konec && b.konce[dalsi].bunka <= j; dalsi++) {
                const konec_rozpeti &k = b.konce[dalsi];
                if (k.vstup) {
                    int t = pritomnych++;
                    for (; t > 0 && b.pritomne[t - 1] > k.k; t--) b.pritomne[t] = b.pritomne[t - 1];
                    b.pritomne[t] = k.k;
                } else {
                    int t = 0;
                    while (b.pritomne[t] != k.k) t++;
                    for (pritomnych--; t < pritomnych; t++) b.pritomne[t] = b.pritomne[t + 1];
                }
            }
            const int64_t do_ = dalsi < konec ? b.konce[dalsi].bunka : maxx;   // the segment: j .. do_-1
            pozor.prace(RADKOVY_USEKU, 1);
            int64_t od = j;
            while (od < do_) {
                // Decide at the segment's first cell: the nearest of those present.
                int vitez = -1;
                float z_vitez = minz - 1;
                for (int t = 0; t < pritomnych; t++) {
                    const int k = b.pritomne[t];
                    const float z = hloubkaVBunce(mn[k], b.radek[k], od, krok);
                    pozor.prace(RADKOVY_HLOUBEK, 1);
                    const bool blizsi = z > z_vitez;
                    pozor.hloubkaPixelu(mn[k], static_cast<int32_t>(od), i, z, blizsi);
                    if (blizsi) {
                        vitez = k;
                        z_vitez = z;
                    }
                }
                // Does another one come nearer before the segment ends? Then the two cut
                // through each other: the segment is the winner's up to where their
                // depths cross, and is decided again from there. The background takes
                // part as zbuf's cleared row does, a depth of minz - 1 everywhere that
                // keeps a cell at equal depth: a steep polygon's plane can pass it
                // inside the polygon, far from its vertices' depths, and a segment it
                // loses at one end it may win at the other.
                int64_t az = do_;
                if (do_ - od > 1) {
                    const float pozadi = minz - 1;
                    const float konec_v =
                        vitez >= 0 ? hloubkaVBunce(mn[vitez], b.radek[vitez], do_ - 1, krok) : pozadi;
                    for (int t = -1; t < pritomnych; t++) {
                        const int k = t < 0 ? -1 : b.pritomne[t];   // -1: the background
                        if (k == vitez) continue;
                        float konec_k = pozadi, zacatek_k = pozadi;
                        if (k >= 0) {
                            konec_k = hloubkaVBunce(mn[k], b.radek[k], do_ - 1, krok);
                            pozor.prace(RADKOVY_HLOUBEK, 2);
                        }
                        if (!(konec_k > konec_v || (konec_k == konec_v && k < vitez))) continue;
                        // The depths' difference is linear along the row: its zero.
                        if (k >= 0) zacatek_k = hloubkaVBunce(mn[k], b.radek[k], od, krok);
                        const float d0 = z_vitez - zacatek_k, d1 = konec_v - konec_k;
                        float podil = d0 / (d0 - d1);
                        if (!(podil > 0)) podil = 0;
                        if (podil > 1) podil = 1;
                        int64_t prunik = od + static_cast<int64_t>(podil * static_cast<float>(do_ - 1 - od));
                        if (!(prunik > od)) prunik = od + 1;
                        if (prunik < az) az = prunik;
                    }
                    if (az < do_) pozor.prace(RADKOVY_PRUNIKU, 1);
                }
                // Fill od .. az-1 with the winner, the background where none is present.
                const int barva = vitez >= 0 ? mn[vitez].barva : 0;
                if (vitez >= 0 && az - od > 1) {
                    const float z1 = hloubkaVBunce(mn[vitez], b.radek[vitez], od + 1, krok);
                    const float dz = -mn[vitez].plocha.n.x * krok / mn[vitez].plocha.n.z;
                    pozor.usek(mn[vitez], i, static_cast<int32_t>(od + 1), static_cast<int32_t>(az - 1), z1, dz);
                }
                for (int64_t c = od; c < az; c++) {
                    putpixel(static_cast<int32_t>(c), i, barva);
                    pozor.pixel(static_cast<int32_t>(c), i, barva);
                    pozor.prace(RADKOVY_PIXELU, 1);
                }
                od = az;
            }
            j = do_;
        }
    }

    b.vrat();
    return 1;
}

int radkovy(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    bez_pozorovani nikdo;
    return radkovy(mn, pocetmnoh, maxx, maxy, nikdo);
}

int64_t radkovyPamet(int pocetmnoh, long pocet_bodu, int32_t, int32_t maxy) {
    const int64_t h = pocet_bodu, n = pocetmnoh, r = maxy;
    return r * static_cast<int64_t>(sizeof(float)) + h * static_cast<int64_t>(sizeof(hrana) + 2 * sizeof(int32_t)) +
           (r + 1) * static_cast<int64_t>(sizeof(int32_t)) +
           n * static_cast<int64_t>(sizeof(na_radku) + 2 * sizeof(konec_rozpeti) + sizeof(int));
}

template int radkovy<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
template int radkovy<pocitadlo_klicu>(const mnohouhelnik *, int, int32_t, int32_t, pocitadlo_klicu &);
