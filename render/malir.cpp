// The painter's algorithm (depth sort): paint the polygons one over another, the
// farthest first, so that every nearer one hides what lies behind it. Sampling:
// vid2's: every polygon covers the pixels whose scene points vid2's inside test puts
// in it, so the picture is vid2's wherever the order is right.
//
// A sort by depth alone is not enough: the polygon whose farthest point is farthest
// may still hide part of one that comes later. Newell's tests decide, for the head
// P of the list and every Q after it, that P can go first; when none of them can,
// Q is moved to the head, and when Q must move a second time the polygons overlap
// in a cycle (or cut through each other) and one of them is split by the other's
// plane. The viewer looks along z from +infinity: the larger z is nearer.
#include <cstddef>
#include <cmath>

#include "platform/grafika.h"
#include "platform/sluzby.h"
#include "render/malovani.h"
#include "render/pravidla.h"

namespace {

// A piece in the list, and whether it was moved to the head already.
struct polozka {
    dil d;
    bool presunut;
};

struct seznam {
    polozka *p = nullptr;
    int pocet = 0, kapacita = 0;
    const mnohouhelnik *mn = nullptr;    // the scene, for the pieces' indices
    strana_roviny *roviny = nullptr;     // every scene polygon's plane, to the viewer
    float meritko = 1;
    int64_t pocty[MALIR_CITACU] = {};    // work not yet reported to the observer
};

// One more step of the kind klic.
void pocitej(seznam &s, int klic) { s.pocty[klic]++; }

// The work counted since the last report, to the observer.
template <typename P>
void odevzdej(seznam &s, P &pozor) {
    for (int k = 0; k < MALIR_CITACU; k++)
        if (s.pocty[k] != 0) {
            pozor.prace(k, s.pocty[k]);
            s.pocty[k] = 0;
        }
}

int index(const seznam &s, const dil &d) { return static_cast<int>(d.zdroj - s.mn); }

// Room for one more piece.
bool misto(seznam *s) {
    if (s->pocet < s->kapacita) return true;
    const int nova = s->kapacita * 2 + 8;
    polozka *p = static_cast<polozka *>(pridel(static_cast<size_t>(nova), sizeof(polozka)));
    if (p == nullptr) return false;
    for (int i = 0; i < s->pocet; i++) p[i] = s->p[i];
    uvolni(s->p);
    s->p = p;
    s->kapacita = nova;
    return true;
}

// The depth sort's order: the farther farthest point first; of two equally far,
// the later polygon first, so that the earlier one is painted over it, as vid2's
// depth rule keeps the earlier one at equal depth.
bool drive(seznam &s, const dil &a, const dil &b) {
    pocitej(s, MALIR_POROVNANI);
    if (a.minz != b.minz) return a.minz < b.minz;
    return index(s, a) > index(s, b);
}

// Puts the piece into the list at its place in the sort, from the head on.
void zarad(seznam *s, const dil &d) {
    int k = 0;
    while (k < s->pocet && !drive(*s, d, s->p[k].d)) k++;
    for (int i = s->pocet; i > k; i--) s->p[i] = s->p[i - 1];
    s->p[k] = polozka{d, false};
    s->pocet++;
}

// Test 6: the projections onto the screen's plane overlap unless one of the edges of
// either separates them (both are convex). Touching counts as apart: pieces that meet
// along a line (the pieces of polygons cut at their common line, or polygons with a
// common edge) hide nothing of each other but that line.
bool prumetyOddelene(const dil &P, const dil &Q, float meritko) {
    for (int strana = 0; strana < 2; strana++) {
        const dil &A = strana == 0 ? P : Q;
        for (int i = 0; i < A.pocet_bodu; i++) {
            const bod3d &a = A.body[i], &b = A.body[(i + 1) % A.pocet_bodu];
            const float nx = a.y - b.y, ny = b.x - a.x;   // the edge's normal
            if (nx == 0 && ny == 0) continue;
            float pmin = INFINITY, pmax = -INFINITY, qmin = INFINITY, qmax = -INFINITY;
            for (int k = 0; k < P.pocet_bodu; k++) {
                const float h = nx * P.body[k].x + ny * P.body[k].y;
                pmin = std::fmin(pmin, h);
                pmax = std::fmax(pmax, h);
            }
            for (int k = 0; k < Q.pocet_bodu; k++) {
                const float h = nx * Q.body[k].x + ny * Q.body[k].y;
                qmin = std::fmin(qmin, h);
                qmax = std::fmax(qmax, h);
            }
            const float mezera = 1.0e-6f * meritko * (std::fabs(nx) + std::fabs(ny));
            if (pmax - mezera <= qmin || qmax - mezera <= pmin) return true;
        }
    }
    return false;
}

// Where the piece d lies against the plane of the scene polygon k. A piece split by
// that plane lies on the side its split line gives it: its outline may keep vertices
// within the margin whose sums say the other side, and these say nothing more.
poloha polohaVuci(const seznam &s, const dil &d, int k) {
    for (int i = 0; i < d.pocet_rezu; i++)
        if (d.rezy[i].rovina == &s.mn[k]) {
            poloha p;
            (d.rezy[i].ostry ? p.za : p.pred) = d.pocet_bodu;
            return p;
        }
    return polohaDilu(d, s.roviny[k]);
}

// The piece lies wholly behind the plane: no vertex in front of it, and none on it
// whose sum says the front (within the margin the plane may still meet the piece at
// a shallow angle and put a band of it in front, as vid2 sees it). With every vertex
// within the margin the planes are nearly parallel, closer than the margin, and the
// sums' own signs tell the side as vid2's depths see it. Wholly on the plane (every
// sum zero, or the piece's polygon has that very plane: an exact tie) counts as
// behind when pozdejsi (of two polygons in one plane the later is behind, so that
// the earlier is painted last, as vid2 keeps the earlier at equal depth).
bool zaRovinou(const poloha &p, bool pozdejsi, bool rovne) {
    if (p.pred > 0) return false;
    if (p.za > 0) return p.na_pred == 0;
    if (rovne || (p.na_pred == 0 && p.na_za == 0)) return pozdejsi;
    return p.na_pred == 0;
}
// The same in front of the plane.
bool predRovinou(const poloha &p, bool pozdejsi, bool rovne) {
    if (p.za > 0) return false;
    if (p.pred > 0) return p.na_za == 0;
    if (rovne || (p.na_pred == 0 && p.na_za == 0)) return pozdejsi;
    return p.na_za == 0;
}

// The scene polygons a and b have one plane, to the bit.
bool tataRovina(const seznam &s, int a, int b) { return ::tataRovina(s.roviny[a], s.roviny[b]); }

// Newell's tests in their order: true when P can be painted before Q, as P hides no
// part of Q. The first test that holds decides.
bool mozePredQ(seznam &s, const dil &P, const dil &Q) {
    // Two pieces of one polygon share no pixel: any order will do.
    if (P.zdroj == Q.zdroj) return true;
    const float mezera = 1.0e-6f * s.meritko;
    // 1. P lies wholly behind Q: its nearest point is farther than Q's farthest.
    //    Strictly: two polygons in one plane z = const touch in z, and the plane
    //    tests order them.
    pocitej(s, MALIR_TEST_Z);
    if (P.maxz < Q.minz) return true;
    // 2., 3. The x or the y extents do not overlap: no pixel is in both.
    pocitej(s, MALIR_TEST_X);
    if (P.maxx - mezera <= Q.minx || Q.maxx - mezera <= P.minx) return true;
    pocitej(s, MALIR_TEST_Y);
    if (P.maxy - mezera <= Q.miny || Q.maxy - mezera <= P.miny) return true;
    // 4. P lies wholly behind Q's plane.
    const int ip = index(s, P), iq = index(s, Q);
    const bool rovne = tataRovina(s, ip, iq);
    pocitej(s, MALIR_TEST_ROVINY);
    if (zaRovinou(polohaVuci(s, P, iq), ip > iq, rovne)) return true;
    // 5. Q lies wholly in front of P's plane.
    pocitej(s, MALIR_TEST_ROVINY);
    if (predRovinou(polohaVuci(s, Q, ip), ip > iq, rovne)) return true;
    // 6. The projections do not overlap.
    pocitej(s, MALIR_TEST_PRUMETU);
    return prumetyOddelene(P, Q, s.meritko);
}

// The plane tests with P and Q swapped: true when Q can go before P.
bool mozeQPredP(seznam &s, const dil &P, const dil &Q) {
    const int ip = index(s, P), iq = index(s, Q);
    const bool rovne = tataRovina(s, ip, iq);
    pocitej(s, MALIR_TEST_OBRACENE);
    if (zaRovinou(polohaVuci(s, Q, ip), iq > ip, rovne)) return true;
    pocitej(s, MALIR_TEST_OBRACENE);
    return predRovinou(polohaVuci(s, P, iq), iq > ip, rovne);
}

// The plane of polygon k cuts the piece: vertices on both sides of it, or on one
// side and some on it whose sums say the other, or all on it with sums of both signs
// (the cases the plane tests above refuse for either side), as the BSP tree splits.
// A piece of a polygon with that very plane is not cut.
bool protinaji(const seznam &s, const dil &d, int k) {
    if (tataRovina(s, index(s, d), k)) return false;
    const poloha p = polohaVuci(s, d, k);
    if (p.pred == 0 && p.za == 0 && (p.na_pred == 0 || p.na_za == 0)) return false;   // on one side or in it
    return !zaRovinou(p, false, false) && !predRovinou(p, false, false);
}

// Splits the piece at place k of the list by the plane of polygon r: the two pieces
// take its place in the sort. false when the heap has no room.
bool rozdel(seznam *s, int k, int r) {
    if (!misto(s) || !misto(s)) return false;
    dil pred, za;
    if (!rozdelDil(s->p[k].d, s->roviny[r], &pred, &za, &s->mn[r])) return false;
    pocitej(*s, MALIR_DELENI);
    uvolniDil(&s->p[k].d);
    for (int i = k; i + 1 < s->pocet; i++) s->p[i] = s->p[i + 1];
    s->pocet--;
    zarad(s, pred);
    zarad(s, za);
    return true;
}

// The pair (the head P, Q at place q) that no order settles: a cycle or a cut
// through. P is split by Q's plane when that plane cuts it, else Q by P's plane.
// When neither plane cuts the other polygon, three or more overlap in a cycle, each
// pair apart; the cycle lies within places 0..q (everything moved since Q was, and
// Q), and there the plane of one of them cuts another (were every one wholly on one
// side of every other's plane, the plane of any would separate the two it lies
// between, and the cycle could not close), which is split.
// 1 when split, 0 when no plane cuts (the order found stays for the pair), -1
// without memory.
int rozdelDvojici(seznam *s, int q) {
    const int ip = index(*s, s->p[0].d), iq = index(*s, s->p[q].d);
    if (protinaji(*s, s->p[0].d, iq)) return rozdel(s, 0, iq) ? 1 : -1;
    if (protinaji(*s, s->p[q].d, ip)) return rozdel(s, q, ip) ? 1 : -1;
    for (int a = 0; a <= q; a++)
        for (int b = 0; b <= q; b++) {
            if (s->p[a].d.zdroj == s->p[b].d.zdroj) continue;
            const int r = index(*s, s->p[b].d);
            if (protinaji(*s, s->p[a].d, r)) return rozdel(s, a, r) ? 1 : -1;
        }
    return 0;
}

// The piece at place q moves to the head of the list, marked as moved.
void naCelo(seznam *s, int q) {
    pocitej(*s, MALIR_PRESUNU);
    polozka Q = s->p[q];
    for (int i = q; i > 0; i--) s->p[i] = s->p[i - 1];
    s->p[0] = Q;
    s->p[0].presunut = true;
}

void uvolniSeznam(seznam *s) {
    for (int i = 0; i < s->pocet; i++) uvolniDil(&s->p[i].d);
    uvolni(s->p);
    uvolni(s->roviny);
}

} // namespace

template <typename P>
int malir(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, bool deleni, P &pozor) {
    if (maxx <= 0 || maxy <= 0) return 1;   // nothing to draw
    // The view mapping and vid2's sample points.
    vzorky v;
    if (!pripravVzorky(mn, pocetmnoh, maxx, maxy, &v)) {
        nedostatekPametiProRadek();
        return 0;
    }
    seznam s;
    s.mn = mn;
    s.meritko = meritkoSceny(mn, pocetmnoh);
    s.roviny = static_cast<strana_roviny *>(pridel(static_cast<size_t>(pocetmnoh) + 1, sizeof(strana_roviny)));
    bool pamet = s.roviny != nullptr;
    for (int k = 0; pamet && k < pocetmnoh; k++) s.roviny[k] = rovinaKDivakovi(mn[k]);

    // 1. The canvas: the background everywhere.
    podklad(maxx, maxy, pozor, MALIR_PIXELU);

    // 2. The depth sort: every polygon into the list at its place, the polygon whose
    //    farthest point is farthest at the head.
    for (int k = 0; pamet && k < pocetmnoh; k++) {
        dil d;
        pamet = misto(&s) && celyDil(mn[k], &d);
        if (pamet) zarad(&s, d);
    }
    // A cycle is split, and its pieces may be split again: the number of pieces is
    // bounded, so that rounding cannot split for ever (the order found stays then).
    const int mezDilu = 16 * pocetmnoh + 64;
    int dilu = pocetmnoh;

    // 3. Paint from the head: P goes when Newell's tests let it go before every Q.
    while (pamet && s.pocet > 0) {
        bool znovu = false;   // the head changed: start again with the new head
        for (int q = 1; q < s.pocet && !znovu; q++) {
            if (mozePredQ(s, s.p[0].d, s.p[q].d)) continue;
            // P may hide part of Q. If Q can go before P and has not moved yet, it
            // moves to the head.
            if (!s.p[q].presunut && mozeQPredP(s, s.p[0].d, s.p[q].d)) {
                naCelo(&s, q);
                znovu = true;
                break;
            }
            // A cycle (Q moved once already) or a cut through (neither can go first):
            // split, unless told not to.
            int r = 0;
            if (deleni && dilu < mezDilu) r = rozdelDvojici(&s, q);
            if (r < 0) pamet = false;
            if (r > 0) {
                // The list is another one now: a cycle is looked for anew.
                for (int i = 0; i < s.pocet; i++) s.p[i].presunut = false;
                dilu++;
                znovu = true;
            }
            if (r != 0) break;
            // Nothing split. Q of P's very plane and later in the scene goes first all
            // the same: vid2 keeps the earlier of two at equal depth, whatever order the
            // cycle around them leaves. Each such move puts a later polygon at the head
            // (of one plane with the one before), so they cannot go on for ever.
            const int ip = index(s, s.p[0].d), iq = index(s, s.p[q].d);
            if (iq > ip && tataRovina(s, ip, iq)) {
                naCelo(&s, q);
                znovu = true;
                break;
            }
            // Nothing split: the order found stays for this pair, and P is tested
            // against the rest of the list all the same. (Far from the origin
            // rounding may show a cycle of pieces already split by each other's
            // planes; a polygon after them that P hides would be painted over it.)
        }
        if (znovu || !pamet) continue;
        // 4. P hides nothing that comes after it: paint it, and on to the next.
        odevzdej(s, pozor);
        namalujDil(s.p[0].d, v, pozor, MALIR_POLOROVIN, MALIR_PIXELU);
        uvolniDil(&s.p[0].d);
        for (int i = 0; i + 1 < s.pocet; i++) s.p[i] = s.p[i + 1];
        s.pocet--;
    }

    odevzdej(s, pozor);
    uvolniSeznam(&s);
    uvolniVzorky(&v);
    if (!pamet) {
        // What was painted goes: without memory the picture is the background.
        for (int32_t i = 0; i < maxy; i++)
            for (int32_t j = 0; j < maxx; j++) putpixel(j, i, 0);
        nedostatekPametiProRadek();
        return 0;
    }
    return 1;
}

int malir(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, bool deleni) {
    bez_pozorovani nikdo;
    return malir(mn, pocetmnoh, maxx, maxy, deleni, nikdo);
}

int64_t malirPamet(int pocetmnoh, long pocet_bodu, int32_t maxx, int32_t maxy) {
    // The samples of every column and row, every polygon's plane, the list, the
    // outlines of the pieces.
    return (static_cast<int64_t>(maxx) + maxy + 2) * static_cast<int64_t>(sizeof(float)) +
           (pocetmnoh + 1) * static_cast<int64_t>(sizeof(strana_roviny)) +
           pocetmnoh * static_cast<int64_t>(sizeof(polozka)) + pocet_bodu * static_cast<int64_t>(sizeof(bod3d));
}

template int malir<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, bool, pozorovatel &);
template int malir<pocitadlo_klicu>(const mnohouhelnik *, int, int32_t, int32_t, bool, pocitadlo_klicu &);
