// The table of hidden-surface algorithms ("algoritmy zakryti"): every algorithm the
// lab can draw, time, count and explain, in the order the lab lists them. The lab
// iterates this table and knows no algorithm by anything but its entry, so an
// algorithm added here is drawn by render, diff and time and watched by explain and
// the maps with no code of its own in lab/.
//
// What an entry promises:
//   - kresli draws columns 0..maxx-1 and rows 0..maxy-1 with putpixel, as zbuf does
//     (render/render.h), watched by nobody; 1 when drawn, 0 when its buffers could
//     not be had (after nedostatekPametiProRadek's texts and key wait).
//   - kresliPozorovane draws the same picture reporting to a pozorovatel: at least
//     the generic members of render/pozorovani.h (hloubkaPixelu, usek, prace) and
//     pixel for every pixel drawn. The watcher may rely on this: the colour of the
//     last pixel call for (j, i) is the picture's; the polygon that last took the
//     pixel (hloubkaPixelu with vzata, or usek) is the one shown; every unit of
//     work counted by spocti is also reported by prace, under the same key.
//   - spocti draws once more, counting the work into pocty[0..pocet_citacu-1]
//     (zeroed by it), counter k named citace[k].klic; 1/0 as kresli.
//   - vzorkuje names the renderer whose sampling the algorithm uses (span ends, first
//     cell and depths of zbuf's walk, or vid2's points, inside test and depths), so
//     its picture is compared with that renderer's.
//
// The operations (operaci): the one measure of work every algorithm shares, the sum
// of its counters marked do_operaci. Each marked counter counts an elementary step
// of a constant cost whatever the scene and the screen: a pixel put on the screen; a
// cell a span walk visits (its depth computed and compared, or a step left of the
// buffer); a polygon's bounds tested at a pixel, a half-plane evaluated; a depth
// computed outside a walk; an edge's crossing with a row found; a span's ends found;
// a comparison of two polygons (sorting, testing, deciding). Counters of groups of
// steps (rows, spans between crossings) and those that repeat another (zbuf's depth
// divisions, one for each cell walked in the buffer) are not marked. Clearing a
// buffer is not counted: every z-buffer clears one cell a pixel, as many as it puts.
//
// An algorithm added later: its lecture form in render/ (one file, reading like
// the lecture, its first comment naming whose sampling it uses), its entry here
// (algoritmy.cpp) in the lab's order, the user's name and the texts of its counters
// in the lab's two languages (lab/texty_lab_*.cpp).
#pragma once

#include <cstdint>

#include "geometry/geometrie.h"
#include "render/pozorovani.h"

// Whose sampling an algorithm uses.
enum vzorkovani { VZORKY_ZBUF = 0, VZORKY_VID2 = 1 };

// One work counter of an algorithm.
struct citac_prace {
    const char *klic;    // its key in the lab's CSV and JSON ("cells_walked")
    bool do_operaci;     // an elementary step: counted into the operations
};

// The most counters an algorithm has.
inline constexpr int MAX_CITACU = 12;

struct algoritmus_zakryti {
    const char *jmeno;        // the lab's name for the user: "zbuf", "zfull", ...
    vzorkovani vzorkuje;
    int (*kresli)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
    // The engineered form (render/rychle.h), the same pictures; nullptr when none.
    int (*kresliRychle)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
    int (*kresliPozorovane)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy,
                            pozorovatel &pozor);
    int (*spocti)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int64_t *pocty);
    const citac_prace *citace;
    int pocet_citacu;
    // The bytes its buffers take for a drawing of maxx x maxy pixels of pocetmnoh
    // polygons of pocet_bodu vertices in all.
    int64_t (*pamet)(int pocetmnoh, long pocet_bodu, int32_t maxx, int32_t maxy);
    // Rows od..po-1 of kresli's picture alone (0 <= od <= po <= maxy), each pixel as
    // kresli puts it, so that bands may be drawn on several threads; 1 when drawn, 0
    // when its buffers could not be had, saying nothing. In the lecture and the
    // engineered form; nullptr when the algorithm draws whole pictures only.
    int (*kresliRadky)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po);
    int (*kresliRadkyRychle)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od,
                             int32_t po);
};

// In the lab's order: zbuf, vid2, zfull, scanline (then painter, warnock, bsp).
extern const algoritmus_zakryti algoritmy_zakryti[];
extern const int pocet_algoritmu_zakryti;

// The painter's algorithm without its splits (malir with deleni false): the first
// order found painted as it is, which shows where depth sort alone fails. Not one of
// the table: the lab draws it for the painter's --no-split.
extern const algoritmus_zakryti malir_bez_deleni;

// The index of the algorithm with the user's name jmeno; -1 when none.
int najdiAlgoritmus(const char *jmeno);
// The operations of a drawing counted into pocty by spocti.
int64_t operaci(const algoritmus_zakryti &a, const int64_t *pocty);

// ------------------------------------------------- the lecture forms here ----
// The full z-buffer (zplny.cpp) and the scan-line algorithm (radkovy.cpp), as the
// other lecture forms: the plain drawing, and the template reporting to P (one of
// bez_pozorovani, pozorovatel, pocitadlo_klicu).
int zplny(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
template <typename P>
int zplny(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor);
// zplny's work counters, by index.
enum klice_zplny { ZPLNY_ROZPETI, ZPLNY_PROSLE, ZPLNY_DELENI, ZPLNY_ZAPSANE, ZPLNY_PIXELU, ZPLNY_CITACU };

int radkovy(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
template <typename P>
int radkovy(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor);
// radkovy's work counters, by index.
enum klice_radkovy { RADKOVY_HRAN, RADKOVY_PRUSECIKU, RADKOVY_ROZPETI, RADKOVY_POROVNANI_USPORADANI,
                      RADKOVY_USEKU, RADKOVY_HLOUBEK, RADKOVY_PRUNIKU, RADKOVY_PIXELU, RADKOVY_CITACU };

extern template int zplny<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
extern template int zplny<pocitadlo_klicu>(const mnohouhelnik *, int, int32_t, int32_t, pocitadlo_klicu &);
extern template int radkovy<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
extern template int radkovy<pocitadlo_klicu>(const mnohouhelnik *, int, int32_t, int32_t, pocitadlo_klicu &);
