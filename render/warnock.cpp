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
// vid2 starts every pixel at the depth minz - 1 and takes a polygon only nearer than
// that: the plane of a polygon almost on its edge (a normal of rounding's size) may
// fall below it within the outline, and vid2 leaves those pixels to the background.
// So a polygon is in a window only where its depth at some corner lies above that
// floor, and it surrounds the window only where it does so at all four.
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

// The window's corners: columns j0..j1, rows i0..i1 (inclusive).
struct okno {
    int32_t j0, i0, j1, i1;
};

template <typename P>
struct prace_okna {
    const mnohouhelnik *mn;
    const vzorky *v;
    int pocetmnoh;
    int *seznamy;   // one list of polygon indices per level of the quadtree
    const unsigned char *kDnu;   // per polygon: its depth may fall below the floor
    P *pozor;
};

// Where polygon m lies against the window o; the half-planes evaluated are added to
// *testu.
vztah umisteni(const mnohouhelnik &m, const vzorky &v, okno o, int64_t *testu) {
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
    const float xs[2] = {xl, xp}, ys[2] = {yh, yd};
    for (int e = 0; e < m.pocet_bodu; e++) {
        const polorovina &p = m.pol[e];
        int uvnitr = 0;
        for (float x : xs)
            for (float y : ys) uvnitr += !(p.a * x + p.b * y + p.c < 0);
        *testu += 4;
        if (uvnitr == 0) return MIMO;
        if (uvnitr < 4) vsechny = false;
    }
    return vsechny ? OBKLOPUJE : CASTECNE;
}

// How many of the window's four corners have m's depth above vid2's starting depth
// (the floor). Not counted, as the painter's and the tree's narrowing of a run to
// the samples above the floor is not: the counter's comparisons are between
// polygons and at a pixel.
template <typename P>
int nadDnemVRozich(const prace_okna<P> &w, const mnohouhelnik &m, okno o) {
    const float dno = w.v->minz - 1;
    const float xs[2] = {w.v->x[o.j0], w.v->x[o.j1]}, ys[2] = {w.v->y[o.i0], w.v->y[o.i1]};
    int nad = 0;
    for (float x : xs)
        for (float y : ys) nad += hloubkaVid2(m, x, y) > dno;
    return nad;
}

// Where polygon k lies against the window o, its depth against the floor included
// for a polygon whose depth may fall below it: below at every corner, vid2 takes it
// at no sample of the window; below at some, it does not surround the window.
template <typename P>
vztah poloha(prace_okna<P> &w, int k, okno o, int64_t *testu) {
    const vztah u = umisteni(w.mn[k], *w.v, o, testu);
    if (u == MIMO || !w.kDnu[k]) return u;
    const int nad = nadDnemVRozich(w, w.mn[k], o);
    if (nad == 0) return MIMO;
    return nad < 4 ? CASTECNE : u;
}

// S lies in front of R over the whole window: nearer at its four corners by more
// than rounding can change, by vid2's depth rule. The difference of two planes'
// depths is linear, so its least value over the window is at a corner.
template <typename P>
bool vpredu(prace_okna<P> &w, const mnohouhelnik &S, const mnohouhelnik &R, okno o) {
    const float xs[2] = {w.v->x[o.j0], w.v->x[o.j1]}, ys[2] = {w.v->y[o.i0], w.v->y[o.i1]};
    for (float x : xs)
        for (float y : ys) {
            w.pozor->prace(WARNOCK_HLOUBEK, 1);
            const float zs = hloubkaVid2(S, x, y), zr = hloubkaVid2(R, x, y);
            if (!(zs - zr > chybaHloubky(S, x, y) + chybaHloubky(R, x, y))) return false;
        }
    return true;
}

// The window in one colour; taken by polygon m (nullptr: the background).
template <typename P>
void vypln(prace_okna<P> &w, okno o, const mnohouhelnik *m) {
    const int barva = m ? m->barva : 0;
    const float dz = m ? -m->plocha.n.x * w.v->krok / m->plocha.n.z : 0;
    for (int32_t i = o.i0; i <= o.i1; i++) {
        if (m) w.pozor->usek(*m, i, o.j0, o.j1, hloubkaVid2(*m, w.v->x[o.j0], w.v->y[i]), dz);
        for (int32_t j = o.j0; j <= o.j1; j++) {
            putpixel(j, i, barva);
            w.pozor->pixel(j, i, barva);
        }
    }
    w.pozor->prace(WARNOCK_PIXELU, static_cast<int64_t>(o.j1 - o.j0 + 1) * (o.i1 - o.i0 + 1));
}

// Decides the window o over the polygons rodice[0..pocet-1] (indices, in array
// order) of its parent, or cuts it into four; uroven is its depth in the quadtree.
template <typename P>
void rozhodni(prace_okna<P> &w, okno o, const int *rodice, int pocet, int uroven) {
    P &pozor = *w.pozor;
    pozor.prace(WARNOCK_OKEN, 1);
    // The polygons with a sample point in the window, and those around it.
    int *zde = w.seznamy + static_cast<size_t>(uroven) * static_cast<size_t>(w.pocetmnoh + 1);
    int zdeu = 0;
    bool nekdoObklopuje = false;
    int64_t testu = 0;
    for (int k = 0; k < pocet; k++) {
        const vztah u = poloha(w, rodice[k], o, &testu);
        if (u == MIMO) continue;
        zde[zdeu++] = rodice[k];
        nekdoObklopuje = nekdoObklopuje || u == OBKLOPUJE;
    }
    pozor.prace(WARNOCK_UMISTENI, pocet);
    // 1. Empty: the background.
    if (zdeu == 0) {
        pozor.prace(WARNOCK_POLOROVIN, testu);
        pozor.prace(WARNOCK_PRAZDNYCH, 1);
        pozor.okno(o.j0, o.i0, o.j1, o.i1, uroven, OKNO_PRAZDNE);
        vypln(w, o, static_cast<const mnohouhelnik *>(nullptr));
        return;
    }
    // 2. One polygon around the window, in front of every other in it.
    for (int k = 0; nekdoObklopuje && k < zdeu; k++) {
        const mnohouhelnik &S = w.mn[zde[k]];
        if (poloha(w, zde[k], o, &testu) != OBKLOPUJE) continue;
        bool pred = true;
        for (int l = 0; l < zdeu && pred; l++)
            if (l != k) pred = vpredu(w, S, w.mn[zde[l]], o);
        if (pred) {
            pozor.prace(WARNOCK_POLOROVIN, testu);
            pozor.prace(WARNOCK_OBKLOPENYCH, 1);
            pozor.okno(o.j0, o.i0, o.j1, o.i1, uroven, OKNO_OBKLOPENE);
            vypln(w, o, &S);
            return;
        }
    }
    // 3. One pixel: the per-pixel test and its depth rule, over the polygons here
    //    in array order (the earlier keeps the pixel at equal depth).
    if (o.j0 == o.j1 && o.i0 == o.i1) {
        pozor.prace(WARNOCK_PIXELOVYCH, 1);
        pozor.okno(o.j0, o.i0, o.j1, o.i1, uroven, OKNO_PIXEL);
        const float x = w.v->x[o.j0], y = w.v->y[o.i0];
        int barva = 0;
        float z = w.v->minz - 1;
        for (int k = 0; k < zdeu; k++) {
            const mnohouhelnik &m = w.mn[zde[k]];
            if (!(static_cast<float>(m.miy) <= y && y <= static_cast<float>(m.may))) continue;
            struct pocitadlo {
                int64_t *n;
                void mezeX(bool) {}
                void polorovina(int, float, bool) { ++*n; }
            } p{&testu};
            if (patriPlose(m, bod3d{x, y, 0}, p) != 1) continue;
            const float h = hloubkaVid2(m, x, y);
            pozor.prace(WARNOCK_HLOUBEK, 1);
            const bool vzata = h > z;
            pozor.hloubkaPixelu(m, o.j0, o.i0, h, vzata);
            if (vzata) {
                z = h;
                barva = m.barva;
            }
        }
        pozor.prace(WARNOCK_POLOROVIN, testu);
        putpixel(o.j0, o.i0, barva);
        pozor.pixel(o.j0, o.i0, barva);
        pozor.prace(WARNOCK_PIXELU, 1);
        return;
    }
    // 4. Otherwise four windows (two when the window is one pixel wide or high).
    pozor.prace(WARNOCK_POLOROVIN, testu);
    pozor.prace(WARNOCK_ROZDELENYCH, 1);
    pozor.okno(o.j0, o.i0, o.j1, o.i1, uroven, OKNO_ROZDELENE);
    const int32_t js = o.j0 + (o.j1 - o.j0) / 2, is = o.i0 + (o.i1 - o.i0) / 2;
    const okno ctvrti[4] = {{o.j0, o.i0, js, is}, {js + 1, o.i0, o.j1, is},
                            {o.j0, is + 1, js, o.i1}, {js + 1, is + 1, o.j1, o.i1}};
    for (const okno &c : ctvrti)
        if (c.j0 <= c.j1 && c.i0 <= c.i1) rozhodni(w, c, zde, zdeu, uroven + 1);
}

// The quadtree's depth for a screen of maxx x maxy: every level halves the window's
// sides, down to one pixel.
int urovniStromu(int32_t maxx, int32_t maxy) {
    int urovni = 2;
    for (int32_t s = maxx > maxy ? maxx : maxy; s > 1; s = (s + 1) / 2) urovni++;
    return urovni;
}

} // namespace

template <typename P>
int warnock(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor) {
    if (maxx <= 0 || maxy <= 0) return 1;   // nothing to draw
    // The view mapping and vid2's sample points.
    vzorky v;
    if (!pripravVzorky(mn, pocetmnoh, maxx, maxy, &v)) {
        nedostatekPametiProRadek();
        return 0;
    }
    // A list of polygons for every level of the quadtree.
    const int urovni = urovniStromu(maxx, maxy);
    prace_okna<P> w{mn, &v, pocetmnoh, nullptr, nullptr, &pozor};
    w.seznamy = static_cast<int *>(pridel(static_cast<size_t>(urovni) * static_cast<size_t>(pocetmnoh + 1),
                                          sizeof(int)));
    int *vsechny = static_cast<int *>(pridel(static_cast<size_t>(pocetmnoh) + 1, sizeof(int)));
    unsigned char *kDnu = static_cast<unsigned char *>(pridel(static_cast<size_t>(pocetmnoh) + 1, 1));
    w.kDnu = kDnu;
    const bool pamet = w.seznamy != nullptr && vsechny != nullptr && kDnu != nullptr;
    if (pamet) {
        // The polygons whose depth may fall below the floor within their bounds: the
        // depth's least value over the bounds' rectangle is at one of its corners.
        // A preparation, as the samples are: not counted.
        for (int k = 0; k < pocetmnoh; k++) {
            const mnohouhelnik &m = mn[k];
            const float xs[2] = {static_cast<float>(m.mix), static_cast<float>(m.max)};
            const float ys[2] = {static_cast<float>(m.miy), static_cast<float>(m.may)};
            bool pod = false;
            for (float x : xs)
                for (float y : ys) pod = pod || !(hloubkaVid2(m, x, y) > v.minz - 1);
            kDnu[k] = pod;
        }
        // The whole screen is the first window; every polygon may be in it.
        for (int k = 0; k < pocetmnoh; k++) vsechny[k] = k;
        rozhodni(w, okno{0, 0, maxx - 1, maxy - 1}, vsechny, pocetmnoh, 0);
    }
    uvolni(kDnu);
    uvolni(vsechny);
    uvolni(w.seznamy);
    uvolniVzorky(&v);
    if (!pamet) {
        nedostatekPametiProRadek();
        return 0;
    }
    return 1;
}

int warnock(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    bez_pozorovani nikdo;
    return warnock(mn, pocetmnoh, maxx, maxy, nikdo);
}

int64_t warnockPamet(int pocetmnoh, long, int32_t maxx, int32_t maxy) {
    // The samples of every column and row, a list of polygons for every level, a mark
    // for every polygon.
    return (static_cast<int64_t>(maxx) + maxy + 2) * static_cast<int64_t>(sizeof(float)) +
           (urovniStromu(maxx, maxy) + 1) * static_cast<int64_t>(pocetmnoh + 1) * static_cast<int64_t>(sizeof(int)) +
           pocetmnoh + 1;
}

template int warnock<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
template int warnock<pocitadlo_klicu>(const mnohouhelnik *, int, int32_t, int32_t, pocitadlo_klicu &);
