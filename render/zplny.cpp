// The full z-buffer ("zplny" = full): one depth for every pixel of the screen, the
// polygons drawn into it one after another. Sampling: the row z-buffer's (zbuf.cpp),
// to the bit: each polygon's span on a row is filled by zbuf's own span fill
// (vyplnBuffer: the same span ends, first cell and running-x depths), into that
// row of the whole screen's buffer, so the picture is zbuf's exactly.
//
// The lecture's textbook z-buffer: clear a depth and a colour for every pixel, then
// take the polygons one by one and scan-convert each, row after row, keeping in each
// cell the nearest depth offered to it; the picture is the colours left at the end.
// It costs a buffer of the whole screen (6 bytes a pixel here) where zbuf keeps one
// row, and in return looks at each polygon once instead of once a row: the rows a
// polygon does not reach are never offered to it. The viewer looks along z from
// +infinity, so of two depths offered to a cell the larger one is seen.
#include <cstddef>
#include <cstdint>

#include "platform/grafika.h"
#include "platform/sluzby.h"
#include "render/algoritmy.h"
#include "render/pozorovani.h"
#include "render/pravidla.h"
#include "render/render.h"

namespace {

// Row i of the screen's buffer, its cells buffer[0..delka-1], offered to polygon m at
// the row's scene y. Watched, zbuf's span fill reports its walk to a translation
// into the generic members: a cell of row i is pixel (cell, i), every sample a depth
// compared there, and the work under zplny's counters.
template <typename P>
struct radek_zplneho {
    P *cil;
    int32_t i;
};

template <typename P>
radek_zplneho<P> &rz(void *d) {
    return *static_cast<radek_zplneho<P> *>(d);
}

template <typename P>
void vyplnRadek(pol_buf *buffer, int delka, const mnohouhelnik &m, int32_t i, float y, float Ox, float krok,
                P &pozor) {
    radek_zplneho<P> t{&pozor, i};
    pozorovatel p;
    p.data = &t;
    p.na_rozpeti = [](void *d, const mnohouhelnik &, float, float, int64_t) { rz<P>(d).cil->prace(ZPLNY_ROZPETI, 1); };
    p.na_bunku = [](void *d, const mnohouhelnik &mm, int64_t index, float, float z, bool zapsana) {
        P &c = *rz<P>(d).cil;
        c.hloubkaPixelu(mm, static_cast<int32_t>(index), rz<P>(d).i, z, zapsana);
        c.prace(ZPLNY_PROSLE, 1);
        c.prace(ZPLNY_DELENI, 1);
        if (zapsana) c.prace(ZPLNY_ZAPSANE, 1);
    };
    p.na_mimo = [](void *d, const mnohouhelnik &, int64_t, float) { rz<P>(d).cil->prace(ZPLNY_PROSLE, 1); };
    vyplnBuffer(buffer, delka, m, y, Ox, krok, p);
}

// Watched by nobody: the span fill itself.
void vyplnRadek(pol_buf *buffer, int delka, const mnohouhelnik &m, int32_t, float y, float Ox, float krok,
                bez_pozorovani &) {
    vyplnBuffer(buffer, delka, m, y, Ox, krok);
}

} // namespace

template <typename P>
int zplny(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor) {
    // The view mapping: pixel (j, i) stands for the scene point (Ox + j*krok, Oy - i*krok).
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox, &Oy, &minz);
    if (maxx <= 0 || maxy <= 0) return 1;   // nothing to draw

    // The buffer of the whole screen, a cell for every pixel (row i from cell
    // i*maxx on), and the scene y of every row.
    const size_t bunek = static_cast<size_t>(maxx) * static_cast<size_t>(maxy);
    pol_buf *buffer = static_cast<pol_buf *>(pridel(bunek, sizeof(pol_buf)));
    float *y = static_cast<float *>(pridel(static_cast<size_t>(maxy), sizeof(float)));
    if (buffer == nullptr || y == nullptr) {
        uvolni(buffer);
        uvolni(y);
        nedostatekPametiProRadek();
        return 0;
    }

    // 1. Clear every cell: no colour, and a depth below every vertex of every
    //    polygon, so the first polygon offered to a cell always takes it.
    for (size_t k = 0; k < bunek; k++) {
        buffer[k].barva = 0;
        buffer[k].sour_z = minz - 1;
    }
    // 2. The rows' scene y, stepping down from the top as a running sum, as the row
    //    z-buffer steps (the same y, so the same spans).
    float radek_y = Oy;
    for (int32_t i = 0; i < maxy; i++) {
        y[i] = radek_y;
        radek_y = radek_y - krok;
    }
    // 3. Polygon by polygon, in array order: every row within its integer y bounds
    //    gets its span, cell by cell keeping the larger depth. Strictly larger, so at
    //    equal depth the polygon drawn first (the earlier one) keeps the cell.
    for (int k = 0; k < pocetmnoh; k++) {
        const mnohouhelnik &m = mn[k];
        for (int32_t i = 0; i < maxy; i++)
            if (static_cast<float>(m.miy) <= y[i] && y[i] <= static_cast<float>(m.may))
                vyplnRadek(buffer + static_cast<size_t>(i) * static_cast<size_t>(maxx), maxx, m, i, y[i], Ox, krok,
                           pozor);
    }
    // 4. The picture: every cell on the screen, one pixel each.
    for (int32_t i = 0; i < maxy; i++)
        for (int32_t j = 0; j < maxx; j++) {
            const int barva = buffer[static_cast<size_t>(i) * static_cast<size_t>(maxx) + static_cast<size_t>(j)].barva;
            putpixel(j, i, barva);
            pozor.pixel(j, i, barva);
            pozor.prace(ZPLNY_PIXELU, 1);
        }

    uvolni(y);
    uvolni(buffer);
    return 1;
}

int zplny(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    bez_pozorovani nikdo;
    return zplny(mn, pocetmnoh, maxx, maxy, nikdo);
}

template int zplny<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
template int zplny<pocitadlo_klicu>(const mnohouhelnik *, int, int32_t, int32_t, pocitadlo_klicu &);
