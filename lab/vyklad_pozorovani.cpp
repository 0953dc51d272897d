// Watching the renderers draw: the observers that fill the records of lab/vyklad.h
// (what happened at a pixel, along a row, over the picture).
//
// Every fact kept here is reported by the lecture forms zbuf and vid2 themselves,
// through the observer table pozorovatel: which polygon was visited and at which
// scene point, each half-plane value, each offer of a row, each span, each depth
// sample and whether the cell took it. Only the view mapping (urciKoef), which both
// renderers start from, is asked for directly: for the heading's krok, Ox, Oy and
// the cleared depth. What the records mean is said elsewhere (vyklad_text.cpp,
// vyklad_graf.cpp, vyklad_mapy.cpp).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "lab/vyklad.h"
#include "render/pasy.h"
#include "render/pozorovani.h"
#include "render/pravidla.h"
#include "render/render.h"

namespace {

// ------------------------------------------------------------- drawings ----

// A drawing watched by a filled observer table. Graphics stays closed, so the
// renderer's putpixel calls go nowhere: the picture itself is drawn by nakresli, and
// the observer hears every pixel's colour anyway.
bool sleduj(const scena_lab &s, algoritmus a, int W, int H, pozorovatel &p, std::string *chyba) {
    if (s.poc == 0) return true;
    if (a == ALG_VID2) {
        vid2(s.mn, s.poc, W - 1, H - 1, p);
        return true;
    }
    if (zbuf(s.mn, s.poc, W - 1, H - 1, p) != 1) {
        *chyba = bezRadkovehoBufferu(W);
        return false;
    }
    return true;
}

int indexOf(const scena_lab &s, const mnohouhelnik &m) { return static_cast<int>(&m - s.mn); }

// ------------------------------------------------------------ one pixel ----

struct sled_pixelu {
    const scena_lab *s;
    vyklad_pixelu *v;
    bool vid2_tu = false;    // vid2 is at the pixel now
    bool zbuf_tu = false;    // zbuf is on the pixel's row now
    bool zbuf_kreslil = false;   // zbuf put the pixel on the screen
};

sled_pixelu &sp(void *d) { return *static_cast<sled_pixelu *>(d); }

void pixelVid2(sled_pixelu *sled, pozorovatel *p) {
    p->data = sled;
    p->na_par = [](void *d, const mnohouhelnik &m, int32_t j, int32_t i, float x, float y) {
        sled_pixelu &t = sp(d);
        t.vid2_tu = j == t.v->sloupec && i == t.v->radek;
        if (!t.vid2_tu) return;
        vid2_navsteva n;
        n.mnohouhelnik = indexOf(*t.s, m);
        t.v->vid2.push_back(n);
        t.v->x = x;
        t.v->y = y;
    };
    p->na_meze_y = [](void *d, bool ano) {
        if (sp(d).vid2_tu) sp(d).v->vid2.back().meze_y = ano;
    };
    p->na_meze_x = [](void *d, bool ano) {
        if (!sp(d).vid2_tu) return;
        sp(d).v->vid2.back().meze_x_zkouseno = true;
        sp(d).v->vid2.back().meze_x = ano;
    };
    p->na_polorovinu = [](void *d, int e, float hodnota, bool uvnitr) {
        if (sp(d).vid2_tu) sp(d).v->vid2.back().hrany.push_back({e, hodnota, uvnitr});
    };
    p->na_hloubku = [](void *d, float z, bool vezme) {
        sled_pixelu &t = sp(d);
        if (!t.vid2_tu) return;
        vid2_navsteva &n = t.v->vid2.back();
        n.uvnitr = true;
        n.z = z;
        n.vezme = vezme;
        if (vezme) t.v->z_vid2 = z;
    };
    p->na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        sled_pixelu &t = sp(d);
        if (j == t.v->sloupec && i == t.v->radek) t.v->barva_vid2 = barva;
        t.vid2_tu = false;
    };
}

void pixelZbuf(sled_pixelu *sled, pozorovatel *p) {
    p->data = sled;
    p->na_radek = [](void *d, int32_t i, float y) {
        sled_pixelu &t = sp(d);
        t.zbuf_tu = i == t.v->radek;
        if (t.zbuf_tu) t.v->y_zbuf = y;
    };
    // The row is offered to every polygon in turn; what follows an offer, up to the
    // next one, is that polygon's: its span or none, and the walk's steps.
    p->na_nabidku = [](void *d, const mnohouhelnik &m, bool vMezich) {
        sled_pixelu &t = sp(d);
        if (!t.zbuf_tu) return;
        zbuf_navsteva n;
        n.mnohouhelnik = indexOf(*t.s, m);
        n.meze_y = vMezich;
        t.v->zbuf.push_back(n);
    };
    p->na_rozpeti = [](void *d, const mnohouhelnik &, float x1, float x2, int64_t prvni) {
        sled_pixelu &t = sp(d);
        if (!t.zbuf_tu) return;
        zbuf_navsteva &n = t.v->zbuf.back();
        n.rozpeti = true;
        n.x1 = x1;
        n.x2 = x2;
        n.prvni = prvni;
    };
    p->na_bez_rozpeti = [](void *d, const mnohouhelnik &) {
        if (sp(d).zbuf_tu) sp(d).v->zbuf.back().rozpeti = false;
    };
    p->na_bunku = [](void *d, const mnohouhelnik &, int64_t index, float x, float z, bool zapsana) {
        sled_pixelu &t = sp(d);
        if (!t.zbuf_tu) return;
        zbuf_navsteva &n = t.v->zbuf.back();
        n.posledni = index;
        n.vzorku++;
        if (index != t.v->sloupec) return;
        n.pokryva = true;
        n.x = x;
        n.z = z;
        n.zapsana = zapsana;
        if (zapsana) t.v->z_zbuf = z;
    };
    p->na_mimo = [](void *d, const mnohouhelnik &, int64_t index, float) {
        sled_pixelu &t = sp(d);
        if (!t.zbuf_tu) return;
        zbuf_navsteva &n = t.v->zbuf.back();
        n.posledni = index;
        n.vzorku++;
    };
    p->na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        sled_pixelu &t = sp(d);
        if (j != t.v->sloupec || i != t.v->radek) return;
        t.v->barva_zbuf = barva;
        t.zbuf_kreslil = true;
    };
}

} // namespace

bool pozorujPixel(const scena_lab &s, int W, int H, int j, int i, vyklad_pixelu *v, std::string *chyba) {
    *v = vyklad_pixelu{};
    v->sloupec = j;
    v->radek = i;
    if (s.poc == 0) return true;
    urciKoef(s.mn, s.poc, static_cast<float>(W - 1), static_cast<float>(H - 1), &v->krok, &v->Ox, &v->Oy, &v->minz);
    v->z_vid2 = v->z_zbuf = v->minz - 1;

    sled_pixelu sled{&s, v};
    pozorovatel p;
    pixelVid2(&sled, &p);
    if (!sleduj(s, ALG_VID2, W, H, p, chyba)) return false;
    pozorovatel q;
    pixelZbuf(&sled, &q);
    if (!sleduj(s, ALG_ZBUF, W, H, q, chyba)) return false;
    // The last column has no cell in zbuf's row: what the row went through does not
    // reach a pixel that zbuf never put on the screen.
    if (!sled.zbuf_kreslil) v->zbuf.clear();
    return true;
}

// --------------------------------------------------------------- one row ----

namespace {

struct sled_radku {
    const scena_lab *s;
    vyklad_radku *v;
    bool tu = false;
};
sled_radku &sr(void *d) { return *static_cast<sled_radku *>(d); }

} // namespace

bool vylozRadek(const scena_lab &s, int W, int H, int i, vyklad_radku *v, std::string *chyba) {
    *v = vyklad_radku{};
    v->radek = i;
    v->w = W;
    v->h = H;
    if (!nakresli(s, ALG_ZBUF, W, H, &v->obraz, chyba)) return false;
    if (s.poc == 0) return true;
    float krok, Ox, Oy;
    urciKoef(s.mn, s.poc, static_cast<float>(W - 1), static_cast<float>(H - 1), &krok, &Ox, &Oy, &v->minz);
    v->hloubka.assign(static_cast<size_t>(W), v->minz - 1);
    v->y = NAN;   // the last row is never drawn: it has no scene y

    sled_radku sled{&s, v};
    pozorovatel p;
    p.data = &sled;
    p.na_radek = [](void *d, int32_t i, float y) {
        sr(d).tu = i == sr(d).v->radek;
        if (sr(d).tu) sr(d).v->y = y;
    };
    p.na_rozpeti = [](void *d, const mnohouhelnik &m, float x1, float x2, int64_t prvni) {
        if (!sr(d).tu) return;
        rozpeti_radku r;
        r.mnohouhelnik = indexOf(*sr(d).s, m);
        r.x1 = x1;
        r.x2 = x2;
        r.prvni = prvni;
        sr(d).v->rozpeti.push_back(r);
    };
    p.na_bunku = [](void *d, const mnohouhelnik &, int64_t index, float x, float z, bool zapsana) {
        if (!sr(d).tu) return;
        sr(d).v->rozpeti.back().vzorky.push_back({index, x, z, zapsana});
        if (zapsana) sr(d).v->hloubka[static_cast<size_t>(index)] = z;
    };
    return sleduj(s, ALG_ZBUF, W, H, p, chyba);
}

// ---------------------------------------------------------- what is seen ----

namespace {

// The polygons that cover the pixel being drawn (vid2) or each cell of the row (zbuf),
// as bits by index; the pixel's colour then tells which of them took it.
struct sled_videni {
    const scena_lab *s = nullptr;
    std::vector<videni_mnohouhelniku> *v = nullptr;
    int index_barvy[16] = {};     // the record drawn in each colour, -1 none
    int k = 0;                    // vid2: the polygon visited now
    uint32_t pixel = 0;           // vid2: those covering the pixel
    std::vector<uint32_t> bunky;  // zbuf: those that sampled each cell of the row
};
sled_videni &sv(void *d) { return *static_cast<sled_videni *>(d); }

void pripisPixel(sled_videni &t, algoritmus a, uint32_t pokryvaji, int barva) {
    const int vitez = t.index_barvy[barva & 15];
    if (vitez >= 0) (*t.v)[static_cast<size_t>(vitez)].kresleno[a]++;
    for (size_t k = 0; k < t.v->size(); k++) {
        if (!(pokryvaji >> k & 1)) continue;
        videni_mnohouhelniku &m = (*t.v)[k];
        m.pokryto[a]++;
        if (vitez >= 0 && static_cast<size_t>(vitez) != k) m.pred_nim |= 1u << vitez;
    }
}

} // namespace

bool pozorujVideni(const scena_lab &s, int W, int H, std::vector<videni_mnohouhelniku> *v, std::string *chyba) {
    v->assign(static_cast<size_t>(s.poc), videni_mnohouhelniku{});
    sled_videni sled;
    sled.s = &s;
    sled.v = v;
    for (int &i : sled.index_barvy) i = -1;
    for (int k = 0; k < s.poc; k++) sled.index_barvy[s.mn[k].barva & 15] = k;
    sled.bunky.assign(static_cast<size_t>(W), 0);

    pozorovatel p;
    p.data = &sled;
    p.na_par = [](void *d, const mnohouhelnik &m, int32_t, int32_t, float, float) { sv(d).k = indexOf(*sv(d).s, m); };
    p.na_meze_x = [](void *d, bool ano) {
        if (ano) (*sv(d).v)[static_cast<size_t>(sv(d).k)].v_mezich[ALG_VID2] = true;
    };
    p.na_hloubku = [](void *d, float, bool) { sv(d).pixel |= 1u << sv(d).k; };
    p.na_pixel = [](void *d, int32_t, int32_t, int barva) {
        pripisPixel(sv(d), ALG_VID2, sv(d).pixel, barva);
        sv(d).pixel = 0;
    };
    if (!sleduj(s, ALG_VID2, W, H, p, chyba)) return false;

    pozorovatel q;
    q.data = &sled;
    q.na_radek = [](void *d, int32_t, float) { std::fill(sv(d).bunky.begin(), sv(d).bunky.end(), 0u); };
    q.na_rozpeti = [](void *d, const mnohouhelnik &m, float, float, int64_t) {
        (*sv(d).v)[static_cast<size_t>(indexOf(*sv(d).s, m))].v_mezich[ALG_ZBUF] = true;
    };
    q.na_bunku = [](void *d, const mnohouhelnik &m, int64_t index, float, float, bool) {
        sv(d).bunky[static_cast<size_t>(index)] |= 1u << indexOf(*sv(d).s, m);
    };
    q.na_pixel = [](void *d, int32_t j, int32_t, int barva) {
        pripisPixel(sv(d), ALG_ZBUF, sv(d).bunky[static_cast<size_t>(j)], barva);
    };
    return sleduj(s, ALG_ZBUF, W, H, q, chyba);
}

// ------------------------------------------------------------------ maps ----

namespace {

// What a map's observer keeps while it watches: the value being formed for the
// pixel (vid2) or for each cell of the row (zbuf).
struct sled_mapy {
    hodnoty_mapy *m = nullptr;
    mapa co = MAPA_HLOUBKA;
    float z = 0;                 // vid2: the winning depth so far at the pixel
    bool pokryto = false;
    int64_t prace = 0;           // vid2: half-plane tests at the pixel
    std::vector<float> z_radku;  // zbuf: each cell's depth in the row
    std::vector<int64_t> zapsano;   // zbuf: cells written, each cell of the row
};
sled_mapy &sm(void *d) { return *static_cast<sled_mapy *>(d); }

// A pixel no polygon covers keeps the value 0, whatever was watched before it (so a
// map watched in bands holds the same values).
void ulozPixel(sled_mapy &t, int32_t j, int32_t i, float hodnota, bool pokryto) {
    const size_t k = static_cast<size_t>(i) * static_cast<size_t>(t.m->w) + static_cast<size_t>(j);
    t.m->hodnota[k] = pokryto ? hodnota : 0.0f;
    t.m->pokryto[k] = pokryto;
}

} // namespace

// The maps of the algorithms beyond zbuf and vid2 (vyklad_obecny.cpp).
bool zmerMapuObecne(const scena_lab &s, algoritmus a, mapa co, int W, int H, hodnoty_mapy *m, std::string *chyba);

namespace {

// A map's observer over one band of rows, with its own record of what it watches.
pozorovatel pozorovatelMapy(algoritmus a, sled_mapy *sled) {
    pozorovatel p;
    p.data = sled;
    if (a == ALG_VID2) {
        p.na_polorovinu = [](void *d, int, float, bool) { sm(d).prace++; };
        p.na_hloubku = [](void *d, float z, bool vezme) {
            if (!vezme) return;
            sm(d).z = z;
            sm(d).pokryto = true;
        };
        p.na_pixel = [](void *d, int32_t j, int32_t i, int) {
            sled_mapy &t = sm(d);
            if (t.co == MAPA_HLOUBKA) ulozPixel(t, j, i, t.z, t.pokryto);
            else ulozPixel(t, j, i, static_cast<float>(t.prace), true);
            t.pokryto = false;
            t.prace = 0;
        };
    } else {
        p.na_radek = [](void *d, int32_t, float) {
            sled_mapy &t = sm(d);
            std::fill(t.zapsano.begin(), t.zapsano.end(), 0);
        };
        p.na_bunku = [](void *d, const mnohouhelnik &, int64_t index, float, float z, bool zapsana) {
            if (!zapsana) return;
            sled_mapy &t = sm(d);
            t.z_radku[static_cast<size_t>(index)] = z;
            t.zapsano[static_cast<size_t>(index)]++;
        };
        p.na_pixel = [](void *d, int32_t j, int32_t i, int) {
            sled_mapy &t = sm(d);
            const int64_t n = t.zapsano[static_cast<size_t>(j)];
            if (t.co == MAPA_HLOUBKA) ulozPixel(t, j, i, t.z_radku[static_cast<size_t>(j)], n > 0);
            else ulozPixel(t, j, i, static_cast<float>(n), true);
        };
    }
    return p;
}

} // namespace

bool zmerMapu(const scena_lab &s, algoritmus a, mapa co, int W, int H, hodnoty_mapy *m, std::string *chyba,
              int vlaken) {
    m->w = W;
    m->h = H;
    m->hodnota.assign(static_cast<size_t>(W) * static_cast<size_t>(H), 0.0f);
    m->pokryto.assign(m->hodnota.size(), 0);
    m->okna.clear();
    // The windows come from the generic member okno, as every other algorithm's maps.
    if (co == MAPA_OKNA || (a != ALG_ZBUF && a != ALG_VID2)) return zmerMapuObecne(s, a, co, W, H, m, chyba);
    // Each band of rows its own record; their pixels are the map's distinct rows.
    const std::vector<pas_radku> pasy = pasyRadku(H - 1, vlaken);
    if (s.poc == 0 || pasy.empty()) return true;
    std::vector<sled_mapy> sledy(pasy.size());
    for (sled_mapy &t : sledy) {
        t.m = m;
        t.co = co;
        t.z_radku.assign(static_cast<size_t>(W), 0.0f);
        t.zapsano.assign(static_cast<size_t>(W), 0);
    }
    if (pasy.size() == 1) {
        pozorovatel p = pozorovatelMapy(a, &sledy[0]);
        return sleduj(s, a, W, H, p, chyba);
    }
    const bool ok = naVlaknech(vlaken, static_cast<int>(pasy.size()), [&](int k) {
        pozorovatel p = pozorovatelMapy(a, &sledy[static_cast<size_t>(k)]);
        const pas_radku &r = pasy[static_cast<size_t>(k)];
        if (a == ALG_VID2) {
            vid2Radky(s.mn, s.poc, W - 1, H - 1, r.od, r.po, p);
            return true;
        }
        return zbufRadky(s.mn, s.poc, W - 1, H - 1, r.od, r.po, p) == 1;
    });
    if (!ok) {
        // A band without its row buffer said nothing: the texts of the whole drawing, once.
        nedostatekPametiProRadek();
        *chyba = bezRadkovehoBufferu(W);
    }
    return ok;
}
