// The commands that measure: time (a table of times and work counts) and sweep (how
// they grow with the screen or the scene, as a plot). Each scene is read when its
// measurements are made and given back after them, so a long run holds one scene
// and one picture at a time.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/radka.h"
#include "render/algoritmy.h"

namespace {

// A scene's integer bounds in x and y, which set the view the renderers map it with.
struct meze {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool operator==(const meze &) const = default;
};
meze mezeSceny(const scena_lab &s) {
    meze m{s.mn[0].mix, s.mn[0].max, s.mn[0].miy, s.mn[0].may};
    for (int i = 1; i < s.poc; i++) {
        m.x0 = std::min<int>(m.x0, s.mn[i].mix);
        m.x1 = std::max<int>(m.x1, s.mn[i].max);
        m.y0 = std::min<int>(m.y0, s.mn[i].miy);
        m.y1 = std::max<int>(m.y1, s.mn[i].may);
    }
    return m;
}

volby_mereni mereniVeFormach(const formy &f, int n) {
    volby_mereni m;
    m.formy[FORMA_PREDNASKA] = f.prednaska;
    m.formy[FORMA_RYCHLA] = f.rychla;
    m.n = n;
    return m;
}

// Measures one scene at every size, one point after another, into *vysledky. false
// after a message.
bool zmerScenu(const scena_lab &s, const std::vector<velikost> &vs, const volby_mereni &o, postup *p,
               std::vector<mereni> *vysledky) {
    for (const velikost &v : vs) {
        mereni m;
        std::string chyba;
        if (!zmer(s, v.w, v.h, o, [p] { p->krok(); }, &m, &chyba)) {
            p->smaz();
            zprava(chyba);
            return false;
        }
        vysledky->push_back(std::move(m));
    }
    return true;
}

// ------------------------------------------------------------------- time ----

struct volby_time {
    std::vector<std::string> sceny;
    std::vector<velikost> velikosti;
    int n = 30;
    bool csv = false, json = false, siroka = false;
    otoceni turn;
    bool turn_dano = false;
    formy zvolene;
    std::vector<std::string> algoritmy;   // -a, "all" for every one; none: zbuf and vid2's tables
};

// time -a: each algorithm named measured alone, with its own work keys.
int prikazTimeAlgoritmu(const volby_time &o, const std::vector<velikost> &vs, const volby_mereni &vm) {
    std::vector<algoritmus> a;
    for (const std::string &j : o.algoritmy)
        for (int k = 0; k < pocet_algoritmu_zakryti; k++)
            if ((j == "all" || j == algoritmy_zakryti[k].jmeno) &&
                std::find(a.begin(), a.end(), static_cast<algoritmus>(k)) == a.end())
                a.push_back(static_cast<algoritmus>(k));
    // Only fast asked for: every algorithm named must have a fast form.
    if (!vm.formy[FORMA_PREDNASKA])
        for (algoritmus x : a)
            if (!algoritmy_zakryti[x].kresliRychle) {
                zprava(sestav(textyLabu().bez_rychle_formy, jmenoAlgoritmu(x)));
                return CHYBA;
            }
    postup p;
    p.celkem = static_cast<long>(o.sceny.size() * vs.size()) * kresleniAlgoritmu(a, vm);
    std::vector<mereni_algoritmu> radky;
    for (const std::string &cesta : o.sceny) {
        scena_lab s;
        p.smaz();
        int k = nactiKreslenou(cesta, o.turn_dano ? &o.turn : nullptr, &s);
        if (k != OK) return k;
        for (const velikost &v : vs) {
            mereni_algoritmu m;
            std::string chyba;
            if (!zmerAlgoritmy(s, v.w, v.h, a, vm, [&p] { p.krok(); }, &m, &chyba)) {
                p.smaz();
                zprava(chyba);
                return CHYBA;
            }
            radky.push_back(std::move(m));
        }
    }
    p.smaz();
    vypis(o.csv ? csvAlgoritmu(radky, vm) : o.json ? jsonAlgoritmu(radky, vm) : tabulkaAlgoritmu(radky, vm));
    return OK;
}

int prikazTime(const volby_time &o) {
    if (!scenyKPrecteni(o.sceny)) return CHYBA;
    const std::vector<velikost> vs = o.velikosti.empty() ? std::vector<velikost>(1) : o.velikosti;
    const volby_mereni vm = mereniVeFormach(o.zvolene, o.n);
    if (!o.algoritmy.empty()) return prikazTimeAlgoritmu(o, vs, vm);
    postup p;
    p.celkem = static_cast<long>(o.sceny.size() * vs.size()) * kresleniMereni(vm);
    std::vector<mereni> radky;
    for (const std::string &cesta : o.sceny) {
        scena_lab s;
        p.smaz();   // the reader's reports, if any, start on a line of their own
        int k = nactiKreslenou(cesta, o.turn_dano ? &o.turn : nullptr, &s);
        if (k != OK) return k;
        if (!zmerScenu(s, vs, vm, &p, &radky)) return CHYBA;
    }
    p.smaz();
    vypis(o.csv ? csvCasu(radky, vm) : o.json ? jsonCasu(radky, vm) : tabulkaCasu(radky, vm, o.siroka));
    return OK;
}

// ------------------------------------------------------------------ sweep ----

struct volby_sweep {
    std::vector<std::string> sceny;
    std::vector<velikost> velikosti = {{160, 120}, {320, 240}, {640, 480}, {1280, 960}, {1920, 1080}, {3840, 2160}};
    velikost velikost_gen;
    int n = 5;
    std::string vystup, csv;
    std::string json;                     // --json: -a's points with each algorithm's counters ("" none)
    std::vector<int> polygonu = {6}, vrcholu = {5};
    bool polygonu_dano = false, vrcholu_dano = false;
    parametry_sceny gen;
    std::string prekryv = "random";
    otoceni turn;
    bool turn_dano = false;
    formy zvolene;
    std::string mira = "time";
    std::vector<std::string> algoritmy;   // -a, "all" for every one; none: zbuf and vid2's sweep
    std::vector<int> hloubky;             // --depth-complexity: the mean depth complexities asked for
    bool hloubky_dano = false;
    double pokryti = 0;                   // --coverage: every point's mean depth complexity
    bool pokryti_dano = false;
};

// The algorithms -a names, each once, in the table's order.
std::vector<algoritmus> vybraneAlgoritmy(const std::vector<std::string> &jmena) {
    std::vector<algoritmus> a;
    for (int k = 0; k < pocet_algoritmu_zakryti; k++)
        for (const std::string &j : jmena)
            if (j == "all" || j == algoritmy_zakryti[k].jmeno) {
                a.push_back(static_cast<algoritmus>(k));
                break;
            }
    return a;
}

// The most polygons of a generated scene in memory.
constexpr int NEJVIC_POLYGONU = 2000;

// A point of a generated sweep: the scene's polygons and vertices, the factor its
// polygons are scaled by, and its x.
struct bod_generovany {
    int polygonu, vrcholu;
    double x;
    double meritko = 1;
};

// The generated scene of a point, its polygons scaled by meritko. Without a turn it
// is made in memory, so it may have any number of polygons; with one it is read from
// its text, as a file is, and turned. false with *chyba.
bool generovanaScena(const volby_sweep &o, int polygonu, int vrcholu, double meritko, scena_lab *s,
                     std::string *chyba) {
    parametry_sceny ps = o.gen;
    ps.polygonu = polygonu;
    ps.vrcholu = vrcholu;
    ps.meritko = meritko;
    // Every point's scene has the frame: one view for all of them, so a polygon
    // covers the same pixels at every point it is in.
    ps.ramec = true;
    const std::string jmeno = "generated (polygons " + std::to_string(polygonu) + ", vertices " +
                              std::to_string(vrcholu) + ", seed " + std::to_string(ps.seed) + ", frame" +
                              (meritko != 1 ? ", scaled by " + kratce(meritko) : std::string()) + ")";
    std::string text;
    return o.turn_dano ? generujScenu(ps, &text, chyba) && nactiScenuZTextu(jmeno, text, &o.turn, s, chyba)
                       : generujScenuVPameti(ps, jmeno, s, chyba);
}
// The same, false after a message.
bool generovanaScena(const volby_sweep &o, int polygonu, int vrcholu, double meritko, scena_lab *s) {
    std::string chyba;
    const bool ok = generovanaScena(o, polygonu, vrcholu, meritko, s, &chyba);
    if (!ok) zprava(chyba);
    return ok;
}

// The points of --depth-complexity: for each mean depth complexity asked for, the
// fewest polygons of the generated scene (of one seed, so each is the one before
// with more polygons) that reach it, and the mean they reach as x. Every polygon's
// pixels are counted once, in one drawing of the largest scene needed, since each
// covers the same pixels in every scene of the frame's view. false after a message.
bool bodyHloubky(const volby_sweep &o, std::vector<bod_generovany> *body) {
    const int vrcholu = o.vrcholu[0];
    int hloubka = 0;
    for (int h : o.hloubky) hloubka = std::max(hloubka, h);
    for (int n = 16;; n = std::min(2 * n, NEJVIC_POLYGONU)) {
        scena_lab s;
        if (!generovanaScena(o, n, vrcholu, 1, &s)) return false;
        slozitost_sceny sl;
        std::string chyba;
        if (!zmerSlozitost(s, o.velikost_gen.w, o.velikost_gen.h, &sl, &chyba)) {
            zprava(chyba);
            return false;
        }
        const double pixelu = static_cast<double>(pixeluKreslenych(o.velikost_gen.w, o.velikost_gen.h));
        std::vector<double> prumer;   // the mean of the first k + 1 polygons
        int64_t soucet = 0;
        for (int64_t p : sl.pokryti) prumer.push_back(static_cast<double>(soucet += p) / pixelu);
        if (!prumer.empty() && prumer.back() >= hloubka) {
            for (int h : o.hloubky) {
                size_t k = 0;
                while (prumer[k] < h) k++;
                const int polygonu = static_cast<int>(k) + 1;
                if (body->empty() || body->back().polygonu < polygonu) body->push_back({polygonu, vrcholu, prumer[k]});
            }
            return true;
        }
        if (n == NEJVIC_POLYGONU) {
            zprava(sestav(textyLabu().porovnani.sweep_hloubka_nedosazena, hloubka, NEJVIC_POLYGONU));
            return false;
        }
    }
}

// --coverage: how near a point's mean depth complexity comes to the one asked for
// (a part of it), and the factors its polygons may be scaled by.
constexpr double POKRYTI_ODCHYLKA = 0.005;
constexpr double NEJMENSI_MERITKO = 1.0 / 256, NEJVETSI_MERITKO = 8;

// A generated scene of the sweep scaled by f, drawn to count its mean depth
// complexity at the sweep's size. v_ramci: every polygon lies within the frame's
// bounds, so the scene is drawn in the frame's view as every other point; only then
// is the depth complexity counted. false with *chyba when there is no such scene
// (or it cannot be drawn).
struct pokryti_bodu {
    bool v_ramci = false;
    double hloubka = 0;
};
bool zmerPokryti(const volby_sweep &o, int polygonu, double f, pokryti_bodu *z, std::string *chyba) {
    *z = pokryti_bodu();
    scena_lab s;
    if (!generovanaScena(o, polygonu, o.vrcholu[0], f, &s, chyba)) return false;
    meze ramce{s.mn[0].mix, s.mn[0].max, s.mn[0].miy, s.mn[0].may};
    z->v_ramci = mezeSceny(s) == ramce;
    if (!z->v_ramci) return true;
    slozitost_sceny sl;
    if (!zmerSlozitost(s, o.velikost_gen.w, o.velikost_gen.h, &sl, chyba)) return false;
    z->hloubka = sl.hloubka_prumer;
    return true;
}

// The points of --coverage: each point's polygons (the first of the seed's sequence,
// after the frame) scaled about their centres by the one factor that gives the scene
// the mean depth complexity asked for, within POKRYTI_ODCHYLKA of it. The frame is
// counted, as in the CSV's depth complexity and in --depth-complexity: it alone sets
// the least a point can have. The factor is searched for on the measured depth
// complexity, which grows with it (each polygon scaled up about a point inside it
// holds its smaller self): a step by the area (the polygons' pixels go as the square
// of the factor), bisection when that step leaves the bounds found, and bisection
// alone after a few steps, so the search ends. Polygons that would leave the frame's
// bounds are too large, polygons that lose their shape to the printed digits too
// small. false after a message.
bool bodyPokryti(const volby_sweep &o, std::vector<bod_generovany> *body) {
    const double c = o.pokryti;
    const texty_porovnani &tp = textyLabu().porovnani;
    std::string chyba;
    pokryti_bodu ramec;
    if (!zmerPokryti(o, 1, 1, &ramec, &chyba)) {
        zprava(chyba);
        return false;
    }
    const double d0 = ramec.hloubka;
    if (c <= d0) {
        const std::string velikost = std::to_string(o.velikost_gen.w) + "x" + std::to_string(o.velikost_gen.h);
        zprava(sestav(tp.sweep_pokryti_ramec, kratce(d0).c_str(), velikost.c_str()));
        return false;
    }
    double f = 1;
    int predchozich = 0;
    for (int n : o.polygonu) {
        // The first guess: the factor of the point before, its area spread over more
        // polygons.
        if (predchozich > 0 && n > 1) f *= std::sqrt(static_cast<double>(predchozich) / (n - 1));
        f = std::min(std::max(f, NEJMENSI_MERITKO), NEJVETSI_MERITKO);
        // The frame alone: no factor changes it.
        if (n < 2) {
            zprava(sestav(tp.sweep_pokryti_nedosazeno, n, kratce(c).c_str(), kratce(d0).c_str(), "1"));
            return false;
        }
        double dole = NEJMENSI_MERITKO, nahore = NEJVETSI_MERITKO;
        double nejblize = d0, nejblize_f = f;
        bool nalezeno = false;
        std::string tvar;   // why a too small factor gave no scene
        for (int krok = 0; krok < 80 && !nalezeno; krok++) {
            pokryti_bodu z;
            std::string ch;
            const bool je = zmerPokryti(o, n, f, &z, &ch);
            if (!je && z.v_ramci) {   // a scene that cannot be drawn
                zprava(ch);
                return false;
            }
            if (!je) tvar = ch;
            if (je && z.v_ramci) {
                if (std::fabs(z.hloubka - c) <= POKRYTI_ODCHYLKA * c) {
                    nalezeno = true;
                    break;
                }
                if (std::fabs(z.hloubka - c) < std::fabs(nejblize - c)) {
                    nejblize = z.hloubka;
                    nejblize_f = f;
                }
            }
            const bool velke = je && (!z.v_ramci || z.hloubka > c);
            (velke ? nahore : dole) = f;
            if (nahore <= dole * (1 + 1e-9)) break;   // no factor left between them
            double dalsi = std::sqrt(dole * nahore);
            if (krok < 8 && je && z.v_ramci && z.hloubka > d0) {
                const double krokem = f * std::sqrt((c - d0) / (z.hloubka - d0));
                if (krokem > dole && krokem < nahore) dalsi = krokem;
            }
            f = dalsi;
        }
        if (!nalezeno) {
            // Polygons that lose their shape below the factor needed say why.
            if (!tvar.empty()) zprava(tvar);
            else
                zprava(sestav(tp.sweep_pokryti_nedosazeno, n, kratce(c).c_str(), kratce(nejblize).c_str(),
                              kratce(nejblize_f).c_str()));
            return false;
        }
        body->push_back({n, o.vrcholu[0], static_cast<double>(n), f});
        predchozich = n - 1;
    }
    return true;
}

// Three texts that belong together (the plot, the CSV and the JSON) written all or
// none, as zapisOba writes two: the outer one, a file of its own, is made whole and
// put in place only after the other two have been written. Standard output, which
// cannot be taken back, is never the outer one (at most one output is it). false
// after one message.
struct vystup_textu {
    std::string cesta, text;
};
bool zapisTri(const vystup_textu &a, const vystup_textu &b, const vystup_textu &c) {
    const vystup_textu &vnejsi = a.cesta != "-" ? a : b.cesta != "-" ? b : c;
    const vystup_textu &v1 = &vnejsi == &a ? b : a, &v2 = &vnejsi == &c ? b : c;
    bool vnitrni_selhal = false;
    std::string chyba;
    const bool ok = zapisCely(
        vnejsi.cesta,
        [&](FILE *f, std::string *proc) {
            errno = 0;
            if (std::fwrite(vnejsi.text.data(), 1, vnejsi.text.size(), f) != vnejsi.text.size() ||
                std::fflush(f) != 0) {
                *proc = errno ? std::strerror(errno) : textyLabu().kratky_zapis;
                return false;
            }
            vnitrni_selhal = !zapisOba(v1.cesta, v1.text, v2.cesta, v2.text);
            return !vnitrni_selhal;
        },
        &chyba);
    if (!ok && !vnitrni_selhal) zprava(chyba);
    return ok;
}

int prikazSweep(const volby_sweep &o) {
    const otoceni *turn = o.turn_dano ? &o.turn : nullptr;
    const std::vector<int> &polygonu = o.polygonu, &vrcholu = o.vrcholu;
    const bool generovane = polygonu.size() > 1 || vrcholu.size() > 1 || o.hloubky_dano;
    const texty_porovnani &tp = textyLabu().porovnani;
    // --coverage scales the polygons of a sweep over their number: not with scene
    // files, --depth-complexity (which sets the number by the coverage instead) or
    // a sweep over the vertices.
    if (o.pokryti_dano && (!o.sceny.empty() || o.hloubky_dano || polygonu.size() < 2 || vrcholu.size() > 1)) {
        zprava(tp.sweep_pokryti_spolu);
        return CHYBA;
    }
    // --depth-complexity sets the number of polygons of generated scenes: not with
    // scene files, --polygons or another range.
    if (o.hloubky_dano && (!o.sceny.empty() || o.polygonu_dano || vrcholu.size() > 1)) {
        zprava(tp.sweep_hloubka_spolu);
        return CHYBA;
    }
    // --polygons and --vertices set generated scenes: with scene files they would
    // set nothing.
    if ((o.polygonu_dano || o.vrcholu_dano) && !o.sceny.empty()) {
        zprava(textyLabu().sweep_sceny_nebo_rozsah);
        return CHYBA;
    }
    if (polygonu.size() > 1 && vrcholu.size() > 1) {
        zprava(textyLabu().sweep_dva_rozsahy);
        return CHYBA;
    }
    // One value of either, and no range: nothing to sweep over.
    if (!generovane && (o.polygonu_dano || o.vrcholu_dano)) {
        const bool p = o.polygonu_dano;
        zprava(sestav(textyLabu().sweep_jedna_hodnota, p ? "--polygons" : "--vertices",
                      (p ? polygonu : vrcholu)[0]));
        return CHYBA;
    }
    if (!generovane && o.sceny.empty()) {
        zprava(textyLabu().sweep_nic);
        return CHYBA;
    }
    // A turn is made on a scene's text, which holds 15 polygons at most.
    if (generovane && turn && (o.hloubky_dano || o.pokryti_dano || *std::max_element(polygonu.begin(), polygonu.end()) > MAX_MNOHOUHELNIKU)) {
        zprava(tp.sweep_otoceni);
        return CHYBA;
    }
    const std::vector<algoritmus> algoritmy = vybraneAlgoritmy(o.algoritmy);
    if (!algoritmy.empty() && o.zvolene.rychla) {
        zprava(tp.sweep_forma);
        return CHYBA;
    }
    if (!o.json.empty() && algoritmy.empty()) {
        zprava(tp.sweep_json);
        return CHYBA;
    }
    const bool prace = o.mira == "work";
    if (prace && o.zvolene.rychla) {
        zprava(textyLabu().sweep_prace_forma);
        return CHYBA;
    }
    if (o.vystup == "-" && o.csv.empty()) {
        zprava(textyLabu().sweep_csv);
        return CHYBA;
    }
    // The CSV goes to standard output unless --csv names its file, or the JSON takes
    // standard output (the CSV is then written only with --csv).
    const std::string csv_cesta = !o.csv.empty() ? o.csv : o.json == "-" ? std::string() : std::string("-");
    // Every output is checked before anything is drawn: a run that cannot write one
    // of them would be lost, and a plot is never written alone.
    if (!vystupyKZapsani({o.vystup, csv_cesta, o.json}) || !scenyKPrecteni(o.sceny)) return CHYBA;

    volby_mereni vm = mereniVeFormach(o.zvolene, o.n);
    if (prace) vm.formy[FORMA_PREDNASKA] = false;
    vm.prace = prace;
    // A point measured: zbuf and vid2 as mereni, or the algorithms named by -a.
    std::vector<bod_sweep> body;
    std::vector<bod_algoritmu> body_a;
    const long kresleni_bodu = algoritmy.empty() ? kresleniMereni(vm) : kresleniBoduAlgoritmu(algoritmy.size(), vm);
    postup p;
    auto zmerBod = [&](const scena_lab &s, const velikost &v, double x, int rada) {
        std::string chyba;
        bool ok = true;
        if (algoritmy.empty()) {
            std::vector<mereni> m;
            ok = zmerScenu(s, {v}, vm, &p, &m);
            if (ok) body.push_back({m[0], x, rada});
            return ok;
        }
        bod_algoritmu b;
        if (!zmerBodAlgoritmu(s, v.w, v.h, algoritmy, vm, [&p] { p.krok(); }, &b, &chyba)) {
            p.smaz();
            zprava(chyba);
            return false;
        }
        b.x = x;
        b.rada = rada;
        body_a.push_back(std::move(b));
        return true;
    };
    std::vector<std::string> rady;
    std::string nad_cim, popis_x;
    const texty_lab &tl = textyLabu();
    if (generovane) {
        const bool podle_polygonu = polygonu.size() > 1;
        std::vector<bod_generovany> gen;
        if (o.hloubky_dano) {
            if (!bodyHloubky(o, &gen)) return CHYBA;
        } else if (o.pokryti_dano) {
            if (!bodyPokryti(o, &gen)) return CHYBA;
        } else {
            for (int pp : polygonu)
                for (int mm : vrcholu) gen.push_back({pp, mm, static_cast<double>(podle_polygonu ? pp : mm)});
        }
        bool jeden_pohled = true;
        meze prvni_meze;
        p.celkem = static_cast<long>(gen.size()) * kresleni_bodu;
        for (const bod_generovany &g : gen) {
            scena_lab s;
            if (!generovanaScena(o, g.polygonu, g.vrcholu, g.meritko, &s)) {
                p.smaz();
                return CHYBA;
            }
            p.smaz();
            int k = kNakresleni(s);
            if (k != OK) return k;
            if (!zmerBod(s, o.velikost_gen, g.x, 0)) return CHYBA;
            meze mz = mezeSceny(s);
            const size_t bodu = algoritmy.empty() ? body.size() : body_a.size();
            jeden_pohled = jeden_pohled && (bodu == 1 || mz == prvni_meze);
            if (bodu == 1) prvni_meze = mz;
        }
        rady.push_back(sestav(tl.rada_generovanych, o.prekryv.c_str()));
        const std::string velikost = std::to_string(o.velikost_gen.w) + "x" + std::to_string(o.velikost_gen.h);
        popis_x = o.hloubky_dano ? tp.osa_hloubky : podle_polygonu ? tl.osa_polygonu : tl.osa_vrcholu;
        nad_cim = o.pokryti_dano ? sestav(tp.nad_pokrytim, velikost.c_str(), kratce(o.pokryti).c_str())
                                 : sestav(o.hloubky_dano    ? tp.nad_hloubkou
                                          : podle_polygonu ? tl.nad_polygony
                                                           : tl.nad_vrcholy,
                                          velikost.c_str());
        // The plot says which view its points were drawn in.
        nad_cim += jeden_pohled ? sestav(tl.pohled_jeden, prvni_meze.x0, prvni_meze.x1, prvni_meze.y0, prvni_meze.y1)
                                : std::string(tl.pohled_ruzny);
    } else {
        p.celkem = static_cast<long>(o.sceny.size() * o.velikosti.size()) * kresleni_bodu;
        for (size_t i = 0; i < o.sceny.size(); i++) {
            scena_lab s;
            p.smaz();
            int k = nactiKreslenou(o.sceny[i], turn, &s);
            if (k != OK) return k;
            for (const velikost &v : o.velikosti)
                if (!zmerBod(s, v, static_cast<double>(pixeluKreslenych(v.w, v.h)), static_cast<int>(i))) return CHYBA;
            rady.push_back(o.sceny[i]);
        }
        popis_x = tl.osa_velikosti;
        nad_cim = tl.nad_velikosti;
    }
    p.smaz();

    const std::string svg = svgGrafu(algoritmy.empty() ? grafSweep(body, rady, vm, nad_cim, popis_x)
                                                       : grafSweepAlgoritmu(body_a, rady, vm, nad_cim, popis_x));
    const std::string csv = algoritmy.empty() ? csvSweep(body, vm) : csvSweepAlgoritmu(body_a, vm);
    if (o.json.empty()) return zapisOba(o.vystup, svg, csv_cesta, csv) ? OK : CHYBA;
    const std::string json = jsonSweepAlgoritmu(body_a, vm);
    if (csv_cesta.empty()) return zapisOba(o.vystup, svg, o.json, json) ? OK : CHYBA;
    return zapisTri({o.vystup, svg}, {csv_cesta, csv}, {o.json, json}) ? OK : CHYBA;
}

// --coverage's text: a number above 0 up to 100 in plain decimal digits, with at most
// two decimals after a point ("1", "2.5", "0.75").
bool prectiPokryti(const std::string &t, double *c) {
    const char *p = t.c_str();
    long long cele = 0;
    if (!prectiCeleNa(&p, 0, 100, &cele)) return false;
    long long setin = 0;
    if (*p == '.') {
        p++;
        for (int i = 0; i < 2; i++) {
            setin *= 10;
            if (*p >= '0' && *p <= '9') setin += *p++ - '0';
            else if (i == 0) return false;   // a point with no digit after it
        }
    }
    if (*p != '\0') return false;
    *c = static_cast<double>(cele * 100 + setin) / 100;
    return *c > 0 && *c <= 100;
}

} // namespace

void registrujTime(CLI::App &app) {
    auto o = std::make_shared<volby_time>();
    CLI::App *c = app.add_subcommand(
        "time", "Time N drawings of each renderer per scene and size: min, median, max, the ratio "
                "vid2/zbuf of the medians, ns per pixel drawn; and the work of one drawing.");
    c->add_option("SCENE", o->sceny, "Scene files (- for standard input)")->required();
    volbaVelikosti(c, "-s,--size", &o->velikosti, "Screen size WxH; may be given more than once (default 640x480)");
    volbaCisla(c, "-n", &o->n, 1, 100000, "Drawings per renderer, after one warm-up");
    CLI::Option *csv = c->add_flag("--csv", o->csv, "CSV instead of the table");
    CLI::Option *json = c->add_flag("--json", o->json, "JSON instead of the table")->excludes(csv);
    c->add_flag("--wide", o->siroka,
                "The whole table: min, median and max of each form, the speed-ups, ns per pixel drawn, "
                "the work in one row a measurement (the default table fits 80 columns)")
        ->excludes(csv)
        ->excludes(json);
    volbaTurn(c, &o->turn, &o->turn_dano);
    volbaFormy(c, &o->zvolene, true);
    std::vector<std::string> mozne = jmenaAlgoritmu();
    mozne.push_back("all");
    c->add_option("-a,--algorithm", o->algoritmy,
                  "Measure these algorithms (may be given more than once; all: every one), each with its work "
                  "under its own keys and the operations; the fast form only where one exists")
        ->check(CLI::IsMember(mozne));
    c->footer("The work (rows, spans, cells walked, depth divisions, cells written, pixels of zbuf; "
              "pixel-polygon pairs, half-plane tests, depth computations, pixels of vid2) is counted "
              "in one more drawing of the lecture forms, not timed. Every drawing timed runs on one "
              "thread: the times are one processor's (render, diff and replay take --threads).\n"
              "Examples: kreslostroj-lab time scenes/prekryv.txt scenes/patnact.txt -s 640x480 -s 1280x960 -n 20\n"
              "          kreslostroj-lab time scenes/patnact.txt --form both");
    c->callback([o] { skonciPrikaz(prikazTime(*o)); });
}

void registrujSweep(CLI::App &app) {
    auto o = std::make_shared<volby_sweep>();
    CLI::App *c = app.add_subcommand(
        "sweep", "Plot the median times (or the work) of both renderers, or of the algorithms named by -a, "
                 "against the screen size, or against the scene's size or depth complexity with generated "
                 "scenes: an SVG plot and the numbers as CSV.");
    c->add_option("SCENE", o->sceny, "Scene files (not with a range of --polygons or --vertices)");
    volbaSeznamuVelikosti(c, "--sizes", &o->velikosti, "Screen sizes to sweep over");
    volbaVelikosti(c, "-s,--size", &o->velikost_gen, "Screen size for generated scenes");
    volbaCisla(c, "-n", &o->n, 1, 100000, "Drawings per renderer and point, after one warm-up");
    c->add_option("-o,--output", o->vystup, "The SVG plot to write (- for standard output)")->required();
    c->add_option("--csv", o->csv, "Write the numbers to this file instead of stdout");
    c->add_option("--json", o->json,
                  "With -a: write to this file (- for standard output; the CSV then only with --csv) each point "
                  "with each algorithm's work under its own keys and the operations, as time -a --json "
                  "writes it (and its time_ns when timed)")
        ->type_name("FILE");
    volbaRozsahu(c, "--polygons", 1, NEJVIC_POLYGONU, &o->polygonu,
                 "Generated scenes of N or A..B polygons (1..2000, held in memory; with --turn 1..15; default 6)");
    volbaRozsahu(c, "--depth-complexity", 1, 100, &o->hloubky,
                 "Generated scenes of N or A..B mean depth complexity: each the fewest polygons that reach it");
    c->add_option_function<std::string>(
         "--coverage",
         [o](const std::string &t) {
             if (!prectiPokryti(t, &o->pokryti))
                 throw CLI::ValidationError(sestav(textyLabu().porovnani.neni_pokryti, t.c_str()));
         },
         "With a range of --polygons: every point's polygons scaled about their centres by one factor "
         "for the point, so that its scene has the mean depth complexity C (within 0.5 %, the frame "
         "counted); the polygons stay those of the seed, in their order")
        ->type_name("C");
    volbaRozsahu(c, "--vertices", 3, 300, &o->vrcholu,
                 "Generated scenes with N or A..B vertices a polygon (3..300; default 5)");
    volbaCisla(c, "--seed", &o->gen.seed, "Seed of the generated scenes");
    volbaPrekryti(c, &o->gen.prekryv, &o->prekryv);
    volbaTurn(c, &o->turn, &o->turn_dano);
    volbaFormy(c, &o->zvolene, true);
    c->add_option("--measure", o->mira,
                  "time: the median times; work: the cost of a drawing, zbuf's cells walked and "
                  "vid2's half-plane tests")
        ->check(CLI::IsMember({"time", "work"}))->capture_default_str();
    std::vector<std::string> mozne = jmenaAlgoritmu();
    mozne.push_back("all");
    c->add_option("-a,--algorithm", o->algoritmy,
                  "Sweep these algorithms of the table instead of zbuf and vid2 (may be given more than once; "
                  "all: every one): their lecture forms' medians, or with --measure work their operations")
        ->check(CLI::IsMember(mozne));
    c->footer("A range A..B takes every whole number when it holds 16 or fewer, else 12 values spread on "
              "a log scale. Generated scenes of one seed grow by adding polygons: the scene of N+1 "
              "polygons is that of N and one more. Each has the frame as its first polygon (see "
              "generate --frame), so every point is drawn in one view; the plot's title gives it. "
              "Beyond 15 polygons they are held in memory (scene files keep the reader's 15). With -a the "
              "CSV has a row for each point and algorithm: its time_ns (empty with --measure work), "
              "operations and the scene's depth complexity; --json gives each algorithm's own counters beside its "
              "operations, from the same drawing. With --coverage each point's polygons are scaled "
              "instead, so the coverage stays while their number grows (the plot's title gives it; a point "
              "whose polygons cannot reach it inside the frame is an error). Every drawing timed runs on one "
              "thread, as with time.\n"
              "Examples: kreslostroj-lab sweep scenes/prekryv.txt -o velikost.svg\n"
              "          kreslostroj-lab sweep --polygons 1..15 -o polygony.svg --csv polygony.csv\n"
              "          kreslostroj-lab sweep --vertices 3..300 --measure work -o prace.svg\n"
              "          kreslostroj-lab sweep --polygons 1..500 -a all --measure work -o vse.svg --csv vse.csv\n"
              "          kreslostroj-lab sweep --depth-complexity 1..8 -a zbuf -a painter -o hloubka.svg --csv h.csv\n"
              "          kreslostroj-lab sweep --polygons 20..600 --coverage 1 -a all --measure work -o c.svg "
              "--csv c.csv\n"
              "          kreslostroj-lab sweep --polygons 100..500 -a painter --measure work -o m.svg --json -");
    c->callback([o, c] {
        o->polygonu_dano = c->count("--polygons") > 0;
        o->vrcholu_dano = c->count("--vertices") > 0;
        o->hloubky_dano = c->count("--depth-complexity") > 0;
        o->pokryti_dano = c->count("--coverage") > 0;
        skonciPrikaz(prikazSweep(*o));
    });
}
