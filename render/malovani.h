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

#include <cstdint>

#include "geometry/geometrie.h"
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
// the same coefficients negated, so every sample goes to exactly one of them.
struct rez {
    polorovina p;
    bool ostry;
};

// A piece of a scene polygon ("dil" = part): at first the whole polygon, later what
// a split by a plane left of it. It lies in its polygon's plane and covers those of
// the polygon's samples that lie on its side of every split line. The arrays of a
// split piece come from the heap and belong to it (vlastni); an unsplit one points
// at the scene's vertices.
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

// The whole scene polygon m as a piece.
dil celyDil(const mnohouhelnik &m);
// Gives a piece's own arrays back.
void uvolniDil(dil *d);

// A plane as the viewer sees it: n.P + d > 0 on the viewer's side (the side of +z).
struct strana_roviny {
    bod3d n;
    float d;
    float tolerance;   // |n.P + d| up to this counts as on the plane
};
// The plane of a scene polygon, turned towards the viewer; meritko is the scene's
// largest coordinate (meritkoSceny), which the tolerance follows.
strana_roviny rovinaKDivakovi(const mnohouhelnik &m, float meritko);
// 1 + the largest absolute vertex coordinate of the scene.
float meritkoSceny(const mnohouhelnik *mn, int pocetmnoh);

// Where a piece lies against a plane: how many of its vertices lie in front of it
// (the viewer's side), behind it, and on it within the tolerance.
struct poloha {
    int pred = 0, za = 0, na = 0;
};
poloha polohaDilu(const dil &d, const strana_roviny &r);

// Splits the piece d by the plane r into the piece in front of it and the piece
// behind it (*pred, *za, each with its own arrays); d itself is left as it is.
// Only for a piece with vertices on both sides (poloha pred > 0 and za > 0). false
// when the heap has no room (nothing is then held).
bool rozdelDil(const dil &d, const strana_roviny &r, dil *pred, dil *za);

// Whether the piece covers the sample (x, y): its split lines first (cheap), then
// vid2's inside test of its polygon.
bool pokryvaDil(const dil &d, float x, float y);

// Paints the piece: every sample it covers is put on the screen in its colour.
// Returns the number of pixels put. A convex piece covers one run of every row
// (each test it makes grows or falls along the row), so the ends of the run are
// found by the test from both sides and the run between is painted whole.
int64_t namalujDil(const dil &d, const vzorky &v);

// ------------------------------------------------------------ the algorithms ----
// Each draws columns 0..maxx-1 and rows 0..maxy-1 with putpixel, as vid2 does, and
// returns 1 when drawn; 0 when the heap had no room for its work (after the
// out-of-memory texts and a key wait, as zbuf's). The work of a drawing is counted
// into *prace when it is given (zeroed by the caller).

// The painter's algorithm (malir.cpp).
struct prace_malir {
    int64_t razeni = 0;          // comparisons of the depth sort and of placing pieces
    int64_t test_z = 0;          // Newell's tests made, each in its place in the order:
    int64_t test_x = 0;          //   1. z extents, 2. x extents, 3. y extents,
    int64_t test_y = 0;          //   4. P behind Q's plane, 5. Q in front of P's plane,
    int64_t test_p_za_q = 0;     //   6. the projections' overlap
    int64_t test_q_pred_p = 0;
    int64_t test_prumety = 0;
    int64_t test_obracene = 0;   // the plane tests with P and Q swapped
    int64_t presunu = 0;         // polygons moved to the head of the list
    int64_t cyklu = 0;           // a moved polygon that had to move again: a cycle
    int64_t deleni = 0;          // splits by a plane
    int64_t nevyreseno = 0;      // painted in the order found where a split was due
    int64_t pixelu = 0;          // pixels painted, every overdraw counted
};
int malir(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, bool deleni = true,
          prace_malir *prace = nullptr);

// The BSP tree (bsp.cpp).
struct prace_bsp {
    int64_t uzlu = 0;      // nodes of the tree
    int64_t poloh = 0;     // pieces placed against a node's plane
    int64_t deleni = 0;    // splits by a plane
    int64_t pixelu = 0;    // pixels painted, every overdraw counted
};
int bsp(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, prace_bsp *prace = nullptr);

// Area subdivision (warnock.cpp).
struct prace_warnock {
    int64_t oken = 0;         // windows looked at
    int64_t prazdnych = 0;    // decided: no polygon in them
    int64_t obklopenych = 0;  // decided: one polygon surrounds them in front of the others
    int64_t pixelovych = 0;   // decided: one pixel, by the per-pixel test
    int64_t rozdelenych = 0;  // cut into four
    int64_t tvaru = 0;        // polygons placed against a window
    int64_t hloubek = 0;      // depth comparisons
    int64_t pixelu = 0;       // pixels put
};
int warnock(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy,
            prace_warnock *prace = nullptr);
