// Area subdivision (Warnock's algorithm): a window of the screen is decided at once
// when its picture is simple, and cut into four windows otherwise. Sampling: vid2's:
// a window is a rectangle of vid2's sample points, a polygon is in it when vid2's
// inside test puts one of them in it, and a window of one pixel is decided by
// vid2's test and depth rule themselves, so the picture is vid2's.
//
// A window is simple when
//   1. no polygon has a sample point in it: the background;
//   2. one polygon covers all its sample points and lies in front of every other
//      polygon in it over the whole window: that polygon's colour;
//   3. it is one pixel: the per-pixel test decides, over the polygons in it.
// The polygons looked at in a window are those found in its parent window.
//
// Both decisions read the tests at the window's four corners alone. Every test
// along a row (or a column) of samples only grows or only falls (a*x + b*y + c, the
// bounds, the depth of a plane), so a test that holds at all four corners holds at
// every sample of the window, and one that fails at all four fails at every one.
#include <cmath>
#include <cstddef>

#include "platform/grafika.h"
#include "platform/sluzby.h"
#include "render/malovani.h"
#include "render/pravidla.h"

namespace {

// How a polygon lies against a window.
enum vztah { MIMO = 0, CASTECNE = 1, OBKLOPUJE = 2 };

struct prace_okna {
    const mnohouhelnik *mn;
    const vzorky *v;
    int pocetmnoh;
    int *seznamy;   // one list of polygon indices per level of the quadtree
    prace_warnock *prace;
};

// The window's corners: columns j0..j1, rows i0..i1 (inclusive).
struct okno {
    int32_t j0, i0, j1, i1;
};

vztah umisteni(const mnohouhelnik &m, const vzorky &v, okno o) {
    const float xl = v.x[o.j0], xp = v.x[o.j1];   // left and right
    const float yh = v.y[o.i0], yd = v.y[o.i1];   // top and bottom
    // The integer bounds: outside when no row or no column of the window is within
    // them, around it when every one is.
    if (static_cast<float>(m.may) < yd || yh < static_cast<float>(m.miy)) return MIMO;
    if (static_cast<float>(m.max) < xl || xp < static_cast<float>(m.mix)) return MIMO;
    bool vsechny = static_cast<float>(m.miy) <= yd && yh <= static_cast<float>(m.may) &&
                   static_cast<float>(m.mix) <= xl && xp <= static_cast<float>(m.max);
    // The half-planes, at the four corners: outside one at every corner, the
    // window is outside the polygon.
    for (int e = 0; e < m.pocet_bodu; e++) {
        const polorovina &p = m.pol[e];
        int uvnitr = 0;
        const float xs[2] = {xl, xp}, ys[2] = {yh, yd};
        for (float x : xs)
            for (float y : ys) uvnitr += !(p.a * x + p.b * y + p.c < 0);
        if (uvnitr == 0) return MIMO;
        if (uvnitr < 4) vsechny = false;
    }
    return vsechny ? OBKLOPUJE : CASTECNE;
}

// S lies in front of R over the whole window: nearer at its four corners by more
// than rounding can change, by vid2's depth rule.
bool vpredu(const prace_okna &w, const mnohouhelnik &S, const mnohouhelnik &R, okno o) {
    const float xs[2] = {w.v->x[o.j0], w.v->x[o.j1]}, ys[2] = {w.v->y[o.i0], w.v->y[o.i1]};
    for (float x : xs)
        for (float y : ys) {
            if (w.prace) w.prace->hloubek++;
            const float zs = hloubkaVid2(S, x, y), zr = hloubkaVid2(R, x, y);
            if (!(zs - zr > 1.0e-5f * (1 + std::fabs(zs) + std::fabs(zr)))) return false;
        }
    return true;
}

void vypln(okno o, int barva, prace_warnock *prace) {
    for (int32_t i = o.i0; i <= o.i1; i++)
        for (int32_t j = o.j0; j <= o.j1; j++) putpixel(j, i, barva);
    if (prace) prace->pixelu += static_cast<int64_t>(o.j1 - o.j0 + 1) * (o.i1 - o.i0 + 1);
}

// Decides the window o over the polygons rodice[0..pocet-1] (indices, in array
// order) of its parent, or cuts it into four; uroven is its depth in the quadtree.
void rozhodni(prace_okna &w, okno o, const int *rodice, int pocet, int uroven) {
    if (w.prace) w.prace->oken++;
    // The polygons with a sample point in the window, and those around it.
    int *zde = w.seznamy + static_cast<size_t>(uroven) * static_cast<size_t>(w.pocetmnoh);
    int zdeu = 0;
    bool nekdoObklopuje = false;
    for (int k = 0; k < pocet; k++) {
        if (w.prace) w.prace->tvaru++;
        const vztah u = umisteni(w.mn[rodice[k]], *w.v, o);
        if (u == MIMO) continue;
        zde[zdeu++] = rodice[k];
        nekdoObklopuje = nekdoObklopuje || u == OBKLOPUJE;
    }
    // 1. Empty: the background.
    if (zdeu == 0) {
        if (w.prace) w.prace->prazdnych++;
        vypln(o, 0, w.prace);
        return;
    }
    // 2. One polygon around the window, in front of every other in it.
    for (int k = 0; nekdoObklopuje && k < zdeu; k++) {
        const mnohouhelnik &S = w.mn[zde[k]];
        if (umisteni(S, *w.v, o) != OBKLOPUJE) continue;
        bool pred = true;
        for (int l = 0; l < zdeu && pred; l++)
            if (l != k) pred = vpredu(w, S, w.mn[zde[l]], o);
        if (pred) {
            if (w.prace) w.prace->obklopenych++;
            vypln(o, S.barva, w.prace);
            return;
        }
    }
    // 3. One pixel: the per-pixel test and its depth rule, over the polygons here
    //    in array order (the earlier keeps the pixel at equal depth).
    if (o.j0 == o.j1 && o.i0 == o.i1) {
        if (w.prace) w.prace->pixelovych++;
        const float x = w.v->x[o.j0], y = w.v->y[o.i0];
        int barva = 0;
        float z = w.v->minz - 1;
        for (int k = 0; k < zdeu; k++) {
            const mnohouhelnik &m = w.mn[zde[k]];
            if (!pokryvaVid2(m, x, y)) continue;
            const float h = hloubkaVid2(m, x, y);
            if (w.prace) w.prace->hloubek++;
            if (h > z) {
                z = h;
                barva = m.barva;
            }
        }
        vypln(o, barva, w.prace);
        return;
    }
    // 4. Otherwise four windows (two when the window is one pixel wide or high).
    if (w.prace) w.prace->rozdelenych++;
    const int32_t js = o.j0 + (o.j1 - o.j0) / 2, is = o.i0 + (o.i1 - o.i0) / 2;
    const okno ctvrti[4] = {{o.j0, o.i0, js, is}, {js + 1, o.i0, o.j1, is},
                            {o.j0, is + 1, js, o.i1}, {js + 1, is + 1, o.j1, o.i1}};
    for (const okno &c : ctvrti)
        if (c.j0 <= c.j1 && c.i0 <= c.i1) rozhodni(w, c, zde, zdeu, uroven + 1);
}

} // namespace

int warnock(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, prace_warnock *prace) {
    if (maxx <= 0 || maxy <= 0) return 1;   // nothing to draw
    // The view mapping and vid2's sample points.
    vzorky v;
    if (!pripravVzorky(mn, pocetmnoh, maxx, maxy, &v)) {
        nedostatekPametiProRadek();
        return 0;
    }
    // The quadtree is at most this deep: every level halves the window's longer side.
    int urovni = 1;
    for (int32_t s = maxx > maxy ? maxx : maxy; s > 1; s = (s + 1) / 2) urovni++;
    urovni++;
    prace_okna w{mn, &v, pocetmnoh, nullptr, prace};
    w.seznamy = static_cast<int *>(pridel(static_cast<size_t>(urovni) * static_cast<size_t>(pocetmnoh + 1),
                                          sizeof(int)));
    int *vsechny = static_cast<int *>(pridel(static_cast<size_t>(pocetmnoh) + 1, sizeof(int)));
    const bool pamet = w.seznamy != nullptr && vsechny != nullptr;
    if (pamet) {
        // The whole screen is the first window; every polygon may be in it.
        for (int k = 0; k < pocetmnoh; k++) vsechny[k] = k;
        rozhodni(w, okno{0, 0, maxx - 1, maxy - 1}, vsechny, pocetmnoh, 0);
    }
    uvolni(vsechny);
    uvolni(w.seznamy);
    uvolniVzorky(&v);
    if (!pamet) {
        nedostatekPametiProRadek();
        return 0;
    }
    return 1;
}
