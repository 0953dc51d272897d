// The engineered forms of the two hidden-surface renderers: zbufRychle with
// vyplnBufferRychle (the row z-buffer) and vid2Rychle (the per-pixel test), beside
// the lecture forms of zbuf.cpp and vid2.cpp, which draw the same pictures.
//
// Both do exactly the work of their algorithm, with the same single-precision
// operations in the same order as the step-by-step description, so the pictures do
// not depend on how fast the code is. What makes them fast is only how the work is
// laid out: the span's constants in registers, a whole row cleared and written at
// once, and in vid2 several pixels tested side by side (SIMD lanes), each lane
// running the full per-pixel test of its own pixel.
#include <cstdint>
#include <cstring>

#include "platform/grafika.h"
#include "platform/konzole.h"
#include "render/render.h"

namespace {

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
inline float hloubkaVRadku(float mnx, float x, float pom, float nz) {
    return (mnx * x - pom) / nz;
}

// ------------------------------------------------------------ row z-buffer ----

// The span of the polygon on the row at scene y, from *x1 to *x2 (x1 <= x2); false
// when fewer than two edges meet the row (it passes the polygon's integer bounds but
// misses its true outline, the fraction lost by truncating a bound).
bool rozpeti(const mnohouhelnik &m, float y, float *x1, float *x2) {
    int potkanych = 0;
    bool vodorovna = false;
    float v1 = 0, v2 = 0;   // leftmost and rightmost end of the horizontal edges met
    bool prusecik = false;
    float p1 = 0, p2 = 0;   // leftmost and rightmost crossing of the other edges met
    const int pocet = m.pocet_bodu;
    const bod3d *body = m.body;
    float ya = body[0].y;   // y of the edge's first end, carried from the edge before
    for (int i = 0; i < pocet; i++) {
        const int dalsi = i + 1 == pocet ? 0 : i + 1;
        const float yb = body[dalsi].y;
        // Edge i meets the row when y lies in the closed interval between the y of
        // its two ends, in either order: ya <= y <= yb or ya >= y >= yb. It misses
        // only when both ends lie strictly above the row or both strictly below.
        const bool mimo = (ya > y && yb > y) | (ya < y && yb < y);
        ya = yb;
        if (mimo) continue;
        potkanych++;
        const float xa = body[i].x, xb = body[dalsi].x;
        const polorovina &p = m.pol[i];
        if (p.a > -odchylka && p.a < odchylka) {
            // |a| is the edge's extent in y: the edge is horizontal.
            float l = xa < xb ? xa : xb;
            float r = xa < xb ? xb : xa;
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
    if (potkanych < 2) return false;
    if (vodorovna) {
        // The row runs along a horizontal side: the span is that whole side, from
        // the leftmost to the rightmost end of its edges, however many collinear
        // pieces it is cut into. The crossings of the side's neighbours are not used:
        // a nearly horizontal neighbour's crossing is ill-conditioned.
        *x1 = v1;
        *x2 = v2;
    } else {
        // The leftmost and the rightmost crossing of all the edges that meet the row.
        // Usually two edges meet it; when the row passes exactly through a vertex
        // that is neither the highest nor the lowest, three (or four) do, and the two
        // that meet at that vertex cross the row in one point, so taking any two
        // could cut the row short. For a convex polygon the extremes are its row.
        *x1 = p1;
        *x2 = p2;
    }
    return true;
}

// Clears cells 0..maxx-1 of the row: depth prazdna, colour 0. Eight cells are 48
// bytes, written as one block copy of a prepared pattern (vector stores).
void vymazRadek(pol_buf *buffer, int32_t maxx, float prazdna) {
    const pol_buf prazdny = {prazdna, 0};
    unsigned char vzor[8 * sizeof(pol_buf)];
    for (size_t k = 0; k < 8; k++) memcpy(vzor + k * sizeof(pol_buf), &prazdny, sizeof(pol_buf));
    unsigned char *b = reinterpret_cast<unsigned char *>(buffer);
    const size_t bajtu = static_cast<size_t>(maxx) * sizeof(pol_buf);
    size_t j = 0;
    for (; j + sizeof vzor <= bajtu; j += sizeof vzor) memcpy(b + j, vzor, sizeof vzor);
    memcpy(b + j, vzor, bajtu - j);
}

} // namespace

int vyplnBufferRychle(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y,
                      float Ox, float krok) {
    // A scene that collapses to one point (krok 0) has no walk to lay out: the
    // lecture form's rule for it, once.
    if (!(krok > 0)) return vyplnBuffer(buffer, delka, mnoh, y, Ox, krok);
    float x1, x2;
    if (!rozpeti(mnoh, y, &x1, &x2)) return 0;

    // The span's constants, held in registers for the walk.
    const float mnx = -mnoh.plocha.n.x;
    const float nz = mnoh.plocha.n.z;
    const int16_t barva = mnoh.barva;
    // The part of the plane equation that is constant along the row.
    const float pom = mnoh.plocha.n.y * y + mnoh.plocha.d;

    // The first cell: the crossing's distance from column 0 in steps, truncated
    // toward zero. Clamped before the conversion so that no float out of the int
    // range is converted; such a span lies wholly outside the buffer anyway.
    float f = (x1 - Ox) / krok;
    if (!(f > -1.0e9f)) f = -1.0e9f;
    if (f > 1.0e9f) f = 1.0e9f;
    int64_t index = static_cast<int64_t>(f);

    // The walk samples the depth at x1, x1 + krok, x1 + 2*krok ... (a running
    // single-precision sum), from the span's exact left end and not at each pixel's
    // own x: the row z-buffer works along the span its edges give, not on the pixel
    // grid, and the samples go into consecutive cells from the truncated first cell
    // on. It ends when the sum passes x2 or the cells pass the end of the buffer;
    // cells outside 0..delka-1 have no place in the row and are never written (our
    // choice: the span is clipped to the buffer).
    float x3 = x1;
    // Cells left of the buffer: only the sum moves on.
    while (index < 0) {
        if (!(x3 <= x2)) return 1;
        float dalsi = x3 + krok;
        index++;
        if (dalsi == x3) {
            // Far from the origin a small step can vanish in the sum: it stands
            // still, and every later cell takes this same sample until the walk
            // leaves the buffer. Those left of it keep none, so go to cell 0.
            index = 0;
            break;
        }
        x3 = dalsi;
    }
    if (index >= delka) return 1;
    pol_buf *bunka = buffer + index;
    pol_buf *const konec = buffer + delka;
    while (x3 <= x2 && bunka != konec) {
        const float z = hloubkaVRadku(mnx, x3, pom, nz);
        // The depth test: the cell keeps the largest z offered to it. Strictly
        // greater, so at equal depth the polygon offered first (the earlier one in
        // the array) keeps the cell.
        const float stara = bunka->sour_z;
        const bool blizsi = stara < z;
        bunka->sour_z = blizsi ? z : stara;
        bunka->barva = blizsi ? barva : bunka->barva;
        bunka++;
        x3 = x3 + krok;   // running sum; a sum that stands still ends at the buffer's end
    }
    return 1;
}

int zbufRychle(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox,
             &Oy, &minz);
    if (maxx <= 0 || maxy <= 0) return 1;   // nothing to draw

    // One row of maxx cells, 6 bytes each, used again for every row.
    pol_buf *buffer = static_cast<pol_buf *>(pridel(static_cast<size_t>(maxx), sizeof(pol_buf)));
    if (buffer == nullptr) {
        kchyba("Nedostatek pameti pro vypocet!\n");
        kprintf("Stiskni cokoliv pro navrat do menu.\n");
        cekejNaStisk();   // poll, read, and read the scan code of an extended key
        return 0;
    }

    // The cleared depth lies below every vertex of every polygon, so the first
    // polygon offered to a cell always takes it.
    const float prazdna = minz - 1;
    float y = Oy;   // scene y of the current row, a running sum
    for (int32_t i = 0; i < maxy; i++) {
        // Clear the row: no colour, the depth below everything.
        vymazRadek(buffer, maxx, prazdna);
        // Offer every polygon whose integer y bounds hold the row, in array order.
        for (int k = 0; k < pocetmnoh; k++) {
            if (static_cast<float>(mn[k].miy) <= y && y <= static_cast<float>(mn[k].may))
                vyplnBufferRychle(buffer, maxx, mn[k], y, Ox, krok);
        }
        // The row goes to the screen; column maxx and beyond are not drawn. When the
        // viewport is the whole screen the row is written into the framebuffer in one
        // pass (cut to the screen's width, as putpixel would clip it).
        if (unsigned char *radek = grafCelyRadek(i)) {
            const int32_t sirka = getmaxx() + 1;
            const int32_t n = maxx < sirka ? maxx : sirka;
            for (int32_t j = 0; j < n; j++) radek[j] = static_cast<unsigned char>(buffer[j].barva & 15);
        } else {
            for (int32_t j = 0; j < maxx; j++) putpixel(j, i, buffer[j].barva);
        }
        y = y - krok;
    }

    uvolni(buffer);
    return 1;
}

// ---------------------------------------------------------- per-pixel test ----

namespace {

// Four single-precision lanes, and the masks their comparisons give (all bits set
// where true). Written with the compiler's vector extensions: SSE2 on x86-64, the
// baseline every such CPU has; other targets get what their compiler makes of it.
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
// Lanes of a where the mask is set, else of b.
inline v4f vyber(v4i m, v4f a, v4f b) {
    return reinterpret_cast<v4f>((reinterpret_cast<v4i>(a) & m) | (reinterpret_cast<v4i>(b) & ~m));
}
inline v4i vyber(v4i m, v4i a, v4i b) { return (a & m) | (b & ~m); }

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
                    v4f x0, x1, z0, z1;
                    v4i b0, b1;
                    memcpy(&x0, sloupce + j, sizeof x0);
                    memcpy(&x1, sloupce + j + 4, sizeof x1);
                    memcpy(&z0, hloubky + j, sizeof z0);
                    memcpy(&z1, hloubky + j + 4, sizeof z1);
                    memcpy(&b0, barvy + j, sizeof b0);
                    memcpy(&b1, barvy + j + 4, sizeof b1);
                    testBloku(plochy, pocet, y, x0, x1, &z0, &z1, &b0, &b1);
                    memcpy(hloubky + j, &z0, sizeof z0);
                    memcpy(hloubky + j + 4, &z1, sizeof z1);
                    memcpy(barvy + j, &b0, sizeof b0);
                    memcpy(barvy + j + 4, &b1, sizeof b1);
                }
            }
            for (int32_t j = 0; j < n; j++) putpixel(j0 + j, i, barvy[j]);
            y = y - krok;   // one step down
        }
    }
}
