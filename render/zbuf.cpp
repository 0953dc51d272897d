// The row z-buffer: hidden surfaces removed one screen row at a time.
//
// A full z-buffer keeps a depth for every pixel of the screen. This one keeps a
// buffer for a single row, 6 bytes a cell (a depth and a colour), and repeats the
// whole work for every row: clear the row, let every polygon that the row crosses
// write its span into it, cell by cell keeping the nearest depth, then put the row
// on the screen. The viewer looks along z from +infinity, so of two depths offered
// to a cell the larger one is seen.
//
// This is the form of the lecture, step by step; zbufRychle (rychle.cpp) draws the
// same pictures with the work laid out for speed.
#include <cstddef>
#include <cstdint>

#include "platform/grafika.h"
#include "platform/konzole.h"
#include "render/pasy.h"
#include "render/pozorovani.h"
#include "render/pravidla.h"
#include "render/render.h"
#include "texty/texty.h"

namespace {

// The span of polygon m on the row at scene y, from *x1 to *x2 (x1 <= x2); false
// when fewer than two of its edges meet the row: the row passes the polygon's
// integer y bounds but misses its true outline (the fraction lost by truncating a
// bound).
bool najdiRozpeti(const mnohouhelnik &m, float y, float *x1, float *x2) {
    const int pocet = m.pocet_bodu;
    int potkava = 0;                       // edges that meet the row
    bool vodorovna = false, prusecik = false;
    float v1 = 0, v2 = 0;                  // the ends of the horizontal edges met
    float p1 = 0, p2 = 0;                  // the crossings of the other edges met
    for (int i = 0; i < pocet; i++) {
        const bod3d &A = m.body[i];
        const bod3d &B = m.body[(i + 1) % pocet];
        // Edge i meets the row when y lies between the y of its two ends, in either
        // order, both ends included.
        if (!((A.y <= y && y <= B.y) || (A.y >= y && y >= B.y))) continue;
        potkava++;
        const polorovina &p = m.pol[i];
        // An edge's coefficient a is the difference in y of its ends: |a| below the
        // tolerance means the edge is horizontal and lies along the row.
        if (p.a > -odchylka && p.a < odchylka) {
            float l = A.x < B.x ? A.x : B.x;
            float r = A.x < B.x ? B.x : A.x;
            if (!vodorovna || l < v1) v1 = l;
            if (!vodorovna || r > v2) v2 = r;
            vodorovna = true;
        } else {
            // Where the edge's line a*x + b*y + c = 0 crosses the row.
            float x = (-p.c - p.b * y) / p.a;
            if (!prusecik || x < p1) p1 = x;
            if (!prusecik || x > p2) p2 = x;
            prusecik = true;
        }
    }
    if (potkava < 2) return false;
    // Usually exactly two edges meet the row, one on each side. When the row runs
    // along a horizontal side, the span is that whole side, from its leftmost to its
    // rightmost end, however many collinear pieces it is cut into (the crossing of a
    // nearly horizontal neighbour would be ill-conditioned). When the row passes
    // exactly through a vertex that is neither the highest nor the lowest, three
    // edges meet it, two of them at that vertex: taking the leftmost and the
    // rightmost crossing of all of them gives the polygon's row, as it is convex.
    *x1 = vodorovna ? v1 : p1;
    *x2 = vodorovna ? v2 : p2;
    return true;
}

} // namespace

template <typename P>
int vyplnBuffer(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y, float Ox,
                float krok, P &pozor) {
    // A scene that collapses to one point (krok 0): no span, no walk; the point
    // decides every cell (render/pravidla.h).
    if (!(krok > 0)) return vyplnJedinymBodem(buffer, delka, mnoh, y, Ox, pozor);

    float x1, x2;
    if (!najdiRozpeti(mnoh, y, &x1, &x2)) {
        pozor.bezRozpeti(mnoh);
        return 0;
    }

    // The plane n.x*x + n.y*y + n.z*z + d = 0 solved for the depth z. Along the row y
    // is fixed, so its part pom = n.y*y + d is computed once for the span.
    const rovina &p = mnoh.plocha;
    const float pom = p.n.y * y + p.d;

    // The first cell: the left crossing's distance from column 0 in steps, truncated
    // toward zero (prvniBunka, render/pravidla.h).
    int64_t index = prvniBunka(x1, Ox, krok);
    pozor.rozpeti(mnoh, x1, x2, index);

    // Walk the span: the depth is sampled at x1, x1 + krok, x1 + 2*krok ... (a running
    // single-precision sum) from the exact left crossing, not at each pixel's own x,
    // and the samples go into consecutive cells from the first cell on. Cells outside
    // 0..delka-1 have no place in the row and are never written (our choice: the
    // span is clipped to the buffer).
    float x3 = x1;
    while (x3 <= x2) {
        if (index >= delka) break;
        if (index >= 0) {
            const float z = (-p.n.x * x3 - pom) / p.n.z;
            // The depth test: the cell keeps the largest z offered to it. Strictly
            // larger, so at equal depth the polygon offered first (the earlier one
            // in the array) keeps the cell.
            const bool blizsi = buffer[index].sour_z < z;
            pozor.bunka(mnoh, index, x3, z, blizsi);
            if (blizsi) {
                buffer[index].sour_z = z;
                buffer[index].barva = mnoh.barva;
            }
        } else {
            pozor.mimo(mnoh, index, x3);
        }
        // The next sample goes into the next cell; a step that vanishes in the sum
        // left of the buffer goes to cell 0 (dalsiBunka, render/pravidla.h).
        const float dalsi = x3 + krok;
        index = dalsiBunka(index, x3, dalsi);
        x3 = dalsi;
    }
    return 1;
}

template <typename P>
int zbufRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od,
              int32_t po, P &pozor) {
    // The view mapping: pixel (j, i) stands for the scene point (Ox + j*krok, Oy - i*krok).
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox,
             &Oy, &minz);
    if (maxx <= 0 || od >= po) return 1;   // nothing to draw

    // One row of maxx cells, used again for every row. Without it the drawing stops;
    // zbuf says why.
    pol_buf *buffer = static_cast<pol_buf *>(pridel(static_cast<size_t>(maxx), sizeof(pol_buf)));
    if (buffer == nullptr) return 0;

    float y = Oy;   // the scene y of the current row, a running sum from the top
    // The rows above the band are not drawn, but the sum steps through them, so that
    // row od has the very y the whole drawing gives it.
    for (int32_t i = 0; i < od; i++) y = y - krok;
    for (int32_t i = od; i < po; i++) {
        // 1. Clear the row: no colour, and a depth below every vertex of every
        //    polygon, so the first polygon offered to a cell always takes it.
        for (int32_t j = 0; j < maxx; j++) {
            buffer[j].barva = 0;
            buffer[j].sour_z = minz - 1;
        }
        pozor.radek(i, y);
        // 2. Offer the row to every polygon in array order; one whose integer y
        //    bounds do not hold it is not looked at in this row.
        for (int k = 0; k < pocetmnoh; k++) {
            const bool vMezich = static_cast<float>(mn[k].miy) <= y && y <= static_cast<float>(mn[k].may);
            pozor.nabidka(mn[k], vMezich);
            if (vMezich) vyplnBuffer(buffer, maxx, mn[k], y, Ox, krok, pozor);
        }
        // 3. Put the row on the screen, one pixel a cell.
        for (int32_t j = 0; j < maxx; j++) {
            putpixel(j, i, buffer[j].barva);
            pozor.pixel(j, i, buffer[j].barva);
        }
        // 4. One step down, as a running sum.
        y = y - krok;
    }

    uvolni(buffer);
    return 1;
}

template <typename P>
int zbuf(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor) {
    // The whole drawing is the band of all the rows; without a row buffer, the texts.
    if (zbufRadky(mn, pocetmnoh, maxx, maxy, 0, maxy, pozor) == 1) return 1;
    nedostatekPametiProRadek();
    return 0;
}

// No row buffer, in either form (render/pravidla.h): the texts, then a key.
void nedostatekPametiProRadek() {
    kchyba("%s", zneni().pamet_vypocet);
    kprintf("%s\n", zneni().stiskni_navrat);
    cekejNaStisk();   // poll, read, and read the scan code of an extended key
}

int vyplnBuffer(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y, float Ox,
                float krok) {
    bez_pozorovani nikdo;
    return vyplnBuffer(buffer, delka, mnoh, y, Ox, krok, nikdo);
}

int zbuf(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    bez_pozorovani nikdo;
    return zbuf(mn, pocetmnoh, maxx, maxy, nikdo);
}

int zbufRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po) {
    bez_pozorovani nikdo;
    return zbufRadky(mn, pocetmnoh, maxx, maxy, od, po, nikdo);
}

// The whole lecture form inlined here, its fill included, so that the counter, a
// local that nothing else sees, keeps its counts in registers.
[[gnu::flatten]] int zbufPrace(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy,
                               prace_zbuf *p) {
    pocitadlo_prace pocitadlo;
    const int r = zbuf(mn, pocetmnoh, maxx, maxy, pocitadlo);
    *p = pocitadlo.zbuf(maxx);
    return r;
}

template int zbuf<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
template int zbufRadky<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, int32_t, int32_t,
                                    pozorovatel &);
template int vyplnBuffer<pozorovatel>(pol_buf *, int, const mnohouhelnik &, float, float, float,
                                      pozorovatel &);
template int vyplnBuffer<pocitadlo_prace>(pol_buf *, int, const mnohouhelnik &, float, float, float,
                                          pocitadlo_prace &);
