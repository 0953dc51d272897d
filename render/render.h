// Rendering: graphics start-up, the view mapping from screen pixels to the scene's
// plane 0xy, and the two hidden-surface algorithms (a one-row z-buffer and a
// per-pixel test). Projection is orthographic along z; the larger z is seen.
#pragma once

#include <cstdint>

#include "geometry/geometrie.h"

// Switches to graphics over the whole screen and returns 1. When graphics cannot
// start, writes the library's message to the error stream and ends the process with
// a non-zero code.
int inicGraf();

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

// What a row z-buffer does when no row buffer can be had, in either form: the
// out-of-memory text on the error stream, the request for a key, the key wait.
void nedostatekPametiProRadek();

// A scene that collapses to one point (krok 0): every cell of every row stands for
// the point (Ox, y). true with the polygon's depth there in *z when it covers the
// point, by the per-pixel test's rule, so that both renderers, in both forms, agree.
bool pokrytiJedinehoBodu(const mnohouhelnik &m, float y, float Ox, float *z);

// The cells a row z-buffer's span walk (krok > 0) goes through, in either form.
// The first cell ("prvni bunka"): the span's left end x1, as a distance from column 0
// (scene x Ox) in steps of krok, truncated toward zero. Clamped to +-1e9 before the
// conversion, so that no float beyond the integer range is converted; such a span
// lies wholly outside the buffer anyway. The result may lie outside the buffer.
inline int64_t prvniBunka(float x1, float Ox, float krok) {
    float f = (x1 - Ox) / krok;
    if (!(f > -1.0e9f)) f = -1.0e9f;
    if (f > 1.0e9f) f = 1.0e9f;
    return static_cast<int64_t>(f);
}
// The cell after cell index ("dalsi bunka"), when the step moves the running sum from
// x to dalsi: the next one, except that far from the origin a small step can vanish
// in the sum. Then it stands still, and every later cell takes this same sample until
// the walk leaves the buffer; the cells left of the buffer would keep none, so the
// walk goes to cell 0.
inline int64_t dalsiBunka(int64_t index, float x, float dalsi) {
    index++;
    if (dalsi == x && index < 0) index = 0;
    return index;
}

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
// Returns 1 when a span was filled, 0 when fewer than two edges meet the row.
int vyplnBuffer(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y,
                float Ox, float krok);

// Per-pixel renderer ("vid2"): tests every polygon at every pixel's scene point and
// paints the nearest. Same area as zbuf; no memory taken.
void vid2(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);

// --------------------------------------------------------- engineered forms ----
// The same algorithms with the work laid out for the machine (rychle.cpp: whole rows
// cleared and written at once, the spans of eight rows walked side by side, eight
// pixels tested side by side). Same signatures, the same pictures pixel for pixel;
// `kreslostroj --fast` draws with zbufRychle and vid2Rychle.
int zbufRychle(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
// zbufRychle's span fill run on the one row buffer[0..delka-1] (delka at most
// INT32_MAX - 4, as zbufRychle's rows): the cells are copied into a row of its layout
// (taken from the heap), walked as zbufRychle walks a row, and copied back. The
// program does not call it; it lets that walk be checked against vyplnBuffer alone.
int vyplnBufferRychle(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y,
                      float Ox, float krok);
void vid2Rychle(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);

// Warms the renderers up ("zahrej" = warm up; render/zahrati.cpp): draws a small
// built-in scene at 639x479 with both renderers of one form (the engineered ones when
// rychle is not 0, else the lecture ones) while no graphics screen is open, so that
// nothing is shown; does nothing when one is open. The web page calls it before the
// menu starts, until the calls stop getting faster, so that the browser has optimised
// the renderers' code before the first drawing the user times.
extern "C" void zahrejRenderery(int rychle);

// The renderers a run draws with, chosen once: the lecture forms or the engineered ones.
struct renderery {
    const char *jmeno;   // "lecture", "fast"
    int (*zbuf)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
    void (*vid2)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
};
extern const renderery renderery_vyklad;   // zbuf, vid2
extern const renderery renderery_rychle;   // zbufRychle, vid2Rychle
