// The work of time and sweep: measuring a scene at a size (the times of each
// renderer in each form asked for, the work of one drawing) and writing the
// measurements as a table, CSV, JSON or the plot's series.
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "lab/lab.h"

namespace {

constexpr algoritmus ALGORITMY[] = {ALG_ZBUF, ALG_VID2};
constexpr forma FORMY[] = {FORMA_PREDNASKA, FORMA_RYCHLA};

// A renderer in a form, as one column of the outputs.
struct varianta {
    algoritmus a;
    forma f;
};

// The variants timed, in the order of the outputs: zbuf's forms, then vid2's.
std::vector<varianta> varianty(const volby_mereni &o) {
    std::vector<varianta> v;
    for (algoritmus a : ALGORITMY)
        for (forma f : FORMY)
            if (o.formy[f]) v.push_back({a, f});
    return v;
}

std::vector<forma> formyMereni(const volby_mereni &o) {
    std::vector<forma> v;
    for (forma f : FORMY)
        if (o.formy[f]) v.push_back(f);
    return v;
}

// A variant's name in the CSV and JSON: the lecture form by the algorithm's name
// alone, the engineered one with a suffix: "zbuf", "zbuf_fast".
std::string jmeno(varianta v) {
    std::string t = jmenoAlgoritmu(v.a);
    if (v.f == FORMA_RYCHLA) t.append("_").append(jmenoFormy(v.f));
    return t;
}

// The same for people, in the run's language: "zbuf", "zbuf fast".
std::string popisVarianty(varianta v) {
    std::string t = jmenoAlgoritmu(v.a);
    if (v.f == FORMA_RYCHLA) t.append(" ").append(textyLabu().forma_rychla);
    return t;
}

// The ratio vid2/zbuf of the medians in form f: "ratio" for the lecture form.
std::string jmenoPomeru(forma f) { return f == FORMA_RYCHLA ? "fast_ratio" : "ratio"; }

double pomer(const mereni &m, forma f) {
    double z = m.st[ALG_ZBUF][f].median_ms;
    return z > 0 ? m.st[ALG_VID2][f].median_ms / z : 0;
}

// How many times faster the engineered form drew than the lecture's (medians).
double zrychleni(const mereni &m, algoritmus a) {
    double r = m.st[a][FORMA_RYCHLA].median_ms;
    return r > 0 ? m.st[a][FORMA_PREDNASKA].median_ms / r : 0;
}

// Per pixel drawn; 0 on a screen that draws none.
double nsNaPixel(const mereni &m, varianta v) {
    const long p = pixeluKreslenych(m.w, m.h);
    return p > 0 ? m.st[v.a][v.f].median_ms * 1e6 / static_cast<double>(p) : 0;
}

const auto &POCTY = POCTY_PRACE;

std::string cislo(int64_t x) { return std::to_string(x); }

std::string velikostTextem(const mereni &m) { return std::to_string(m.w) + "x" + std::to_string(m.h); }

// A table for people: the scene and the size on the left, then groups of columns,
// each under a heading right-aligned over it; two spaces between groups, one
// between the columns of a group, every cell right-aligned.
struct sloupec {
    std::string nazev;
    size_t sirka;
};
struct skupina {
    std::string nazev;
    std::vector<sloupec> sloupce;
    size_t sirka() const {
        size_t s = 0;
        for (const sloupec &c : sloupce) s += c.sirka + (s ? 1 : 0);
        return std::max(s, nazev.size());
    }
};

std::string doleva(const std::string &t, size_t w) { return t + std::string(w > t.size() ? w - t.size() : 0, ' '); }
std::string doprava(const std::string &t, size_t w) { return std::string(w > t.size() ? w - t.size() : 0, ' ') + t; }

// A scene's name in at most w characters: the end of a longer one, after "...".
std::string zkraceno(const std::string &t, size_t w) {
    if (t.size() <= w) return t;
    return w <= 3 ? t.substr(t.size() - w) : "..." + t.substr(t.size() - (w - 3));
}

constexpr size_t SIRKA_TERMINALU = 80;   // the program's own terminal, 80x25
constexpr size_t NEJUZSI_SCENA = 12;     // the scene column a table keeps at least

// The columns right of the scene's: the size's, then the groups.
size_t sirkaVpravo(const std::vector<skupina> &sk) {
    size_t s = 2 + 9;
    for (const skupina &g : sk) s += 2 + g.sirka();
    return s;
}

// bunky: one row of cells for each measurement, group after group. With a width
// (sirka_celkem), scene names are shortened so that every line fits in it.
std::string tabulka(const std::vector<mereni> &m, const std::vector<skupina> &sk,
                    const std::vector<std::vector<std::string>> &bunky, size_t sirka_celkem = 0) {
    size_t sirka = 5;
    for (const mereni &x : m) sirka = std::max(sirka, x.scena.size());
    if (sirka_celkem)
        sirka = std::min(sirka, std::max<size_t>(NEJUZSI_SCENA, sirka_celkem - std::min(sirka_celkem, sirkaVpravo(sk))));
    std::string t = doleva("", sirka) + "  " + doleva("", 9), r = doleva(textyLabu().scena, sirka) + "  " + doleva(textyLabu().velikost, 9);
    for (const skupina &g : sk) {
        t.append("  ").append(doprava(g.nazev, g.sirka()));
        std::string radek;
        for (const sloupec &c : g.sloupce) radek.append(radek.empty() ? "" : " ").append(doprava(c.nazev, c.sirka));
        r.append("  ").append(doprava(radek, g.sirka()));
    }
    t += "\n" + r + "\n";
    for (size_t i = 0; i < m.size(); i++) {
        r = doleva(zkraceno(m[i].scena, sirka), sirka) + "  " + doleva(velikostTextem(m[i]), 9);
        size_t k = 0;
        for (const skupina &g : sk) {
            std::string radek;
            for (const sloupec &c : g.sloupce)
                radek.append(radek.empty() ? "" : " ").append(doprava(bunky[i][k++], c.sirka));
            r.append("  ").append(doprava(radek, g.sirka()));
        }
        t += r + "\n";
    }
    return t;
}

} // namespace

long kresleniMereni(const volby_mereni &o) {
    return static_cast<long>(varianty(o).size()) * (o.n + 1) + (o.prace ? 2 : 0);
}

bool zmer(const scena_lab &s, int W, int H, const volby_mereni &o, const std::function<void()> &krok,
          mereni *m, std::string *chyba) {
    *m = mereni();
    m->scena = s.jmeno;
    m->w = W;
    m->h = H;
    m->n = o.n;
    m->polygonu = s.poc;
    for (int i = 0; i < s.poc; i++) m->vrcholu += s.mn[i].pocet_bodu;
    for (varianta v : varianty(o)) {
        std::vector<double> ns;
        if (!casujKresleni(s, v.a, v.f, W, H, o.n, &ns, chyba, krok)) return false;
        m->st[v.a][v.f] = spocti(ns);
    }
    // The work is counted in a drawing of its own, apart from the timed ones: the
    // counting would slow them.
    return !o.prace || spoctiPraci(s, W, H, &m->prace, chyba, krok);
}

// ------------------------------------------------------------------- time ----

namespace {

// A group of a table with its cells, one row for each measurement.
struct skupina_s_bunkami {
    skupina g;
    std::vector<std::vector<std::string>> bunky;
};

// The table for the terminal: the medians and their ratios always, then the speed-up
// of the engineered forms and the ns per pixel drawn while they fit into 80 columns
// beside a scene column of NEJUZSI_SCENA. The minima, maxima and whatever did not fit
// are in the wide table.
std::string uzkaTabulkaCasu(const std::vector<mereni> &m, const volby_mereni &o) {
    const std::vector<varianta> vs = varianty(o);
    const std::vector<forma> fs = formyMereni(o);
    const texty_lab &tl = textyLabu();
    std::vector<skupina_s_bunkami> sk;
    auto pridej = [&](const skupina &g, const std::function<std::vector<std::string>(const mereni &)> &bunky) {
        skupina_s_bunkami x{g, {}};
        for (const mereni &y : m) x.bunky.push_back(bunky(y));
        sk.push_back(x);
    };
    const std::string median = tl.median;
    // A column as wide as its cells (w) or its heading.
    auto sloupce = [](std::initializer_list<const char *> nazvy, size_t w) {
        std::vector<sloupec> v;
        for (const char *n : nazvy) v.push_back({n, std::max(w, std::string(n).size())});
        return v;
    };
    if (fs.size() == 2) {
        // Both forms: each algorithm's two medians side by side, then the two ratios.
        for (algoritmus a : ALGORITMY)
            pridej({std::string(jmenoAlgoritmu(a)) + " " + median + " ms", sloupce({tl.forma_prednaska, tl.forma_rychla}, 7)},
                   [a](const mereni &x) {
                       return std::vector<std::string>{sestav("%.3f", x.st[a][FORMA_PREDNASKA].median_ms),
                                                       sestav("%.3f", x.st[a][FORMA_RYCHLA].median_ms)};
                   });
        pridej({"vid2/zbuf", sloupce({tl.forma_prednaska, tl.forma_rychla}, 7)}, [](const mereni &x) {
            return std::vector<std::string>{sestav("%.2f", pomer(x, FORMA_PREDNASKA)), sestav("%.2f", pomer(x, FORMA_RYCHLA))};
        });
    } else {
        for (varianta v : vs)
            pridej({popisVarianty(v) + " ms", sloupce({tl.median}, 8)},
                   [v](const mereni &x) { return std::vector<std::string>{sestav("%.3f", x.st[v.a][v.f].median_ms)}; });
        for (forma f : fs)
            pridej({f == FORMA_RYCHLA ? tl.forma_rychla : "", {{"vid2/zbuf", 9}}},
                   [f](const mereni &x) { return std::vector<std::string>{sestav("%.2f", pomer(x, f))}; });
    }
    const size_t povinnych = sk.size();
    if (fs.size() == 2)
        pridej({tl.prednaska_ku_rychle, {{"zbuf", 6}, {"vid2", 6}}}, [](const mereni &x) {
            return std::vector<std::string>{sestav("%.2f", zrychleni(x, ALG_ZBUF)), sestav("%.2f", zrychleni(x, ALG_VID2))};
        });
    skupina ns{tl.ns_na_pixel, {}};
    for (varianta v : vs) ns.sloupce.push_back({popisVarianty(v), std::max<size_t>(6, popisVarianty(v).size())});
    pridej(ns, [vs](const mereni &x) {
        std::vector<std::string> b;
        for (varianta v : vs) b.push_back(sestav("%.2f", nsNaPixel(x, v)));
        return b;
    });
    // The optional groups are kept in order while each still fits.
    std::vector<skupina> g;
    std::vector<size_t> vybrane;
    for (size_t k = 0; k < sk.size(); k++) {
        g.push_back(sk[k].g);
        if (k >= povinnych && sirkaVpravo(g) + NEJUZSI_SCENA > SIRKA_TERMINALU) {
            g.pop_back();
            continue;
        }
        vybrane.push_back(k);
    }
    std::vector<std::vector<std::string>> bunky(m.size());
    for (size_t k : vybrane)
        for (size_t i = 0; i < m.size(); i++)
            bunky[i].insert(bunky[i].end(), sk[k].bunky[i].begin(), sk[k].bunky[i].end());
    return tabulka(m, g, bunky, SIRKA_TERMINALU);
}

// The work for the terminal: a block for each measurement, the scene and the size
// on its first line, then zbuf's counts beside vid2's, a name and a number each.
std::string uzkaPraceCasu(const std::vector<mereni> &m) {
    const texty_lab &tl = textyLabu();
    size_t popis = 0;
    for (const char *p : tl.pocty_prace) popis = std::max(popis, std::string(p).size());
    const size_t sloupec = 2 + popis + 1 + 12;
    std::vector<std::string> radky[2];
    std::string t;
    for (size_t i = 0; i < m.size(); i++) {
        const std::string velikost = velikostTextem(m[i]);
        t += (i ? "\n" : "") + zkraceno(m[i].scena, SIRKA_TERMINALU - 2 - velikost.size()) + "  " + velikost + "\n";
        for (auto &r : radky) r.clear();
        for (algoritmus a : ALGORITMY) radky[a].push_back("  " + sestav(tl.prace_kresleni, jmenoAlgoritmu(a)));
        for (size_t k = 0; k < std::size(POCTY); k++)
            radky[POCTY[k].a].push_back("  " + doleva(tl.pocty_prace[k], popis) + " " +
                                        doprava(cislo(POCTY[k].hodnota(m[i].prace)), 12));
        for (size_t r = 0; r < std::max(radky[0].size(), radky[1].size()); r++) {
            std::string l = doleva(r < radky[0].size() ? radky[0][r] : "", sloupec) + "    " +
                            (r < radky[1].size() ? radky[1][r] : "");
            while (!l.empty() && l.back() == ' ') l.pop_back();
            t += l + "\n";
        }
    }
    return t;
}

} // namespace

std::string tabulkaCasu(const std::vector<mereni> &m, const volby_mereni &o, bool siroka) {
    if (!siroka) {
        std::string t = formyMereni(o).empty() ? "" : uzkaTabulkaCasu(m, o);
        if (!o.prace) return t;
        return t + (t.empty() ? "" : "\n") + uzkaPraceCasu(m);
    }
    const std::vector<varianta> vs = varianty(o);
    const std::vector<forma> fs = formyMereni(o);
    std::vector<skupina> sk;
    const texty_lab &tl = textyLabu();
    for (varianta v : vs) sk.push_back({popisVarianty(v) + " ms", {{"min", 8}, {"median", 8}, {"max", 8}}});
    for (forma x : fs) sk.push_back({x == FORMA_RYCHLA ? tl.forma_rychla : "", {{"vid2/zbuf", 9}}});
    if (fs.size() == 2) sk.push_back({tl.prednaska_ku_rychle, {{"zbuf", 6}, {"vid2", 6}}});
    skupina ns{tl.ns_na_pixel, {}};
    for (varianta v : vs) ns.sloupce.push_back({popisVarianty(v), std::max<size_t>(6, popisVarianty(v).size())});
    sk.push_back(ns);
    std::vector<std::vector<std::string>> bunky;
    for (const mereni &x : m) {
        std::vector<std::string> b;
        for (varianta v : vs)
            for (double ms : {x.st[v.a][v.f].min_ms, x.st[v.a][v.f].median_ms, x.st[v.a][v.f].max_ms})
                b.push_back(sestav("%.3f", ms));
        for (forma y : fs) b.push_back(sestav("%.2f", pomer(x, y)));
        if (fs.size() == 2)
            for (algoritmus a : ALGORITMY) b.push_back(sestav("%.2f", zrychleni(x, a)));
        for (varianta v : vs) b.push_back(sestav("%.2f", nsNaPixel(x, v)));
        bunky.push_back(b);
    }
    std::string t = fs.empty() ? "" : tabulka(m, sk, bunky);
    if (!o.prace) return t;

    // The work of one drawing, in a table of its own below.
    sk.clear();
    bunky.assign(m.size(), {});
    static_assert(std::size(POCTY) == std::size(texty_lab{}.pocty_prace), "a heading for every work count");
    for (algoritmus a : ALGORITMY) {
        skupina g{sestav(tl.prace_kresleni, jmenoAlgoritmu(a)), {}};
        for (size_t k = 0; k < std::size(POCTY); k++)
            if (POCTY[k].a == a) {
                const std::string popis = tl.pocty_prace[k];
                g.sloupce.push_back({popis, std::max<size_t>(11, popis.size())});
            }
        sk.push_back(g);
    }
    for (size_t i = 0; i < m.size(); i++)
        for (const pocet_prace &p : POCTY) bunky[i].push_back(cislo(p.hodnota(m[i].prace)));
    return t + (t.empty() ? "" : "\n") + tabulka(m, sk, bunky);
}

std::string csvCasu(const std::vector<mereni> &m, const volby_mereni &o) {
    const std::vector<varianta> vs = varianty(o);
    const std::vector<forma> fs = formyMereni(o);
    std::string t = "scene,width,height,n";
    for (varianta v : vs)
        for (const char *k : {"_min_ms", "_median_ms", "_max_ms"}) t.append(",").append(jmeno(v)).append(k);
    for (forma x : fs) t.append(",").append(jmenoPomeru(x));
    for (varianta v : vs) t.append(",").append(jmeno(v)).append("_ns_per_pixel");
    if (fs.size() == 2) t += ",zbuf_speedup,vid2_speedup";
    if (o.prace)
        for (const pocet_prace &p : POCTY) t.append(",").append(jmenoAlgoritmu(p.a)).append("_").append(p.jmeno);
    t += "\n";
    for (const mereni &x : m) {
        t += csvPole(x.scena) + "," + std::to_string(x.w) + "," + std::to_string(x.h) + "," + std::to_string(x.n);
        for (varianta v : vs)
            for (double ms : {x.st[v.a][v.f].min_ms, x.st[v.a][v.f].median_ms, x.st[v.a][v.f].max_ms})
                t.append(",").append(sestav("%.4f", ms));
        for (forma y : fs) t.append(",").append(sestav("%.3f", pomer(x, y)));
        for (varianta v : vs) t.append(",").append(sestav("%.3f", nsNaPixel(x, v)));
        if (fs.size() == 2)
            for (algoritmus a : ALGORITMY) t.append(",").append(sestav("%.3f", zrychleni(x, a)));
        if (o.prace)
            for (const pocet_prace &p : POCTY) t.append(",").append(cislo(p.hodnota(x.prace)));
        t += "\n";
    }
    return t;
}

std::string jsonCasu(const std::vector<mereni> &m, const volby_mereni &o) {
    const std::vector<forma> fs = formyMereni(o);
    std::string t = "[";
    for (size_t i = 0; i < m.size(); i++) {
        const mereni &x = m[i];
        t += std::string(i ? "," : "") + "\n  {\"scene\": " + jsonRetezec(x.scena) + ", \"width\": " +
             std::to_string(x.w) + ", \"height\": " + std::to_string(x.h) + ", \"n\": " + std::to_string(x.n);
        for (algoritmus a : ALGORITMY) {
            // The lecture form's times at the algorithm's level, the engineered
            // form's under "fast", the work under "work".
            std::vector<std::string> pole;
            for (forma y : fs) {
                const statistika &s = x.st[a][y];
                std::string c = "\"min_ms\": " + sestav("%.4f", s.min_ms) + ", \"median_ms\": " + sestav("%.4f", s.median_ms) +
                                ", \"max_ms\": " + sestav("%.4f", s.max_ms) +
                                ", \"ns_per_pixel\": " + sestav("%.3f", nsNaPixel(x, {a, y}));
                if (y == FORMA_RYCHLA && fs.size() == 2) c += ", \"speedup\": " + sestav("%.3f", zrychleni(x, a));
                pole.push_back(y == FORMA_RYCHLA ? "\"fast\": {" + c + "}" : c);
            }
            if (o.prace) pole.push_back("\"work\": {" + jsonPrace(a, x.prace) + "}");
            std::string c;
            for (const std::string &p : pole) c += (c.empty() ? "" : ", ") + p;
            t += std::string(", \"") + jmenoAlgoritmu(a) + "\": {" + c + "}";
        }
        for (forma y : fs) t += ", \"" + jmenoPomeru(y) + "\": " + sestav("%.3f", pomer(x, y));
        t += "}";
    }
    return t + "\n]\n";
}

// ------------------------------------------------------------------ sweep ----

std::string csvSweep(const std::vector<bod_sweep> &b, const volby_mereni &o) {
    const std::vector<varianta> vs = varianty(o);
    const std::vector<forma> fs = formyMereni(o);
    std::string t = "scene,width,height,pixels,polygons,vertices";
    for (varianta v : vs) t.append(",").append(jmeno(v)).append("_median_ms");
    for (forma x : fs) t.append(",").append(jmenoPomeru(x));
    if (o.prace)
        for (const pocet_prace &p : POCTY) t.append(",").append(jmenoAlgoritmu(p.a)).append("_").append(p.jmeno);
    t += "\n";
    for (const bod_sweep &x : b) {
        const mereni &m = x.m;
        t += csvPole(m.scena) + "," + std::to_string(m.w) + "," + std::to_string(m.h) + "," +
             std::to_string(pixeluKreslenych(m.w, m.h)) + "," + std::to_string(m.polygonu) + "," +
             std::to_string(m.vrcholu);
        for (varianta v : vs) t.append(",").append(sestav("%.4f", m.st[v.a][v.f].median_ms));
        for (forma y : fs) t.append(",").append(sestav("%.3f", pomer(m, y)));
        if (o.prace)
            for (const pocet_prace &p : POCTY) t.append(",").append(cislo(p.hodnota(m.prace)));
        t += "\n";
    }
    return t;
}

graf grafSweep(const std::vector<bod_sweep> &b, const std::vector<std::string> &rady,
               const volby_mereni &o, const std::string &nad_cim, const std::string &popis_x) {
    const texty_lab &tl = textyLabu();
    graf g;
    g.popis_x = popis_x;
    // Timed: each variant's median. Counted: the operation each algorithm's cost is
    // made of, the steps of zbuf's span walk and vid2's half-plane tests.
    struct rada {
        std::string jmeno;
        algoritmus a;
        forma f;
    };
    std::vector<rada> druhy;
    if (o.casuje()) {
        g.nadpis = sestav(tl.graf_casu, nad_cim.c_str());
        g.popis_y = tl.osa_casu;
        for (varianta v : varianty(o)) druhy.push_back({popisVarianty(v), v.a, v.f});
    } else {
        g.nadpis = sestav(tl.graf_prace, nad_cim.c_str());
        g.popis_y = tl.osa_prace;
        druhy = {{tl.rada_bunek, ALG_ZBUF, FORMA_PREDNASKA}, {tl.rada_polorovin, ALG_VID2, FORMA_PREDNASKA}};
    }
    const size_t k = druhy.size();
    for (size_t r = 0; r < rady.size(); r++)
        for (size_t d = 0; d < k; d++) {
            rada_grafu rg;
            rg.jmeno = (rady.size() > 1 ? rady[r] + " " : "") + druhy[d].jmeno;
            // One scene: a colour for each kind; more: a colour for each scene (and
            // form), vid2 dashed.
            rg.barva = rady.size() > 1 ? static_cast<int>(r * (k / 2) + (druhy[d].f == FORMA_RYCHLA ? 1 : 0))
                                       : static_cast<int>(d);
            rg.carkovana = druhy[d].a == ALG_VID2;
            g.rady.push_back(rg);
        }
    for (const bod_sweep &x : b)
        for (size_t d = 0; d < k; d++) {
            rada_grafu &rg = g.rady[static_cast<size_t>(x.rada) * k + d];
            rg.x.push_back(x.x);
            rg.y.push_back(o.casuje() ? x.m.st[druhy[d].a][druhy[d].f].median_ms
                                      : static_cast<double>(druhy[d].a == ALG_ZBUF ? x.m.prace.zbuf.bunek_prosle
                                                                                    : x.m.prace.vid2.polorovin));
        }
    return g;
}
