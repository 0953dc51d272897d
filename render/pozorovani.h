// Watching the lecture forms of the renderers at work ("pozorovani" = observation).
//
// The lecture forms zbuf and vid2 are templates over an observer: at every step of
// the algorithm they call one of its members, and the observer decides what to do
// with it (count it, record it for one pixel, draw a map). The observer that the
// program draws with, bez_pozorovani, has empty inline members, so the compiler
// removes every call: the lecture form watched by nobody is the plain algorithm.
//
// Members every observer has (all return nothing):
//   row z-buffer (zbuf and vyplnBuffer)
//     radek(i, y)                 row i begins, at scene y; its buffer is cleared
//     nabidka(m, vMezich)         the row is offered to polygon m (every polygon,
//                                 in array order, at every row); vMezich: the row's
//                                 y lies within m's integer y bounds, so vyplnBuffer
//                                 is called for it and reports one of the next two
//     rozpeti(m, x1, x2, prvni)   polygon m's span on the row runs from x1 to x2
//                                 (x1 <= x2); its first cell is prvni
//     bezRozpeti(m)               fewer than two of m's edges meet the row: no span
//                                 (with krok 0: m does not cover the one point,
//                                 while a covered point is the span Ox..Ox)
//     bunka(m, index, x, z, zapsana)
//                                 the walk reached cell index at the running x and
//                                 computed the plane's depth z there (one depth
//                                 division); zapsana: z was larger, the cell took it
//     mimo(m, index, x)           a step of the walk that lies left of the buffer:
//                                 the running x moves on, no depth is computed
//   per-pixel test (vid2 and patriPlose)
//     par(m, j, i, x, y)          polygon m is visited at pixel (j, i), whose scene
//                                 point is (x, y): the running sums the test uses
//     mezeY(ano)                  the row lies within its integer y bounds
//     mezeX(ano)                  the pixel's x lies within its integer x bounds
//     polorovina(e, hodnota, uvnitr)
//                                 edge e's half-plane a*x + b*y + c at the point:
//                                 hodnota, inside when >= 0
//     hloubka(z, vezme)           the polygon covers the pixel, its depth there is
//                                 z; vezme: it is nearer than all before it
//   both
//     pixel(j, i, barva)          pixel (j, i) is put on the screen in colour barva
//   any algorithm (the generic members: render/algoritmy.h)
//     hloubkaPixelu(m, j, i, z, vzata)
//                                 polygon m's depth z at pixel (j, i) was computed
//                                 and compared with what the pixel held; vzata: it
//                                 was nearer, m holds the pixel now (the last
//                                 polygon to take a pixel is the one it shows)
//     usek(m, i, j1, j2, z1, dz)  polygon m takes pixels j1..j2 of row i (j1 <= j2)
//                                 with no depth test of their own: a decision made
//                                 before them holds for them (span coherence), or
//                                 they are painted over; m's depth at pixel j there
//                                 is z1 + (j - j1) * dz
//     prace(klic, n)              n more units of the algorithm's work counter klic
//                                 (its index in the algorithm's table of counters)
//   area subdivision (warnock) besides
//     okno(j0, i0, j1, i1, uroven, rozhodnuti)
//                                 the window of columns j0..j1 and rows i0..i1, at
//                                 depth uroven of the quadtree, was decided (empty,
//                                 surrounded, one pixel) or cut into four:
//                                 rozhodnuti_okna (render/malovani.h)
//   zbuf and vid2 call only their own members; their entries in the algorithm table
//   derive the generic ones from those (render/algoritmy.cpp). Every other algorithm
//   calls the generic members and pixel, and may add members of its own (each then
//   empty in bez_pozorovani and a null-checked entry in pozorovatel), so that a
//   watcher that knows only the generic members follows every algorithm.
//
// The polygon m is given by reference into the caller's array, so an observer that
// needs its index takes &m - mn.
#pragma once

#include <cstdint>

#include "geometry/geometrie.h"
#include "render/render.h"

// Nobody watching: every member is empty and inlined away.
struct bez_pozorovani {
    void radek(int32_t, float) {}
    void nabidka(const mnohouhelnik &, bool) {}
    void rozpeti(const mnohouhelnik &, float, float, int64_t) {}
    void bezRozpeti(const mnohouhelnik &) {}
    void bunka(const mnohouhelnik &, int64_t, float, float, bool) {}
    void mimo(const mnohouhelnik &, int64_t, float) {}
    void par(const mnohouhelnik &, int32_t, int32_t, float, float) {}
    void mezeY(bool) {}
    void mezeX(bool) {}
    void polorovina(int, float, bool) {}
    void hloubka(float, bool) {}
    void pixel(int32_t, int32_t, int) {}
    void hloubkaPixelu(const mnohouhelnik &, int32_t, int32_t, float, bool) {}
    void usek(const mnohouhelnik &, int32_t, int32_t, int32_t, float, float) {}
    void prace(int, int64_t) {}
    void okno(int32_t, int32_t, int32_t, int32_t, int, int) {}
};

// The work of one drawing, counted: a cost that is the same on every machine.
struct prace_zbuf {
    int64_t radku = 0;          // rows
    int64_t rozpeti = 0;        // spans filled (vyplnBuffer returned 1)
    int64_t bunek_prosle = 0;   // cells walked: every step of the span walks
    int64_t deleni = 0;         // depth divisions
    int64_t bunek_zapsane = 0;  // cells written: a larger depth won the cell
    int64_t pixelu = 0;         // pixels put on the screen
};
struct prace_vid2 {
    int64_t paru = 0;           // pixel-polygon pairs visited: pixels x polygons
    int64_t polorovin = 0;      // half-plane tests made (each test stops at the first failed one)
    int64_t hloubek = 0;        // depth computations
    int64_t pixelu = 0;         // pixels put on the screen
};

// Counts the work of the lecture forms. Counted as it happens is only what the
// drawing cannot tell otherwise, into the counter's own members: zbufPrace and
// vid2Prace keep the counter in a local and have the lecture form inlined into
// them, so the counts live in registers for the whole drawing and cost an add
// where they are counted. The rest follows once the drawing is over (zbuf, vid2
// below): a walked cell is a cell given a depth or a step left of the buffer, a
// depth division is a cell given a depth, vid2 visits every polygon at every
// pixel, and both put every pixel of the frame on the screen.
struct pocitadlo_prace {
    int64_t radku = 0;        // rows begun
    int64_t vyplnenych = 0;   // spans filled (vyplnBuffer returned 1)
    int64_t bunek = 0;        // cells given a depth (bunka)
    int64_t vlevo = 0;        // steps of the walk left of the buffer (mimo)
    int64_t zapsanych = 0;    // cells that took the depth
    int64_t polorovin = 0;    // half-plane tests
    int64_t hloubek = 0;      // depths computed
    void radek(int32_t, float) { radku++; }
    void nabidka(const mnohouhelnik &, bool) {}
    void rozpeti(const mnohouhelnik &, float, float, int64_t) { vyplnenych++; }
    void bezRozpeti(const mnohouhelnik &) {}
    void bunka(const mnohouhelnik &, int64_t, float, float, bool zapsana) {
        bunek++;
        if (zapsana) zapsanych++;   // in the branch that writes the cell: no flag to add
    }
    void mimo(const mnohouhelnik &, int64_t, float) { vlevo++; }
    void par(const mnohouhelnik &, int32_t, int32_t, float, float) {}
    void mezeY(bool) {}
    void mezeX(bool) {}
    void polorovina(int, float, bool) { polorovin++; }
    void hloubka(float, bool) { hloubek++; }
    void pixel(int32_t, int32_t, int) {}

    // The row z-buffer's work on rows maxx cells wide (every row begun is put on
    // the screen whole).
    prace_zbuf zbuf(int32_t maxx) const {
        prace_zbuf p;
        p.radku = radku;
        p.rozpeti = vyplnenych;
        p.bunek_prosle = bunek + vlevo;
        p.deleni = bunek;
        p.bunek_zapsane = zapsanych;
        p.pixelu = radku * maxx;
        return p;
    }
    // The per-pixel test's work on a frame of maxx x maxy pixels and pocetmnoh
    // polygons.
    prace_vid2 vid2(int32_t maxx, int32_t maxy, int pocetmnoh) const {
        prace_vid2 p;
        p.pixelu = maxx > 0 && maxy > 0 ? static_cast<int64_t>(maxx) * maxy : 0;
        p.paru = pocetmnoh > 0 ? p.pixelu * pocetmnoh : 0;
        p.polorovin = polorovin;
        p.hloubek = hloubek;
        return p;
    }
};

// An observer as a table of functions, for a watcher that lives elsewhere (the lab):
// each entry may be null, and data is handed to every call.
struct pozorovatel {
    void *data = nullptr;
    void (*na_radek)(void *data, int32_t i, float y) = nullptr;
    void (*na_nabidku)(void *data, const mnohouhelnik &m, bool vMezich) = nullptr;
    void (*na_rozpeti)(void *data, const mnohouhelnik &m, float x1, float x2, int64_t prvni) = nullptr;
    void (*na_bez_rozpeti)(void *data, const mnohouhelnik &m) = nullptr;
    void (*na_bunku)(void *data, const mnohouhelnik &m, int64_t index, float x, float z, bool zapsana) = nullptr;
    void (*na_mimo)(void *data, const mnohouhelnik &m, int64_t index, float x) = nullptr;
    void (*na_par)(void *data, const mnohouhelnik &m, int32_t j, int32_t i, float x, float y) = nullptr;
    void (*na_meze_y)(void *data, bool ano) = nullptr;
    void (*na_meze_x)(void *data, bool ano) = nullptr;
    void (*na_polorovinu)(void *data, int e, float hodnota, bool uvnitr) = nullptr;
    void (*na_hloubku)(void *data, float z, bool vezme) = nullptr;
    void (*na_pixel)(void *data, int32_t j, int32_t i, int barva) = nullptr;
    void (*na_hloubku_pixelu)(void *data, const mnohouhelnik &m, int32_t j, int32_t i, float z,
                              bool vzata) = nullptr;
    void (*na_usek)(void *data, const mnohouhelnik &m, int32_t i, int32_t j1, int32_t j2, float z1,
                    float dz) = nullptr;
    void (*na_praci)(void *data, int klic, int64_t n) = nullptr;
    void (*na_okno)(void *data, int32_t j0, int32_t i0, int32_t j1, int32_t i1, int uroven,
                    int rozhodnuti) = nullptr;

    void radek(int32_t i, float y) { if (na_radek) na_radek(data, i, y); }
    void nabidka(const mnohouhelnik &m, bool vMezich) { if (na_nabidku) na_nabidku(data, m, vMezich); }
    void rozpeti(const mnohouhelnik &m, float x1, float x2, int64_t prvni) {
        if (na_rozpeti) na_rozpeti(data, m, x1, x2, prvni);
    }
    void bezRozpeti(const mnohouhelnik &m) { if (na_bez_rozpeti) na_bez_rozpeti(data, m); }
    void bunka(const mnohouhelnik &m, int64_t index, float x, float z, bool zapsana) {
        if (na_bunku) na_bunku(data, m, index, x, z, zapsana);
    }
    void mimo(const mnohouhelnik &m, int64_t index, float x) { if (na_mimo) na_mimo(data, m, index, x); }
    void par(const mnohouhelnik &m, int32_t j, int32_t i, float x, float y) {
        if (na_par) na_par(data, m, j, i, x, y);
    }
    void mezeY(bool ano) { if (na_meze_y) na_meze_y(data, ano); }
    void mezeX(bool ano) { if (na_meze_x) na_meze_x(data, ano); }
    void polorovina(int e, float hodnota, bool uvnitr) {
        if (na_polorovinu) na_polorovinu(data, e, hodnota, uvnitr);
    }
    void hloubka(float z, bool vezme) { if (na_hloubku) na_hloubku(data, z, vezme); }
    void pixel(int32_t j, int32_t i, int barva) { if (na_pixel) na_pixel(data, j, i, barva); }
    void hloubkaPixelu(const mnohouhelnik &m, int32_t j, int32_t i, float z, bool vzata) {
        if (na_hloubku_pixelu) na_hloubku_pixelu(data, m, j, i, z, vzata);
    }
    void usek(const mnohouhelnik &m, int32_t i, int32_t j1, int32_t j2, float z1, float dz) {
        if (na_usek) na_usek(data, m, i, j1, j2, z1, dz);
    }
    void prace(int klic, int64_t n) { if (na_praci) na_praci(data, klic, n); }
    void okno(int32_t j0, int32_t i0, int32_t j1, int32_t i1, int uroven, int rozhodnuti) {
        if (na_okno) na_okno(data, j0, i0, j1, i1, uroven, rozhodnuti);
    }
};

// Counts the generic work (prace) of any algorithm but zbuf and vid2 into
// pocty[klic]; every other member is bez_pozorovani's, empty.
struct pocitadlo_klicu : bez_pozorovani {
    int64_t *pocty;
    explicit pocitadlo_klicu(int64_t *p) : pocty(p) {}
    void prace(int klic, int64_t n) { pocty[klic] += n; }
};

// The lecture forms reporting every step to an observer P; they draw exactly what
// the forms of render/render.h draw. Instantiated for the observer table pozorovatel
// (and vyplnBuffer for the work counter pocitadlo_prace, which zbufPrace inlines).
template <typename P>
int zbuf(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor);
template <typename P>
int vyplnBuffer(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y, float Ox,
                float krok, P &pozor);
template <typename P>
void vid2(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor);

extern template int zbuf<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
extern template int vyplnBuffer<pozorovatel>(pol_buf *, int, const mnohouhelnik &, float, float,
                                             float, pozorovatel &);
extern template void vid2<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);

// A drawing by the lecture form that also counts its work into *p: what each
// algorithm pays, the same on every machine.
int zbufPrace(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, prace_zbuf *p);
void vid2Prace(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, prace_vid2 *p);
