// The per-pixel test: hidden surfaces removed by asking, for every pixel of the
// screen, every polygon whether it covers the pixel's scene point, and painting the
// pixel in the colour of the nearest one. It keeps no buffer at all; the price is
// that every polygon is tested at every pixel. The viewer looks along z from
// +infinity, so the nearest polygon is the one with the largest z.
//
// This is the form of the lecture, step by step; vid2Rychle (rychle.cpp) draws the
// same pictures with the work laid out for speed.
#include <cstdint>

#include "platform/grafika.h"
#include "render/pasy.h"
#include "render/pozorovani.h"
#include "render/render.h"

template <typename P>
void vid2Radky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od,
               int32_t po, P &pozor) {
    // The view mapping: pixel (j, i) stands for the scene point (Ox + j*krok, Oy - i*krok).
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox,
             &Oy, &minz);

    // The current scene point, starting at the top-left pixel. Its x and y are
    // running sums of krok; its z takes each polygon's depth in turn.
    bod3d aktualni;
    aktualni.x = Ox;
    aktualni.y = Oy;
    aktualni.z = 0;
    // The rows above the band are not drawn, but the sum steps through them, so that
    // row od has the very y the whole drawing gives it.
    for (int32_t i = 0; i < od; i++) aktualni.y = aktualni.y - krok;
    for (int32_t i = od; i < po; i++) {
        for (int32_t j = 0; j < maxx; j++) {
            // Nothing found yet: the background, and a depth below every vertex of
            // every polygon, so any polygon that covers the pixel is nearer.
            int barva = 0;
            float z = minz - 1;
            for (int k = 0; k < pocetmnoh; k++) {
                const mnohouhelnik &m = mn[k];
                pozor.par(m, j, i, aktualni.x, aktualni.y);
                // 1. The row must lie within the polygon's integer y bounds.
                const bool vRadku = static_cast<float>(m.miy) <= aktualni.y &&
                                    aktualni.y <= static_cast<float>(m.may);
                pozor.mezeY(vRadku);
                if (!vRadku) continue;
                // 2. The point must lie in the polygon's projection: within its
                //    integer x bounds and inside every edge's half-plane.
                if (patriPlose(m, aktualni, pozor) != 1) continue;
                // 3. The depth of the polygon's plane above the point, from
                //    n.x*x + n.y*y + n.z*z + d = 0.
                aktualni.z = (-m.plocha.n.x * aktualni.x - m.plocha.n.y * aktualni.y - m.plocha.d) /
                             m.plocha.n.z;
                // 4. Nearer means a larger z. Strictly larger, so at equal depth the
                //    polygon earlier in the array keeps the pixel.
                const bool blizsi = aktualni.z > z;
                pozor.hloubka(aktualni.z, blizsi);
                if (blizsi) {
                    z = aktualni.z;
                    barva = m.barva;
                }
            }
            // One step right, as a running sum; then the pixel goes to the screen.
            aktualni.x = aktualni.x + krok;
            putpixel(j, i, barva);
            pozor.pixel(j, i, barva);
        }
        // One step down, and back to the left edge.
        aktualni.y = aktualni.y - krok;
        aktualni.x = Ox;
    }
}

// The whole drawing is the band of all the rows.
template <typename P>
void vid2(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor) {
    vid2Radky(mn, pocetmnoh, maxx, maxy, 0, maxy, pozor);
}

void vid2Radky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po) {
    bez_pozorovani nikdo;
    vid2Radky(mn, pocetmnoh, maxx, maxy, od, po, nikdo);
}

void vid2(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    bez_pozorovani nikdo;
    vid2(mn, pocetmnoh, maxx, maxy, nikdo);
}

// The whole lecture form inlined here, so that the counter, a local that nothing
// else sees, keeps its counts in registers.
[[gnu::flatten]] void vid2Prace(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy,
                                prace_vid2 *p) {
    pocitadlo_prace pocitadlo;
    vid2(mn, pocetmnoh, maxx, maxy, pocitadlo);
    *p = pocitadlo.vid2(maxx, maxy, pocetmnoh);
}

template void vid2<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
template void vid2Radky<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, int32_t, int32_t,
                                     pozorovatel &);
