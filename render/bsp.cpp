// The BSP tree (binary space partitioning): the scene is cut once by the planes of
// its own polygons into a tree, and the tree gives a right painting order for any
// viewer. Sampling: vid2's: every piece covers the pixels whose scene points vid2's
// inside test puts in its polygon, on its side of its split lines, so the picture is
// vid2's wherever the answer is not a tie.
//
// Building: one polygon of a list is the node; its plane divides the others into
// those in front of it, those behind it and those in it; a polygon that the plane
// cuts is split into a piece on each side. Each side is a tree of its own. Which
// polygon is the node decides how many pieces the tree ends with: of the first few
// of the list, the one whose plane splits the fewest of the others.
// Drawing: for a viewer on the front side, the back tree first, then the node's
// polygons, then the front tree; the viewer looks along z from +infinity, and every
// node's plane is turned towards it, so the back tree always goes first.
#include <cstddef>

#include "platform/grafika.h"
#include "platform/sluzby.h"
#include "render/malovani.h"
#include "render/pravidla.h"

namespace {

struct uzel {
    strana_roviny r;     // the node's plane, turned towards the viewer
    int od = 0, po = 0;  // its polygons (in the plane): kusy[od..po-1]
    int pred = -1;       // the tree in front of the plane, -1 when none
    int za = -1;         // the tree behind it
};

struct strom {
    uzel *uzly = nullptr;
    int uzlu = 0, kapacita_uzlu = 0;
    dil *kusy = nullptr;   // the pieces kept in the nodes
    int kusu = 0, kapacita_kusu = 0;
    const mnohouhelnik *mn = nullptr;
    int64_t pocty[BSP_CITACU] = {};   // the work of building, reported once built
};

template <typename T>
bool zvetsi(T **pole, int pocet, int *kapacita) {
    if (pocet < *kapacita) return true;
    const int nova = *kapacita * 2 + 8;
    T *p = static_cast<T *>(pridel(static_cast<size_t>(nova), sizeof(T)));
    if (p == nullptr) return false;
    for (int i = 0; i < pocet; i++) p[i] = (*pole)[i];
    uvolni(*pole);
    *pole = p;
    *kapacita = nova;
    return true;
}

// Where a piece lies against a plane, as the tree sorts it.
enum umisteni { V_ROVINE, PRED, ZA, ROZDELIT };
// A piece with every vertex within the margin lies in a plane nearly parallel to
// this one, closer than the margin: the sums' own signs tell its side as vid2's
// depths see it (both signs: the planes cross within it). It is in the plane when
// every sum is zero, or when its polygon has this very plane (rovne: an exact
// tie, ordered by the scene in the node).
umisteni umisti(const poloha &p, bool rovne) {
    if (p.pred == 0 && p.za == 0 && (rovne || (p.na_pred == 0 && p.na_za == 0))) return V_ROVINE;
    if (p.za == 0 && p.na_za == 0) return PRED;
    if (p.pred == 0 && p.na_pred == 0) return ZA;
    // Cut by the plane; also a piece on one side with vertices on the plane whose
    // sums say the other: the plane meets it at a shallow angle, and the split line
    // gives vid2's answer there.
    return ROZDELIT;
}

// The candidates for a node: the first few pieces of a list. More find fewer splits
// and cost a placement of every piece against each one's plane.
constexpr int KANDIDATU = 5;

// The node of the pieces vstup[0..pocet-1]: of the first KANDIDATU, the one whose
// plane splits the fewest of the others (the first of equals), each placement
// counted.
int vyberUzel(strom *t, const dil *vstup, int pocet) {
    if (pocet <= 2) return 0;   // the other piece goes whole to a side, or is split either way
    int nejlepsi = 0;
    long nejmene = -1;
    for (int c = 0; c < KANDIDATU && c < pocet; c++) {
        const strana_roviny r = rovinaKDivakovi(*vstup[c].zdroj);
        long deleni = 0;
        for (int k = 0; k < pocet && (nejmene < 0 || deleni < nejmene); k++) {
            if (vstup[k].zdroj == vstup[c].zdroj) continue;
            t->pocty[BSP_POLOH]++;
            deleni += umisti(polohaDilu(vstup[k], r), tataRovina(rovinaKDivakovi(*vstup[k].zdroj), r)) == ROZDELIT;
        }
        if (nejmene < 0 || deleni < nejmene) {
            nejmene = deleni;
            nejlepsi = c;
        }
        if (nejmene == 0) break;
    }
    return nejlepsi;
}

void uvolniKusy(dil *kusy, int pocet) {
    for (int i = 0; i < pocet; i++) uvolniDil(&kusy[i]);
}

// The tree of the pieces vstup[0..pocet-1], which it takes over (keeps them in its
// nodes or gives them back); its root in *koren (-1 for none). false when the heap
// has no room: every piece of vstup is then given back.
bool postav(strom *t, dil *vstup, int pocet, int *koren) {
    *koren = -1;
    if (pocet == 0) return true;
    // 1. The node: the candidate whose plane splits the fewest, moved to the head;
    //    its plane divides the rest.
    if (!zvetsi(&t->uzly, t->uzlu, &t->kapacita_uzlu)) {
        uvolniKusy(vstup, pocet);
        return false;
    }
    const int vybrany = vyberUzel(t, vstup, pocet);
    if (vybrany != 0) {
        const dil x = vstup[0];
        vstup[0] = vstup[vybrany];
        vstup[vybrany] = x;
    }
    const int u = t->uzlu++;
    t->pocty[BSP_UZLU]++;
    const strana_roviny r = rovinaKDivakovi(*vstup[0].zdroj);
    t->uzly[u].r = r;
    // Every piece goes to at most one place on either side.
    dil *pred = static_cast<dil *>(pridel(static_cast<size_t>(pocet), sizeof(dil)));
    dil *za = static_cast<dil *>(pridel(static_cast<size_t>(pocet), sizeof(dil)));
    int predu = 0, zau = 0;
    bool pamet = pred != nullptr && za != nullptr;
    t->uzly[u].od = t->kusu;
    for (int k = 0; k < pocet; k++) {
        dil &d = vstup[k];
        if (!pamet) {
            uvolniDil(&d);
            continue;
        }
        // 2. Where the piece lies against the plane.
        umisteni kam = V_ROVINE;
        if (d.zdroj != vstup[0].zdroj) {
            t->pocty[BSP_POLOH]++;
            kam = umisti(polohaDilu(d, r), tataRovina(rovinaKDivakovi(*d.zdroj), r));
        }
        if (kam == V_ROVINE) {
            // In the plane: kept in the node.
            pamet = zvetsi(&t->kusy, t->kusu, &t->kapacita_kusu);
            if (pamet) t->kusy[t->kusu++] = d;
            else uvolniDil(&d);
        } else if (kam == PRED) {
            pred[predu++] = d;
        } else if (kam == ZA) {
            za[zau++] = d;
        } else {
            // 3. Cut by the plane: a piece to either side.
            pamet = rozdelDil(d, r, &pred[predu], &za[zau]);
            uvolniDil(&d);
            if (pamet) {
                predu++;
                zau++;
                t->pocty[BSP_DELENI]++;
            }
        }
    }
    t->uzly[u].po = t->kusu;
    // The polygons in the node's plane are painted the later first, so that the
    // earlier one ends on top, as vid2's depth rule keeps it at equal depth.
    for (int i = t->uzly[u].od + 1; i < t->uzly[u].po; i++)
        for (int j = i; j > t->uzly[u].od && t->kusy[j - 1].zdroj < t->kusy[j].zdroj; j--) {
            const dil x = t->kusy[j];
            t->kusy[j] = t->kusy[j - 1];
            t->kusy[j - 1] = x;
        }
    // 4. Each side is a tree of its own.
    int kp = -1, kz = -1;
    if (pamet) pamet = postav(t, pred, predu, &kp);
    else uvolniKusy(pred, predu);
    if (pamet) pamet = postav(t, za, zau, &kz);
    else uvolniKusy(za, zau);
    uvolni(pred);
    uvolni(za);
    t->uzly[u].pred = kp;
    t->uzly[u].za = kz;
    *koren = u;
    return pamet;
}

// Back to front: the far side of the node's plane, the node, the near side.
template <typename P>
void kresli(strom *t, int u, const vzorky &v, P &pozor) {
    if (u < 0) return;
    const uzel &n = t->uzly[u];
    // The viewer is on the side the plane is turned to, so the side behind goes first.
    kresli(t, n.za, v, pozor);
    for (int i = n.od; i < n.po; i++) namalujDil(t->kusy[i], v, pozor, BSP_POLOROVIN, BSP_PIXELU);
    kresli(t, n.pred, v, pozor);
}

} // namespace

template <typename P>
int bsp(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor) {
    if (maxx <= 0 || maxy <= 0) return 1;   // nothing to draw
    // The view mapping and vid2's sample points.
    vzorky v;
    if (!pripravVzorky(mn, pocetmnoh, maxx, maxy, &v)) {
        nedostatekPametiProRadek();
        return 0;
    }
    strom t;
    t.mn = mn;

    // 1. The tree, built once for the scene from its polygons in array order.
    dil *vsechny = static_cast<dil *>(pridel(static_cast<size_t>(pocetmnoh) + 1, sizeof(dil)));
    bool pamet = vsechny != nullptr;
    int koren = -1;
    int dilu = 0;
    while (pamet && dilu < pocetmnoh) {
        pamet = celyDil(mn[dilu], &vsechny[dilu]);
        if (pamet) dilu++;
    }
    if (pamet) pamet = postav(&t, vsechny, pocetmnoh, &koren);
    else uvolniKusy(vsechny, dilu);
    uvolni(vsechny);

    for (int k = 0; k < BSP_CITACU; k++)
        if (t.pocty[k] != 0) pozor.prace(k, t.pocty[k]);

    if (pamet) {
        // 2. The canvas: the background everywhere; 3. the tree, back to front.
        podklad(maxx, maxy, pozor, BSP_PIXELU);
        kresli(&t, koren, v, pozor);
    }

    uvolniKusy(t.kusy, t.kusu);
    uvolni(t.kusy);
    uvolni(t.uzly);
    uvolniVzorky(&v);
    if (!pamet) {
        nedostatekPametiProRadek();
        return 0;
    }
    return 1;
}

int bsp(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    bez_pozorovani nikdo;
    return bsp(mn, pocetmnoh, maxx, maxy, nikdo);
}

int64_t bspPamet(int pocetmnoh, long pocet_bodu, int32_t maxx, int32_t maxy) {
    // The samples of every column and row, the scene's pieces, the two sides of the
    // root, a node and a kept piece for every polygon, the outlines of the pieces.
    return (static_cast<int64_t>(maxx) + maxy + 2) * static_cast<int64_t>(sizeof(float)) +
           4 * (pocetmnoh + 1) * static_cast<int64_t>(sizeof(dil)) +
           pocetmnoh * static_cast<int64_t>(sizeof(uzel)) + pocet_bodu * static_cast<int64_t>(sizeof(bod3d));
}

template int bsp<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, pozorovatel &);
template int bsp<pocitadlo_klicu>(const mnohouhelnik *, int, int32_t, int32_t, pocitadlo_klicu &);
