// Rendering: the view mapping from screen pixels to the scene's plane 0xy, and the
// two hidden-surface algorithms (a one-row z-buffer and a per-pixel test) in the form
// they are taught. Projection is orthographic along z; the larger z is seen.
//
// Beside this header: render/pozorovani.h (watching these forms at work),
// render/rychle.h (the engineered forms), render/pravidla.h (the rules both forms
// share to the bit) and render/obrazovka.h (graphics start-up).
#pragma once

#include <cstdint>

#include "geometry/geometrie.h"

// Scene bounds over the first pocetmnoh (>= 1) polygons ("urci maxima" = find the
// extremes): largest x, largest y, smallest x, smallest y, smallest z of the integer
// bound fields, as floats.
void urciMaxima(const mnohouhelnik *mn, int pocetmnoh, float *max, float *may,
                float *mix, float *miy, float *miz);

// View mapping ("urci koeficienty") for a screen of maxx columns and maxy rows:
// krok = scene units per pixel, Ox/Oy = scene x/y of column 0/row 0, miz = the
// scene's smallest miz. Pixel (j, i) stands for (Ox + j*krok, Oy - i*krok).
void urciKoef(const mnohouhelnik *mn, int pocetmnoh, float maxx, float maxy,
              float *krok, float *Ox, float *Oy, float *miz);

// One cell of the row z-buffer ("polozka bufferu"): 6 bytes, as the help page says.
#pragma pack(push, 2)
struct pol_buf {
    float sour_z;     // largest depth written in the current row; minz - 1 when cleared
    int16_t barva;    // colour of the polygon that wrote sour_z; 0 when cleared
};
#pragma pack(pop)
static_assert(sizeof(pol_buf) == 6, "a row buffer cell takes 6 bytes");

// ------------------------------------------------------------ lecture forms ----
// The two renderers as the algorithms are taught, step by step (zbuf.cpp, vid2.cpp).
// The program draws and times with these.

// Row z-buffer renderer: draws columns 0..maxx-1 and rows 0..maxy-1 of the visible
// parts of mn[0..pocetmnoh-1] with putpixel. Returns 1 when drawn; 0 when no row
// buffer could be had (after its out-of-memory texts and a key wait).
int zbuf(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);

// Fills one polygon's span of the row at scene y into buffer[0..delka-1]
// ("vypln buffer" = fill the buffer): from the leftmost to the rightmost crossing of
// the edges that meet the row, or, when the row runs along a horizontal side, that
// whole side; depths sampled from x1 on in steps of krok, one cell each, a cell
// taking a strictly larger depth. Cells outside the buffer are never written.
// Returns 1 when a span was filled, 0 when fewer than two edges meet the row. With
// krok 0 (a scene that collapses to one point) the point (Ox, y) alone decides: the
// single-point fill of render/pravidla.h, 1 when the polygon covers the point.
int vyplnBuffer(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y,
                float Ox, float krok);

// Per-pixel renderer ("vid2"): tests every polygon at every pixel's scene point and
// paints the nearest. Same area as zbuf; no memory taken.
void vid2(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);

// The same drawings one band of rows at a time: rows od..po-1 of the picture
// (0 <= od <= po <= maxy), every pixel of them as the whole drawing puts it, with the
// same view mapping and the same running sums (the rows above the band are stepped
// through, not drawn). The whole drawing is the band 0..maxy, so bands that cover
// the rows draw the whole picture, in any order and at once on several threads:
// each band writes its own rows only. zbufRadky returns 0 when no row buffer could
// be had, saying nothing (zbuf says why); render/pasy.h has them watched.
int zbufRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po);
void vid2Radky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po);

// ---------------------------------------------------------- renderer table ----
// The renderers a run draws with, chosen once: the lecture forms or the engineered ones.
struct renderery {
    const char *jmeno;   // "lecture", "fast"
    int (*zbuf)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
    void (*vid2)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
};
extern const renderery renderery_vyklad;   // zbuf, vid2
extern const renderery renderery_rychle;   // zbufRychle, vid2Rychle (render/rychle.h)
