// Exercises: picking the questions worth asking, their right answers, and the
// feedback on a wrong one. Everything is read off the renderers' observation
// (lab/vyklad.h for the pixel and the row, lab/prehravani.h for the step numbers).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lab/cviceni.h"
#include "lab/prehravani.h"
#include "lab/radka.h"
#include "lab/vyklad.h"
#include "render/algoritmy.h"
#include "render/pozorovani.h"
#include "render/render.h"

namespace {

const char *T(const char *en, const char *cs) { return jazykLabu() == "cs" ? cs : en; }
std::string K(double v) { return kratceVykladu(v); }

const char *const TYPY[POCET_TYPU] = {"visible", "depth", "covering", "span", "overwritten", "less-work", "order"};

// The work of algorithm a drawing the scene at W x H: its counters (by index) and the
// operations, their sum over the marked ones (render/algoritmy.h).
struct prace_algoritmu {
    int64_t pocty[MAX_CITACU] = {};
    int64_t operace = 0;
};
bool pracuje(const scena_lab &s, algoritmus a, int W, int H, prace_algoritmu *p, std::string *chyba) {
    if (!spoctiPraciAlgoritmu(s, a, W, H, p->pocty, chyba)) return false;
    p->operace = operaci(algoritmy_zakryti[a], p->pocty);
    return true;
}
// The painter's painting as its observer saw it: each span painted (the polygon it is
// a piece of, its row and columns) in order, with the moves to the list's head and the
// splits it reported before painting it.
struct tah_malire {
    int k;
    int32_t i, j1, j2;
    int64_t presunu, deleni;
};
struct malba {
    std::vector<tah_malire> tahy;
    int64_t presunu = 0, deleni = 0;
};
int malirTabulky() { return najdiAlgoritmus("painter"); }
bool namaluj(const scena_lab &s, int W, int H, malba *m, std::string *chyba) {
    struct sled {
        const scena_lab *s;
        malba *m;
    } t{&s, m};
    pozorovatel p;
    p.data = &t;
    p.na_usek = [](void *d, const mnohouhelnik &n, int32_t i, int32_t j1, int32_t j2, float, float) {
        sled &q = *static_cast<sled *>(d);
        q.m->tahy.push_back({static_cast<int>(&n - q.s->mn), i, j1, j2, q.m->presunu, q.m->deleni});
    };
    // The painter's counters by their keys, as the lab knows every algorithm's.
    p.na_praci = [](void *d, int klic, int64_t n) {
        sled &q = *static_cast<sled *>(d);
        const std::string k = algoritmy_zakryti[malirTabulky()].citace[klic].klic;
        if (k == "moves") q.m->presunu += n;
        if (k == "splits") q.m->deleni += n;
    };
    const int a = malirTabulky();
    if (a < 0 || algoritmy_zakryti[a].kresliPozorovane(s.mn, s.poc, W - 1, H - 1, p) != 1) {
        *chyba = bezBufferu(static_cast<algoritmus>(a < 0 ? 0 : a), W, H);
        return false;
    }
    return true;
}

// Where polygons ka and kb are both painted: how many pixels each painted first, the
// first such pixel of each, and the spans (their index in the painting) that painted
// it first and then over it.
struct poradi_dvojice {
    int64_t prvni[2] = {0, 0};
    int32_t j[2] = {-1, -1}, i[2] = {-1, -1};
    size_t tah[2] = {0, 0}, pres[2] = {0, 0};
};
poradi_dvojice poradiDvojice(const malba &m, int W, int H, int ka, int kb) {
    poradi_dvojice r;
    const size_t w = static_cast<size_t>(W - 1);
    std::vector<size_t> kdo(w * static_cast<size_t>(H - 1), 0);   // 0 none, else the span's index + 1
    for (size_t n = 0; n < m.tahy.size(); n++) {
        const tah_malire &t = m.tahy[n];
        if (t.k != ka && t.k != kb) continue;
        for (int32_t j = t.j1; j <= t.j2; j++) {
            size_t &c = kdo[static_cast<size_t>(t.i) * w + static_cast<size_t>(j)];
            if (c == 0) {
                c = n + 1;
                continue;
            }
            if (c == SIZE_MAX || m.tahy[c - 1].k == t.k) continue;
            const int x = m.tahy[c - 1].k == ka ? 0 : 1;
            if (r.prvni[x]++ == 0) r.j[x] = j, r.i[x] = t.i, r.tah[x] = c - 1, r.pres[x] = n;
            c = SIZE_MAX;
        }
    }
    return r;
}

// The larger operations over the smaller; 0 when either drew nothing.
double faktor(int64_t x, int64_t y) {
    const int64_t mensi = std::min(x, y), vetsi = std::max(x, y);
    return mensi <= 0 ? 0 : static_cast<double>(vetsi) / static_cast<double>(mensi);
}

// A polygon's number in the file (as check numbers them) and its record's index back.
int cislo(const scena_lab &s, int k) { return k < 0 ? 0 : s.poradi[k]; }
int index(const scena_lab &s, int c) {
    for (int k = 0; k < s.poc; k++)
        if (s.poradi[k] == c) return k;
    return -1;
}
int indexBarvy(const scena_lab &s, int barva) {
    if (barva == 0) return -1;
    for (int k = 0; k < s.poc; k++)
        if (s.mn[k].barva == barva) return k;
    return -1;
}

} // namespace

bool nactiListovou(const list_cviceni &l, int i, scena_lab *s, std::string *chyba) {
    const scena_zadani &z = l.sceny[static_cast<size_t>(i)];
    if (!nactiScenuZTextu(z.jmeno, z.text, nullptr, s, chyba)) return false;
    if (s->poc == 0) {
        *chyba = sestav(textyLabu().nic_ke_kresleni, z.jmeno.c_str());
        return false;
    }
    return true;
}

namespace {

// ------------------------------------------------------ what each pixel shows ----

// What one algorithm shows at a pixel: the polygon (index, -1 none) and its depth.
struct videno {
    int k = -1;
    float z = 0;
};
bool videnoVPixelu(const scena_lab &s, algoritmus a, int W, int H, int j, int i, videno *v, vyklad_pixelu *p,
                   vyklad_obecny *o, std::string *chyba) {
    if (a == ALG_ZBUF || a == ALG_VID2) {
        if (!pozorujPixel(s, W, H, j, i, p, chyba)) return false;
        v->k = indexBarvy(s, a == ALG_ZBUF ? p->barva_zbuf : p->barva_vid2);
        v->z = a == ALG_ZBUF ? p->z_zbuf : p->z_vid2;
        return true;
    }
    if (!pozorujObecne(s, a, W, H, j, i, o, chyba)) return false;
    v->k = indexBarvy(s, o->barva);
    for (const obecna_udalost &u : o->udalosti)
        if (u.vzata && u.mnohouhelnik == v->k) v->z = u.z;
    return true;
}

// The step of run b on row i (its steps only) that plati picks first; -1 none.
int64_t krokNaRadku(const beh_prehravani &b, int32_t i, const std::function<bool(const krok_behu &)> &plati) {
    if (i < 0 || i + 1 >= static_cast<int32_t>(b.radky.size())) return -1;
    int64_t nalezen = -1;
    std::string chyba;
    projdiBeh(b, b.radky[static_cast<size_t>(i)].krok, b.radky[static_cast<size_t>(i) + 1].krok,
              [&](const stav_behu &st, const krok_behu &k) {
                  if (nalezen < 0 && plati(k)) nalezen = st.krok - 1;
              },
              &chyba);
    return nalezen;
}

// The replay of one drawing, for the step numbers the feedback gives (zbuf and vid2).
struct prehrani {
    beh_prehravani b;
    bool ma = false;
    prehrani(const scena_lab &s, algoritmus a, int W, int H) {
        std::string chyba;
        ma = (a == ALG_ZBUF || a == ALG_VID2) && pripravBeh(s, a, W, H, &b, &chyba);
    }
    // zbuf: polygon k's sample of cell j on row i; vid2: polygon k's last step at pixel (j, i).
    int64_t krokPolygonu(int k, int32_t j, int32_t i) const {
        if (!ma) return -1;
        if (b.a == ALG_ZBUF)
            return krokNaRadku(b, i, [&](const krok_behu &s) {
                return s.druh == KROK_BUNKA && s.mnohouhelnik == k && s.bunka == j;
            });
        int64_t posledni = -1;
        std::string chyba;
        const size_t r = static_cast<size_t>(i);
        projdiBeh(b, b.radky[r].krok, b.radky[r + 1].krok,
                  [&](const stav_behu &st, const krok_behu &s) {
                      if (s.sloupec == j && s.mnohouhelnik == k && s.druh != KROK_PIXEL) posledni = st.krok - 1;
                  },
                  &chyba);
        return posledni;
    }
    // zbuf: the offer of row i to polygon k, or its span when it has one.
    int64_t krokRozpeti(int k, int32_t i) const {
        if (!ma || b.a != ALG_ZBUF) return -1;
        int64_t r = krokNaRadku(b, i, [&](const krok_behu &s) {
            return (s.druh == KROK_ROZPETI || s.druh == KROK_BEZ_ROZPETI) && s.mnohouhelnik == k;
        });
        if (r < 0) r = krokNaRadku(b, i, [&](const krok_behu &s) { return s.druh == KROK_NABIDKA && s.mnohouhelnik == k; });
        return r;
    }
    int64_t rozhodujici(int32_t j, int32_t i) const { return ma ? rozhodujiciKrok(b, j, i) : -1; }
};

std::string zKroku(int64_t krok) {
    return krok < 0 ? std::string() : sestav(T(" (replay step %lld)", " (krok prehravani %lld)"), static_cast<long long>(krok));
}

// ------------------------------------------------------- the feedback texts ----

// Why polygon kv is not what zbuf shows at cell j of row i, told along the offers in
// order: the cell's holder when kv was offered is the last polygon written there before.
std::string procZbuf(const scena_lab &s, const vyklad_pixelu &p, int kv, const prehrani &r, int64_t *krok) {
    int drzi = -1;
    float z_drzi = p.minz - 1;
    const int V = cislo(s, kv);
    for (size_t n = 0; n < p.zbuf.size(); n++) {
        const zbuf_navsteva &u = p.zbuf[n];
        if (u.mnohouhelnik != kv) {
            if (u.pokryva && u.zapsana) drzi = u.mnohouhelnik, z_drzi = u.z;
            continue;
        }
        if (!u.meze_y || !u.rozpeti) {
            *krok = r.krokRozpeti(kv, p.radek);
            return sestav(!u.meze_y ? T("row %d lies outside polygon %d's y bounds: zbuf offered it the row and "
                                        "looked for no span",
                                        "radek %d lezi mimo meze y polygonu %d: zbuf mu radek nabidl a rozpeti "
                                        "nehledal")
                                    : T("fewer than two of polygon %2$d's edges meet row %1$d: it has no span there",
                                        "radek %1$d protinaji mene nez dve hrany polygonu %2$d: rozpeti tam nema"),
                          p.radek, V) +
                   zKroku(*krok);
        }
        if (!u.pokryva) {
            *krok = r.krokRozpeti(kv, p.radek);
            return sestav(T("polygon %d's span on row %d runs from x %s to %s, cells %lld..%lld: its walk never "
                            "samples cell %d",
                            "rozpeti polygonu %d na radku %d vede od x %s do %s, bunky %lld..%lld: jeho pruchod "
                            "bunku %d nevzorkuje"),
                          V, p.radek, K(u.x1).c_str(), K(u.x2).c_str(), static_cast<long long>(u.prvni),
                          static_cast<long long>(u.posledni), p.sloupec) +
                   zKroku(*krok);
        }
        *krok = r.krokPolygonu(kv, p.sloupec, p.radek);
        if (!u.zapsana) {
            if (drzi < 0)
                return sestav(T("polygon %d covers cell %d at depth %s, which is not nearer than the cleared cell's "
                                "%s; the row buffer kept nothing new when polygon %d was offered",
                                "polygon %d pokryva bunku %d v hloubce %s, ktera neni blize nez %s vymazane "
                                "bunky; buffer radku pri nabidce polygonu %d nic nevzal"),
                              V, p.sloupec, K(u.z).c_str(), K(z_drzi).c_str(), V) +
                       zKroku(*krok);
            return sestav(T("polygon %d covers the pixel, but at depth %s it is farther than polygon %d at %s; the "
                            "row buffer kept polygon %d when polygon %d was offered",
                            "polygon %d pixel pokryva, ale v hloubce %s je dal nez polygon %d v %s; buffer radku "
                            "si nechal polygon %d, kdyz byl nabidnut polygon %d"),
                          V, K(u.z).c_str(), cislo(s, drzi), K(z_drzi).c_str(), cislo(s, drzi), V) +
                   zKroku(*krok);
        }
        // Written, then overwritten by a later one.
        for (size_t m = n + 1; m < p.zbuf.size(); m++) {
            const zbuf_navsteva &d = p.zbuf[m];
            if (!d.pokryva || !d.zapsana) continue;
            *krok = r.krokPolygonu(d.mnohouhelnik, p.sloupec, p.radek);
            return sestav(T("polygon %d took cell %d at depth %s, but polygon %d, offered after it, is nearer at %s "
                            "and overwrote the cell",
                            "polygon %d vzal bunku %d v hloubce %s, ale polygon %d, nabidnuty po nem, je blize v %s "
                            "a bunku prepsal"),
                          V, p.sloupec, K(u.z).c_str(), cislo(s, d.mnohouhelnik), K(d.z).c_str()) +
                   zKroku(*krok);
        }
        return "";
    }
    return "";
}

// The same for vid2 at pixel (j, i): the polygons tested in order, each against the
// nearest one before it.
std::string procVid2(const scena_lab &s, const vyklad_pixelu &p, int kv, const prehrani &r, int64_t *krok) {
    int drzi = -1;
    float z_drzi = p.minz - 1;
    const int V = cislo(s, kv);
    for (size_t n = 0; n < p.vid2.size(); n++) {
        const vid2_navsteva &u = p.vid2[n];
        if (u.mnohouhelnik != kv) {
            if (u.vezme) drzi = u.mnohouhelnik, z_drzi = u.z;
            continue;
        }
        *krok = r.krokPolygonu(kv, p.sloupec, p.radek);
        if (!u.meze_y || (u.meze_x_zkouseno && !u.meze_x))
            return sestav(!u.meze_y ? T("row %2$d lies outside polygon %1$d's y bounds: vid2 does not test it there",
                                        "radek %2$d lezi mimo meze y polygonu %1$d: vid2 ho tam netestuje")
                                    : T("column %3$d lies outside polygon %1$d's x bounds on row %2$d: vid2 does not "
                                        "test it there",
                                        "sloupec %3$d lezi mimo meze x polygonu %1$d na radku %2$d: vid2 ho tam "
                                        "netestuje"),
                          V, p.radek, p.sloupec) +
                   zKroku(*krok);
        if (!u.uvnitr) {
            const vid2_hrana &h = u.hrany.back();
            return sestav(T("polygon %d does not cover the pixel: at its point (%s, %s) the half-plane of edge %d "
                            "gives %s, below 0",
                            "polygon %d pixel nepokryva: v jeho bode (%s, %s) dava polorovina hrany %d hodnotu %s, "
                            "mene nez 0"),
                          V, K(p.x).c_str(), K(p.y).c_str(), h.hrana, K(h.hodnota).c_str()) +
                   zKroku(*krok);
        }
        if (!u.vezme)
            return sestav(T("polygon %1$d covers the pixel, but at depth %2$s it is not nearer than polygon %3$d at %4$s, "
                            "the nearest before it; vid2 kept polygon %3$d when it tested polygon %1$d",
                            "polygon %1$d pixel pokryva, ale v hloubce %2$s neni blize nez polygon %3$d v %4$s, "
                            "nejblizsi pred nim; vid2 si pri testu polygonu %1$d nechal polygon %3$d"),
                          V, K(u.z).c_str(), cislo(s, drzi), K(z_drzi).c_str()) +
                   zKroku(*krok);
        for (size_t m = n + 1; m < p.vid2.size(); m++) {
            const vid2_navsteva &d = p.vid2[m];
            if (!d.vezme) continue;
            *krok = r.krokPolygonu(d.mnohouhelnik, p.sloupec, p.radek);
            return sestav(T("polygon %d took the pixel at depth %s, but polygon %d, tested after it, is nearer at %s",
                            "polygon %d vzal pixel v hloubce %s, ale polygon %d, testovany po nem, je blize v %s"),
                          V, K(u.z).c_str(), cislo(s, d.mnohouhelnik), K(d.z).c_str()) +
                   zKroku(*krok);
        }
        return "";
    }
    return "";
}

// Any other algorithm, from its generic events at the pixel.
std::string procObecne(const scena_lab &s, const vyklad_obecny &o, int kv) {
    const int V = cislo(s, kv);
    const char *alg = jmenoAlgoritmu(o.a);
    int drzi = -1;
    float z_drzi = 0;
    for (size_t n = 0; n < o.udalosti.size(); n++) {
        const obecna_udalost &u = o.udalosti[n];
        if (u.mnohouhelnik != kv) {
            if (u.vzata || u.usek) drzi = u.mnohouhelnik, z_drzi = u.z;
            continue;
        }
        if (!u.vzata && !u.usek) {
            if (drzi < 0)
                return sestav(T("%s compared polygon %d's depth %s at the pixel, and it did not take the pixel",
                                "%s porovnal hloubku polygonu %d, %s, v pixelu a pixel nevzal"),
                              alg, V, K(u.z).c_str());
            return sestav(T("%s compared polygon %d's depth %s at the pixel: not nearer than polygon %d's %s, which "
                            "held it",
                            "%s porovnal hloubku polygonu %d v pixelu, %s: neni blize nez polygon %d s %s, "
                            "ktery ho drzel"),
                          alg, V, K(u.z).c_str(), cislo(s, drzi), K(z_drzi).c_str());
        }
        for (size_t m = n + 1; m < o.udalosti.size(); m++) {
            const obecna_udalost &d = o.udalosti[m];
            if (!d.vzata && !d.usek) continue;
            if (d.mnohouhelnik == kv) continue;
            return sestav(T("polygon %d took the pixel at depth %s, but %s then gave it to polygon %d at %s",
                            "polygon %d vzal pixel v hloubce %s, ale %s ho pak dal polygonu %d v %s"),
                          V, K(u.z).c_str(), alg, cislo(s, d.mnohouhelnik), K(d.z).c_str());
        }
        return "";
    }
    return sestav(T("%s compared no depth of polygon %d at this pixel: it does not cover it there",
                    "%s v tomto pixelu neporovnal zadnou hloubku polygonu %d: nepokryva ho tam"),
                  alg, V);
}

// Why polygon kv is not (or is) what algorithm a shows at the pixel; *krok the step named.
std::string procPolygon(const scena_lab &s, algoritmus a, const vyklad_pixelu &p, const vyklad_obecny &o, int kv,
                        const prehrani &r, int64_t *krok) {
    if (a == ALG_ZBUF) return procZbuf(s, p, kv, r, krok);
    if (a == ALG_VID2) return procVid2(s, p, kv, r, krok);
    return procObecne(s, o, kv);
}

// How the seen polygon took the pixel.
std::string jakVzal(const scena_lab &s, algoritmus a, const videno &v, int j, int i, const prehrani &r, int64_t *krok) {
    *krok = r.rozhodujici(j, i);
    if (v.k < 0)
        return sestav(T("no polygon takes pixel %d,%d in %s: it stays the background", "pixel %d,%d v %s nevezme zadny "
                                                                                       "polygon: zustava pozadi"),
                      j, i, jmenoAlgoritmu(a)) +
               zKroku(*krok);
    return sestav(T("polygon %d is seen at pixel %d,%d in %s, at depth %s: nearer than every polygon before it there",
                    "v pixelu %2$d,%3$d je v %4$s videt polygon %1$d v hloubce %5$s: blize nez kazdy polygon pred nim"),
                  cislo(s, v.k), j, i, jmenoAlgoritmu(a), K(v.z).c_str()) +
           zKroku(*krok);
}

std::string seznam(const std::vector<int> &c) {
    std::string r;
    for (int k : c) r += (r.empty() ? "" : ", ") + std::to_string(k);
    return r;
}

// --------------------------------------------------------- the row's spans ----

// A polygon's span on a row as zbuf's walk left it: its samples inside the buffer,
// and for each, what the cell held when the polygon was offered the row.
struct bunka_rozpeti {
    int64_t bunka;
    float z;
    bool zapsana;
    int drzela;        // the polygon the cell held then, -1 cleared
    float z_drzela;
    int nakonec;       // the polygon the cell holds after the row
};
std::vector<bunka_rozpeti> bunkyRozpeti(const vyklad_radku &v, int k) {
    std::vector<int> drzi(v.hloubka.size(), -1);
    std::vector<float> z(v.hloubka.size(), v.minz - 1);
    std::vector<bunka_rozpeti> r;
    for (const rozpeti_radku &p : v.rozpeti) {
        for (const vzorek_radku &u : p.vzorky) {
            const size_t c = static_cast<size_t>(u.bunka);
            if (p.mnohouhelnik == k) r.push_back({u.bunka, u.z, u.zapsana, drzi[c], z[c], -1});
            if (u.zapsana) drzi[c] = p.mnohouhelnik, z[c] = u.z;
        }
    }
    for (bunka_rozpeti &b : r) b.nakonec = drzi[static_cast<size_t>(b.bunka)];
    return r;
}

// ---------------------------------------------------------------- picking ----

uint32_t nahodne(std::mt19937 &g, uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(g() % n); }

// A class to ask about next: the one asked least so far (ties by chance), among
// those that have instances.
template <typename Trida>
Trida vyberTridu(std::mt19937 &g, const std::vector<Trida> &tridy, std::map<Trida, int> &uzito) {
    int nejmene = INT32_MAX;
    for (const Trida &t : tridy) nejmene = std::min(nejmene, uzito[t]);
    std::vector<Trida> kandidati;
    for (const Trida &t : tridy)
        if (uzito[t] == nejmene) kandidati.push_back(t);
    const Trida t = kandidati[nahodne(g, static_cast<uint32_t>(kandidati.size()))];
    uzito[t]++;
    return t;
}

// What the pickers know of one scene at one size: each drawn pixel's polygon in each
// algorithm's picture and how many polygons cover it (vid2's inside test), and for
// each row and polygon the cells its span samples and writes (zbuf).
struct prehled_sceny {
    int W = 0, H = 0, poc = 0;
    std::vector<int> pokryti;                  // (H-1) x (W-1)
    std::vector<int> vzorku, zapsano;          // (H-1) x poc
};
struct sled_prehledu {
    prehled_sceny *p;
    const scena_lab *s;
    int pocet = 0;
    int radek = 0;
};
sled_prehledu &sp(void *d) { return *static_cast<sled_prehledu *>(d); }

bool prehled(const scena_lab &s, int W, int H, prehled_sceny *p) {
    p->W = W;
    p->H = H;
    p->poc = s.poc;
    p->pokryti.assign(static_cast<size_t>(W - 1) * static_cast<size_t>(H - 1), 0);
    p->vzorku.assign(static_cast<size_t>(H - 1) * static_cast<size_t>(s.poc), 0);
    p->zapsano = p->vzorku;
    sled_prehledu t{p, &s};
    pozorovatel v;
    v.data = &t;
    v.na_hloubku = [](void *d, float, bool) { sp(d).pocet++; };
    v.na_pixel = [](void *d, int32_t j, int32_t i, int) {
        sled_prehledu &q = sp(d);
        q.p->pokryti[static_cast<size_t>(i) * static_cast<size_t>(q.p->W - 1) + static_cast<size_t>(j)] = q.pocet;
        q.pocet = 0;
    };
    vid2(s.mn, s.poc, W - 1, H - 1, v);
    pozorovatel z;
    z.data = &t;
    z.na_radek = [](void *d, int32_t i, float) { sp(d).radek = i; };
    z.na_bunku = [](void *d, const mnohouhelnik &m, int64_t, float, float, bool zapsana) {
        sled_prehledu &q = sp(d);
        const size_t k = static_cast<size_t>(q.radek) * static_cast<size_t>(q.p->poc) +
                         static_cast<size_t>(&m - q.s->mn);
        q.p->vzorku[k]++;
        if (zapsana) q.p->zapsano[k]++;
    };
    return zbuf(s.mn, s.poc, W - 1, H - 1, z) == 1;
}

} // namespace

const char *jmenoTypu(typ_otazky t) { return TYPY[t]; }
int najdiTyp(const std::string &jmeno) {
    for (int t = 0; t < POCET_TYPU; t++)
        if (jmeno == TYPY[t]) return t;
    return -1;
}

bool sestavList(const zadani &z, list_cviceni *l, std::string *chyba) {
    *l = list_cviceni{};
    l->sceny = z.sceny;
    l->tolerance = z.tolerance;
    l->jazyk = z.jazyk;
    l->seed = z.seed;
    const int W = z.w, H = z.h;
    std::vector<std::unique_ptr<scena_lab>> sceny;
    std::vector<prehled_sceny> prehledy(z.sceny.size());
    for (size_t i = 0; i < z.sceny.size(); i++) {
        sceny.push_back(std::make_unique<scena_lab>());
        if (!nactiListovou(*l, static_cast<int>(i), sceny.back().get(), chyba)) return false;
        if (!prehled(*sceny.back(), W, H, &prehledy[i])) {
            *chyba = bezRadkovehoBufferu(W);
            return false;
        }
    }
    std::mt19937 g(z.seed);
    // Per type, scene and algorithm: how often each class has been asked.
    std::map<std::string, std::map<int, int>> uzito_tridy;
    const int nsc = static_cast<int>(z.sceny.size()), nalg = static_cast<int>(z.algoritmy.size());
    int id = 0;
    for (const pocet_otazek &po : z.otazky) {
        for (int n = 0; n < po.kolik; n++) {
            otazka q;
            q.id = ++id;
            q.typ = po.typ;
            q.scena = n % nsc;
            q.a = po.typ == OT_VISIBLE || po.typ == OT_DEPTH ? z.algoritmy[static_cast<size_t>((n + n / nsc) % nalg)]
                  : po.typ == OT_COVERING                    ? ALG_VID2
                                                             : ALG_ZBUF;
            q.w = W;
            q.h = H;
            const scena_lab &s = *sceny[static_cast<size_t>(q.scena)];
            const prehled_sceny &p = prehledy[static_cast<size_t>(q.scena)];
            std::map<int, int> &u = uzito_tridy[std::to_string(q.typ) + "/" + std::to_string(q.scena) + "/" +
                                                std::to_string(q.a)];
            if (q.typ == OT_ORDER) {
                // A pair of polygons painted over one another somewhere, asked least so far;
                // which of the two is named first, by chance.
                q.a = static_cast<algoritmus>(malirTabulky());
                malba m;
                if (!namaluj(s, W, H, &m, chyba)) return false;
                std::vector<int> dvojice;   // a * 4096 + b
                for (int a = 0; a < s.poc && a < 4096; a++)
                    for (int b = a + 1; b < s.poc && b < 4096; b++) {
                        const poradi_dvojice d = poradiDvojice(m, W, H, a, b);
                        if (d.prvni[0] + d.prvni[1] > 0) dvojice.push_back(a * 4096 + b);
                    }
                if (dvojice.empty()) {
                    *chyba = sestav(T("%s: no two polygons are painted over one another: the painter's order "
                                      "matters nowhere",
                                      "%s: zadne dva polygony se nepremaluji: na poradi malire nikde nezalezi"),
                                    s.jmeno.c_str());
                    return false;
                }
                const int d = vyberTridu(g, dvojice, u);
                q.polygon = cislo(s, d / 4096);
                q.polygon2 = cislo(s, d % 4096);
                if (nahodne(g, 2)) std::swap(q.polygon, q.polygon2);
            } else if (q.typ == OT_LESS_WORK) {
                // A pair of the assignment's algorithms (of the table when it names fewer than
                // two) asked least so far, among those whose operations differ on the scene;
                // which of the two is named first, by chance.
                std::vector<algoritmus> mozne = z.algoritmy;
                if (mozne.size() < 2) {
                    mozne.clear();
                    for (int a = 0; a < pocet_algoritmu_zakryti; a++) mozne.push_back(static_cast<algoritmus>(a));
                }
                std::vector<prace_algoritmu> prace(mozne.size());
                for (size_t a = 0; a < mozne.size(); a++)
                    if (!pracuje(s, mozne[a], W, H, &prace[a], chyba)) return false;
                std::vector<int> dvojice;   // a * 64 + b
                for (size_t a = 0; a < mozne.size(); a++)
                    for (size_t b = a + 1; b < mozne.size(); b++)
                        if (mozne[a] != mozne[b] && faktor(prace[a].operace, prace[b].operace) > 1)
                            dvojice.push_back(static_cast<int>(a * 64 + b));
                if (dvojice.empty()) {
                    *chyba = sestav(T("%s: no two of the algorithms do different work on it",
                                      "%s: zadne dva z algoritmu na ni nepracuji ruzne"),
                                    s.jmeno.c_str());
                    return false;
                }
                const int d = vyberTridu(g, dvojice, u);
                q.a = mozne[static_cast<size_t>(d / 64)];
                q.b = mozne[static_cast<size_t>(d % 64)];
                if (nahodne(g, 2)) std::swap(q.a, q.b);
            } else if (q.typ == OT_SPAN || q.typ == OT_OVERWRITTEN) {
                // A polygon asked least so far, then a row: overwritten asks of rows its span
                // samples, mostly where it writes some of them but not all; span mostly of rows
                // where it has one, and now and then of a row where it has none.
                std::vector<int> tridy;
                for (int k = 0; k < s.poc; k++) {
                    bool ma = false;
                    for (int i = 0; i < H - 1 && !ma; i++) ma = p.vzorku[static_cast<size_t>(i * s.poc + k)] > 0;
                    if (ma) tridy.push_back(k);
                }
                if (tridy.empty()) tridy.push_back(0);
                const int k = vyberTridu(g, tridy, u);
                std::vector<int> s_rozpetim, castecne, bez;
                for (int i = 0; i < H - 1; i++) {
                    const int v = p.vzorku[static_cast<size_t>(i * s.poc + k)], w = p.zapsano[static_cast<size_t>(i * s.poc + k)];
                    (v > 0 ? s_rozpetim : bez).push_back(i);
                    if (v > 0 && w > 0 && w < v) castecne.push_back(i);
                }
                const std::vector<int> *z_ceho = &s_rozpetim;
                if (q.typ == OT_OVERWRITTEN && !castecne.empty() && nahodne(g, 3) > 0) z_ceho = &castecne;
                if (q.typ == OT_SPAN && !bez.empty() && (s_rozpetim.empty() || nahodne(g, 5) == 0)) z_ceho = &bez;
                if (z_ceho->empty()) z_ceho = &bez;
                q.y = (*z_ceho)[nahodne(g, static_cast<uint32_t>(z_ceho->size()))];
                q.polygon = cislo(s, k);
            } else {
                // A class of pixels asked least so far (the polygon seen, or for covering the
                // count), then a pixel of it, mostly one that two or more polygons cover. The
                // background (none seen, none covering) comes only after every other class.
                std::vector<unsigned char> obraz;
                if (q.typ != OT_COVERING && !nakresli(s, q.a, W, H, &obraz, chyba)) return false;
                std::map<int, std::vector<int>> tridy, husta;   // class -> pixels (j + i*W)
                for (int i = 0; i < H - 1; i++)
                    for (int j = 0; j < W - 1; j++) {
                        const int pokryto = p.pokryti[static_cast<size_t>(i * (W - 1) + j)];
                        const int t = q.typ == OT_COVERING
                                          ? pokryto
                                          : indexBarvy(s, obraz[static_cast<size_t>(i) * static_cast<size_t>(W) +
                                                                static_cast<size_t>(j)]) + 1;
                        if (t == 0 && q.typ == OT_DEPTH) continue;
                        tridy[t].push_back(j + i * W);
                        if (pokryto >= 2) husta[t].push_back(j + i * W);
                    }
                if (tridy.empty()) {
                    *chyba = sestav(textyLabu().nic_ke_kresleni, s.jmeno.c_str());
                    return false;
                }
                std::vector<int> jmena;
                for (const auto &t : tridy) jmena.push_back(t.first);
                if (tridy.size() > 1 && tridy.count(0) && !u.count(0)) u[0] = 1;
                const int t = vyberTridu(g, jmena, u);
                const std::vector<int> &px = !husta[t].empty() && nahodne(g, 4) > 0 ? husta[t] : tridy[t];
                const int b = px[nahodne(g, static_cast<uint32_t>(px.size()))];
                q.x = b % W;
                q.y = b / W;
            }
            l->otazky.push_back(q);
        }
    }
    return true;
}

bool spravnaOdpoved(const list_cviceni &l, const otazka &q, odpoved *o, std::string *chyba) {
    scena_lab s;
    if (!nactiListovou(l, q.scena, &s, chyba)) return false;
    *o = odpoved{};
    if (q.typ == OT_VISIBLE || q.typ == OT_DEPTH || q.typ == OT_COVERING) {
        vyklad_pixelu p;
        vyklad_obecny ob;
        videno v;
        if (!videnoVPixelu(s, q.typ == OT_COVERING ? ALG_VID2 : q.a, q.w, q.h, q.x, q.y, &v, &p, &ob, chyba))
            return false;
        o->druh = odpoved::CISLO;
        if (q.typ == OT_VISIBLE) o->cislo = cislo(s, v.k);
        else if (q.typ == OT_DEPTH) o->cislo = v.z;
        else o->cislo = static_cast<double>(std::count_if(p.vid2.begin(), p.vid2.end(), [](const vid2_navsteva &n) { return n.uvnitr; }));
        if (q.typ == OT_DEPTH && v.k < 0) o->druh = odpoved::ZADNE;
        return true;
    }
    if (q.typ == OT_ORDER) {
        malba m;
        if (!namaluj(s, q.w, q.h, &m, chyba)) return false;
        const poradi_dvojice d = poradiDvojice(m, q.w, q.h, index(s, q.polygon), index(s, q.polygon2));
        o->druh = d.prvni[0] && d.prvni[1] ? odpoved::ROZDELENI : odpoved::CISLO;
        o->cislo = d.prvni[1] ? q.polygon2 : q.polygon;
        return true;
    }
    if (q.typ == OT_LESS_WORK) {
        prace_algoritmu pa, pb;
        if (!pracuje(s, q.a, q.w, q.h, &pa, chyba) || !pracuje(s, q.b, q.w, q.h, &pb, chyba)) return false;
        o->druh = odpoved::ALGORITMUS;
        o->a = pa.operace <= pb.operace ? q.a : q.b;
        o->cislo = faktor(pa.operace, pb.operace);
        return true;
    }
    vyklad_radku r;
    if (!vylozRadek(s, q.w, q.h, q.y, &r, chyba)) return false;
    const std::vector<bunka_rozpeti> b = bunkyRozpeti(r, index(s, q.polygon));
    if (q.typ == OT_SPAN) {
        if (b.empty()) {
            o->druh = odpoved::ZADNE;
        } else {
            o->druh = odpoved::DVOJICE;
            o->a = b.front().bunka;
            o->b = b.back().bunka;
        }
    } else {
        o->druh = odpoved::CISLO;
        o->cislo = static_cast<double>(std::count_if(b.begin(), b.end(), [](const bunka_rozpeti &c) { return c.zapsana; }));
    }
    return true;
}

std::string jsonOdpovedi(const odpoved &o) {
    switch (o.druh) {
    case odpoved::CISLO: return K(o.cislo);
    case odpoved::DVOJICE: return "[" + std::to_string(o.a) + ", " + std::to_string(o.b) + "]";
    case odpoved::ZADNE: return "\"none\"";
    case odpoved::ROZDELENI: return "\"split\"";
    case odpoved::ALGORITMUS:
        return "{\"algorithm\": " + jsonRetezec(jmenoAlgoritmu(static_cast<algoritmus>(o.a))) +
               ", \"factor\": " + K(o.cislo) + "}";
    default: return "null";
    }
}

namespace {

std::string textOdpovedi(const odpoved &o) {
    switch (o.druh) {
    case odpoved::CISLO: return K(o.cislo);
    case odpoved::DVOJICE: return std::to_string(o.a) + ".." + std::to_string(o.b);
    case odpoved::ZADNE: return T("none", "zadne");
    case odpoved::ROZDELENI: return T("split", "rozdelit");
    case odpoved::ALGORITMUS:
        return sestav(T("%s, %s times less", "%s, %s krat mene"), jmenoAlgoritmu(static_cast<algoritmus>(o.a)),
                      K(o.cislo).c_str());
    case odpoved::CHYBI: return T("no answer", "bez odpovedi");
    default: return T("not an answer of this type", "neni odpoved tohoto typu");
    }
}

// The marked counter of algorithm a with the key klic: its count; -1 when it has none.
int64_t citacSKlicem(algoritmus a, const prace_algoritmu &p, const char *klic) {
    const algoritmus_zakryti &z = algoritmy_zakryti[a];
    for (int k = 0; k < z.pocet_citacu; k++)
        if (z.citace[k].do_operaci && std::string(z.citace[k].klic) == klic) return p.pocty[k];
    return -1;
}

// The marked counters of one drawing that make the difference from the other one's
// (a step both count as often, as the pixels put, is left out), the largest first:
// "cells_walked 4800, ...".
std::string citaceOperaci(algoritmus a, const prace_algoritmu &p, algoritmus b, const prace_algoritmu &pb, int kolik) {
    const algoritmus_zakryti &z = algoritmy_zakryti[a];
    std::vector<int> c;
    for (int k = 0; k < z.pocet_citacu; k++)
        if (z.citace[k].do_operaci && p.pocty[k] > 0 && citacSKlicem(b, pb, z.citace[k].klic) != p.pocty[k])
            c.push_back(k);
    std::stable_sort(c.begin(), c.end(), [&](int x, int y) { return p.pocty[x] > p.pocty[y]; });
    std::string r;
    for (size_t n = 0; n < c.size() && static_cast<int>(n) < kolik; n++)
        r += (r.empty() ? "" : ", ") + std::string(z.citace[c[n]].klic) + " " + std::to_string(p.pocty[c[n]]);
    return r.empty() ? std::string(T("none", "zadne")) : r;
}

// less-work: both algorithms' operations, the factor they give, and the counters that
// make most of the larger; "" with *chyba when the scene cannot be counted.
std::string procPrace(const scena_lab &s, const otazka &q, const odpoved &dana, double tolerance, std::string *chyba) {
    prace_algoritmu pa, pb;
    if (!pracuje(s, q.a, q.w, q.h, &pa, chyba) || !pracuje(s, q.b, q.w, q.h, &pb, chyba)) return "";
    const bool a_mene = pa.operace <= pb.operace;
    const algoritmus m = a_mene ? q.a : q.b, v = a_mene ? q.b : q.a;
    const prace_algoritmu &pm = a_mene ? pa : pb, &pv = a_mene ? pb : pa;
    const double f = faktor(pa.operace, pb.operace);
    std::string r = sestav(T("%s does %lld operations on %s at %dx%d (%s), %s does %lld (%s): %s does less, %lld / "
                             "%lld = %s times",
                             "%s provede %lld operaci na %s pri %dx%d (%s), %s %lld (%s): mene pracuje %s, %lld / "
                             "%lld = %s krat"),
                           jmenoAlgoritmu(v), static_cast<long long>(pv.operace), s.jmeno.c_str(), q.w, q.h,
                           citaceOperaci(v, pv, m, pm, 3).c_str(), jmenoAlgoritmu(m), static_cast<long long>(pm.operace),
                           citaceOperaci(m, pm, v, pv, 3).c_str(), jmenoAlgoritmu(m), static_cast<long long>(pv.operace),
                           static_cast<long long>(pm.operace), K(f).c_str());
    if (dana.druh == odpoved::ALGORITMUS && dana.a == m)
        r += sestav(T("; %s is off by more than %s of it", "; %s se od toho lisi o vic nez %s"), K(dana.cislo).c_str(),
                    (K(tolerance * 100) + "%").c_str());
    return r;
}

// order: where the two polygons are painted over one another, which the painter
// painted first, with the span that did it and the moves and splits it had made
// before; "" with *chyba when the painter cannot draw.
std::string procPoradi(const scena_lab &s, const otazka &q, verdikt *v, std::string *chyba) {
    malba m;
    if (!namaluj(s, q.w, q.h, &m, chyba)) return "";
    const int K[2] = {q.polygon, q.polygon2};
    const poradi_dvojice d = poradiDvojice(m, q.w, q.h, index(s, K[0]), index(s, K[1]));
    // One pixel's account: polygon x painted it first, then the other over it.
    auto pixel = [&](int x) {
        const tah_malire &a = m.tahy[d.tah[x]];
        return sestav(T("at pixel %d,%d the painter painted polygon %d first (its span %d..%d of row %d, span %zu of "
                        "the painting, after %lld moves to the list's head and %lld splits), then polygon %d over "
                        "it (span %zu)",
                        "v pixelu %d,%d malir namaloval nejdriv polygon %d (jeho usek %d..%d radku %d, usek %zu "
                        "malby, po %lld presunech na celo seznamu a %lld delenich), pak pres nej polygon %d (usek "
                        "%zu)"),
                      d.j[x], d.i[x], K[x], a.j1, a.j2, a.i, d.tah[x] + 1, static_cast<long long>(a.presunu),
                      static_cast<long long>(a.deleni), K[1 - x], d.pres[x] + 1);
    };
    const int x = d.prvni[0] ? 0 : 1;
    v->polygon = K[x];
    if (d.prvni[0] && d.prvni[1])
        return sestav(T("polygons %d and %d are painted over one another in both orders, so one was split: ",
                        "polygony %d a %d se premaluji v obou poradich, jeden tedy byl rozdelen: "),
                      K[0], K[1]) +
               pixel(0) + T(", but ", ", ale ") + pixel(1) +
               sestav(T("; the painter made %lld splits in all", "; malir rozdelil celkem %lld krat"),
                      static_cast<long long>(m.deleni));
    return sestav(T("polygons %d and %d are painted over one another at %lld pixels, polygon %d always first, so no "
                    "split was needed between them: ",
                    "polygony %d a %d se premaluji v %lld pixelech, vzdy nejdriv polygon %d, deleni mezi nimi tedy "
                    "treba nebylo: "),
                  K[0], K[1], static_cast<long long>(d.prvni[x]), K[x]) +
           pixel(x);
}

bool stejne(const otazka &q, const odpoved &d, const odpoved &s, double tolerance) {
    if (d.druh != s.druh) return false;
    if (d.druh == odpoved::ZADNE || d.druh == odpoved::ROZDELENI) return true;
    if (d.druh == odpoved::DVOJICE) return d.a == s.a && d.b == s.b;
    // The factor within the tolerance as a relative error.
    if (d.druh == odpoved::ALGORITMUS) return d.a == s.a && std::fabs(d.cislo - s.cislo) <= tolerance * s.cislo + 1e-9;
    if (q.typ == OT_DEPTH) return std::fabs(d.cislo - s.cislo) <= tolerance + 1e-9;
    return d.cislo == s.cislo;
}

} // namespace

bool zkontroluj(const list_cviceni &l, const otazka &q, const odpoved &dana, double tolerance, verdikt *v,
                std::string *chyba) {
    *v = verdikt{};
    v->id = q.id;
    v->dana = dana;
    if (!spravnaOdpoved(l, q, &v->spravna, chyba)) return false;
    v->spravne = stejne(q, dana, v->spravna, tolerance);
    if (v->spravne) return true;
    scena_lab s;
    if (!nactiListovou(l, q.scena, &s, chyba)) return false;
    std::string &f = v->zpetna;
    const std::string dano = textOdpovedi(dana);
    if (dana.druh == odpoved::CHYBI || dana.druh == odpoved::JINE) f = dano + ". ";

    if (q.typ == OT_VISIBLE || q.typ == OT_DEPTH || q.typ == OT_COVERING) {
        const algoritmus a = static_cast<algoritmus>(algoritmusKroku(q));
        vyklad_pixelu p;
        vyklad_obecny ob;
        videno vi;
        if (!videnoVPixelu(s, a, q.w, q.h, q.x, q.y, &vi, &p, &ob, chyba)) return false;
        const prehrani r(s, a, q.w, q.h);
        if (q.typ == OT_VISIBLE) {
            const int kv = dana.druh == odpoved::CISLO && dana.cislo == std::floor(dana.cislo) && dana.cislo >= 1
                               ? index(s, static_cast<int>(dana.cislo))
                               : -1;
            if (dana.druh == odpoved::CISLO && dana.cislo != 0 && kv < 0) {
                std::vector<int> c;
                for (int k = 0; k < s.poc; k++) c.push_back(cislo(s, k));
                f += sestav(T("the scene has no polygon %s: its polygons are %s; ", "scena nema polygon %s: jeji polygony "
                                                                                    "jsou %s; "),
                            dano.c_str(), seznam(c).c_str());
            }
            if (kv >= 0) {
                f += procPolygon(s, a, p, ob, kv, r, &v->krok);
                v->polygon = cislo(s, kv);
            } else {
                f += jakVzal(s, a, vi, q.x, q.y, r, &v->krok);
                v->polygon = cislo(s, vi.k);
            }
            return true;
        }
        if (q.typ == OT_DEPTH) {
            // An answer that is another polygon's depth there: why that one is not seen.
            if (dana.druh == odpoved::CISLO) {
                for (int k = 0; k < s.poc; k++) {
                    if (k == vi.k) continue;
                    // Polygon k's depth at the pixel, as the algorithm compared it there.
                    bool ma = false;
                    float z = 0;
                    auto vezmi = [&](bool plati, float hloubka) {
                        if (!plati) return;
                        ma = true;
                        z = hloubka;
                    };
                    if (a == ALG_VID2)
                        for (const vid2_navsteva &n : p.vid2) vezmi(n.mnohouhelnik == k && n.uvnitr, n.z);
                    else if (a == ALG_ZBUF)
                        for (const zbuf_navsteva &n : p.zbuf) vezmi(n.mnohouhelnik == k && n.pokryva, n.z);
                    else
                        for (const obecna_udalost &n : ob.udalosti) vezmi(n.mnohouhelnik == k, n.z);
                    if (!ma || std::fabs(z - dana.cislo) > tolerance + 1e-9) continue;
                    f += sestav(T("%s is polygon %d's depth at the pixel; ", "%s je hloubka polygonu %d v pixelu; "),
                                dano.c_str(), cislo(s, k)) +
                         procPolygon(s, a, p, ob, k, r, &v->krok);
                    v->polygon = cislo(s, k);
                    return true;
                }
            }
            f += jakVzal(s, a, vi, q.x, q.y, r, &v->krok);
            v->polygon = cislo(s, vi.k);
            return true;
        }
        // covering: the polygons that cover the point, and the first that does not when
        // the answer counts too many.
        std::vector<int> kryji;
        int nekryje = -1;
        for (const vid2_navsteva &n : p.vid2) {
            if (n.uvnitr) kryji.push_back(cislo(s, n.mnohouhelnik));
            else if (nekryje < 0) nekryje = n.mnohouhelnik;
        }
        if (kryji.empty())
            f += sestav(T("no polygon covers the point (%s, %s) of pixel %d,%d; ", "bod (%s, %s) pixelu %d,%d nepokryva "
                                                                                  "zadny polygon; "),
                        K(p.x).c_str(), K(p.y).c_str(), q.x, q.y);
        else if (kryji.size() == 1)
            f += sestav(T("only polygon %d covers the point (%s, %s) of pixel %d,%d: it passes all its half-plane "
                          "tests; ",
                          "bod (%2$s, %3$s) pixelu %4$d,%5$d pokryva jen polygon %1$d: projde vsemi testy polorovin; "),
                        kryji[0], K(p.x).c_str(), K(p.y).c_str(), q.x, q.y);
        else
            f += sestav(T("polygons %s cover the point (%s, %s) of pixel %d,%d: each passes all its half-plane tests; ",
                          "bod (%2$s, %3$s) pixelu %4$d,%5$d pokryvaji polygony %1$s: kazdy projde vsemi testy "
                          "polorovin; "),
                        seznam(kryji).c_str(), K(p.x).c_str(), K(p.y).c_str(), q.x, q.y);
        if (dana.druh == odpoved::CISLO && dana.cislo > static_cast<double>(kryji.size()) && nekryje >= 0) {
            f += procVid2(s, p, nekryje, r, &v->krok);
            v->polygon = cislo(s, nekryje);
        } else if (!kryji.empty()) {
            const int k = index(s, kryji.back());
            v->krok = r.krokPolygonu(k, q.x, q.y);
            v->polygon = kryji.back();
            for (const vid2_navsteva &n : p.vid2)
                if (n.mnohouhelnik == k)
                    f += sestav(T("polygon %d, tested last of them, covers it at depth %s", "polygon %d, z nich "
                                                                                          "testovany posledni, ho "
                                                                                          "pokryva v hloubce %s"),
                                kryji.back(), K(n.z).c_str()) +
                         zKroku(v->krok);
        } else if (nekryje >= 0) {
            f += procVid2(s, p, nekryje, r, &v->krok);
            v->polygon = cislo(s, nekryje);
        }
        return true;
    }

    if (q.typ == OT_LESS_WORK) {
        f += procPrace(s, q, dana, tolerance, chyba);
        return !f.empty();
    }
    if (q.typ == OT_ORDER) {
        f += procPoradi(s, q, v, chyba);
        return !f.empty();
    }

    // span and overwritten: polygon K along row Y in zbuf.
    const int k = index(s, q.polygon);
    vyklad_radku rd;
    vyklad_pixelu p;
    if (!vylozRadek(s, q.w, q.h, q.y, &rd, chyba) || !pozorujPixel(s, q.w, q.h, 0, q.y, &p, chyba)) return false;
    const prehrani r(s, ALG_ZBUF, q.w, q.h);
    const std::vector<bunka_rozpeti> b = bunkyRozpeti(rd, k);
    v->polygon = q.polygon;
    const zbuf_navsteva *u = nullptr;
    for (const zbuf_navsteva &n : p.zbuf)
        if (n.mnohouhelnik == k) u = &n;
    const int V = q.polygon, Y = q.y;
    if (b.empty()) {
        v->krok = r.krokRozpeti(k, Y);
        if (!u || !u->meze_y)
            f += sestav(T("row %d lies outside polygon %d's y bounds: zbuf offered it the row and looked for no span",
                          "radek %d lezi mimo meze y polygonu %d: zbuf mu radek nabidl a rozpeti nehledal"),
                        Y, V);
        else if (!u->rozpeti)
            f += sestav(T("fewer than two of polygon %d's edges meet row %d: it has no span there",
                          "radek %2$d protinaji mene nez dve hrany polygonu %1$d: rozpeti tam nema"),
                        V, Y);
        else
            f += sestav(T("polygon %d's span on row %d, x %s..%s, lies outside the row buffer (cells %lld..%lld): no "
                          "cell of the row is sampled",
                          "rozpeti polygonu %d na radku %d, x %s..%s, lezi mimo buffer radku (bunky %lld..%lld): "
                          "zadna bunka radku neni vzorkovana"),
                        V, Y, K(u->x1).c_str(), K(u->x2).c_str(), static_cast<long long>(u->prvni),
                        static_cast<long long>(u->posledni));
        f += zKroku(v->krok);
        if (q.typ == OT_OVERWRITTEN) f += T("; so it overwrites no cell", "; neprepisuje tedy zadnou bunku");
        return true;
    }
    if (q.typ == OT_SPAN) {
        v->krok = r.krokRozpeti(k, Y);
        f += sestav(T("row %d lies within polygon %d's y bounds and its edges meet it at x %s and %s; ",
                      "radek %d lezi v mezich y polygonu %d a jeho hrany ho protinaji v x %s a %s; "),
                    Y, V, K(u->x1).c_str(), K(u->x2).c_str());
        if (dana.druh != odpoved::DVOJICE || dana.a != b.front().bunka)
            f += u->prvni < 0 ? sestav(T("the walk starts at cell %lld, left of the buffer, and samples from cell %lld",
                                         "pruchod zacina v bunce %lld, vlevo od bufferu, a vzorkuje od bunky %lld"),
                                       static_cast<long long>(u->prvni), static_cast<long long>(b.front().bunka))
                              : sestav(T("its first cell is (x1 - Ox) / step truncated: (%s - %s) / %s gives cell %lld",
                                         "prvni bunka je (x1 - Ox) / krok oriznuto: (%s - %s) / %s da bunku %lld"),
                                       K(u->x1).c_str(), K(p.Ox).c_str(), K(p.krok).c_str(),
                                       static_cast<long long>(b.front().bunka));
        else
            f += sestav(T("the walk goes on while its running x stays within x2 = %s: its last cell is %lld",
                          "pruchod pokracuje, dokud bezici x nepresahne x2 = %s: posledni bunka je %lld"),
                        K(u->x2).c_str(), static_cast<long long>(b.back().bunka));
        f += zKroku(v->krok);
        return true;
    }
    // overwritten
    long zapsano = 0, zustalo = 0;
    for (const bunka_rozpeti &c : b) {
        zapsano += c.zapsana;
        zustalo += c.zapsana && c.nakonec == k;
    }
    const bool vic = dana.druh == odpoved::CISLO && dana.cislo > static_cast<double>(zapsano);
    f += sestav(T("polygon %d's walk samples %zu cells of row %d (%lld..%lld) and writes %ld of them; ",
                  "pruchod polygonu %d vzorkuje %zu bunek radku %d (%lld..%lld) a zapise %ld z nich; "),
                V, b.size(), Y, static_cast<long long>(b.front().bunka), static_cast<long long>(b.back().bunka), zapsano);
    if (dana.druh == odpoved::CISLO && dana.cislo == static_cast<double>(zustalo) && zustalo != zapsano) {
        for (const bunka_rozpeti &c : b) {
            if (!c.zapsana || c.nakonec == k) continue;
            v->krok = r.krokPolygonu(c.nakonec, static_cast<int32_t>(c.bunka), Y);
            f += sestav(T("%ld is how many keep it to the end of the row: polygon %d, offered later, overwrote cell "
                          "%lld, but polygon %d had written it too",
                          "%ld z nich ho drzi do konce radku: polygon %d, nabidnuty pozdeji, prepsal bunku %lld, ale "
                          "polygon %d ji zapsal take"),
                        zustalo, cislo(s, c.nakonec), static_cast<long long>(c.bunka), V) +
                 zKroku(v->krok);
            return true;
        }
    }
    for (const bunka_rozpeti &c : b) {
        if (c.zapsana == vic) continue;
        v->krok = r.krokPolygonu(k, static_cast<int32_t>(c.bunka), Y);
        const std::string drzela = c.drzela < 0 ? std::string(T("the cleared depth ", "vymazana hloubka ")) + K(c.z_drzela)
                                                : sestav(T("polygon %d's %s", "%2$s polygonu %1$d"), cislo(s, c.drzela),
                                                         K(c.z_drzela).c_str());
        f += sestav(c.zapsana ? T("at cell %lld its depth %s is nearer than %s, which the cell held when polygon %d "
                                  "was offered: the cell took it",
                                  "v bunce %lld je jeho hloubka %s blize nez %s, co bunka drzela pri nabidce "
                                  "polygonu %d: bunka ji vzala")
                              : T("at cell %lld its depth %s is not nearer than %s, which the cell held when polygon "
                                  "%d was offered: the cell kept it",
                                  "v bunce %lld neni jeho hloubka %s blize nez %s, co bunka drzela pri nabidce "
                                  "polygonu %d: bunka si ji nechala"),
                    static_cast<long long>(c.bunka), K(c.z).c_str(), drzela.c_str(), V) +
             zKroku(v->krok);
        return true;
    }
    return true;
}

// ------------------------------------------------------------ replaying ----

int algoritmusKroku(const otazka &q) {
    switch (q.typ) {
    case OT_COVERING: return ALG_VID2;
    case OT_SPAN:
    case OT_OVERWRITTEN: return ALG_ZBUF;
    case OT_VISIBLE:
    case OT_DEPTH: return q.a;
    default: return -1;
    }
}
