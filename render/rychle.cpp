// The engineered forms of the two hidden-surface renderers: zbufRychle (the row
// z-buffer, its spans filled by vyplnRadky; vyplnBufferRychle runs that fill on one
// row) and vid2Rychle (the per-pixel test), beside the lecture forms of zbuf.cpp and
// vid2.cpp, which draw the same pictures.
//
// Both do exactly the work of their algorithm, with the same single-precision
// operations in the same order as the step-by-step description, so the pictures do
// not depend on how fast the code is. What makes them fast is only how the work is
// laid out: whole rows cleared and written at once, and work side by side in SIMD
// lanes, each lane doing the full work of its own row or pixel: zbuf walks one
// polygon's spans on eight rows at once (each row its own running sum, its own
// cells), and vid2 tests eight pixels at once.
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/grafika.h"
#include "platform/konzole.h"
#include "render/pozorovani.h"
#include "render/pravidla.h"
#include "render/render.h"
#include "render/rychle.h"

namespace {

// Four single-precision lanes, and the masks their comparisons give (all bits set
// where true). Written with the compiler's generic vector extensions: SSE2 on
// x86-64, the baseline every such CPU has; WebAssembly SIMD in the page; other
// targets get what their compiler makes of it.
typedef float v4f __attribute__((vector_size(16)));
typedef int32_t v4i __attribute__((vector_size(16)));
typedef long long v2l __attribute__((vector_size(16)));

inline v4f vsem(float f) { return v4f{f, f, f, f}; }
inline v4i vsem(int32_t i) { return v4i{i, i, i, i}; }
// True when some lane of the mask is set.
inline bool nektery(v4i m) {
    v2l t = reinterpret_cast<v2l>(m);
    return (t[0] | t[1]) != 0;
}
// Bit r set where lane r of the mask is.
inline unsigned maska(v4i m) {
    return (m[0] & 1u) | (m[1] & 2u) | (m[2] & 4u) | (m[3] & 8u);
}
// Lanes of a where the mask is set, else of b.
inline v4f vyber(v4i m, v4f a, v4f b) {
    return reinterpret_cast<v4f>((reinterpret_cast<v4i>(a) & m) | (reinterpret_cast<v4i>(b) & ~m));
}
inline v4i vyber(v4i m, v4i a, v4i b) { return (a & m) | (b & ~m); }
// Four values from memory and back, at any alignment.
inline v4f nacti4f(const float *p) {
    v4f v;
    memcpy(&v, p, sizeof v);
    return v;
}
inline v4i nacti4i(const int32_t *p) {
    v4i v;
    memcpy(&v, p, sizeof v);
    return v;
}
inline void uloz4(float *p, v4f v) { memcpy(p, &v, sizeof v); }
inline void uloz4(int32_t *p, v4i v) { memcpy(p, &v, sizeof v); }
// The 4x4 matrix of the four vectors transposed: lane s of m[r] becomes lane r of m[s].
inline void prohod4x4(v4f m[4]) {
    const v4f a = __builtin_shufflevector(m[0], m[1], 0, 4, 1, 5);
    const v4f b = __builtin_shufflevector(m[0], m[1], 2, 6, 3, 7);
    const v4f c = __builtin_shufflevector(m[2], m[3], 0, 4, 1, 5);
    const v4f d = __builtin_shufflevector(m[2], m[3], 2, 6, 3, 7);
    m[0] = __builtin_shufflevector(a, c, 0, 1, 4, 5);
    m[1] = __builtin_shufflevector(a, c, 2, 3, 6, 7);
    m[2] = __builtin_shufflevector(b, d, 0, 1, 4, 5);
    m[3] = __builtin_shufflevector(b, d, 2, 3, 6, 7);
}

// Puts columns od..od+n-1 of row i on the screen, in the colours barvy[0..n-1]. When
// the viewport is the whole screen the row is written into the framebuffer in one
// pass (cut to the screen's width, as putpixel would clip it); else pixel by pixel.
void zapisRadek(int32_t i, const int32_t *barvy, int32_t od, int32_t n) {
    if (unsigned char *radek = grafCelyRadek(i)) {
        const int32_t sirka = getmaxx() + 1;
        const int32_t vidno = sirka - od < n ? sirka - od : n;
        for (int32_t j = 0; j < vidno; j++) radek[od + j] = static_cast<unsigned char>(barvy[j] & 15);
    } else {
        for (int32_t j = 0; j < n; j++) putpixel(od + j, i, barvy[j]);
    }
}

// Depth of a polygon's plane above the scene point (x, y): the plane equation
// n.x*x + n.y*y + n.z*z + d = 0 solved for z. The scene reader keeps only polygons
// with |n.z| > odchylka, so the division is defined. The two renderers group the
// terms differently, and each grouping is part of its algorithm (it decides the
// last bit of z, and so which of two nearly equal depths wins):
//
// the per-pixel test, at the pixel's own point: (-n.x*x - n.y*y - d) / n.z, with
// mnx = -n.x and nyy = n.y*y ...
template <typename F>
inline F hloubkaBodu(F mnx, F x, F nyy, F d, F nz) {
    return (mnx * x - nyy - d) / nz;
}
// ... and the row z-buffer, along a row: (-n.x*x - pom) / n.z with the row's
// constant part pom = n.y*y + d.
template <typename F>
inline F hloubkaVRadku(F mnx, F x, F pom, F nz) {
    return (mnx * x - pom) / nz;
}

// ------------------------------------------------------------ row z-buffer ----

// The spans of the polygon on 4*N rows at once, lane r of vector h on the row at
// scene y[h][r]: from X1 to X2 (X1 <= X2) in the lanes of the masks ok[h], the rows
// that at least two edges meet; the others pass the polygon's integer bounds but miss
// its true outline (the fraction lost by truncating a bound). Every lane makes its
// own row's edge search, in edge order; the lanes only share the loop over the edges.
template <int N>
void rozpetiN(const mnohouhelnik &m, const v4f *y, v4f *X1, v4f *X2, v4i *ok) {
    v4i potkanych[N], vodorovna[N], prusecik[N];
    v4f v1[N], v2[N];   // leftmost and rightmost end of the horizontal edges met
    v4f p1[N], p2[N];   // leftmost and rightmost crossing of the other edges met
    for (int h = 0; h < N; h++) {
        potkanych[h] = vodorovna[h] = prusecik[h] = vsem(0);
        v1[h] = v2[h] = p1[h] = p2[h] = vsem(0.0f);
    }
    const int pocet = m.pocet_bodu;
    const bod3d *body = m.body;
    float ya = body[0].y;   // y of the edge's first end, carried from the edge before
    for (int i = 0; i < pocet; i++) {
        const int dalsi = i + 1 == pocet ? 0 : i + 1;
        const float yb = body[dalsi].y;
        // Edge i meets the row when y lies in the closed interval between the y of
        // its two ends, in either order: ya <= y <= yb or ya >= y >= yb. It misses
        // only when both ends lie strictly above the row or both strictly below.
        const v4f A = vsem(ya), B = vsem(yb);
        v4i potka[N], nekde = vsem(0);
        for (int h = 0; h < N; h++) {
            potka[h] = ~(((A > y[h]) & (B > y[h])) | ((A < y[h]) & (B < y[h])));
            nekde |= potka[h];
        }
        ya = yb;
        if (!nektery(nekde)) continue;
        const float xa = body[i].x, xb = body[dalsi].x;
        const polorovina &p = m.pol[i];
        const bool vodorovna_hrana = p.a > -odchylka && p.a < odchylka;
        for (int h = 0; h < N; h++) {
            const v4i &q = potka[h];
            potkanych[h] -= q;   // a set lane is -1
            if (vodorovna_hrana) {
                // |a| is the edge's extent in y: the edge is horizontal.
                const v4f l = vsem(xa < xb ? xa : xb);
                const v4f r = vsem(xa < xb ? xb : xa);
                v1[h] = vyber(q & (~vodorovna[h] | (l < v1[h])), l, v1[h]);
                v2[h] = vyber(q & (~vodorovna[h] | (r > v2[h])), r, v2[h]);
                vodorovna[h] |= q;
            } else {
                // Where the edge's line a*x + b*y + c = 0 crosses the row.
                const v4f x = (vsem(-p.c) - vsem(p.b) * y[h]) / vsem(p.a);
                p1[h] = vyber(q & (~prusecik[h] | (x < p1[h])), x, p1[h]);
                p2[h] = vyber(q & (~prusecik[h] | (x > p2[h])), x, p2[h]);
                prusecik[h] |= q;
            }
        }
    }
    // When the row runs along a horizontal side, the span is that whole side, from
    // the leftmost to the rightmost end of its edges, however many collinear pieces
    // it is cut into. The crossings of the side's neighbours are not used: a nearly
    // horizontal neighbour's crossing is ill-conditioned.
    //
    // Otherwise the leftmost and the rightmost crossing of all the edges that meet
    // the row. Usually two edges meet it; when the row passes exactly through a
    // vertex that is neither the highest nor the lowest, three (or four) do, and the
    // two that meet at that vertex cross the row in one point, so taking any two
    // could cut the row short. For a convex polygon the extremes are its row.
    for (int h = 0; h < N; h++) {
        X1[h] = vyber(vodorovna[h], v1[h], p1[h]);
        X2[h] = vyber(vodorovna[h], v2[h], p2[h]);
        ok[h] = potkanych[h] >= 2;
    }
}

// Where the walk of a span from x1 to x2 enters a buffer of delka cells (krok > 0):
// the first cell it writes, *bunka (0 <= *bunka < delka), and the running sum there,
// *x3. The first cell is the crossing's distance from column 0 in steps, truncated
// toward zero; the samples are x1, x1 + krok, x1 + 2*krok ... (a running
// single-precision sum) from the span's exact left end and not at each pixel's own
// x, one a cell from that first cell on. Steps left of the buffer only move the sum
// on. False when the walk writes no cell: it ends before cell 0 or starts beyond the
// buffer. Cells outside 0..delka-1 have no place in the row and are never written
// (our choice: the span is clipped to the buffer).
bool vstupDoBufferu(float x1, float x2, float Ox, float krok, int delka, float *x3, int *bunka) {
    int64_t index = prvniBunka(x1, Ox, krok);
    float x = x1;
    while (index < 0) {
        if (!(x <= x2)) return false;
        // A step that vanishes in the sum goes to cell 0 at once (dalsiBunka).
        const float dalsi = x + krok;
        index = dalsiBunka(index, x, dalsi);
        x = dalsi;
    }
    if (index >= delka || !(x <= x2)) return false;
    *x3 = x;
    *bunka = static_cast<int>(index);
    return true;
}

// Rows of the screen the row z-buffer works on at once: one polygon's spans on eight
// consecutive rows are walked side by side, one row a vector lane (two vectors of
// four). Each row keeps its own buffer and is offered the polygons in array order;
// only the walks run together. The adds of one running sum depend on each other, so
// a single row's walk waits on every add; eight rows keep the adds and the
// divisions of independent sums in flight.
constexpr int RADKU = 8;

// The buffer of RADKU rows: depths and colours in separate arrays (a 4-byte colour,
// so that one comparison's mask selects both), each row rozestup cells apart. The
// walk reads and writes four cells at a time, so every row has 4 cells of slack past
// its delka; they are never drawn.
struct radky_bufferu {
    float *hloubky;
    int32_t *barvy;
    int32_t rozestup;
};

// Polygon m's spans on the rows of the group that it reaches (bit r of radky: row r
// at scene y[r], y[0..RADKU-1] all read), walked together: lane r holds row r's
// running sum and its cell (krok > 0). Returns the rows of radky that at least two
// edges meet (bit r for row r), whether or not their spans reach the buffer.
unsigned vyplnRadky(const radky_bufferu &b, int delka, const mnohouhelnik &m, const float *y,
                    unsigned radky, float Ox, float krok) {
    constexpr int N = RADKU / 4;   // vectors of four lanes
    v4f Y[N], X1[N], X2[N];
    v4i spany[N];
    for (int h = 0; h < N; h++) Y[h] = nacti4f(y + 4 * h);
    rozpetiN<N>(m, Y, X1, X2, spany);
    // Per lane: where the walk of its span enters the buffer: the running sum x3 at
    // the first cell written, and the span's right end x2. A lane that writes no cell
    // has x2 = -inf: no sample of its sum lies within it.
    alignas(16) float x3[RADKU] = {}, x2[RADKU];
    alignas(16) int32_t prvni[RADKU] = {};
    unsigned sespanem = 0;   // bit r: row r has a span
    unsigned zive = 0;       // bit r: row r's walk writes cells
    for (int r = 0; r < RADKU; r++) {
        x2[r] = -std::numeric_limits<float>::infinity();
        if (!(radky >> r & 1u) || !spany[r / 4][r % 4]) continue;
        sespanem |= 1u << r;
        if (!vstupDoBufferu(X1[r / 4][r % 4], X2[r / 4][r % 4], Ox, krok, delka, &x3[r], &prvni[r])) continue;
        x2[r] = X2[r / 4][r % 4];
        zive |= 1u << r;
    }
    if (!zive) return sespanem;

    const v4f mnx = vsem(-m.plocha.n.x), nz = vsem(m.plocha.n.z), k = vsem(krok);
    const v4f nic = vsem(-std::numeric_limits<float>::infinity());
    const v4i barva = vsem(static_cast<int32_t>(m.barva)), DELKA = vsem(static_cast<int32_t>(delka));
    v4f X[N], XK[N], POM[N];
    v4i C[N];   // the cell of the current sample, per lane
    for (int h = 0; h < N; h++) {
        X[h] = nacti4f(x3 + 4 * h);
        XK[h] = nacti4f(x2 + 4 * h);
        C[h] = nacti4i(prvni + 4 * h);
        // The part of the plane equation that is constant along each row.
        POM[h] = vsem(m.plocha.n.y) * Y[h] + vsem(m.plocha.d);
    }
    for (int32_t t = 0; zive; t += 4) {
        // Four steps of every lane's walk: the samples and their depths. The four
        // sums of a lane are its row's running sum.
        v4f Z[N][4];
        v4f X0[N], X3[N];   // the block's first and fourth sums
        for (int h = 0; h < N; h++) X0[h] = X[h];
        for (int s = 0; s < 4; s++) {
            for (int h = 0; h < N; h++) {
                X3[h] = X[h];
                Z[h][s] = hloubkaVRadku(mnx, X[h], POM[h], nz);
                X[h] = X[h] + k;
            }
        }
        // Where the walk ends (the sum passed x2, or the cell the buffer's end) no
        // cell is written: the depth there becomes -inf, which no cell's depth is
        // below. Both only grow along the walk, so a lane whose fourth step is within
        // had all four within, and a lane whose fourth step is not stays ended.
        unsigned dalsi = 0;
        for (int h = 0; h < N; h++)
            dalsi |= maska((X3[h] <= XK[h]) & (C[h] + 3 < DELKA)) << (4 * h);
        if (zive & ~dalsi) {
            // A walk ends in this block: its steps again, from the block's first sum.
            for (int h = 0; h < N; h++) {
                v4f x = X0[h];
                for (int s = 0; s < 4; s++) {
                    Z[h][s] = vyber((x <= XK[h]) & (C[h] + s < DELKA), Z[h][s], nic);
                    x = x + k;
                }
            }
        }
        for (int h = 0; h < N; h++) C[h] = C[h] + 4;
        // Transposed, a vector holds one row's four consecutive cells: the depth
        // test of those cells at once. The cell keeps the largest z offered to it;
        // strictly greater, so at equal depth the earlier polygon keeps it.
        for (int h = 0; h < N; h++) prohod4x4(Z[h]);
        for (int r = 0; r < RADKU; r++) {
            if (!(zive >> r & 1u)) continue;
            const size_t j = static_cast<size_t>(r) * static_cast<size_t>(b.rozestup) +
                             static_cast<size_t>(prvni[r] + t);
            const v4f &z = Z[r / 4][r % 4];
            const v4f stara = nacti4f(b.hloubky + j);
            const v4i blizsi = stara < z;
            uloz4(b.hloubky + j, vyber(blizsi, z, stara));
            uloz4(b.barvy + j, vyber(blizsi, barva, nacti4i(b.barvy + j)));
        }
        zive &= dalsi;
    }
    return sespanem;
}

} // namespace

int vyplnBufferRychle(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y,
                      float Ox, float krok) {
    if (!(krok > 0)) {
        // A scene that collapses to one point: the single-point fill, as zbufRychle
        // draws it.
        bez_pozorovani nikdo;
        return vyplnJedinymBodem(buffer, delka, mnoh, y, Ox, nikdo);
    }

    // The one row in the layout zbufRychle's rows have (depths and 4-byte colours
    // apart, 4 cells of slack), walked by vyplnRadky as row 0 of a group, the other
    // rows of the group left out; then the cells go back into the caller's buffer.
    const int32_t n = delka > 0 ? delka : 0;
    const size_t bunek = static_cast<size_t>(n) + 4;
    std::vector<float> hloubky(bunek);
    std::vector<int32_t> barvy(bunek);
    for (int32_t j = 0; j < n; j++) {
        hloubky[static_cast<size_t>(j)] = buffer[j].sour_z;
        barvy[static_cast<size_t>(j)] = buffer[j].barva;
    }
    const radky_bufferu b{hloubky.data(), barvy.data(), n + 4};
    float yr[RADKU] = {};
    yr[0] = y;
    const unsigned spany = vyplnRadky(b, n, mnoh, yr, 1u, Ox, krok);
    for (int32_t j = 0; j < n; j++) {
        buffer[j].sour_z = hloubky[static_cast<size_t>(j)];
        buffer[j].barva = static_cast<int16_t>(barvy[static_cast<size_t>(j)]);
    }
    return spany & 1u ? 1 : 0;
}

int zbufRychle(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox,
             &Oy, &minz);
    if (maxx <= 0 || maxy <= 0) return 1;   // nothing to draw

    // RADKU rows of maxx cells (and the slack), used again for every group of rows.
    radky_bufferu b;
    // One more row of depths holds the cleared row, copied into a row to clear it.
    b.rozestup = maxx + 4;
    const size_t bunek = static_cast<size_t>(RADKU) * static_cast<size_t>(b.rozestup);
    void *blok = maxx > INT32_MAX - 4
                     ? nullptr
                     : pridel(bunek + static_cast<size_t>(b.rozestup), sizeof(float) + sizeof(int32_t));
    if (blok == nullptr) {
        nedostatekPametiProRadek();
        return 0;
    }
    b.hloubky = static_cast<float *>(blok);
    float *const prazdny = b.hloubky + bunek;
    b.barvy = reinterpret_cast<int32_t *>(prazdny + b.rozestup);

    // The cleared depth lies below every vertex of every polygon, so the first
    // polygon offered to a cell always takes it.
    const float prazdna = minz - 1;
    for (int32_t j = 0; j < maxx; j++) prazdny[j] = prazdna;
    float y = Oy;   // scene y of the next row, a running sum
    for (int32_t i0 = 0; i0 < maxy; i0 += RADKU) {
        const int radku = maxy - i0 < RADKU ? static_cast<int>(maxy - i0) : RADKU;
        float yr[RADKU] = {};
        for (int r = 0; r < radku; r++) {
            yr[r] = y;
            y = y - krok;   // one step down
            // Clear the row: no colour, the depth below everything.
            float *h = b.hloubky + static_cast<size_t>(r) * static_cast<size_t>(b.rozestup);
            int32_t *c = b.barvy + static_cast<size_t>(r) * static_cast<size_t>(b.rozestup);
            memcpy(h, prazdny, static_cast<size_t>(maxx) * sizeof(float));
            memset(c, 0, static_cast<size_t>(maxx) * sizeof(int32_t));
        }
        // Offer every polygon to each row that its integer y bounds hold, in array order.
        for (int k = 0; k < pocetmnoh; k++) {
            const float miy = static_cast<float>(mn[k].miy), may = static_cast<float>(mn[k].may);
            unsigned radky = 0;
            for (int r = 0; r < radku; r++)
                if (miy <= yr[r] && yr[r] <= may) radky |= 1u << r;
            if (!radky) continue;
            if (krok > 0) {
                vyplnRadky(b, maxx, mn[k], yr, radky, Ox, krok);
                continue;
            }
            // A scene that collapses to one point (krok 0): every cell of a row stands
            // for the same point and has been offered the same depths, so the row's
            // first cell stands for all of them: the single-point fill runs on it, and
            // its value goes to every cell of the row.
            for (int r = 0; r < radku; r++) {
                if (!(radky >> r & 1u)) continue;
                float *h = b.hloubky + static_cast<size_t>(r) * static_cast<size_t>(b.rozestup);
                int32_t *c = b.barvy + static_cast<size_t>(r) * static_cast<size_t>(b.rozestup);
                pol_buf bod{h[0], static_cast<int16_t>(c[0])};
                bez_pozorovani nikdo;
                vyplnJedinymBodem(&bod, 1, mn[k], yr[r], Ox, nikdo);
                for (int32_t j = 0; j < maxx; j++) {
                    h[j] = bod.sour_z;
                    c[j] = bod.barva;
                }
            }
        }
        // The rows go to the screen; column maxx and beyond are not drawn.
        for (int r = 0; r < radku; r++)
            zapisRadek(i0 + r, b.barvy + static_cast<size_t>(r) * static_cast<size_t>(b.rozestup), 0, maxx);
    }

    uvolni(blok);
    return 1;
}

// ---------------------------------------------------------- per-pixel test ----

namespace {

// Pixels tested side by side: two vectors of four.
constexpr int BLOK = 8;
// Columns drawn in one pass over the rows; the scene x of these columns is worked
// out once per drawing and kept here (on the stack). A wider screen is drawn in
// strips of this many columns, each strip's x values continuing the same sum.
constexpr int PAS = 2048;
static_assert(PAS % BLOK == 0);

// What the test needs of one polygon on the current row.
struct plocha_v_radku {
    const mnohouhelnik *m;
    v4f mix, max;     // integer x bounds as floats
    v4f mnx, nyy, d, nz;   // depth: -n.x, n.y * y, d, n.z
    v4i barva;
};

// The per-pixel test of the pixels of one block, lanes x0 and x1 (their scene x),
// all on the row at scene y, against the polygons of the row in array order.
// *z0, *z1: the largest depth found so far per lane, *b0, *b1 its colour; updated.
inline void testBloku(const plocha_v_radku *plochy, int pocet, float y, v4f x0, v4f x1,
                      v4f *z0, v4f *z1, v4i *b0, v4i *b1) {
    for (int k = 0; k < pocet; k++) {
        const plocha_v_radku &P = plochy[k];
        // patriPlose, lane by lane. First the integer x bounds, both ends inclusive.
        v4i uvnitr0 = (x0 >= P.mix) & (x0 <= P.max);
        v4i uvnitr1 = (x1 >= P.mix) & (x1 <= P.max);
        if (!nektery(uvnitr0 | uvnitr1)) continue;
        // Then the half-planes in edge order: a point is inside an edge when
        // a*x + b*y + c >= 0, so a point on the edge's line is inside; the
        // comparison is with exactly zero. A lane that fails stays failed; the test
        // of the block ends when every lane has failed.
        const polorovina *pol = P.m->pol;
        const int hran = P.m->pocet_bodu;
        for (int e = 0; e < hran; e++) {
            const v4f a = vsem(pol[e].a);
            const v4f by = vsem(pol[e].b * y);
            const v4f c = vsem(pol[e].c);
            uvnitr0 &= (a * x0 + by + c) >= 0;
            uvnitr1 &= (a * x1 + by + c) >= 0;
            if (!nektery(uvnitr0 | uvnitr1)) break;
        }
        if (!nektery(uvnitr0 | uvnitr1)) continue;
        // The depth at each pixel's own scene point. Nearer means larger z; strictly
        // greater, so at equal depth the earlier polygon keeps the pixel.
        const v4f h0 = hloubkaBodu(P.mnx, x0, P.nyy, P.d, P.nz);
        const v4f h1 = hloubkaBodu(P.mnx, x1, P.nyy, P.d, P.nz);
        const v4i vezmi0 = uvnitr0 & (h0 > *z0);
        const v4i vezmi1 = uvnitr1 & (h1 > *z1);
        *z0 = vyber(vezmi0, h0, *z0);
        *z1 = vyber(vezmi1, h1, *z1);
        *b0 = vyber(vezmi0, P.barva, *b0);
        *b1 = vyber(vezmi1, P.barva, *b1);
    }
}

} // namespace

void vid2Rychle(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox,
             &Oy, &minz);
    if (maxx <= 0 || maxy <= 0) return;

    // The scene x of every column, the running sum Ox, Ox + krok, ... along the row,
    // the same for every row: computed once per drawing. Lanes past the last column
    // are tested too but never drawn.
    alignas(16) float sloupce[PAS];
    alignas(16) int32_t barvy[PAS];
    // The polygons whose y bounds hold the current row, in array order, in groups.
    constexpr int SKUPINA = 16;
    plocha_v_radku plochy[SKUPINA];
    // Per pixel of the strip, between groups: the largest depth and its colour.
    alignas(16) float hloubky[PAS];

    float x = Ox;
    for (int32_t j0 = 0; j0 < maxx; j0 += PAS) {
        const int32_t n = maxx - j0 < PAS ? maxx - j0 : PAS;
        for (int32_t j = 0; j < n; j++) {
            sloupce[j] = x;
            x = x + krok;   // one step right
        }
        const int32_t bloku = (n + BLOK - 1) / BLOK;
        for (int32_t j = n; j < bloku * BLOK; j++) sloupce[j] = sloupce[n - 1];

        float y = Oy;   // the row's scene y, a running sum from the top
        for (int32_t i = 0; i < maxy; i++) {
            // Nothing found yet: the background, below every vertex of every polygon.
            for (int32_t j = 0; j < bloku * BLOK; j++) {
                hloubky[j] = minz - 1;
                barvy[j] = 0;
            }
            for (int k0 = 0; k0 < pocetmnoh; k0 += SKUPINA) {
                // The row must lie within a polygon's integer y bounds: the same test
                // for every pixel of the row, so made once for the row.
                int pocet = 0;
                for (int k = k0; k < pocetmnoh && k < k0 + SKUPINA; k++) {
                    const mnohouhelnik &m = mn[k];
                    if (!(static_cast<float>(m.miy) <= y && y <= static_cast<float>(m.may))) continue;
                    plocha_v_radku &P = plochy[pocet++];
                    P.m = &m;
                    P.mix = vsem(static_cast<float>(m.mix));
                    P.max = vsem(static_cast<float>(m.max));
                    P.mnx = vsem(-m.plocha.n.x);
                    P.nyy = vsem(m.plocha.n.y * y);
                    P.d = vsem(m.plocha.d);
                    P.nz = vsem(m.plocha.n.z);
                    P.barva = vsem(static_cast<int32_t>(m.barva));
                }
                if (pocet == 0) continue;
                for (int32_t b = 0; b < bloku; b++) {
                    const int32_t j = b * BLOK;
                    const v4f x0 = nacti4f(sloupce + j), x1 = nacti4f(sloupce + j + 4);
                    v4f z0 = nacti4f(hloubky + j), z1 = nacti4f(hloubky + j + 4);
                    v4i b0 = nacti4i(barvy + j), b1 = nacti4i(barvy + j + 4);
                    testBloku(plochy, pocet, y, x0, x1, &z0, &z1, &b0, &b1);
                    uloz4(hloubky + j, z0);
                    uloz4(hloubky + j + 4, z1);
                    uloz4(barvy + j, b0);
                    uloz4(barvy + j + 4, b1);
                }
            }
            zapisRadek(i, barvy, j0, n);
            y = y - krok;   // one step down
        }
    }
}
