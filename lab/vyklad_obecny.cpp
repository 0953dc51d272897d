// Any algorithm of the table watched through the generic observer members alone
// (render/pozorovani.h): what it did at one pixel, and its maps of depth and work.
// zbuf and vid2 have explanations of their own (vyklad_pozorovani.cpp); these work
// for every algorithm, those two included, with no code for any one of them.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lab/vyklad.h"
#include "render/algoritmy.h"
#include "render/malovani.h"

namespace {

// A drawing of algorithm a watched by p; graphics stays closed, as for zbuf and vid2.
bool sledujObecne(const scena_lab &s, algoritmus a, int W, int H, pozorovatel &p, std::string *chyba) {
    if (s.poc == 0) return true;
    if (algoritmy_zakryti[a].kresliPozorovane(s.mn, s.poc, W - 1, H - 1, p) != 1) {
        *chyba = bezBufferu(a, W, H);
        return false;
    }
    return true;
}

struct sled_obecny {
    const scena_lab *s;
    vyklad_obecny *v;
};
sled_obecny &so(void *d) { return *static_cast<sled_obecny *>(d); }


} // namespace

bool pozorujObecne(const scena_lab &s, algoritmus a, int W, int H, int j, int i, vyklad_obecny *v,
                   std::string *chyba) {
    *v = vyklad_obecny{};
    v->a = a;
    v->sloupec = j;
    v->radek = i;
    sled_obecny sled{&s, v};
    pozorovatel p;
    p.data = &sled;
    p.na_hloubku_pixelu = [](void *d, const mnohouhelnik &m, int32_t j, int32_t i, float z, bool vzata) {
        vyklad_obecny &v = *so(d).v;
        if (j != v.sloupec || i != v.radek) return;
        obecna_udalost u;
        u.mnohouhelnik = static_cast<int>(&m - so(d).s->mn);
        u.z = z;
        u.vzata = vzata;
        v.udalosti.push_back(u);
        if (vzata) v.drzi = u.mnohouhelnik;
    };
    p.na_usek = [](void *d, const mnohouhelnik &m, int32_t i, int32_t j1, int32_t j2, float z1, float dz) {
        vyklad_obecny &v = *so(d).v;
        if (i != v.radek || v.sloupec < j1 || v.sloupec > j2) return;
        obecna_udalost u;
        u.mnohouhelnik = static_cast<int>(&m - so(d).s->mn);
        u.z = z1 + static_cast<float>(v.sloupec - j1) * dz;
        u.vzata = u.usek = true;
        u.j1 = j1;
        u.j2 = j2;
        v.udalosti.push_back(u);
        v.drzi = u.mnohouhelnik;
    };
    p.na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        vyklad_obecny &v = *so(d).v;
        if (j == v.sloupec && i == v.radek) v.barva = barva;
    };
    return sledujObecne(s, a, W, H, p, chyba);
}

std::string textObecny(const scena_lab &s, const vyklad_obecny &v) {
    const texty_pixelu &t = textyLabu().pixel;
    std::string r = sestav(t.obecny_hlavicka, jmenoAlgoritmu(v.a), v.sloupec, v.radek, s.jmeno.c_str());
    if (v.udalosti.empty()) r += t.obecny_nic;
    for (const obecna_udalost &u : v.udalosti) {
        const int p = u.mnohouhelnik + 1;
        if (u.usek) r += sestav(t.obecny_usek, p, u.j1, u.j2, kratceVykladu(u.z).c_str());
        else r += sestav(u.vzata ? t.obecny_bere : t.obecny_nebere, p, kratceVykladu(u.z).c_str());
    }
    if (v.drzi >= 0) r += sestav(t.obecny_barva, v.barva, v.drzi + 1);
    else r += sestav(t.obecny_pozadi, v.barva);
    return r;
}

std::string jsonObecny(const scena_lab &s, const vyklad_obecny &v) {
    // Appended piece by piece: g++ 12 warns falsely on a long chain of + here.
    std::string t = "{\"scene\": ";
    t.append(jsonRetezec(s.jmeno)).append(", \"algorithm\": ").append(jsonRetezec(jmenoAlgoritmu(v.a)));
    t.append(", \"pixel\": [").append(std::to_string(v.sloupec)).append(", ").append(std::to_string(v.radek));
    t.append("], \"colour\": ").append(std::to_string(v.barva)).append(", \"polygon\": ");
    t.append(v.drzi >= 0 ? std::to_string(v.drzi + 1) : "null").append(", \"events\": [");
    for (size_t k = 0; k < v.udalosti.size(); k++) {
        const obecna_udalost &u = v.udalosti[k];
        t.append(k ? "," : "").append("\n  {\"polygon\": ").append(std::to_string(u.mnohouhelnik + 1));
        t.append(", \"depth\": ").append(jsonCislo(u.z)).append(", \"takes\": ").append(u.vzata ? "true" : "false");
        t.append(", \"run\": ");
        if (u.usek) t.append("[").append(std::to_string(u.j1)).append(", ").append(std::to_string(u.j2)).append("]");
        else t.append("null");
        t.append("}");
    }
    return t.append("]}\n");
}

// ------------------------------------------------------------------ maps ----

namespace {

struct sled_mapy_obecne {
    hodnoty_mapy *m = nullptr;
    int sirka = 0;   // of the pixels drawn, W-1
};
sled_mapy_obecne &smo(void *d) { return *static_cast<sled_mapy_obecne *>(d); }

size_t indexMapy(const hodnoty_mapy &m, int32_t j, int32_t i) {
    return static_cast<size_t>(i) * static_cast<size_t>(m.w) + static_cast<size_t>(j);
}

} // namespace

// The maps of any algorithm but zbuf and vid2 (zmerMapu calls it for them): the depth
// of the polygon that took each pixel last; the work: each depth compared at the
// pixel, and each run that took it with no test of its own; the windows: each
// window reported decided (a window cut into four is drawn by its children).
bool zmerMapuObecne(const scena_lab &s, algoritmus a, mapa co, int W, int H, hodnoty_mapy *m, std::string *chyba) {
    sled_mapy_obecne sled;
    sled.m = m;
    pozorovatel p;
    p.data = &sled;
    if (co == MAPA_HLOUBKA) {
        p.na_hloubku_pixelu = [](void *d, const mnohouhelnik &, int32_t j, int32_t i, float z, bool vzata) {
            if (!vzata) return;
            hodnoty_mapy &mm = *smo(d).m;
            mm.hodnota[indexMapy(mm, j, i)] = z;
            mm.pokryto[indexMapy(mm, j, i)] = 1;
        };
        p.na_usek = [](void *d, const mnohouhelnik &, int32_t i, int32_t j1, int32_t j2, float z1, float dz) {
            hodnoty_mapy &mm = *smo(d).m;
            for (int32_t j = j1; j <= j2; j++) {
                mm.hodnota[indexMapy(mm, j, i)] = z1 + static_cast<float>(j - j1) * dz;
                mm.pokryto[indexMapy(mm, j, i)] = 1;
            }
        };
    } else if (co == MAPA_OKNA) {
        p.na_okno = [](void *d, int32_t j0, int32_t i0, int32_t j1, int32_t i1, int uroven, int rozhodnuti) {
            if (rozhodnuti == OKNO_ROZDELENE) return;
            hodnoty_mapy &mm = *smo(d).m;
            mm.okna.push_back(okno_mapy{j0, i0, j1, i1, uroven, rozhodnuti});
            for (int32_t i = i0; i <= i1; i++)
                for (int32_t j = j0; j <= j1; j++) {
                    mm.hodnota[indexMapy(mm, j, i)] = static_cast<float>(rozhodnuti);
                    mm.pokryto[indexMapy(mm, j, i)] = i == i0 || j == j0 || i == mm.h - 2 || j == mm.w - 2;
                }
        };
    } else {
        p.na_hloubku_pixelu = [](void *d, const mnohouhelnik &, int32_t j, int32_t i, float, bool) {
            smo(d).m->hodnota[indexMapy(*smo(d).m, j, i)] += 1;
        };
        p.na_usek = [](void *d, const mnohouhelnik &, int32_t i, int32_t j1, int32_t j2, float, float) {
            for (int32_t j = j1; j <= j2; j++) smo(d).m->hodnota[indexMapy(*smo(d).m, j, i)] += 1;
        };
        p.na_pixel = [](void *d, int32_t j, int32_t i, int) { smo(d).m->pokryto[indexMapy(*smo(d).m, j, i)] = 1; };
    }
    return sledujObecne(s, a, W, H, p, chyba);
}
