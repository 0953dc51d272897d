// Painting ("malovani"): what the three algorithms of this family share. The
// painter's algorithm (malir.cpp) and the BSP tree (bsp.cpp) draw whole polygons one
// after another, the farther first, each hiding what it covers; area subdivision
// (warnock.cpp) decides whole windows of the screen at once. All three sample the
// screen where the per-pixel test vid2 does, with its inside test and its depth
// rule, so that their pictures are vid2's wherever the answer is not a tie.
//
// Here: vid2's sample points, the pieces a polygon is split into by a plane, and the
// painting of one piece.
#pragma once

#include <cmath>
#include <cstdint>

#include "geometry/geometrie.h"
#include "platform/grafika.h"
#include "render/pozorovani.h"
#include "render/render.h"

// ------------------------------------------------------------ the samples ----
// The scene point of every column and every row, formed as vid2 forms them: running
// sums of krok from Ox and Oy, so that a pixel's point is vid2's to the bit.
struct vzorky {
    int32_t sirka = 0, vyska = 0;   // columns and rows (maxx, maxy)
    float krok = 0, Ox = 0, Oy = 0, minz = 0;
    float *x = nullptr;             // x[j] of column j, from the heap
    float *y = nullptr;             // y[i] of row i, from the heap
};
// Fills *v for the screen of maxx x maxy pixels; false when the heap has no room
// (nothing is then held).
bool pripravVzorky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, vzorky *v);
void uvolniVzorky(vzorky *v);

// vid2's depth rule at a point: the polygon's plane solved for z, grouped as vid2
// groups it.
inline float hloubkaVid2(const mnohouhelnik &m, float x, float y) {
    return (-m.plocha.n.x * x - m.plocha.n.y * y - m.plocha.d) / m.plocha.n.z;
}
// vid2's inside test at a point: the row within the integer y bounds, then
// patriPlose (the x bounds and the half-planes).
inline bool pokryvaVid2(const mnohouhelnik &m, float x, float y) {
    if (!(static_cast<float>(m.miy) <= y && y <= static_cast<float>(m.may))) return false;
    return patriPlose(m, bod3d{x, y, 0}) == 1;
}

// ------------------------------------------------------------- the pieces ----
// One side of a split line: the pixel is on the piece's side when a*x + b*y + c >= 0,
// or > 0 when ostry (strictly). The two pieces of one split take the two sides with
// the same coefficients negated, so every sample goes to exactly one of them. The
// polygon whose plane made the line is kept: a piece split by a plane lies on its
// side of that plane, whatever its vertices within the rounding margin say.
struct rez {
    polorovina p;
    bool ostry;
    const mnohouhelnik *rovina;   // the polygon of the plane, nullptr when not told
};

// A piece of a scene polygon ("dil" = part): at first the whole polygon, later what
// a split by a plane left of it. It lies in its polygon's plane and covers those of
// the polygon's samples that lie on its side of every split line. Its arrays come
// from the heap and belong to it (vlastni).
struct dil {
    const mnohouhelnik *zdroj = nullptr;   // the scene polygon: plane, inside test
    int16_t barva = 0;                     // its colour, kept by every piece
    int pocet_bodu = 0;
    bod3d *body = nullptr;                 // the piece's outline in space
    int pocet_rezu = 0;
    rez *rezy = nullptr;                   // the split lines it lies on the side of
    bool vlastni = false;                  // body and rezy are its own heap arrays
    float minx = 0, maxx = 0, miny = 0, maxy = 0, minz = 0, maxz = 0;   // of body
};

// The whole scene polygon m as a piece, in *d; false when the heap has no room.
bool celyDil(const mnohouhelnik &m, dil *d);
// Gives a piece's own arrays back.
void uvolniDil(dil *d);

// How far rounding may move vid2's depth of m at (x, y): a few units of the last
// place of the largest term of the sum it divides (a scene far from the origin
// cancels large terms).
inline float chybaHloubky(const mnohouhelnik &m, float x, float y) {
    const rovina &p = m.plocha;
    return 8 * 6.0e-8f * (std::fabs(p.n.x * x) + std::fabs(p.n.y * y) + std::fabs(p.d)) / std::fabs(p.n.z);
}

// A plane as the viewer sees it: n.P + d > 0 on the viewer's side (the side of +z).
struct strana_roviny {
    bod3d n;
    float d;
};
// The plane of a scene polygon, turned towards the viewer.
strana_roviny rovinaKDivakovi(const mnohouhelnik &m);
// The two planes are one to the bit: where polygons of them overlap, vid2's depths
// are equal (an exact tie).
inline bool tataRovina(const strana_roviny &p, const strana_roviny &q) {
    return p.n.x == q.n.x && p.n.y == q.n.y && p.n.z == q.n.z && p.d == q.d;
}
// 1 + the largest absolute vertex coordinate of the scene: the margins of the
// comparisons of coordinates follow it.
float meritkoSceny(const mnohouhelnik *mn, int pocetmnoh);

// Where a piece lies against a plane: how many of its vertices lie in front of it
// (the viewer's side), behind it, and on it (n.P + d within what rounding may have
// put into the sum and into the vertex's depth); and of those on it, how many have
// the sum above zero and below it. Far from the origin that margin is tenths of a
// unit of depth, and a plane that meets the piece's at a shallow angle stays within
// it for many rows: the sum's own sign then tells vid2's answer there better.
struct poloha {
    int pred = 0, za = 0, na = 0;
    int na_pred = 0, na_za = 0;
};
poloha polohaDilu(const dil &d, const strana_roviny &r);

// Splits the piece d by the plane r into the piece in front of it and the piece
// behind it (*pred, *za, each with its own arrays); d itself is left as it is.
// For a piece with vertices on both sides (poloha pred > 0 and za > 0), or on one
// side and some on the plane whose sum has the other side's sign (na_pred, na_za).
// Each outline is clipped by the sums' own signs, where the split line that gives
// the piece its samples runs (a side with no vertex beyond the margin is a band
// along the plane). false when
// the heap has no room (nothing is then held). kym, when given, is the polygon whose
// plane r is, kept with the new split line.
bool rozdelDil(const dil &d, const strana_roviny &r, dil *pred, dil *za, const mnohouhelnik *kym = nullptr);

// The columns j0..j1 and rows i0..i1 whose samples the piece may cover: its
// polygon's integer bounds; false when none.
bool oknoDilu(const dil &d, const vzorky &v, int32_t *j0, int32_t *j1, int32_t *i0, int32_t *i1);

// The columns *j0..*j1 of the row at y narrowed to those whose samples lie on the
// piece's side of every split line; false when none. Along a row a split line's sum
// only grows or only falls (rounding keeps that order), so the samples on its side
// are a prefix or a suffix of the columns, and its end is found by bisection. Adds
// the split lines evaluated to *testu.
bool rozsahRezu(const dil &d, const vzorky &v, float y, int32_t *j0, int32_t *j1, int64_t *testu);

// Whether the piece's polygon covers the sample (x, y): vid2's inside test. Adds the
// half-planes evaluated (its edges) to *testu.
bool pokryvaPolygon(const dil &d, float x, float y, int64_t *testu);

// vid2 starts every pixel at the depth minz - 1, below every vertex of the scene,
// and takes a polygon only when it is nearer: where the plane of a polygon almost
// on its edge falls below that depth (a normal of rounding's size), vid2 leaves the
// pixel to the background. The columns *j0..*j1 of the row at y narrowed to those
// where m's depth lies above it; false when none. Along a row the depth only grows
// or only falls (rounding keeps that order), so they are a prefix or a suffix, and
// the end is found by bisection.
bool nadDnem(const mnohouhelnik &m, const vzorky &v, float y, int32_t *j0, int32_t *j1);

// Paints the piece: every sample it covers is put on the screen in its colour, each
// run reported as taken by its polygon (usek) and each pixel (pixel); the half-planes
// evaluated go to the work counter klicTestu, the pixels to klicPixelu. A convex
// piece covers one run of every row (each test it makes only grows or only falls
// along the row): the split lines narrow the row to the columns on the piece's side,
// the ends of the run there are found by vid2's test from both sides, and the run
// between is painted whole.
template <typename P>
void namalujDil(const dil &d, const vzorky &v, P &pozor, int klicTestu, int klicPixelu) {
    const mnohouhelnik &m = *d.zdroj;
    int32_t j0, j1, i0, i1;
    if (!oknoDilu(d, v, &j0, &j1, &i0, &i1)) return;
    int64_t testu = 0;
    // Along a row the depth grows by this much a pixel.
    const float dz = -m.plocha.n.x * v.krok / m.plocha.n.z;
    for (int32_t i = i0; i <= i1; i++) {
        const float y = v.y[i];
        int32_t a = j0, b = j1;
        if (!rozsahRezu(d, v, y, &a, &b, &testu)) continue;
        // The run of the row: its first covered sample from the left, its last from
        // the right; every sample between is covered too (and lies above vid2's floor of
        // depth, but where a plane almost on its edge falls below it).
        const int32_t konec = b;
        while (a <= konec && !pokryvaPolygon(d, v.x[a], y, &testu)) a++;
        if (a > konec) continue;
        while (b > a && !pokryvaPolygon(d, v.x[b], y, &testu)) b--;
        if (!nadDnem(m, v, y, &a, &b)) continue;
        pozor.usek(m, i, a, b, hloubkaVid2(m, v.x[a], y), dz);
        for (int32_t j = a; j <= b; j++) {
            putpixel(j, i, d.barva);
            pozor.pixel(j, i, d.barva);
        }
        pozor.prace(klicPixelu, b - a + 1);
    }
    pozor.prace(klicTestu, testu);
}

// The background everywhere: the canvas the painting starts from.
template <typename P>
void podklad(int32_t maxx, int32_t maxy, P &pozor, int klicPixelu) {
    for (int32_t i = 0; i < maxy; i++)
        for (int32_t j = 0; j < maxx; j++) {
            putpixel(j, i, 0);
            pozor.pixel(j, i, 0);
        }
    pozor.prace(klicPixelu, static_cast<int64_t>(maxx) * maxy);
}

// ------------------------------------------------------------ the algorithms ----
// Each draws columns 0..maxx-1 and rows 0..maxy-1 with putpixel, as vid2 does, and
// returns 1 when drawn; 0 when the heap had no room for its work (after the
// out-of-memory texts and a key wait, as zbuf's; the picture is then the background).
// The templates report to an observer P (bez_pozorovani, pozorovatel,
// pocitadlo_klicu): the generic members of render/pozorovani.h, and their work
// under the keys below (their names for the lab: render/algoritmy.cpp).

// The painter's algorithm (malir.cpp); deleni false paints the first order found
// where a split would be due.
enum klice_malir {
    MALIR_POROVNANI,      // comparisons of the depth sort and of placing pieces
    MALIR_TEST_Z,         // Newell's tests made, each in its place in the order:
    MALIR_TEST_X,         //   z extents, x extents, y extents, the two plane tests
    MALIR_TEST_Y,         //   (P behind Q's plane, Q in front of P's), the
    MALIR_TEST_ROVINY,    //   projections' overlap
    MALIR_TEST_PRUMETU,
    MALIR_TEST_OBRACENE,  // the plane tests with P and Q swapped
    MALIR_PRESUNU,        // polygons moved to the head of the list
    MALIR_DELENI,         // splits by a plane
    MALIR_POLOROVIN,      // half-planes evaluated while painting
    MALIR_PIXELU,         // pixels put: the background, then every one painted over
    MALIR_CITACU
};
int malir(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, bool deleni = true);
template <typename P>
int malir(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, bool deleni, P &pozor);

// The BSP tree (bsp.cpp).
enum klice_bsp {
    BSP_UZLU,        // nodes of the tree
    BSP_POLOH,       // pieces placed against a node's plane
    BSP_DELENI,      // splits by a plane
    BSP_POLOROVIN,   // half-planes evaluated while painting
    BSP_PIXELU,      // pixels put: the background, then every one painted over
    BSP_CITACU
};
int bsp(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
template <typename P>
int bsp(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor);

// Area subdivision (warnock.cpp). Each window decided or cut is also reported to the
// observer's own member okno (render/pozorovani.h), with one of these reasons.
enum rozhodnuti_okna { OKNO_PRAZDNE, OKNO_OBKLOPENE, OKNO_PIXEL, OKNO_ROZDELENE };
enum klice_warnock {
    WARNOCK_OKEN,          // windows looked at
    WARNOCK_PRAZDNYCH,     // decided: no polygon in them
    WARNOCK_OBKLOPENYCH,   // decided: one polygon around them, in front of the others
    WARNOCK_PIXELOVYCH,    // decided: one pixel, by the per-pixel test
    WARNOCK_ROZDELENYCH,   // cut into four
    WARNOCK_UMISTENI,      // polygons placed against a window
    WARNOCK_POLOROVIN,     // half-planes evaluated (at a window's corners, at a pixel)
    WARNOCK_HLOUBEK,       // depth comparisons
    WARNOCK_PIXELU,        // pixels put, each once
    WARNOCK_CITACU
};
int warnock(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
template <typename P>
int warnock(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor);

// The bytes their buffers take for a drawing of maxx x maxy pixels of pocetmnoh
// polygons: the samples, the planes and the lists of the unsplit scene (the pieces
// of splits come on top, as many as the scene's cuts make).
int64_t malirPamet(int pocetmnoh, long pocet_bodu, int32_t maxx, int32_t maxy);
int64_t bspPamet(int pocetmnoh, long pocet_bodu, int32_t maxx, int32_t maxy);
int64_t warnockPamet(int pocetmnoh, long pocet_bodu, int32_t maxx, int32_t maxy);

extern template int malir<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, bool, pozorovatel &);
extern template int malir<pocitadlo_klicu>(const mnohouhelnik *, int, int32_t, int32_t, bool, pocitadlo_klicu &);
extern template int bsp<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
extern template int bsp<pocitadlo_klicu>(const mnohouhelnik *, int, int32_t, int32_t, pocitadlo_klicu &);
extern template int warnock<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
extern template int warnock<pocitadlo_klicu>(const mnohouhelnik *, int, int32_t, int32_t, pocitadlo_klicu &);
