// The kernels of the engineered forms, for one vector width: included once by each
// of rychle_zaklad.cpp, rychle_256.cpp and rychle_512.cpp, after RYCHLE_SIRKA (lanes
// of a vector: 4, 8 or 16 floats) and RYCHLE_VEKTORU (vectors side by side) are set.
// Everything here is file-local (rychle_cesty.h says why); the file that includes it
// names the path these functions make.
//
// Both kernels do exactly the work of their algorithm, with the same single-precision
// operations in the same order as the step-by-step description, so the pictures do
// not depend on the width. What makes them fast is only how the work is laid out:
// whole rows cleared and written at once, and work side by side in SIMD lanes, each
// lane doing the full work of its own row or pixel: zbuf walks one polygon's spans on
// a group of rows at once (each row its own running sum, its own cells), and vid2
// tests a block of pixels at once.
//
// Arithmetic is written with the compiler's generic vector extensions (+, -, *, / are
// the single-precision operations lane by lane; -ffp-contract=off keeps every product
// rounded). Comparisons, selections and stores go through the few helpers below: on
// 512-bit lanes they use the processor's mask registers and masked stores, elsewhere
// masks are vectors with all bits set where true.
#include <cstdint>
#include <cstring>

#include "geometry/geometrie.h"
#include "platform/grafika.h"   // only functions that are not inline: see rychle_cesty.h
#include "platform/sluzby.h"
#include "render/pravidla.h"
#include "render/render.h"
#include "render/rychle_cesty.h"

#if defined(__SSE2__)
#include <immintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace {

constexpr int W = RYCHLE_SIRKA;     // lanes of a vector
constexpr int N = RYCHLE_VEKTORU;   // vectors side by side

typedef float vf __attribute__((vector_size(4 * W)));
typedef int32_t vi __attribute__((vector_size(4 * W)));

// Every lane the same value. A float goes through its bits: 0 + f would turn -0 into
// +0 (and cost an add).
inline vi vsem(int32_t i) { return vi{} + i; }
#if RYCHLE_SIRKA == 16
inline vf vsem(float f) { return _mm512_set1_ps(f); }
#else
inline vf vsem(float f) { return reinterpret_cast<vf>(vsem(__builtin_bit_cast(int32_t, f))); }
#endif
inline vf nacti(const float *p) {
    vf v;
    memcpy(&v, p, sizeof v);
    return v;
}
inline vi nacti(const int32_t *p) {
    vi v;
    memcpy(&v, p, sizeof v);
    return v;
}
inline void uloz(float *p, vf v) { memcpy(p, &v, sizeof v); }
inline void uloz(int32_t *p, vi v) { memcpy(p, &v, sizeof v); }

// Masks of a comparison, lane by lane, and what is done with them.
#if RYCHLE_SIRKA == 16
typedef __mmask16 maska;
inline maska mensi(vf a, vf b) { return _mm512_cmp_ps_mask(a, b, _CMP_LT_OQ); }
inline maska nejvys(vf a, vf b) { return _mm512_cmp_ps_mask(a, b, _CMP_LE_OQ); }
inline maska mensi(vi a, vi b) { return _mm512_cmplt_epi32_mask(reinterpret_cast<__m512i>(a), reinterpret_cast<__m512i>(b)); }
// Lanes of k where also a >= b, a <= b. The half-planes' comparison is made whole and
// then and-ed: made under the mask it would wait for the edge before.
inline maska aNejmene(maska k, vf a, vf b) { return static_cast<maska>(k & _mm512_cmp_ps_mask(a, b, _CMP_GE_OQ)); }
inline maska aNejvys(maska k, vf a, vf b) { return _mm512_mask_cmp_ps_mask(k, a, b, _CMP_LE_OQ); }
inline maska aVetsi(maska k, vf a, vf b) { return _mm512_mask_cmp_ps_mask(k, a, b, _CMP_GT_OQ); }
inline maska zadna() { return 0; }
inline maska ne(maska m) { return static_cast<maska>(~m); }
inline bool nektery(maska m) { return m != 0; }
inline unsigned bity(maska m) { return m; }
inline vf vyber(maska m, vf a, vf b) { return _mm512_mask_blend_ps(m, b, a); }
inline vi vyber(maska m, vi a, vi b) {
    return reinterpret_cast<vi>(_mm512_mask_blend_epi32(m, reinterpret_cast<__m512i>(b), reinterpret_cast<__m512i>(a)));
}
// a / b where the mask is set, else jinak.
inline vf podilKde(maska m, vf a, vf b, vf jinak) { return _mm512_mask_div_ps(jinak, m, a, b); }
// n + 1 where the mask is set.
inline vi jednaKde(vi n, maska m) {
    return reinterpret_cast<vi>(_mm512_mask_add_epi32(reinterpret_cast<__m512i>(n), m, reinterpret_cast<__m512i>(n),
                                                      _mm512_set1_epi32(1)));
}
// Writes the lanes of v where the mask is set; the others stay as they are in memory.
inline void ulozKde(float *p, maska m, vf v) { _mm512_mask_storeu_ps(p, m, v); }
inline void ulozKde(int32_t *p, maska m, vi v) { _mm512_mask_storeu_epi32(p, m, reinterpret_cast<__m512i>(v)); }
#else
typedef vi maska;
inline maska mensi(vf a, vf b) { return a < b; }
inline maska nejvys(vf a, vf b) { return a <= b; }
inline maska mensi(vi a, vi b) { return a < b; }
inline maska aNejmene(maska k, vf a, vf b) { return k & (a >= b); }
inline maska aNejvys(maska k, vf a, vf b) { return k & (a <= b); }
inline maska aVetsi(maska k, vf a, vf b) { return k & (a > b); }
inline maska zadna() { return vi{}; }
inline maska ne(maska m) { return ~m; }
// Bit i set where lane i of the mask is: one instruction where there is one.
inline unsigned bity(maska m) {
#if RYCHLE_SIRKA == 4 && defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#elif RYCHLE_SIRKA == 8 && defined(__AVX__)
    return static_cast<unsigned>(_mm256_movemask_ps(reinterpret_cast<__m256>(m)));
#elif RYCHLE_SIRKA == 4 && defined(__wasm_simd128__)
    return wasm_i32x4_bitmask(reinterpret_cast<v128_t>(m));
#else
    unsigned b = 0;
    for (int i = 0; i < W; i++) b |= (m[i] & 1u) << i;
    return b;
#endif
}
inline bool nektery(maska m) { return bity(m) != 0; }
inline vf vyber(maska m, vf a, vf b) {
    return reinterpret_cast<vf>((reinterpret_cast<vi>(a) & m) | (reinterpret_cast<vi>(b) & ~m));
}
inline vi vyber(maska m, vi a, vi b) { return (a & m) | (b & ~m); }
inline vf podilKde(maska m, vf a, vf b, vf jinak) { return vyber(m, a / b, jinak); }
inline vi jednaKde(vi n, maska m) { return n - m; }   // a set lane is -1
inline void ulozKde(float *p, maska m, vf v) { uloz(p, vyber(m, v, nacti(p))); }
inline void ulozKde(int32_t *p, maska m, vi v) { uloz(p, vyber(m, v, nacti(p))); }
#endif
inline maska a(maska x, maska y) { return x & y; }

// A cell's colour in the row z-buffer. On 512-bit lanes a byte (colours are 1..15),
// written by a masked byte store: a fifth of the cell, so a group of rows takes less
// cache and its rows go to the screen as plain copies. Elsewhere four bytes, so that
// the depth comparison's mask selects the colour as well.
#if RYCHLE_SIRKA == 16
typedef uint8_t barva_t;
inline void ulozBarvuKde(barva_t *p, maska m, int32_t barva) {
    _mm_mask_storeu_epi8(p, m, _mm_set1_epi8(static_cast<char>(barva)));
}
#else
typedef int32_t barva_t;
inline void ulozBarvuKde(barva_t *p, maska m, int32_t barva) { ulozKde(p, m, vsem(barva)); }
#endif

// Puts columns od..od+n-1 of row i on the screen, in the colours barvy[0..n-1]: when
// the viewport is the whole screen written into the framebuffer in one pass (cut to
// the screen's width, as putpixel would clip it); else pixel by pixel.
template <typename T>
void zapisRadek(int32_t i, const T *barvy, int32_t od, int32_t n) {
    unsigned char *radek = grafCelyRadek(i);
    if (radek == nullptr) {
        zapisPoPixelech(i, barvy, od, n);
        return;
    }
    const int32_t sirka = getmaxx() + 1;
    const int32_t vidno = sirka - od < n ? sirka - od : n;
    if constexpr (sizeof(T) == 1) {
        if (vidno > 0) memcpy(radek + od, barvy, static_cast<size_t>(vidno));
    } else {
        int32_t j = 0;
#if defined(__wasm_simd128__)
        // Sixteen pixels a store: four vectors of colours narrowed to bytes (0..15
        // after the mask, so the saturating narrowings keep them). The compiler's own
        // loop stores four bytes at a time there.
        if constexpr (sizeof(T) == 4) {
            const v128_t pat = wasm_i32x4_splat(15);
            for (; j + 16 <= vidno; j += 16) {
                const v128_t a = wasm_v128_and(wasm_v128_load(barvy + j), pat);
                const v128_t b = wasm_v128_and(wasm_v128_load(barvy + j + 4), pat);
                const v128_t c = wasm_v128_and(wasm_v128_load(barvy + j + 8), pat);
                const v128_t d = wasm_v128_and(wasm_v128_load(barvy + j + 12), pat);
                wasm_v128_store(radek + od + j,
                                wasm_u8x16_narrow_i16x8(wasm_u16x8_narrow_i32x4(a, b), wasm_u16x8_narrow_i32x4(c, d)));
            }
        }
#endif
        for (; j < vidno; j++) radek[od + j] = static_cast<unsigned char>(barvy[j] & 15);
    }
}
inline maska nebo(maska x, maska y) { return x | y; }

// The W x W matrix of the W vectors transposed: lane s of m[r] becomes lane r of m[s].
// Each of the log2(W) rounds interleaves vector i with vector i + W/2, so after them
// all every lane has moved to its transposed place.
inline void prohod(vf m[W]) {
    for (int kolo = 1; kolo < W; kolo *= 2) {
        vf t[W];
        for (int i = 0; i < W / 2; i++) {
#if RYCHLE_SIRKA == 4
            t[2 * i] = __builtin_shufflevector(m[i], m[i + W / 2], 0, 4, 1, 5);
            t[2 * i + 1] = __builtin_shufflevector(m[i], m[i + W / 2], 2, 6, 3, 7);
#elif RYCHLE_SIRKA == 8
            t[2 * i] = __builtin_shufflevector(m[i], m[i + W / 2], 0, 8, 1, 9, 2, 10, 3, 11);
            t[2 * i + 1] = __builtin_shufflevector(m[i], m[i + W / 2], 4, 12, 5, 13, 6, 14, 7, 15);
#else
            t[2 * i] = __builtin_shufflevector(m[i], m[i + W / 2], 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21,
                                               6, 22, 7, 23);
            t[2 * i + 1] = __builtin_shufflevector(m[i], m[i + W / 2], 8, 24, 9, 25, 10, 26, 11, 27, 12, 28,
                                                   13, 29, 14, 30, 15, 31);
#endif
        }
        for (int i = 0; i < W; i++) m[i] = t[i];
    }
}

// Depth of a polygon's plane above the scene point (x, y): the plane equation
// n.x*x + n.y*y + n.z*z + d = 0 solved for z. The scene reader keeps only polygons
// with |n.z| > odchylka, so the division is defined. The two renderers group the
// terms differently, and each grouping is part of its algorithm (it decides the
// last bit of z, and so which of two nearly equal depths wins): the per-pixel test,
// at the pixel's own point, (-n.x*x - n.y*y - d) / n.z with mnx = -n.x and
// nyy = n.y*y; the row z-buffer, along a row, (-n.x*x - pom) / n.z with the row's
// constant part pom = n.y*y + d (only its numerator here: the division is made under
// a mask).
inline vf hloubkaBodu(vf mnx, vf x, vf nyy, vf d, vf nz) { return (mnx * x - nyy - d) / nz; }
inline vf citatelVRadku(vf mnx, vf x, vf pom) { return mnx * x - pom; }

// ------------------------------------------------------------ row z-buffer ----

// Rows of the screen the row z-buffer works on at once: one polygon's spans on this
// many consecutive rows are walked side by side, one row a vector lane. Each row
// keeps its own buffer and is offered the polygons in array order; only the walks
// run together. The adds of one running sum depend on each other, so a single row's
// walk waits on every add; a group of rows keeps the adds and the divisions of
// independent sums in flight.
constexpr int RADKU = W * N;
static_assert(RADKU <= 32, "a group's rows are the bits of an unsigned");

// The buffer of RADKU rows: depths and colours in separate arrays, each row rozestup
// cells apart. The
// walk reads and writes W cells at a time, so every row has W cells of slack past
// its delka; they are never drawn.
struct radky_bufferu {
    float *hloubky;
    barva_t *barvy;
    int32_t rozestup;
};

// The spans of the polygon on the RADKU rows, lane r of vector h on the row at scene
// y[h][r]: from X1 to X2 (X1 <= X2) in the lanes of the masks ok[h], the rows that at
// least two edges meet; the others pass the polygon's integer bounds but miss its
// true outline (the fraction lost by truncating a bound). Every lane makes its own
// row's edge search, in edge order; the lanes only share the loop over the edges.
void rozpeti(const mnohouhelnik &m, const vf *y, vf *X1, vf *X2, maska *ok) {
    vi potkanych[N];
    maska vodorovna[N], prusecik[N];
    vf v1[N], v2[N];   // leftmost and rightmost end of the horizontal edges met
    vf p1[N], p2[N];   // leftmost and rightmost crossing of the other edges met
    for (int h = 0; h < N; h++) {
        potkanych[h] = vsem(0);
        vodorovna[h] = prusecik[h] = zadna();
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
        const vf A = vsem(ya), B = vsem(yb);
        maska potka[N], nekde = zadna();
        for (int h = 0; h < N; h++) {
            potka[h] = ne(nebo(a(mensi(y[h], A), mensi(y[h], B)), a(mensi(A, y[h]), mensi(B, y[h]))));
            nekde = nebo(nekde, potka[h]);
        }
        ya = yb;
        if (!nektery(nekde)) continue;
        const float xa = body[i].x, xb = body[dalsi].x;
        const polorovina &p = m.pol[i];
        const bool vodorovna_hrana = p.a > -odchylka && p.a < odchylka;
        for (int h = 0; h < N; h++) {
            const maska q = potka[h];
            potkanych[h] = jednaKde(potkanych[h], q);
            if (vodorovna_hrana) {
                // |a| is the edge's extent in y: the edge is horizontal.
                const vf l = vsem(xa < xb ? xa : xb);
                const vf r = vsem(xa < xb ? xb : xa);
                v1[h] = vyber(a(q, nebo(ne(vodorovna[h]), mensi(l, v1[h]))), l, v1[h]);
                v2[h] = vyber(a(q, nebo(ne(vodorovna[h]), mensi(v2[h], r))), r, v2[h]);
                vodorovna[h] = nebo(vodorovna[h], q);
            } else {
                // Where the edge's line a*x + b*y + c = 0 crosses the row.
                const vf x = (vsem(-p.c) - vsem(p.b) * y[h]) / vsem(p.a);
                p1[h] = vyber(a(q, nebo(ne(prusecik[h]), mensi(x, p1[h]))), x, p1[h]);
                p2[h] = vyber(a(q, nebo(ne(prusecik[h]), mensi(p2[h], x))), x, p2[h]);
                prusecik[h] = nebo(prusecik[h], q);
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
        ok[h] = mensi(vsem(1), potkanych[h]);
    }
}

// Polygon m's spans on the rows of the group that it reaches (bit r of radky: row r
// at scene y[r], y[0..RADKU-1] all read), walked together: lane r holds row r's
// running sum and its cell (krok > 0). Returns the rows of radky that at least two
// edges meet (bit r for row r), whether or not their spans reach the buffer.
unsigned vyplnRadky(const radky_bufferu &b, int delka, const mnohouhelnik &m, const float *y,
                    unsigned radky, float Ox, float krok) {
    vf Y[N], X1[N], X2[N];
    maska spany[N];
    for (int h = 0; h < N; h++) Y[h] = nacti(y + W * h);
    rozpeti(m, Y, X1, X2, spany);
    // Per lane: where the walk of its span enters the buffer: the running sum x3 at
    // the first cell written, the span's right end x2, and the cells left from the
    // first one to the buffer's end. A lane that writes no cell has x2 = -inf: no
    // sample of its sum lies within it.
    alignas(64) float x3[RADKU] = {}, x2[RADKU];
    alignas(64) int32_t prvni[RADKU] = {}, zbyva[RADKU] = {};
    unsigned sespanem = 0;   // bit r: row r has a span
    unsigned zive = 0;       // bit r: row r's walk writes cells
    for (int h = 0; h < N; h++) sespanem |= bity(spany[h]) << (W * h);
    sespanem &= radky;
    for (int r = 0; r < RADKU; r++) {
        x2[r] = -__builtin_inff();
        if (!(sespanem >> r & 1u)) continue;
        if (!vstupDoBufferu(X1[r / W][r % W], X2[r / W][r % W], Ox, krok, delka, &x3[r], &prvni[r])) continue;
        x2[r] = X2[r / W][r % W];
        zbyva[r] = delka - prvni[r];
        zive |= 1u << r;
    }
    if (!zive) return sespanem;

    const vf mnx = vsem(-m.plocha.n.x), nz = vsem(m.plocha.n.z), k = vsem(krok);
    const vf nic = vsem(-__builtin_inff());
    const int32_t barva = m.barva;
    // Each row's cells, read here once: the stores of the walk cannot change them.
    float *hloubky[RADKU];
    barva_t *barvy[RADKU];
    for (int r = 0; r < RADKU; r++) {
        hloubky[r] = b.hloubky + static_cast<size_t>(r) * static_cast<size_t>(b.rozestup);
        barvy[r] = b.barvy + static_cast<size_t>(r) * static_cast<size_t>(b.rozestup);
    }
    vf X[N], XK[N], POM[N];
    vi Z0[N];   // cells left to the buffer's end from the block's first one, per lane
    for (int h = 0; h < N; h++) {
        X[h] = nacti(x3 + W * h);
        XK[h] = nacti(x2 + W * h);
        Z0[h] = nacti(zbyva + W * h);
        // The part of the plane equation that is constant along each row.
        POM[h] = vsem(m.plocha.n.y) * Y[h] + vsem(m.plocha.d);
    }
    for (int32_t t = 0; zive; t += W) {
        // W steps of every lane's walk: the samples and their depths. The W sums of a
        // lane are its row's running sum. Where the walk ends (the sum passed x2, or
        // the cell the buffer's end) no cell is written: the depth there becomes
        // -inf, which no cell's depth is below. Both only grow along the walk, so a
        // lane whose last step is within had all of them within, and a lane whose
        // last step is not stays ended. (The depth of a step is the same number
        // whether the division is masked or not.)
        vf Z[N][W];
        unsigned dalsi = 0;
        if constexpr (W == 16) {
            // With mask registers the ends cost a comparison or two a step: the
            // division itself leaves -inf where the walk has ended.
            maska uvnitr[N];
            for (int s = 0; s < W; s++) {
                for (int h = 0; h < N; h++) {
                    uvnitr[h] = a(nejvys(X[h], XK[h]), mensi(vsem(s), Z0[h]));
                    Z[h][s] = podilKde(uvnitr[h], citatelVRadku(mnx, X[h], POM[h]), nz, nic);
                    X[h] = X[h] + k;
                }
            }
            for (int h = 0; h < N; h++) dalsi |= bity(uvnitr[h]) << (W * h);
        } else {
            // Elsewhere the block's steps are made first without the ends, and only a
            // block in which some walk ends is made again with them, from its first
            // sum.
            vf X0[N], XP[N];   // the block's first and last sums
            for (int h = 0; h < N; h++) X0[h] = X[h];
            for (int s = 0; s < W; s++) {
                for (int h = 0; h < N; h++) {
                    XP[h] = X[h];
                    Z[h][s] = citatelVRadku(mnx, X[h], POM[h]) / nz;
                    X[h] = X[h] + k;
                }
            }
            for (int h = 0; h < N; h++)
                dalsi |= bity(a(nejvys(XP[h], XK[h]), mensi(vsem(W - 1), Z0[h]))) << (W * h);
            if (zive & ~dalsi) {
                for (int h = 0; h < N; h++) {
                    vf x = X0[h];
                    for (int s = 0; s < W; s++) {
                        Z[h][s] = vyber(a(nejvys(x, XK[h]), mensi(vsem(s), Z0[h])), Z[h][s], nic);
                        x = x + k;
                    }
                }
            }
        }
        for (int h = 0; h < N; h++) Z0[h] = Z0[h] - W;
        // Transposed, a vector holds one row's W consecutive cells: the depth test of
        // those cells at once. The cell keeps the largest z offered to it; strictly
        // greater, so at equal depth the earlier polygon keeps it.
        for (int h = 0; h < N; h++) prohod(Z[h]);
        for (int r = 0; r < RADKU; r++) {
            if (!(zive >> r & 1u)) continue;
            const size_t j = static_cast<size_t>(prvni[r] + t);
            const vf &z = Z[r / W][r % W];
            const maska blizsi = mensi(nacti(hloubky[r] + j), z);
            ulozKde(hloubky[r] + j, blizsi, z);
            ulozBarvuKde(barvy[r] + j, blizsi, barva);
        }
        zive &= dalsi;
    }
    return sespanem;
}

int jadroVyplnBuffer(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y, float Ox,
                     float krok) {
    // A scene that collapses to one point: the single-point fill, as zbuf draws it.
    if (!(krok > 0)) return vyplnJedinymBodemRychle(buffer, delka, mnoh, y, Ox);

    // The one row in the layout zbuf's rows have (depths and colours apart, W cells of
    // slack), walked by vyplnRadky as row 0 of a group, the other rows of the
    // group left out; then the cells go back into the caller's buffer.
    const int32_t n = delka > 0 ? delka : 0;
    const size_t bunek = static_cast<size_t>(n) + W;
    void *blok = pridel(bunek, sizeof(float) + sizeof(barva_t));
    if (blok == nullptr) {
        nedostatekPametiProRadek();
        return 0;
    }
    const radky_bufferu b{static_cast<float *>(blok), reinterpret_cast<barva_t *>(static_cast<float *>(blok) + bunek),
                          n + W};
    for (int32_t j = 0; j < n; j++) {
        b.hloubky[j] = buffer[j].sour_z;
        b.barvy[j] = static_cast<barva_t>(buffer[j].barva);
    }
    float yr[RADKU] = {};
    yr[0] = y;
    const unsigned spany = vyplnRadky(b, n, mnoh, yr, 1u, Ox, krok);
    for (int32_t j = 0; j < n; j++) {
        buffer[j].sour_z = b.hloubky[j];
        buffer[j].barva = static_cast<int16_t>(b.barvy[j]);
    }
    uvolni(blok);
    return spany & 1u ? 1 : 0;
}

// Rows od..po-1 (a band: render/render.h); 0 without its buffer, saying nothing.
int jadroZbufRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po) {
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox,
             &Oy, &minz);
    if (maxx <= 0 || od >= po) return 1;   // nothing to draw

    // RADKU rows of maxx cells (and the slack), used again for every group of rows.
    radky_bufferu b;
    // One more row of depths holds the cleared row, copied into a row to clear it
    // (libc's copy is the fastest there is; on 512-bit lanes the row is simply
    // filled, one store a vector, which reads nothing).
    b.rozestup = maxx + W;
    const size_t bunek = static_cast<size_t>(RADKU) * static_cast<size_t>(b.rozestup);
    void *blok = maxx > INT32_MAX - W
                     ? nullptr
                     : pridel(bunek + static_cast<size_t>(b.rozestup), sizeof(float) + sizeof(barva_t));
    if (blok == nullptr) return 0;
    b.hloubky = static_cast<float *>(blok);
    float *const prazdny = b.hloubky + bunek;
    b.barvy = reinterpret_cast<barva_t *>(prazdny + b.rozestup);

    // The cleared depth lies below every vertex of every polygon, so the first
    // polygon offered to a cell always takes it.
    const float prazdna = minz - 1;
    for (int32_t j = 0; j < maxx; j++) prazdny[j] = prazdna;
    float y = Oy;   // scene y of the next row, a running sum
    for (int32_t i = 0; i < od; i++) y = y - krok;   // through the rows above the band
    for (int32_t i0 = od; i0 < po; i0 += RADKU) {
        const int radku = po - i0 < RADKU ? static_cast<int>(po - i0) : RADKU;
        alignas(64) float yr[RADKU] = {};
        for (int r = 0; r < radku; r++) {
            yr[r] = y;
            y = y - krok;   // one step down
            // Clear the row: no colour, the depth below everything.
            float *h = b.hloubky + static_cast<size_t>(r) * static_cast<size_t>(b.rozestup);
            barva_t *c = b.barvy + static_cast<size_t>(r) * static_cast<size_t>(b.rozestup);
            if constexpr (W == 16) {
                for (int32_t j = 0; j < maxx; j += W) uloz(h + j, vsem(prazdna));   // into the slack
            } else {
                memcpy(h, prazdny, static_cast<size_t>(maxx) * sizeof(float));
            }
            memset(c, 0, static_cast<size_t>(maxx) * sizeof(barva_t));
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
                barva_t *c = b.barvy + static_cast<size_t>(r) * static_cast<size_t>(b.rozestup);
                pol_buf bod{h[0], static_cast<int16_t>(c[0])};
                vyplnJedinymBodemRychle(&bod, 1, mn[k], yr[r], Ox);
                for (int32_t j = 0; j < maxx; j++) {
                    h[j] = bod.sour_z;
                    c[j] = static_cast<barva_t>(bod.barva);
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

// Pixels tested side by side: NV vectors of W (two independent chains of tests at
// least, so that one block's edges wait on each other less).
#ifndef RYCHLE_VEKTORU_VID2
#define RYCHLE_VEKTORU_VID2 RYCHLE_VEKTORU
#endif
constexpr int NV = RYCHLE_VEKTORU_VID2;
constexpr int BLOK = W * NV;
// Columns drawn in one pass over the rows; the scene x of these columns is worked
// out once per drawing and kept here (on the stack). A wider screen is drawn in
// strips of this many columns, each strip's x values continuing the same sum.
constexpr int PAS = 2048;
static_assert(PAS % BLOK == 0);

// One edge's half-plane on the current row: a*x + (b*y) + c, its b*y made once a row.
struct hrana_v_radku {
    float a, by, c;
};

// What the test needs of one polygon on the current row.
struct plocha_v_radku {
    const hrana_v_radku *hrany;
    int hran;
    float mix, max;              // integer x bounds as floats
    float mnx, nyy, d, nz;       // depth: -n.x, n.y * y, d, n.z
    int32_t barva;
};

// The per-pixel test of the pixels of one block, lanes x[0..NV-1] (their scene x),
// all on the row at scene y, against the polygons of the row in array order.
// z[h]: the largest depth found so far per lane, c[h] its colour; updated.
inline void testBloku(const plocha_v_radku *plochy, int pocet, const vf *x, vf *z, vi *c) {
    for (int k = 0; k < pocet; k++) {
        const plocha_v_radku &P = plochy[k];
        // patriPlose, lane by lane. First the integer x bounds, both ends inclusive.
        maska uvnitr[NV], nekde = zadna();
        for (int h = 0; h < NV; h++) {
            uvnitr[h] = aNejvys(aNejmene(ne(zadna()), x[h], vsem(P.mix)), x[h], vsem(P.max));
            nekde = nebo(nekde, uvnitr[h]);
        }
        if (!nektery(nekde)) continue;
        // Then the half-planes in edge order: a point is inside an edge when
        // a*x + b*y + c >= 0, so a point on the edge's line is inside; the
        // comparison is with exactly zero. A lane that fails stays failed; the test
        // of the block ends when every lane has failed.
        for (int e = 0; e < P.hran; e++) {
            const hrana_v_radku &H = P.hrany[e];
            nekde = zadna();
            for (int h = 0; h < NV; h++) {
                uvnitr[h] = aNejmene(uvnitr[h], vsem(H.a) * x[h] + vsem(H.by) + vsem(H.c), vsem(0.0f));
                nekde = nebo(nekde, uvnitr[h]);
            }
            if (!nektery(nekde)) break;
        }
        if (!nektery(nekde)) continue;
        // The depth at each pixel's own scene point. Nearer means larger z; strictly
        // greater, so at equal depth the earlier polygon keeps the pixel.
        for (int h = 0; h < NV; h++) {
            const vf hl = hloubkaBodu(vsem(P.mnx), x[h], vsem(P.nyy), vsem(P.d), vsem(P.nz));
            const maska vezmi = aVetsi(uvnitr[h], hl, z[h]);
            z[h] = vyber(vezmi, hl, z[h]);
            c[h] = vyber(vezmi, vsem(P.barva), c[h]);
        }
    }
}

// Rows od..po-1 (a band: render/render.h).
void jadroVid2Radky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po) {
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox,
             &Oy, &minz);
    if (maxx <= 0 || od >= po) return;

    // The half-planes of every polygon on the current row, one array for the drawing.
    int hran = 0;
    for (int k = 0; k < pocetmnoh; k++) hran += mn[k].pocet_bodu;
    hrana_v_radku *hrany = static_cast<hrana_v_radku *>(pridel(static_cast<size_t>(hran), sizeof(hrana_v_radku)));
    if (hrany == nullptr) {
        // No memory for them (a few kilobytes): the lecture form draws the same rows.
        vid2Radky(mn, pocetmnoh, maxx, maxy, od, po);
        return;
    }

    // The scene x of every column, the running sum Ox, Ox + krok, ... along the row,
    // the same for every row: computed once per drawing. Lanes past the last column
    // are tested too but never drawn.
    alignas(64) float sloupce[PAS];
    alignas(64) int32_t barvy[PAS];
    // The polygons whose y bounds hold the current row, in array order, in groups.
    constexpr int SKUPINA = 16;
    plocha_v_radku plochy[SKUPINA];
    // Per pixel of the strip: the largest depth and its colour.
    alignas(64) float hloubky[PAS];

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
        for (int32_t i = 0; i < od; i++) y = y - krok;   // through the rows above the band
        for (int32_t i = od; i < po; i++) {
            // Nothing found yet: the background, below every vertex of every polygon.
            for (int32_t j = 0; j < bloku * BLOK; j++) {
                hloubky[j] = minz - 1;
                barvy[j] = 0;
            }
            for (int k0 = 0; k0 < pocetmnoh; k0 += SKUPINA) {
                // The row must lie within a polygon's integer y bounds: the same test
                // for every pixel of the row, so made once for the row.
                int pocet = 0;
                hrana_v_radku *volna = hrany;
                for (int k = k0; k < pocetmnoh && k < k0 + SKUPINA; k++) {
                    const mnohouhelnik &m = mn[k];
                    if (!(static_cast<float>(m.miy) <= y && y <= static_cast<float>(m.may))) continue;
                    plocha_v_radku &P = plochy[pocet++];
                    for (int e = 0; e < m.pocet_bodu; e++)
                        volna[e] = hrana_v_radku{m.pol[e].a, m.pol[e].b * y, m.pol[e].c};
                    P.hrany = volna;
                    P.hran = m.pocet_bodu;
                    volna += m.pocet_bodu;
                    P.mix = static_cast<float>(m.mix);
                    P.max = static_cast<float>(m.max);
                    P.mnx = -m.plocha.n.x;
                    P.nyy = m.plocha.n.y * y;
                    P.d = m.plocha.d;
                    P.nz = m.plocha.n.z;
                    P.barva = m.barva;
                }
                if (pocet == 0) continue;
                for (int32_t blok = 0; blok < bloku; blok++) {
                    const int32_t j = blok * BLOK;
                    vf xs[NV], z[NV];
                    vi c[NV];
                    for (int h = 0; h < NV; h++) {
                        xs[h] = nacti(sloupce + j + W * h);
                        z[h] = nacti(hloubky + j + W * h);
                        c[h] = nacti(barvy + j + W * h);
                    }
                    testBloku(plochy, pocet, xs, z, c);
                    for (int h = 0; h < NV; h++) {
                        uloz(hloubky + j + W * h, z[h]);
                        uloz(barvy + j + W * h, c[h]);
                    }
                }
            }
            zapisRadek(i, barvy, j0, n);
            y = y - krok;   // one step down
        }
    }
    uvolni(hrany);
}

} // namespace
