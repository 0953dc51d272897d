// The two hidden-surface renderers: the row z-buffer (zbuf with vyplnBuffer) and
// the per-pixel test (vid2). Both look along z from +infinity: of two points above
// the same pixel the one with the larger z is seen.
#include <cstdint>

#include "platform/grafika.h"
#include "platform/konzole.h"
#include "render/render.h"

namespace {

// Depth of the polygon's plane above the scene point (x, y): the plane equation
// n.x*x + n.y*y + n.z*z + d = 0 solved for z. The scene reader keeps only polygons
// with |n.z| > odchylka, so the division is defined.
inline float hloubka(const rovina &p, float x, float y) {
    return (-p.n.x * x - p.n.y * y - p.d) / p.n.z;
}

// Colour of the one scene point X as the per-pixel test finds it: the polygon with
// the largest depth there, the earlier one at equal depth, 0 when none covers X.
int16_t barvaBodu(const mnohouhelnik *mn, int pocetmnoh, bod3d X, float minz) {
    int16_t barva = 0;
    float z = minz - 1;
    for (int k = 0; k < pocetmnoh; k++) {
        if (!(static_cast<float>(mn[k].miy) <= X.y && X.y <= static_cast<float>(mn[k].may))) continue;
        if (patriPlose(mn[k], X) != 1) continue;
        float hz = hloubka(mn[k].plocha, X.x, X.y);
        if (hz > z) {
            z = hz;
            barva = mn[k].barva;
        }
    }
    return barva;
}

// Does edge i of the polygon meet the row at scene y? Closed interval between the
// y of its two end points, in either order.
inline bool hranaPotkava(const mnohouhelnik &m, int i, float y) {
    float y1 = m.body[i].y;
    float y2 = m.body[(i + 1) % m.pocet_bodu].y;
    return (y1 <= y && y <= y2) || (y1 >= y && y >= y2);
}

// An edge whose line has |a| < odchylka is horizontal: a is the edge's extent in y.
inline bool vodorovna(const polorovina &p) { return p.a > -odchylka && p.a < odchylka; }

// Where the edge's line a*x + b*y + c = 0 crosses the row at scene y.
inline float prusecik(const polorovina &p, float y) { return (-p.c - p.b * y) / p.a; }

} // namespace

int vyplnBuffer(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y,
                float Ox, float krok) {
    const int pocet = mnoh.pocet_bodu;

    // The first two edges, in index order, that meet the row.
    int hrana1 = -1, hrana2 = -1;
    for (int i = 0; i < pocet; i++) {
        if (!hranaPotkava(mnoh, i, y)) continue;
        if (hrana1 == -1) {
            hrana1 = i;
        } else {
            hrana2 = i;
            break;
        }
    }
    // A row that passes the polygon's integer bounds but misses its true outline
    // (the fraction lost by truncating a bound) meets fewer than two edges.
    if (hrana1 == -1 || hrana2 == -1) return 0;

    float x1, x2;
    if (vodorovna(mnoh.pol[hrana1])) {
        // The row runs along a horizontal edge: the span is that whole edge.
        x1 = mnoh.body[hrana1].x;
        x2 = mnoh.body[(hrana1 + 1) % pocet].x;
    } else if (vodorovna(mnoh.pol[hrana2])) {
        x1 = mnoh.body[hrana2].x;
        x2 = mnoh.body[(hrana2 + 1) % pocet].x;
    } else {
        x1 = prusecik(mnoh.pol[hrana1], y);
        x2 = prusecik(mnoh.pol[hrana2], y);
        // When the row passes exactly through a vertex that is neither the highest
        // nor the lowest, three edges (four, through two vertices) meet it, and the
        // first two in index order can be the pair that meets at that vertex: their
        // crossings are one point and the row would be cut short. Our choice: the
        // span runs from the leftmost to the rightmost crossing of all the edges that
        // meet the row, which for a convex polygon is its whole row. A horizontal
        // edge met later is the whole row by itself.
        for (int i = hrana2 + 1; i < pocet; i++) {
            if (!hranaPotkava(mnoh, i, y)) continue;
            if (vodorovna(mnoh.pol[i])) {
                x1 = mnoh.body[i].x;
                x2 = mnoh.body[(i + 1) % pocet].x;
                break;
            }
            float x = prusecik(mnoh.pol[i], y);
            if (x1 > x2) {
                float t = x1;
                x1 = x2;
                x2 = t;
            }
            if (x < x1) x1 = x;
            if (x > x2) x2 = x;
        }
    }
    if (x2 < x1) {
        float t = x1;
        x1 = x2;
        x2 = t;
    }

    const rovina &p = mnoh.plocha;
    // The part of the plane equation that is constant along the row.
    float pom = p.n.y * y + p.d;

    if (!(krok > 0)) {
        // Our choice for a scene that collapses to one point (krok 0): every cell
        // stands for the scene x Ox, so the span either covers all of them with the
        // depth at Ox or none. No division by krok, no walk that cannot advance.
        if (!(x1 <= Ox && Ox <= x2)) return 1;
        float z = (-p.n.x * Ox - pom) / p.n.z;
        for (int j = 0; j < delka; j++) {
            if (buffer[j].sour_z < z) {
                buffer[j].sour_z = z;
                buffer[j].barva = mnoh.barva;
            }
        }
        return 1;
    }

    // The first cell: the crossing's distance from column 0 in steps, truncated
    // toward zero. Clamped before the conversion so that no float out of the int
    // range is converted; such a span lies wholly outside the buffer anyway.
    float f = (x1 - Ox) / krok;
    if (!(f > -1.0e9f)) f = -1.0e9f;
    if (f > 1.0e9f) f = 1.0e9f;
    int64_t index = static_cast<int64_t>(f);

    // Walk the span. The depth is sampled at x1, x1 + krok, x1 + 2*krok ... from the
    // exact crossing, not at each pixel's own x: the span is fixed by its two edges,
    // and the samples go into consecutive cells from the truncated first cell on.
    float x3 = x1;
    while (x3 <= x2) {
        // Cells outside 0..delka-1 have no place in the row: our choice is to clip
        // the span to the buffer, so they are skipped and never written.
        if (index >= delka) break;
        if (index >= 0) {
            float z = (-p.n.x * x3 - pom) / p.n.z;
            // The depth test: the cell keeps the largest z offered to it. Strictly
            // greater, so at equal depth the polygon offered first (the earlier one
            // in the array) keeps the cell.
            if (buffer[index].sour_z < z) {
                buffer[index].sour_z = z;
                buffer[index].barva = mnoh.barva;
            }
        }
        index++;
        float dalsi = x3 + krok;   // running single-precision sum
        // Far from the origin a tiny step can vanish in the sum; the walk could then
        // never leave the span. Every further sample would be this one, so stop.
        if (dalsi == x3) break;
        x3 = dalsi;
    }
    return 1;
}

int zbuf(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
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

    // Our choice for krok 0 (every bound of the scene on one integer point): every
    // pixel stands for the same scene point (Ox, Oy), so every pixel shows the colour
    // found there, the same colour the per-pixel renderer finds for it.
    int16_t jedina = 0;
    if (!(krok > 0)) jedina = barvaBodu(mn, pocetmnoh, bod3d{Ox, Oy, 0}, minz);

    float y = Oy;   // scene y of the current row, a running sum
    for (int32_t i = 0; i < maxy; i++) {
        // Clear the row: no colour, and a depth below every vertex of every polygon,
        // so the first polygon offered to a cell always takes it.
        for (int32_t j = 0; j < maxx; j++) {
            buffer[j].barva = jedina;
            buffer[j].sour_z = minz - 1;
        }
        // Offer every polygon whose integer y bounds hold the row, in array order.
        if (krok > 0) {
            for (int k = 0; k < pocetmnoh; k++) {
                if (static_cast<float>(mn[k].miy) <= y && y <= static_cast<float>(mn[k].may))
                    vyplnBuffer(buffer, maxx, mn[k], y, Ox, krok);
            }
        }
        // The row goes to the screen; column maxx and beyond are not drawn.
        for (int32_t j = 0; j < maxx; j++) putpixel(j, i, buffer[j].barva);
        y = y - krok;
    }

    uvolni(buffer);
    return 1;
}

void vid2(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    float krok, Ox, Oy, minz;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &krok, &Ox,
             &Oy, &minz);

    // The current scene point; x and y are running sums, z takes each depth in turn.
    bod3d aktualni;
    aktualni.x = Ox;
    aktualni.y = Oy;
    aktualni.z = 0;

    for (int32_t i = 0; i < maxy; i++) {
        for (int32_t j = 0; j < maxx; j++) {
            // Nothing found yet: the background, below every vertex of every polygon.
            int barva = 0;
            float z = minz - 1;
            for (int k = 0; k < pocetmnoh; k++) {
                const mnohouhelnik &m = mn[k];
                // The row must lie within the polygon's integer y bounds ...
                if (!(static_cast<float>(m.miy) <= aktualni.y && aktualni.y <= static_cast<float>(m.may)))
                    continue;
                // ... and the point within its projection: the integer x bounds, then
                // the inner side of every edge line (the line itself counts as inside).
                if (patriPlose(m, aktualni) != 1) continue;
                // The depth from the plane at the pixel's own scene point.
                aktualni.z = (-m.plocha.n.x * aktualni.x - m.plocha.n.y * aktualni.y - m.plocha.d) /
                             m.plocha.n.z;
                // Nearer means larger z. Strictly greater, so at equal depth the
                // earlier polygon in the array keeps the pixel.
                if (aktualni.z > z) {
                    z = aktualni.z;
                    barva = m.barva;
                }
            }
            aktualni.x = aktualni.x + krok;   // running sum, one step right
            putpixel(j, i, barva);
        }
        aktualni.y = aktualni.y - krok;   // one step down, back to the left edge
        aktualni.x = Ox;
    }
}
