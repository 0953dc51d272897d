// The rules both forms of the renderers share, to the bit: which cells a row
// z-buffer's span walk goes through, a scene that collapses to one point (krok 0),
// and what a row z-buffer does without memory. zbuf.cpp and rychle.cpp follow them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/geometrie.h"
#include "render/render.h"

// The cells a row z-buffer's span walk (krok > 0) goes through. Both rules matter
// only near the coordinate bounds: far from the origin the quotient of prvniBunka
// can leave the integer range, and a step of krok can vanish in the running sum of
// dalsiBunka; anywhere else the first is plain truncation and the second plain +1.
//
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
// x to dalsi: the next one, except when the step vanished in the sum. Then it stands
// still, and every later cell takes this same sample until the walk leaves the
// buffer; the cells left of the buffer would keep none, so the walk goes to cell 0.
inline int64_t dalsiBunka(int64_t index, float x, float dalsi) {
    index++;
    if (dalsi == x && index < 0) index = 0;
    return index;
}

// A scene that collapses to one point (krok 0): every cell of every row stands for
// the point (Ox, y). true with the polygon's depth there in *z when it covers the
// point, by the per-pixel test's rule, so that both renderers, in both forms, agree.
inline bool pokrytiJedinehoBodu(const mnohouhelnik &m, float y, float Ox, float *z) {
    // Our choice: whether the polygon covers the point, and its depth there, are the
    // per-pixel test's answer for that point (patriPlose, and the depth at the point
    // itself, grouped as vid2 groups it), so the two renderers draw such a scene
    // alike: the span's ends would say otherwise for a point on the outline, where
    // rounding decides, and the row through the point may meet none of the edges
    // of a polygon whose half-planes hold it.
    if (patriPlose(m, bod3d{Ox, y, 0}) != 1) return false;
    *z = (-m.plocha.n.x * Ox - m.plocha.n.y * y - m.plocha.d) / m.plocha.n.z;
    return true;
}

// The single-point fill ("vypln jedinym bodem"): polygon m offered to the row at
// scene y, buffer[0..delka-1], when the scene collapses to one point (krok 0). The
// point alone decides, before any span is looked for (the row through a point that
// the per-pixel test finds covered may meet none of the polygon's edges): when m
// covers it (pokrytiJedinehoBodu), its depth there is offered to every cell, a cell
// taking a strictly larger depth. No division by krok, no walk that cannot advance.
// Returns 1 when m covers the point, reported as the span Ox..Ox from cell 0; else 0,
// reported as no span (render/pozorovani.h).
template <typename P>
int vyplnJedinymBodem(pol_buf *buffer, int delka, const mnohouhelnik &m, float y, float Ox,
                      P &pozor) {
    float z;
    if (!pokrytiJedinehoBodu(m, y, Ox, &z)) {
        pozor.bezRozpeti(m);
        return 0;
    }
    pozor.rozpeti(m, Ox, Ox, 0);
    for (int j = 0; j < delka; j++) {
        const bool blizsi = buffer[j].sour_z < z;
        pozor.bunka(m, j, Ox, z, blizsi);
        if (blizsi) {
            buffer[j].sour_z = z;
            buffer[j].barva = m.barva;
        }
    }
    return 1;
}

// What a row z-buffer does when no row buffer can be had, in either form: the
// out-of-memory text on the error stream, the request for a key, the key wait.
void nedostatekPametiProRadek();

// The running sum of a span walk taken many steps at a time ("krokuj soucet" = step
// the sum), for an algorithm that samples where zbuf's walk samples without walking
// every cell: the samples are x1, fl(x1 + krok), fl(fl(x1 + krok) + krok) ..., and
// far from the origin each step adds krok rounded to the floats' grid there, not
// krok. Advances *x by at most n steps of krok (krok > 0), each step as the walk's
// own addition would round it, and stops before a step that would take the sum past
// mez; returns the steps taken. A step that vanishes in the sum stands still for
// good: then every remaining step is taken and *x stays.
//
// Why it may jump: while the sum stays within one binade of floats (|x| between two
// neighbouring powers of two), the grid is fixed, so every step rounds krok the same
// way and adds the same amount s; the jump is checked on two steps, which catches
// the one exception (krok exactly halfway between two grid points, where rounding to
// even alternates), and taken one step at a time there.
inline int64_t krokujSoucet(float *x, float krok, int64_t n, float mez) {
    int64_t k = 0;
    while (k < n) {
        const float a = *x, b = a + krok;
        if (!(b <= mez)) break;
        if (b == a) return n;   // the sum stands still
        int64_t m = 1;          // the steps of this jump
        const float c = b + krok;
        const double s = static_cast<double>(b) - static_cast<double>(a);
        if (a != 0 && static_cast<double>(c) - static_cast<double>(b) == s) {
            int e = 0;
            std::frexp(a, &e);
            const double p = std::ldexp(1.0, e - 1);   // |a| lies in [p, 2p)
            const double kr = krok, ad = a, md = mez;
            // Step j (from 1) starts at a + (j-1)*s, whose exact sum with krok stays in
            // a's binade, and ends at a + j*s, at or below mez.
            auto plati = [&](int64_t j) {
                const double od = ad + static_cast<double>(j - 1) * s;
                const bool vBinade = a > 0 ? od + kr < 2 * p : od + kr <= -p;
                return vBinade && ad + static_cast<double>(j) * s <= md;
            };
            const int64_t nejvic = std::min<int64_t>(n - k, int64_t{1} << 28);
            double odhad = std::min((a > 0 ? 2 * p - kr - ad : -p - kr - ad) / s + 1, (md - ad) / s);
            m = odhad < 1 ? 1 : odhad > static_cast<double>(nejvic) ? nejvic : static_cast<int64_t>(odhad);
            while (m > 1 && !plati(m)) m--;
            while (m < nejvic && plati(m + 1)) m++;
        }
        *x = static_cast<float>(static_cast<double>(a) + static_cast<double>(m) * s);
        k += m;
    }
    return k;
}
