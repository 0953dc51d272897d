// The replay core (lab/prehravani.h): a run prepared once, the state at any position
// found by drawing again with an observer that mirrors the steps (of one row only for
// zbuf and vid2, from the start for the others).
#include "lab/prehravani.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "render/algoritmy.h"
#include "render/pasy.h"
#include "render/pozorovani.h"
#include "render/pravidla.h"
#include "render/render.h"

namespace {

int indexOf(const scena_lab &s, const mnohouhelnik &m) { return static_cast<int>(&m - s.mn); }

// Rows od..po-1 of a drawing by the lecture form, graphics closed (the renderer's
// putpixel calls go nowhere; the observer hears every pixel's colour). false when
// zbuf got no row buffer, with nothing said yet (bezBufferu says it). The other
// algorithms draw the whole picture whatever od and po (their callers give all rows);
// false when their buffers could not be had, their texts said.
bool kresli(const beh_prehravani &b, pozorovatel &p, int32_t od, int32_t po) {
    if (b.s->poc == 0) return true;
    if (b.obecny()) return algoritmy_zakryti[b.a].kresliPozorovane(b.s->mn, b.s->poc, b.maxx(), b.maxy(), p) == 1;
    if (b.a == ALG_VID2) {
        vid2Radky(b.s->mn, b.s->poc, b.maxx(), b.maxy(), od, po, p);
        return true;
    }
    return zbufRadky(b.s->mn, b.s->poc, b.maxx(), b.maxy(), od, po, p) == 1;
}

// A drawing without its row buffer: the whole drawing's texts and key wait, once.
bool bezBufferu(const beh_prehravani &b, std::string *chyba) {
    if (b.obecny()) {
        *chyba = ::bezBufferu(b.a, b.W, b.H);
        return false;
    }
    nedostatekPametiProRadek();
    *chyba = bezRadkovehoBufferu(b.W);
    return false;
}

void pricti(prace_zbuf *a, const prace_zbuf &b) {
    a->radku += b.radku;
    a->rozpeti += b.rozpeti;
    a->bunek_prosle += b.bunek_prosle;
    a->deleni += b.deleni;
    a->bunek_zapsane += b.bunek_zapsane;
    a->pixelu += b.pixelu;
}
void pricti(prace_vid2 *a, const prace_vid2 &b) {
    a->paru += b.paru;
    a->polorovin += b.polorovin;
    a->hloubek += b.hloubek;
    a->pixelu += b.pixelu;
}

// ------------------------------------------------------------ preparing ----

// Every step counted, each row's first step noted, every pixel's colour kept.
struct priprava {
    beh_prehravani *b = nullptr;
    int64_t kroku = 0;
    prace_zbuf z;
    prace_vid2 v;
    void zacniRadek(int32_t i) {
        zacatek_radku &r = b->radky[static_cast<size_t>(i)];
        r.krok = kroku;
        r.zbuf = z;
        r.vid2 = v;
    }
};
priprava &pp(void *d) { return *static_cast<priprava *>(d); }

void pripravTabulku(priprava *t, pozorovatel *p) {
    p->data = t;
    p->na_radek = [](void *d, int32_t i, float) {
        pp(d).zacniRadek(i);
        pp(d).kroku++;
        pp(d).z.radku++;
    };
    p->na_nabidku = [](void *d, const mnohouhelnik &, bool) { pp(d).kroku++; };
    p->na_rozpeti = [](void *d, const mnohouhelnik &, float, float, int64_t) {
        pp(d).kroku++;
        pp(d).z.rozpeti++;
    };
    p->na_bez_rozpeti = [](void *d, const mnohouhelnik &) { pp(d).kroku++; };
    p->na_bunku = [](void *d, const mnohouhelnik &, int64_t, float, float, bool zapsana) {
        priprava &t = pp(d);
        t.kroku++;
        t.z.bunek_prosle++;
        t.z.deleni++;
        t.z.bunek_zapsane += zapsana;
    };
    p->na_mimo = [](void *d, const mnohouhelnik &, int64_t, float) {
        pp(d).kroku++;
        pp(d).z.bunek_prosle++;
    };
    p->na_par = [](void *d, const mnohouhelnik &m, int32_t j, int32_t i, float, float) {
        priprava &t = pp(d);
        if (j == 0 && &m == t.b->s->mn) t.zacniRadek(i);
        t.kroku++;
        t.v.paru++;
    };
    p->na_meze_y = [](void *d, bool) { pp(d).kroku++; };
    p->na_meze_x = [](void *d, bool) { pp(d).kroku++; };
    p->na_polorovinu = [](void *d, int, float, bool) {
        pp(d).kroku++;
        pp(d).v.polorovin++;
    };
    p->na_hloubku = [](void *d, float, bool) {
        pp(d).kroku++;
        pp(d).v.hloubek++;
    };
    p->na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        priprava &t = pp(d);
        t.kroku++;
        if (t.b->a == ALG_ZBUF) t.z.pixelu++;
        else t.v.pixelu++;
        t.b->obraz[static_cast<size_t>(i) * static_cast<size_t>(t.b->W) + static_cast<size_t>(j)] =
            static_cast<unsigned char>(barva);
    };
}

// ------------------------------------------------------------ mirroring ----

// What a seek is doing: mirroring the steps into the state, filling the window,
// walking (projdiBeh), or done (its table cleared); or, for the other algorithms,
// handing every step to a callback with its number (projdiKroky).
enum faze { ZRCADLI, OKNO, PRUCHOD, HOTOVO, SLEDUJ };

struct sled_behu {
    const beh_prehravani *b = nullptr;
    pozorovatel *p = nullptr;
    stav_behu *st = nullptr;
    int32_t radek_od = 0;    // the row whose start the mirror begins at
    int64_t cil = -1;        // the target step; -1: the target is the pixel (cil_x, cil_y)
    int32_t cil_x = -1, cil_y = -1;
    okno_behu *okno = nullptr;
    int64_t nejvic = 0;
    // A walk (projdiBeh): the last position and the callback; the step waiting to be
    // done until the one after it is known.
    int64_t po = -1;
    const std::function<void(const stav_behu &, const krok_behu &)> *kazdy = nullptr;
    krok_behu ceka;
    // projdiKroky: the callback and the number of the step it gets next.
    const std::function<bool(int64_t, const krok_behu &)> *kazdy_krok = nullptr;
    int64_t cislo = 0;
    faze f = ZRCADLI;
    bool nalezen = false;    // the target was reached
    // The context the observer's arguments leave out.
    int m = -1;
    int32_t j = -1, i = 0;
};
sled_behu sled(const beh_prehravani &b, stav_behu *st, int32_t radek_od) {
    sled_behu t;
    t.b = &b;
    t.st = st;
    t.radek_od = radek_od;
    return t;
}
sled_behu &sb(void *d) { return *static_cast<sled_behu *>(d); }

void vyprazdni(pozorovatel *p) {
    void *data = p->data;
    *p = pozorovatel{};
    p->data = data;
}

void zrcadliTabulku(pozorovatel *p);

// The state is at step k, about to happen: where the algorithm is. A window of area
// subdivision has no pixel of its own.
void nastavDalsi(stav_behu *st, const krok_behu &k) {
    st->konec = false;
    st->dalsi = k;
    st->radek = k.radek;
    st->sloupec = k.druh == KROK_OKNO ? -1 : k.sloupec;
    st->mnohouhelnik = k.mnohouhelnik;
    st->bunka = k.bunka;
}

// The position's step: the state is at the target. Without a window the drawing
// goes on unwatched.
void naCili(sled_behu &t, const krok_behu &k) {
    t.nalezen = true;
    nastavDalsi(t.st, k);
    if (t.kazdy) {
        t.ceka = k;
        t.f = PRUCHOD;
    } else if (t.okno) {
        t.okno->zacatek = *t.st;
        t.okno->kroky.clear();
        t.okno->kroky.push_back(k);
        t.f = OKNO;
    } else {
        t.f = HOTOVO;
        vyprazdni(t.p);
    }
}

// A step that starts a row of its own: zbuf's row, vid2's first visit of a row.
bool zacinaRadek(const krok_behu &k) {
    return k.druh == KROK_RADEK || (k.druh == KROK_PAR && k.sloupec == 0 && k.mnohouhelnik == 0);
}

void prijmi(sled_behu &t, const krok_behu &k) {
    if (t.f == SLEDUJ) {
        if (!(*t.kazdy_krok)(t.cislo++, k)) {
            t.f = HOTOVO;
            vyprazdni(t.p);
        }
        return;
    }
    if (t.f == ZRCADLI) {
        const bool cil = t.cil >= 0 ? t.st->krok == t.cil
                                    : k.druh == KROK_PIXEL && k.sloupec == t.cil_x && k.radek == t.cil_y;
        if (cil) naCili(t, k);
        else proved(*t.b, t.st, k, nullptr);
        return;
    }
    if (t.f == PRUCHOD) {
        // The waiting step is done now that its follower is known.
        const krok_behu hotovy = t.ceka;
        proved(*t.b, t.st, hotovy, &k);
        (*t.kazdy)(*t.st, hotovy);
        t.ceka = k;
        if (t.st->krok >= t.po) {
            t.f = HOTOVO;
            vyprazdni(t.p);
        }
        return;
    }
    if (t.f != OKNO) return;
    // The other algorithms' windows end at their bound alone: their rows are no
    // stretch of the drawing.
    if (static_cast<int64_t>(t.okno->kroky.size()) >= t.nejvic || (!t.b->obecny() && zacinaRadek(k))) {
        t.okno->za = k;
        t.f = HOTOVO;
        vyprazdni(t.p);
        return;
    }
    t.okno->kroky.push_back(k);
}

krok_behu krokTu(sled_behu &t, druh_kroku d) {
    krok_behu k;
    k.druh = d;
    k.mnohouhelnik = t.m;
    k.radek = t.i;
    k.sloupec = t.b->a == ALG_VID2 ? t.j : -1;
    return k;
}

void zrcadliTabulku(pozorovatel *p) {
    p->na_radek = [](void *d, int32_t i, float y) {
        sled_behu &t = sb(d);
        t.i = i;
        t.m = -1;
        krok_behu k = krokTu(t, KROK_RADEK);
        k.y = y;
        prijmi(t, k);
    };
    p->na_nabidku = [](void *d, const mnohouhelnik &m, bool vMezich) {
        sled_behu &t = sb(d);
        t.m = indexOf(*t.b->s, m);
        krok_behu k = krokTu(t, KROK_NABIDKA);
        k.ano = vMezich;
        prijmi(t, k);
    };
    p->na_rozpeti = [](void *d, const mnohouhelnik &, float x1, float x2, int64_t prvni) {
        sled_behu &t = sb(d);
        krok_behu k = krokTu(t, KROK_ROZPETI);
        k.x = x1;
        k.x2 = x2;
        k.bunka = prvni;
        prijmi(t, k);
    };
    p->na_bez_rozpeti = [](void *d, const mnohouhelnik &) {
        sled_behu &t = sb(d);
        prijmi(t, krokTu(t, KROK_BEZ_ROZPETI));
    };
    p->na_bunku = [](void *d, const mnohouhelnik &, int64_t index, float x, float z, bool zapsana) {
        sled_behu &t = sb(d);
        krok_behu k = krokTu(t, KROK_BUNKA);
        k.bunka = index;
        k.x = x;
        k.z = z;
        k.ano = zapsana;
        prijmi(t, k);
    };
    p->na_mimo = [](void *d, const mnohouhelnik &, int64_t index, float x) {
        sled_behu &t = sb(d);
        krok_behu k = krokTu(t, KROK_MIMO);
        k.bunka = index;
        k.x = x;
        prijmi(t, k);
    };
    p->na_par = [](void *d, const mnohouhelnik &m, int32_t j, int32_t i, float x, float y) {
        sled_behu &t = sb(d);
        t.m = indexOf(*t.b->s, m);
        t.j = j;
        t.i = i;
        krok_behu k = krokTu(t, KROK_PAR);
        k.x = x;
        k.y = y;
        prijmi(t, k);
    };
    p->na_meze_y = [](void *d, bool ano) {
        sled_behu &t = sb(d);
        krok_behu k = krokTu(t, KROK_MEZE_Y);
        k.ano = ano;
        prijmi(t, k);
    };
    p->na_meze_x = [](void *d, bool ano) {
        sled_behu &t = sb(d);
        krok_behu k = krokTu(t, KROK_MEZE_X);
        k.ano = ano;
        prijmi(t, k);
    };
    p->na_polorovinu = [](void *d, int e, float hodnota, bool uvnitr) {
        sled_behu &t = sb(d);
        krok_behu k = krokTu(t, KROK_POLOROVINA);
        k.hrana = e;
        k.z = hodnota;
        k.ano = uvnitr;
        prijmi(t, k);
    };
    p->na_hloubku = [](void *d, float z, bool vezme) {
        sled_behu &t = sb(d);
        krok_behu k = krokTu(t, KROK_HLOUBKA);
        k.z = z;
        k.ano = vezme;
        prijmi(t, k);
    };
    p->na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        sled_behu &t = sb(d);
        t.m = -1;
        t.i = i;
        krok_behu k = krokTu(t, KROK_PIXEL);
        k.sloupec = j;
        if (t.b->a == ALG_ZBUF) k.bunka = j;
        k.barva = barva;
        prijmi(t, k);
    };
}

// The generic members of the other algorithms as steps. The context: the polygon,
// pixel and row of the last step that had them, for the work steps.
void zrcadliObecne(pozorovatel *p) {
    p->na_hloubku_pixelu = [](void *d, const mnohouhelnik &m, int32_t j, int32_t i, float z, bool vzata) {
        sled_behu &t = sb(d);
        t.m = indexOf(*t.b->s, m);
        t.j = j;
        t.i = i;
        krok_behu k;
        k.druh = KROK_HLOUBKA_PIXELU;
        k.mnohouhelnik = t.m;
        k.radek = i;
        k.sloupec = j;
        k.z = z;
        k.ano = vzata;
        prijmi(t, k);
    };
    p->na_usek = [](void *d, const mnohouhelnik &m, int32_t i, int32_t j1, int32_t j2, float z1, float dz) {
        sled_behu &t = sb(d);
        t.m = indexOf(*t.b->s, m);
        t.j = j1;
        t.i = i;
        krok_behu k;
        k.druh = KROK_USEK;
        k.mnohouhelnik = t.m;
        k.radek = i;
        k.sloupec = j1;
        k.sloupec2 = j2;
        k.z = z1;
        k.dz = dz;
        prijmi(t, k);
    };
    p->na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        sled_behu &t = sb(d);
        t.j = j;
        t.i = i;
        krok_behu k;
        k.druh = KROK_PIXEL;
        k.radek = i;
        k.sloupec = j;
        k.barva = barva;
        prijmi(t, k);
    };
    p->na_praci = [](void *d, int klic, int64_t n) {
        sled_behu &t = sb(d);
        krok_behu k;
        k.druh = KROK_PRACE;
        k.mnohouhelnik = t.m;
        k.radek = t.i;
        k.sloupec = t.j;
        k.klic = klic;
        k.n = n;
        prijmi(t, k);
    };
    p->na_okno = [](void *d, int32_t j0, int32_t i0, int32_t j1, int32_t i1, int uroven, int rozhodnuti) {
        sled_behu &t = sb(d);
        krok_behu k;
        k.druh = KROK_OKNO;
        k.radek = i0;
        k.sloupec = j0;
        k.radek2 = i1;
        k.sloupec2 = j1;
        k.uroven = static_cast<uint8_t>(uroven);
        k.rozhodnuti = static_cast<uint8_t>(rozhodnuti);
        prijmi(t, k);
    };
}

// The start of an other algorithm's run: no step done, the screen all 0, no work.
void stavZacatku(const beh_prehravani &b, stav_behu *st) {
    *st = stav_behu{};
    st->a = b.a;
    st->obrazovka.assign(static_cast<size_t>(b.W) * static_cast<size_t>(b.H), 0);
    st->pocty.assign(static_cast<size_t>(algoritmy_zakryti[b.a].pocet_citacu), 0);
    st->z_zatim = b.minz - 1;
}

// The state at the start of row R (its first step not yet done), from the run's
// notes: the work before it, its rows before it put, a cleared buffer. What the
// mirror finds out from the row's first step on replaces the rest.
void stavRadku(const beh_prehravani &b, int32_t R, stav_behu *st) {
    *st = stav_behu{};
    const zacatek_radku &r = b.radky[static_cast<size_t>(R)];
    st->a = b.a;
    st->krok = r.krok;
    st->prace_z = r.zbuf;
    st->prace_v = r.vid2;
    st->polozeno = static_cast<int64_t>(R) * std::max(0, b.maxx());
    if (b.a == ALG_ZBUF) {
        st->barvy.assign(static_cast<size_t>(std::max(0, b.maxx())), 0);
        st->hloubky.assign(st->barvy.size(), b.minz - 1);
    }
    st->z_zatim = b.minz - 1;
}

void naKonci(const beh_prehravani &b, stav_behu *st) {
    st->konec = true;
    st->dalsi = krok_behu{};
    st->radek = std::max(0, b.maxy());
    st->sloupec = -1;
    st->mnohouhelnik = -1;
    st->bunka = -1;
}

// The row that holds step k (the last row whose first step is at or before it).
int32_t radekKroku(const beh_prehravani &b, int64_t k) {
    const int32_t n = std::max(0, b.maxy());
    if (n == 0 || b.obecny()) return 0;   // the others' rows are not in step order
    auto it = std::upper_bound(b.radky.begin(), b.radky.begin() + n, k,
                               [](int64_t v, const zacatek_radku &r) { return v < r.krok; });
    return std::max<int32_t>(0, static_cast<int32_t>(it - b.radky.begin()) - 1);
}

// One seek: the state just before the target step (or the end), from row radek_od on
// (the other algorithms: from the start).
bool hledej(const beh_prehravani &b, sled_behu *t, std::string *chyba) {
    pozorovatel p;
    t->p = &p;
    p.data = t;
    t->f = ZRCADLI;
    if (b.obecny()) {
        t->radek_od = 0;
        stavZacatku(b, t->st);
        zrcadliObecne(&p);
    } else {
        // The drawing from the mirror's row on: the rows above it change nothing the
        // state holds, so they are not drawn at all.
        stavRadku(b, t->radek_od, t->st);
        zrcadliTabulku(&p);
    }
    if (!kresli(b, p, t->radek_od, std::max(0, b.maxy()))) return bezBufferu(b, chyba);
    if (t->f == PRUCHOD) {
        // The drawing's last step.
        proved(b, t->st, t->ceka, nullptr);
        (*t->kazdy)(*t->st, t->ceka);
    }
    if (!t->nalezen) naKonci(b, t->st);
    return true;
}

// Every step of an other algorithm's whole drawing to kazdy(its number, the step),
// in one drawing; when kazdy returns false the rest of it runs unwatched. false with
// *chyba when the drawing failed.
bool projdiKroky(const beh_prehravani &b, const std::function<bool(int64_t, const krok_behu &)> &kazdy,
                 std::string *chyba) {
    stav_behu st;
    sled_behu t = sled(b, &st, 0);
    pozorovatel p;
    t.p = &p;
    p.data = &t;
    t.f = SLEDUJ;
    t.kazdy_krok = &kazdy;
    zrcadliObecne(&p);
    if (!kresli(b, p, 0, std::max(0, b.maxy()))) return bezBufferu(b, chyba);
    return true;
}

// pripravBeh for the other algorithms: one whole drawing, the picture from its pixel
// steps, each row's first step.
bool pripravObecny(beh_prehravani *b, std::string *chyba) {
    int64_t kroku = 0;
    const bool ok = projdiKroky(
        *b,
        [&](int64_t n, const krok_behu &k) {
            kroku = n + 1;
            if (!krokNaRadku(k)) return true;
            zacatek_radku &r = b->radky[static_cast<size_t>(k.radek)];
            if (r.krok < 0) r.krok = n;
            if (k.druh == KROK_PIXEL)
                b->obraz[static_cast<size_t>(k.radek) * static_cast<size_t>(b->W) + static_cast<size_t>(k.sloupec)] =
                    static_cast<unsigned char>(k.barva);
            return true;
        },
        chyba);
    if (!ok) return false;
    b->pocet = kroku;
    b->radky.back().krok = kroku;
    return true;
}

} // namespace

const char *jmenoKroku(druh_kroku d) {
    static const char *const jmena[] = {"row",     "offer",   "span",      "no_span", "cell",  "left_of_buffer",
                                        "pair",    "bound_y", "bound_x",   "halfplane", "depth", "pixel",
                                        "pixel_depth", "run", "work", "window"};
    return jmena[d];
}

bool krokNaRadku(const krok_behu &k) {
    return k.druh == KROK_PIXEL || k.druh == KROK_HLOUBKA_PIXELU || k.druh == KROK_USEK;
}

bool pripravBeh(const scena_lab &s, algoritmus a, int W, int H, beh_prehravani *b, std::string *chyba,
                int vlaken) {
    *b = beh_prehravani{};
    b->s = &s;
    b->a = a;
    b->W = W;
    b->H = H;
    b->obraz.assign(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
    const size_t radku = static_cast<size_t>(std::max(0, H - 1)) + 1;
    b->radky.assign(radku, zacatek_radku{-1, {}, {}});
    if (s.poc > 0)
        urciKoef(s.mn, s.poc, static_cast<float>(W - 1), static_cast<float>(H - 1), &b->krok, &b->Ox, &b->Oy, &b->minz);
    if (b->obecny()) {
        if (!pripravObecny(b, chyba)) return false;
        // A row without steps (no column to draw) starts where the next one does.
        for (size_t i = radku - 1; i-- > 0;)
            if (b->radky[i].krok < 0) b->radky[i] = b->radky[i + 1];
        return true;
    }
    // The rows in bands, each watched on its own with the steps and the work counted
    // from 0; the bands before a band then move its rows' starts on.
    const std::vector<pas_radku> pasy = pasyRadku(b->maxy(), vlaken);
    std::vector<priprava> t(pasy.size());
    for (priprava &u : t) u.b = b;
    const bool ok = naVlaknech(vlaken, static_cast<int>(pasy.size()), [&](int k) {
        pozorovatel p;
        pripravTabulku(&t[static_cast<size_t>(k)], &p);
        return kresli(*b, p, pasy[static_cast<size_t>(k)].od, pasy[static_cast<size_t>(k)].po);
    });
    if (!ok) return bezBufferu(*b, chyba);
    zacatek_radku pred;   // the steps and the work of the bands above
    for (size_t k = 0; k < pasy.size(); k++) {
        for (int32_t i = pasy[k].od; i < pasy[k].po; i++) {
            zacatek_radku &r = b->radky[static_cast<size_t>(i)];
            if (r.krok < 0) continue;
            r.krok += pred.krok;
            pricti(&r.zbuf, pred.zbuf);
            pricti(&r.vid2, pred.vid2);
        }
        pred.krok += t[k].kroku;
        pricti(&pred.zbuf, t[k].z);
        pricti(&pred.vid2, t[k].v);
    }
    b->pocet = pred.krok;
    b->radky.back() = pred;
    // A row without steps (no column to draw) starts where the next one does.
    for (size_t i = radku - 1; i-- > 0;)
        if (b->radky[i].krok < 0) b->radky[i] = b->radky[i + 1];
    return true;
}

// The seeks begin at the row holding the step before the target (zbuf and vid2);
// hledej starts the other algorithms from the beginning whatever the row.
bool stavBehu(const beh_prehravani &b, int64_t krok, stav_behu *st, std::string *chyba) {
    sled_behu t = sled(b, st, radekKroku(b, krok - 1));
    t.cil = krok;
    return hledej(b, &t, chyba);
}

bool oknoBehu(const beh_prehravani &b, int64_t krok, int64_t nejvic, okno_behu *o, std::string *chyba) {
    stav_behu st;
    sled_behu t = sled(b, &st, radekKroku(b, krok - 1));
    t.cil = krok;
    t.okno = o;
    t.nejvic = std::max<int64_t>(1, nejvic);
    o->kroky.clear();
    o->za = krok_behu{};
    if (!hledej(b, &t, chyba)) return false;
    if (!t.nalezen) o->zacatek = st;
    return true;
}

bool projdiBeh(const beh_prehravani &b, int64_t od, int64_t po,
               const std::function<void(const stav_behu &, const krok_behu &)> &kazdy, std::string *chyba) {
    if (od >= po) return true;
    stav_behu st;
    sled_behu t = sled(b, &st, radekKroku(b, od - 1));
    t.cil = od;
    t.po = po;
    t.kazdy = &kazdy;
    return hledej(b, &t, chyba);
}

void stavVOkne(const beh_prehravani &b, const okno_behu &o, int64_t krok, stav_behu *st) {
    *st = o.zacatek;
    const int64_t n = std::clamp<int64_t>(krok - o.zacatek.krok, 0, static_cast<int64_t>(o.kroky.size()));
    for (int64_t k = 0; k < n; k++) {
        const size_t i = static_cast<size_t>(k);
        proved(b, st, o.kroky[i], i + 1 < o.kroky.size() ? &o.kroky[i + 1] : &o.za);
    }
}

void proved(const beh_prehravani &b, stav_behu *st, const krok_behu &k, const krok_behu *nasledujici) {
    const bool z = b.a == ALG_ZBUF;
    switch (k.druh) {
    case KROK_HLOUBKA_PIXELU:
        st->hloubka_m = k.mnohouhelnik;
        st->hloubka_j = k.sloupec;
        st->hloubka_i = k.radek;
        st->hloubka_z = k.z;
        st->hloubka_vzata = k.ano;
        if (k.ano) st->vzal_m = k.mnohouhelnik;
        st->posledni_radek = k.radek;
        break;
    case KROK_USEK:
        st->usek_m = k.mnohouhelnik;
        st->usek_i = k.radek;
        st->usek_j1 = k.sloupec;
        st->usek_j2 = k.sloupec2;
        st->usek_z1 = k.z;
        st->usek_dz = k.dz;
        st->vzal_m = k.mnohouhelnik;
        st->posledni_radek = k.radek;
        break;
    case KROK_PRACE:
        if (k.klic >= 0 && static_cast<size_t>(k.klic) < st->pocty.size()) st->pocty[static_cast<size_t>(k.klic)] += k.n;
        break;
    case KROK_OKNO:
        st->okno_j0 = k.sloupec;
        st->okno_i0 = k.radek;
        st->okno_j1 = k.sloupec2;
        st->okno_i1 = k.radek2;
        st->okno_uroven = k.uroven;
        st->okno_rozhodnuti = k.rozhodnuti;
        break;
    case KROK_RADEK:
        st->prace_z.radku++;
        std::fill(st->barvy.begin(), st->barvy.end(), 0);
        std::fill(st->hloubky.begin(), st->hloubky.end(), b.minz - 1);
        st->rozpeti_m = -1;
        st->x1 = st->x2 = 0;
        st->prvni = 0;
        st->posledni = -1;
        break;
    case KROK_NABIDKA:
    case KROK_BEZ_ROZPETI:
        break;
    case KROK_ROZPETI:
        st->prace_z.rozpeti++;
        st->rozpeti_m = k.mnohouhelnik;
        st->x1 = k.x;
        st->x2 = k.x2;
        st->prvni = k.bunka;
        st->posledni = -1;
        break;
    case KROK_BUNKA:
        st->prace_z.bunek_prosle++;
        st->prace_z.deleni++;
        st->posledni = k.bunka;
        if (k.ano) {
            st->prace_z.bunek_zapsane++;
            st->barvy[static_cast<size_t>(k.bunka)] = static_cast<unsigned char>(b.s->mn[k.mnohouhelnik].barva);
            st->hloubky[static_cast<size_t>(k.bunka)] = k.z;
        }
        break;
    case KROK_MIMO:
        st->prace_z.bunek_prosle++;
        st->posledni = k.bunka;
        break;
    case KROK_PAR:
        st->prace_v.paru++;
        if (k.sloupec != st->test_j || k.radek != st->test_i) {
            st->test_j = k.sloupec;
            st->test_i = k.radek;
            st->barva_zatim = 0;
            st->z_zatim = b.minz - 1;
        }
        st->test_x = k.x;
        st->test_y = k.y;
        st->test_m = k.mnohouhelnik;
        st->meze_y = st->meze_x = -1;
        st->hran = 0;
        st->hrana_selhala = -1;
        st->hodnota_selhala = 0;
        st->uvnitr = st->vezme = false;
        st->z = 0;
        break;
    case KROK_MEZE_Y:
        st->meze_y = k.ano;
        break;
    case KROK_MEZE_X:
        st->meze_x = k.ano;
        break;
    case KROK_POLOROVINA:
        st->prace_v.polorovin++;
        st->hran++;
        if (!k.ano) {
            st->hrana_selhala = k.hrana;
            st->hodnota_selhala = k.z;
        }
        break;
    case KROK_HLOUBKA:
        st->prace_v.hloubek++;
        st->uvnitr = true;
        st->z = k.z;
        st->vezme = k.ano;
        if (k.ano) {
            st->barva_zatim = b.s->mn[k.mnohouhelnik].barva;
            st->z_zatim = k.z;
        }
        break;
    case KROK_PIXEL:
        st->polozeno++;
        if (b.obecny()) {
            st->obrazovka[static_cast<size_t>(k.radek) * static_cast<size_t>(b.W) + static_cast<size_t>(k.sloupec)] =
                static_cast<unsigned char>(k.barva);
            st->posledni_radek = k.radek;
        } else if (z) st->prace_z.pixelu++;
        else st->prace_v.pixelu++;
        break;
    }
    st->krok++;
    if (st->krok >= b.pocet || nasledujici == nullptr) {
        if (st->krok >= b.pocet) naKonci(b, st);
        return;
    }
    nastavDalsi(st, *nasledujici);
}

bool prechodRadku(const beh_prehravani &b, const stav_behu &st) {
    if (st.konec) return false;
    if (!b.obecny()) return zacinaRadek(st.dalsi);
    return krokNaRadku(st.dalsi) && st.dalsi.radek != st.posledni_radek;
}

int64_t sousedniRadek(const beh_prehravani &b, int64_t krok, int smer) {
    const int64_t k = std::clamp<int64_t>(krok, 0, b.pocet);
    if (!b.obecny()) {
        if (smer > 0) {
            for (const zacatek_radku &r : b.radky)
                if (r.krok > k) return r.krok;
            return b.pocet;
        }
        for (auto r = b.radky.rbegin(); r != b.radky.rend(); ++r)
            if (r->krok < k) return r->krok;
        return 0;
    }
    int64_t pred = 0, za = b.pocet;
    int32_t posledni = -1;
    std::string chyba;
    const bool ok = projdiKroky(
        b,
        [&](int64_t n, const krok_behu &s) {
            if (!krokNaRadku(s)) return true;
            const bool prechod = s.radek != posledni;
            posledni = s.radek;
            if (!prechod) return true;
            if (n < k) pred = n;
            if (n > k) {
                za = n;
                return false;
            }
            return true;
        },
        &chyba);
    if (!ok) return -1;
    return smer > 0 ? za : pred;
}

void obrazovkaStavu(const beh_prehravani &b, const stav_behu &st, std::vector<unsigned char> *obraz) {
    if (b.obecny()) {
        *obraz = st.obrazovka;
        obraz->resize(static_cast<size_t>(b.W) * static_cast<size_t>(b.H), 0);
        return;
    }
    obraz->assign(static_cast<size_t>(b.W) * static_cast<size_t>(b.H), 0);
    const int64_t sirka = std::max(0, b.maxx());
    if (sirka == 0) return;
    const int64_t celych = st.polozeno / sirka, zbytek = st.polozeno % sirka;
    for (int64_t i = 0; i <= celych && i < b.maxy(); i++) {
        const size_t od = static_cast<size_t>(i) * static_cast<size_t>(b.W);
        const size_t n = static_cast<size_t>(i < celych ? sirka : zbytek);
        std::copy(b.obraz.begin() + static_cast<std::ptrdiff_t>(od),
                  b.obraz.begin() + static_cast<std::ptrdiff_t>(od + n), obraz->begin() + static_cast<std::ptrdiff_t>(od));
    }
}

// ----------------------------------------------------------- positions ----

bool prectiPolohu(const std::string &t, poloha *p) {
    long long v = 0;
    if (t == "end") {
        *p = {poloha::KONEC, 0, 0, 0};
        return true;
    }
    if (t.rfind("row:", 0) == 0) {
        if (!prectiCele(t.substr(4), 0, INT32_MAX, &v)) return false;
        *p = {poloha::RADEK, 0, 0, static_cast<int32_t>(v)};
        return true;
    }
    if (t.rfind("pixel:", 0) == 0) {
        int x = 0, y = 0;
        if (!prectiDvojici(t.substr(6), INT32_MAX, &x, &y)) return false;
        *p = {poloha::PIXEL, 0, x, y};
        return true;
    }
    if (!prectiCele(t, 0, INT64_MAX, &v)) return false;
    *p = {poloha::KROK, static_cast<int64_t>(v), 0, 0};
    return true;
}

std::string rozsahPoloh(const beh_prehravani &b) {
    std::string t = "0.." + std::to_string(b.pocet);
    if (b.maxy() > 0) t += ", row:0.." + std::to_string(b.maxy() - 1);
    if (b.maxx() > 0 && b.maxy() > 0)
        t += ", pixel:0.." + std::to_string(b.maxx() - 1) + ",0.." + std::to_string(b.maxy() - 1);
    return t + ", end";
}

bool najdiPolohu(const beh_prehravani &b, const poloha &p, int64_t *krok) {
    switch (p.druh) {
    case poloha::KONEC:
        *krok = b.pocet;
        return true;
    case poloha::KROK:
        if (p.krok > b.pocet) return false;
        *krok = p.krok;
        return true;
    case poloha::RADEK:
        if (p.y >= b.maxy() || b.s->poc == 0) return false;
        *krok = b.radky[static_cast<size_t>(p.y)].krok;
        return true;
    case poloha::PIXEL: {
        if (p.x >= b.maxx() || p.y >= b.maxy() || b.s->poc == 0) return false;
        if (b.a == ALG_ZBUF) {
            // The row's pixels are its last steps, one a cell.
            *krok = b.radky[static_cast<size_t>(p.y) + 1].krok - b.maxx() + p.x;
            return true;
        }
        if (b.obecny()) {
            // The pixel's last put: the others may paint it over.
            int64_t posledni = -1;
            std::string chyba;
            const bool ok = projdiKroky(
                b,
                [&](int64_t n, const krok_behu &k) {
                    if (k.druh == KROK_PIXEL && k.sloupec == p.x && k.radek == p.y) posledni = n;
                    return true;
                },
                &chyba);
            if (!ok || posledni < 0) return false;
            *krok = posledni;
            return true;
        }
        stav_behu st;
        sled_behu t = sled(b, &st, p.y);
        t.cil_x = p.x;
        t.cil_y = p.y;
        std::string chyba;
        if (!hledej(b, &t, &chyba) || !t.nalezen) return false;
        *krok = st.krok;
        return true;
    }
    }
    return false;
}

bool najdiPolohu(const beh_prehravani &b, const std::string &t, int64_t *krok, std::string *chyba) {
    poloha p;
    if (prectiPolohu(t, &p) && najdiPolohu(b, p, krok)) return true;
    *chyba = sestav(textyLabu().poloha_mimo, t.c_str(), rozsahPoloh(b).c_str());
    return false;
}

int64_t rozhodujiciKrok(const beh_prehravani &b, int32_t j, int32_t i) {
    if (j < 0 || i < 0 || j >= b.maxx() || i >= b.maxy()) return -1;
    if (b.obecny()) {
        // The last step whose polygon took the pixel: the one it shows.
        int64_t nalezeny = -1;
        std::string chyba;
        const bool ok = projdiKroky(
            b,
            [&](int64_t n, const krok_behu &k) {
                if (k.radek != i) return true;
                if ((k.druh == KROK_HLOUBKA_PIXELU && k.ano && k.sloupec == j) ||
                    (k.druh == KROK_USEK && k.sloupec <= j && j <= k.sloupec2))
                    nalezeny = n;
                return true;
            },
            &chyba);
        return ok ? nalezeny : -1;
    }
    const bool z = b.a == ALG_ZBUF;
    const auto rozhodl = [&](const krok_behu &k) {
        return k.ano && k.radek == i &&
               (z ? k.druh == KROK_BUNKA && k.bunka == j : k.druh == KROK_HLOUBKA && k.sloupec == j);
    };
    int64_t nalezeny = -1;
    okno_behu o;
    std::string chyba;
    for (int64_t k = b.radky[static_cast<size_t>(i)].krok, az = b.radky[static_cast<size_t>(i) + 1].krok; k < az;) {
        if (!oknoBehu(b, k, OKNO_NEJVIC, &o, &chyba) || o.kroky.empty()) return -1;
        for (size_t n = 0; n < o.kroky.size(); n++) {
            const krok_behu &s = o.kroky[n];
            // vid2 puts the pixels of a row in order: past pixel j nothing more decides it.
            if (!z && s.sloupec > j) return nalezeny;
            if (rozhodl(s)) nalezeny = k + static_cast<int64_t>(n);
        }
        k = o.konec();
    }
    return nalezeny;
}
