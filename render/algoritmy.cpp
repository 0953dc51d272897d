// The table of hidden-surface algorithms (render/algoritmy.h), and the generic
// members of the observer protocol for zbuf and vid2, derived from their own.
#include "render/algoritmy.h"

#include <cstring>

#include "render/malovani.h"
#include "render/pozorovani.h"
#include "render/render.h"
#include "render/rychle.h"

namespace {

// ------------------------------------------------------------------ zbuf ----

enum { ZBUF_RADKU, ZBUF_ROZPETI, ZBUF_PROSLE, ZBUF_DELENI, ZBUF_ZAPSANE, ZBUF_PIXELU, ZBUF_CITACU };
const citac_prace citace_zbuf[] = {
    {"rows", false},          {"spans", true},         {"cells_walked", true},
    {"depth_divisions", false}, {"cells_written", false}, {"pixels", true},
};
static_assert(sizeof citace_zbuf / sizeof citace_zbuf[0] == ZBUF_CITACU);

// zbuf's own members forwarded to the watcher, and the generic ones derived from
// them: a cell of row i is pixel (cell, i), and every cell a walk samples is a depth
// compared there; the work as zbufPrace counts it (pocitadlo_prace).
struct prevod {
    pozorovatel *cil;
    int32_t i = 0, j = 0;               // the row (zbuf), the pixel (vid2)
    const mnohouhelnik *m = nullptr;    // the polygon visited at the pixel (vid2)
};
prevod &pr(void *d) { return *static_cast<prevod *>(d); }

pozorovatel prevodZbuf(prevod *t) {
    pozorovatel p;
    p.data = t;
    p.na_radek = [](void *d, int32_t i, float y) {
        pr(d).i = i;
        pr(d).cil->radek(i, y);
        pr(d).cil->prace(ZBUF_RADKU, 1);
    };
    p.na_nabidku = [](void *d, const mnohouhelnik &m, bool vMezich) { pr(d).cil->nabidka(m, vMezich); };
    p.na_rozpeti = [](void *d, const mnohouhelnik &m, float x1, float x2, int64_t prvni) {
        pr(d).cil->rozpeti(m, x1, x2, prvni);
        pr(d).cil->prace(ZBUF_ROZPETI, 1);
    };
    p.na_bez_rozpeti = [](void *d, const mnohouhelnik &m) { pr(d).cil->bezRozpeti(m); };
    p.na_bunku = [](void *d, const mnohouhelnik &m, int64_t index, float x, float z, bool zapsana) {
        pozorovatel &c = *pr(d).cil;
        c.bunka(m, index, x, z, zapsana);
        c.hloubkaPixelu(m, static_cast<int32_t>(index), pr(d).i, z, zapsana);
        c.prace(ZBUF_PROSLE, 1);
        c.prace(ZBUF_DELENI, 1);
        if (zapsana) c.prace(ZBUF_ZAPSANE, 1);
    };
    p.na_mimo = [](void *d, const mnohouhelnik &m, int64_t index, float x) {
        pr(d).cil->mimo(m, index, x);
        pr(d).cil->prace(ZBUF_PROSLE, 1);
    };
    p.na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        pr(d).cil->pixel(j, i, barva);
        pr(d).cil->prace(ZBUF_PIXELU, 1);
    };
    return p;
}

int zbufPozorovany(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, pozorovatel &pozor) {
    prevod t{&pozor};
    pozorovatel p = prevodZbuf(&t);
    return zbuf(mn, pocetmnoh, maxx, maxy, p);
}

int zbufSpocti(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int64_t *pocty) {
    prace_zbuf p;
    const int r = zbufPrace(mn, pocetmnoh, maxx, maxy, &p);
    const int64_t v[] = {p.radku, p.rozpeti, p.bunek_prosle, p.deleni, p.bunek_zapsane, p.pixelu};
    std::memcpy(pocty, v, sizeof v);
    return r;
}

int64_t zbufPamet(int, long, int32_t maxx, int32_t) { return static_cast<int64_t>(maxx) * sizeof(pol_buf); }

// ------------------------------------------------------------------ vid2 ----

enum { VID2_PARU, VID2_POLOROVIN, VID2_HLOUBEK, VID2_PIXELU, VID2_CITACU };
const citac_prace citace_vid2[] = {
    {"pairs_tested", true}, {"halfplane_tests", true}, {"depth_computations", true}, {"pixels", true},
};
static_assert(sizeof citace_vid2 / sizeof citace_vid2[0] == VID2_CITACU);

// vid2's members forwarded, and the generic ones: each depth it computes is one
// compared at the pixel of the pair visited.
pozorovatel prevodVid2(prevod *t) {
    pozorovatel p;
    p.data = t;
    p.na_par = [](void *d, const mnohouhelnik &m, int32_t j, int32_t i, float x, float y) {
        pr(d).m = &m;
        pr(d).j = j;
        pr(d).i = i;
        pr(d).cil->par(m, j, i, x, y);
        pr(d).cil->prace(VID2_PARU, 1);
    };
    p.na_meze_y = [](void *d, bool ano) { pr(d).cil->mezeY(ano); };
    p.na_meze_x = [](void *d, bool ano) { pr(d).cil->mezeX(ano); };
    p.na_polorovinu = [](void *d, int e, float hodnota, bool uvnitr) {
        pr(d).cil->polorovina(e, hodnota, uvnitr);
        pr(d).cil->prace(VID2_POLOROVIN, 1);
    };
    p.na_hloubku = [](void *d, float z, bool vezme) {
        prevod &t = pr(d);
        t.cil->hloubka(z, vezme);
        t.cil->hloubkaPixelu(*t.m, t.j, t.i, z, vezme);
        t.cil->prace(VID2_HLOUBEK, 1);
    };
    p.na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        pr(d).cil->pixel(j, i, barva);
        pr(d).cil->prace(VID2_PIXELU, 1);
    };
    return p;
}

int vid2Kresli(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    vid2(mn, pocetmnoh, maxx, maxy);
    return 1;
}
int vid2KresliRychle(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    vid2Rychle(mn, pocetmnoh, maxx, maxy);
    return 1;
}
int vid2KresliRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po) {
    vid2Radky(mn, pocetmnoh, maxx, maxy, od, po);
    return 1;
}
int vid2KresliRychleRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od,
                          int32_t po) {
    vid2RychleRadky(mn, pocetmnoh, maxx, maxy, od, po);
    return 1;
}

int vid2Pozorovany(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, pozorovatel &pozor) {
    prevod t{&pozor};
    pozorovatel p = prevodVid2(&t);
    vid2(mn, pocetmnoh, maxx, maxy, p);
    return 1;
}

int vid2Spocti(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int64_t *pocty) {
    prace_vid2 p;
    vid2Prace(mn, pocetmnoh, maxx, maxy, &p);
    const int64_t v[] = {p.paru, p.polorovin, p.hloubek, p.pixelu};
    std::memcpy(pocty, v, sizeof v);
    return 1;
}

int64_t bezPameti(int, long, int32_t, int32_t) { return 0; }

// ------------------------------------------- the algorithms of the generic members ----

// The count of an algorithm that reports the generic members itself.
template <int (*A)(const mnohouhelnik *, int, int32_t, int32_t, pocitadlo_klicu &), int N>
int spocti(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int64_t *pocty) {
    for (int k = 0; k < N; k++) pocty[k] = 0;
    pocitadlo_klicu p(pocty);
    return A(mn, pocetmnoh, maxx, maxy, p);
}

const citac_prace citace_zplny[] = {
    {"spans", true}, {"cells_walked", true}, {"depth_divisions", false}, {"cells_written", false}, {"pixels", true},
};
static_assert(sizeof citace_zplny / sizeof citace_zplny[0] == ZPLNY_CITACU);

// The full screen's cells, and the scene y of every row.
int64_t zplnyPamet(int, long, int32_t maxx, int32_t maxy) {
    return static_cast<int64_t>(maxx) * maxy * static_cast<int64_t>(sizeof(pol_buf)) +
           static_cast<int64_t>(maxy) * static_cast<int64_t>(sizeof(float));
}

const citac_prace citace_radkovy[] = {
    {"edges", false},        {"edge_crossings", true},     {"spans", true},        {"sort_comparisons", true},
    {"segments", false},     {"depth_computations", true}, {"intersections", false}, {"pixels", true},
};
static_assert(sizeof citace_radkovy / sizeof citace_radkovy[0] == RADKOVY_CITACU);

// The painter's algorithm with its splits, as the table draws it.
int malirKresli(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    return malir(mn, pocetmnoh, maxx, maxy);
}
template <typename P>
int malirSDelenim(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor) {
    return malir(mn, pocetmnoh, maxx, maxy, true, pozor);
}
// And without them.
int malirBezDeleni(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy) {
    return malir(mn, pocetmnoh, maxx, maxy, false);
}
template <typename P>
int malirBezDeleni(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, P &pozor) {
    return malir(mn, pocetmnoh, maxx, maxy, false, pozor);
}

const citac_prace citace_malir[] = {
    {"sort_comparisons", true}, {"newell_z_extents", true}, {"newell_x_extents", true},
    {"newell_y_extents", true}, {"newell_plane_tests", true}, {"newell_projections", true},
    {"newell_swapped_plane_tests", true}, {"moves", false}, {"splits", false},
    {"halfplane_tests", true},  {"pixels", true},
};
static_assert(sizeof citace_malir / sizeof citace_malir[0] == MALIR_CITACU);

const citac_prace citace_warnock[] = {
    {"windows", false},      {"windows_empty", false}, {"windows_surrounded", false},
    {"windows_pixel", false}, {"windows_cut", false},  {"placements", true},
    {"halfplane_tests", true}, {"depth_comparisons", true}, {"pixels", true},
};
static_assert(sizeof citace_warnock / sizeof citace_warnock[0] == WARNOCK_CITACU);

const citac_prace citace_bsp[] = {
    {"nodes", false}, {"placements", true}, {"splits", false}, {"halfplane_tests", true}, {"pixels", true},
};
static_assert(sizeof citace_bsp / sizeof citace_bsp[0] == BSP_CITACU);

} // namespace

// radkovy's buffers (radkovy.cpp): its edge table and a row's spans and events.
int64_t radkovyPamet(int pocetmnoh, long pocet_bodu, int32_t maxx, int32_t maxy);

// The algorithms beyond zbuf and vid2 draw whole pictures only (no bands of rows).
const algoritmus_zakryti algoritmy_zakryti[] = {
    {"zbuf", VZORKY_ZBUF, zbuf, zbufRychle, zbufPozorovany, zbufSpocti, citace_zbuf, ZBUF_CITACU, zbufPamet,
     zbufRadky, zbufRychleRadky},
    {"vid2", VZORKY_VID2, vid2Kresli, vid2KresliRychle, vid2Pozorovany, vid2Spocti, citace_vid2, VID2_CITACU,
     bezPameti, vid2KresliRadky, vid2KresliRychleRadky},
    {"zfull", VZORKY_ZBUF, zplny, nullptr, zplny<pozorovatel>,
     spocti<zplny<pocitadlo_klicu>, ZPLNY_CITACU>, citace_zplny, ZPLNY_CITACU, zplnyPamet, nullptr, nullptr},
    {"scanline", VZORKY_ZBUF, radkovy, nullptr, radkovy<pozorovatel>,
     spocti<radkovy<pocitadlo_klicu>, RADKOVY_CITACU>, citace_radkovy, RADKOVY_CITACU, radkovyPamet, nullptr,
     nullptr},
    {"painter", VZORKY_VID2, malirKresli, nullptr, malirSDelenim<pozorovatel>,
     spocti<malirSDelenim<pocitadlo_klicu>, MALIR_CITACU>, citace_malir, MALIR_CITACU, malirPamet, nullptr,
     nullptr},
    {"warnock", VZORKY_VID2, warnock, nullptr, warnock<pozorovatel>,
     spocti<warnock<pocitadlo_klicu>, WARNOCK_CITACU>, citace_warnock, WARNOCK_CITACU, warnockPamet, nullptr,
     nullptr},
    {"bsp", VZORKY_VID2, bsp, nullptr, bsp<pozorovatel>, spocti<bsp<pocitadlo_klicu>, BSP_CITACU>, citace_bsp,
     BSP_CITACU, bspPamet, nullptr, nullptr},
};
const algoritmus_zakryti malir_bez_deleni = {
    "painter", VZORKY_VID2, malirBezDeleni, nullptr, malirBezDeleni<pozorovatel>,
    spocti<malirBezDeleni<pocitadlo_klicu>, MALIR_CITACU>, citace_malir, MALIR_CITACU, malirPamet, nullptr, nullptr};

const int pocet_algoritmu_zakryti = static_cast<int>(sizeof algoritmy_zakryti / sizeof algoritmy_zakryti[0]);

int najdiAlgoritmus(const char *jmeno) {
    for (int k = 0; k < pocet_algoritmu_zakryti; k++)
        if (std::strcmp(algoritmy_zakryti[k].jmeno, jmeno) == 0) return k;
    return -1;
}

int64_t operaci(const algoritmus_zakryti &a, const int64_t *pocty) {
    int64_t n = 0;
    for (int k = 0; k < a.pocet_citacu; k++)
        if (a.citace[k].do_operaci) n += pocty[k];
    return n;
}
