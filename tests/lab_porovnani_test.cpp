// The lab's table of the algorithms: compare's outputs and the scene's complexity on
// hand-worked scenes, the sweeps of the table's algorithms beyond the reader's 15
// polygons, and the painter without its splits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab_podpora.h"
#include "render/algoritmy.h"

namespace {

const std::string SCENY = std::string(KRESLO_ZDROJ) + "/scenes/";

// The lines of a text, and the fields of a CSV line (no field of these is quoted
// but the scene's name, which is one field with its quotes).
std::vector<std::string> radky(const std::string &t) {
    std::vector<std::string> v;
    std::istringstream s(t);
    for (std::string r; std::getline(s, r);) v.push_back(r);
    return v;
}
std::vector<std::string> pole(const std::string &radek) {
    std::vector<std::string> v(1);
    bool uvozovky = false;
    for (char c : radek) {
        if (c == '"') uvozovky = !uvozovky;
        if (c == ',' && !uvozovky) v.emplace_back();
        else v.back() += c;
    }
    return v;
}

// A JSON value as far as the lab's outputs need one: objects keep their members in
// the order written. cti() reads one value at t[*i], skipping spaces; false on
// anything ill-formed.
struct Json {
    enum { NULA, CISLO, TEXT, POLE, OBJEKT } typ = NULA;
    double cislo = 0;
    std::string text;
    std::vector<Json> prvky;
    std::vector<std::string> klice;   // an object's members: their keys, and their values
    std::vector<Json> hodnoty;
    const Json *clen(const std::string &k) const {
        for (size_t c = 0; c < klice.size(); c++)
            if (klice[c] == k) return &hodnoty[c];
        return nullptr;
    }
};
void mezery(const std::string &t, size_t *i) {
    while (*i < t.size() && std::strchr(" \t\r\n", t[*i])) ++*i;
}
bool ctiText(const std::string &t, size_t *i, std::string *v) {
    if (t[*i] != '"') return false;
    for (++*i; *i < t.size() && t[*i] != '"'; ++*i) {
        if (t[*i] == '\\' && ++*i == t.size()) return false;
        *v += t[*i];
    }
    return *i < t.size() && t[(*i)++] == '"';
}
bool cti(const std::string &t, size_t *i, Json *v) {
    mezery(t, i);
    if (*i >= t.size()) return false;
    const char c = t[*i];
    if (c == '"') {
        v->typ = Json::TEXT;
        return ctiText(t, i, &v->text);
    }
    if (c == '[' || c == '{') {
        v->typ = c == '[' ? Json::POLE : Json::OBJEKT;
        ++*i;
        mezery(t, i);
        if (*i < t.size() && t[*i] == (c == '[' ? ']' : '}')) return ++*i, true;
        for (;;) {
            Json x;
            if (c == '{') {
                std::string k;
                mezery(t, i);
                if (*i >= t.size() || !ctiText(t, i, &k)) return false;
                mezery(t, i);
                if (*i >= t.size() || t[(*i)++] != ':' || !cti(t, i, &x)) return false;
                v->klice.push_back(k);
                v->hodnoty.push_back(x);
            } else {
                if (!cti(t, i, &x)) return false;
                v->prvky.push_back(x);
            }
            mezery(t, i);
            if (*i >= t.size()) return false;
            const char d = t[(*i)++];
            if (d == (c == '[' ? ']' : '}')) return true;
            if (d != ',') return false;
        }
    }
    if (t.compare(*i, 4, "null") == 0) return *i += 4, true;
    char *konec = nullptr;
    v->typ = Json::CISLO;
    v->cislo = std::strtod(t.c_str() + *i, &konec);
    if (konec == t.c_str() + *i) return false;
    *i = static_cast<size_t>(konec - t.c_str());
    return true;
}
// The whole text one JSON value and nothing after it.
bool ctiJson(const std::string &t, Json *v) {
    size_t i = 0;
    if (!cti(t, &i, v)) return false;
    mezery(t, &i);
    return i == t.size();
}

// ------------------------------------------------------------ compare ----

// One row an algorithm and scene, in the table's order, under the columns as named;
// the scene's complexity the same in each of its rows; the operations those of
// time -a all, the memory that of each algorithm's buffers at that size.
TEST(LabCompare, CsvRadekNaAlgoritmusASCenu) {
    const char *const sceny[] = {"cyklus.txt", "prekryv.txt"};
    Vysledek v = spust({"compare", SCENY + sceny[0], SCENY + sceny[1], "-s", "160x120", "-n", "1", "--csv"});
    ASSERT_EQ(0, v.kod) << v.err;
    const std::vector<std::string> r = radky(v.out);
    ASSERT_EQ(static_cast<size_t>(1 + 2 * pocet_algoritmu_zakryti), r.size()) << v.out;
    EXPECT_EQ("scene,width,height,algorithm,time_ns,operations,memory_bytes,depth_complexity_mean,"
              "depth_complexity_max,visible_spans,worst_row_ratio",
              r[0]);
    for (size_t s = 0; s < 2; s++) {
        SCOPED_TRACE(sceny[s]);
        Vysledek t = spust({"time", SCENY + sceny[s], "-s", "160x120", "-n", "1", "-a", "all", "--csv"});
        ASSERT_EQ(0, t.kod) << t.err;
        const std::vector<std::string> hlavicka = pole(radky(t.out)[0]), hodnoty = pole(radky(t.out)[1]);
        scena_lab sc;
        std::string chyba;
        ASSERT_TRUE(nactiScenuLab(SCENY + sceny[s], nullptr, &sc, &chyba)) << chyba;
        long vrcholu = 0;
        for (int i = 0; i < sc.poc; i++) vrcholu += sc.mn[i].pocet_bodu;
        for (int k = 0; k < pocet_algoritmu_zakryti; k++) {
            const std::vector<std::string> p = pole(r[1 + s * static_cast<size_t>(pocet_algoritmu_zakryti) + k]);
            ASSERT_EQ(11u, p.size());
            EXPECT_EQ(SCENY + sceny[s], p[0]);
            EXPECT_EQ("160", p[1]);
            EXPECT_EQ("120", p[2]);
            EXPECT_EQ(algoritmy_zakryti[k].jmeno, p[3]);
            EXPECT_GT(std::stod(p[4]), 0);
            const std::string klic = std::string(algoritmy_zakryti[k].jmeno) + "_operations";
            for (size_t c = 0; c < hlavicka.size(); c++)
                if (hlavicka[c] == klic) {
                    EXPECT_EQ(hodnoty[c], p[5]) << klic;
                }
            EXPECT_EQ(std::to_string(algoritmy_zakryti[k].pamet(sc.poc, vrcholu, 159, 119)), p[6]);
            // The scene's own columns, the same in every row of it.
            const std::vector<std::string> prvni = pole(r[1 + s * static_cast<size_t>(pocet_algoritmu_zakryti)]);
            for (size_t c = 7; c < 11; c++) EXPECT_EQ(prvni[c], p[c]);
        }
    }
}

// The relative values are each value over the base's: the base's own are 1, and a
// base without buffers (vid2) gives no memory ratio. The table prints them too.
TEST(LabCompare, ZakladDeliHodnoty) {
    for (const char *zaklad : {"zbuf", "painter", "vid2"}) {
        SCOPED_TRACE(zaklad);
        Vysledek v = spust({"compare", SCENY + "cyklus.txt", "-s", "160x120", "-n", "1", "--json", "--base", zaklad});
        ASSERT_EQ(0, v.kod) << v.err;
        EXPECT_NE(std::string::npos, v.out.find(std::string("\"base\": \"") + zaklad + "\"")) << v.out;
        struct hodnoty {
            std::string jmeno;
            double cas, operaci, pamet;
            std::string r_cas, r_operaci, r_pamet;
        };
        std::vector<hodnoty> h;
        for (const std::string &r : radky(v.out)) {
            char jmeno[32], rc[32], ro[32], rp[32];
            double c, o, p;
            if (std::sscanf(r.c_str(),
                            " {\"algorithm\": \"%31[a-z0-9]\", \"time_ns\": %lf, \"operations\": %lf, "
                            "\"memory_bytes\": %lf, \"relative\": {\"time\": %31[^,], \"operations\": %31[^,], "
                            "\"memory\": %31[^}]",
                            jmeno, &c, &o, &p, rc, ro, rp) == 7)
                h.push_back({jmeno, c, o, p, rc, ro, rp});
        }
        ASSERT_EQ(static_cast<size_t>(pocet_algoritmu_zakryti), h.size()) << v.out;
        const hodnoty &z = h[static_cast<size_t>(najdiAlgoritmus(zaklad))];
        for (const hodnoty &x : h) {
            SCOPED_TRACE(x.jmeno);
            EXPECT_NEAR(x.cas / z.cas, std::stod(x.r_cas), 1e-4);
            EXPECT_NEAR(x.operaci / z.operaci, std::stod(x.r_operaci), 1e-4);
            if (z.pamet == 0) EXPECT_EQ("null", x.r_pamet);
            else EXPECT_NEAR(x.pamet / z.pamet, std::stod(x.r_pamet), 1e-4);
        }
        EXPECT_EQ("1.0000", z.r_cas);
        EXPECT_EQ("1.0000", z.r_operaci);

        v = spust({"compare", SCENY + "cyklus.txt", "-s", "160x120", "-n", "1", "--base", zaklad});
        ASSERT_EQ(0, v.kod) << v.err;
        EXPECT_NE(std::string::npos, v.out.find(std::string("relative to ") + zaklad)) << v.out;
        for (const std::string &r : radky(v.out))
            if (r.compare(0, z.jmeno.size() + 1, z.jmeno + " ") == 0) {
                EXPECT_EQ(z.pamet == 0 ? "1.00       1.00      -" : "1.00       1.00   1.00", r.substr(r.size() - 22))
                    << r;
            }
    }
    // In Czech the table's words, the data the same.
    Vysledek v = spust({"compare", SCENY + "cyklus.txt", "-s", "40x30", "-n", "1", "--lang", "cs"});
    ASSERT_EQ(0, v.kod) << v.err;
    EXPECT_NE(std::string::npos, v.out.find("hloubkova slozitost: prumer ")) << v.out;
    EXPECT_NE(std::string::npos, v.out.find("vuci zbuf")) << v.out;
}

// ---------------------------------------------------- the complexity ----

// On a 12x12 screen (11x11 pixels drawn) a scene 150 wide and 100 high is seen with
// a step of 15 (150 * 1.1 / 11): the pixels' points lie at x = -7.5 + 15 j and
// y = 132.5 - 15 i, so rows 3..8 lie within y 0..100, columns 1..7 within x 0..100,
// 4..10 within 50..150 and 4..7 within 50..100, none on an edge.
TEST(LabSlozitost, RucneSpocitaneSceny) {
    const std::string ctverec_a = "4\n0 0 0\n100 0 0\n100 100 0\n0 100 0\n";
    const std::string ctverec_b = "4\n50 0 10\n150 0 10\n150 100 10\n50 100 10\n";
    const std::string obdelnik = "4\n0 0 0\n150 0 0\n150 100 0\n0 100 0\n";
    const std::string okno = "4\n50 0 10\n100 0 10\n100 100 10\n50 100 10\n";
    struct {
        const char *popis;
        std::string text;
        long pokryto;   // polygon-pixel pairs
        int nejvic;
        long useku;
    } pripady[] = {
        // Two overlapping squares: 42 + 42 pixels, 4 columns of 6 rows under both;
        // each row shows a run of the farther and a run of the nearer one.
        {"two overlapping squares", ctverec_a + ctverec_b, 84, 2, 12},
        // The nearer square in the middle of the other cuts each row's run of the
        // farther one in two: 3 runs a row.
        {"a square in front of a wider one's middle", obdelnik + okno, 60 + 24, 2, 18},
        // The nearer one alone of the pair, as a frame would see it: one layer.
        {"the wider one alone, seen whole", obdelnik + "4\n0 0 5\n1 0 5\n1 1 5\n0 1 5\n", 60 + 0, 1, 6},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.popis);
        scena_lab s;
        std::string chyba;
        ASSERT_TRUE(nactiScenuZTextu("hand-worked", p.text, nullptr, &s, &chyba)) << chyba;
        ASSERT_EQ(2, s.vysledek) << s.hlaseni;
        slozitost_sceny sl;
        ASSERT_TRUE(zmerSlozitost(s, 12, 12, &sl, &chyba)) << chyba;
        EXPECT_DOUBLE_EQ(static_cast<double>(p.pokryto) / 121, sl.hloubka_prumer);
        EXPECT_EQ(p.nejvic, sl.hloubka_max);
        EXPECT_EQ(p.useku, sl.viditelnych_useku);
        long soucet = 0;
        for (int64_t x : sl.pokryti) soucet += static_cast<long>(x);
        EXPECT_EQ(p.pokryto, soucet);
        EXPECT_GE(sl.nejhorsi_radek, 1.0);
    }
}

// ------------------------------------------------------------ sweeps ----

// Generated scenes beyond 15 polygons are made in memory: up to 15 the records are
// those the reader reads from generate's text, and each scene is the one before with
// more polygons. Every algorithm beyond zbuf and vid2 takes such a scene, its picture
// that of the renderer whose sampling it uses but for at most 1 % of the pixels.
TEST(LabSweep, ScenyVPametiZa15Mnohouhelniku) {
    parametry_sceny ps;
    ps.ramec = true;
    ps.polygonu = 15;
    std::string text, chyba;
    ASSERT_TRUE(generujScenu(ps, &text, &chyba)) << chyba;
    scena_lab ze_souboru, patnact, velka;
    ASSERT_TRUE(nactiScenuZTextu("text", text, nullptr, &ze_souboru, &chyba));
    ASSERT_TRUE(generujScenuVPameti(ps, "15", &patnact, &chyba)) << chyba;
    ps.polygonu = 60;
    ASSERT_TRUE(generujScenuVPameti(ps, "60", &velka, &chyba)) << chyba;
    ASSERT_EQ(15, ze_souboru.poc);
    ASSERT_EQ(15, patnact.poc);
    ASSERT_EQ(60, velka.poc);
    for (int i = 0; i < 60; i++) {
        const mnohouhelnik &a = i < 15 ? ze_souboru.mn[i] : velka.mn[i], &b = i < 15 ? patnact.mn[i] : velka.mn[i];
        const mnohouhelnik &c = velka.mn[i];
        EXPECT_EQ(i % 15 + 1, c.barva) << i;
        for (const mnohouhelnik *x : {&b, &c}) {
            ASSERT_EQ(a.pocet_bodu, x->pocet_bodu) << i;
            EXPECT_EQ(a.barva, x->barva) << i;
            EXPECT_EQ(0, std::memcmp(&a.plocha, &x->plocha, sizeof a.plocha)) << i;
            EXPECT_EQ(0, std::memcmp(a.body, x->body, sizeof(bod3d) * static_cast<size_t>(a.pocet_bodu))) << i;
            EXPECT_EQ(0, std::memcmp(a.pol, x->pol, sizeof(polorovina) * static_cast<size_t>(a.pocet_bodu))) << i;
        }
    }
    // zbuf and vid2 sample apart by design; the others each follow one of them.
    for (int k = ALG_VID2 + 1; k < pocet_algoritmu_zakryti; k++) {
        const algoritmus a = static_cast<algoritmus>(k);
        SCOPED_TRACE(algoritmy_zakryti[k].jmeno);
        std::vector<unsigned char> obraz, vzor;
        ASSERT_TRUE(nakresli(velka, a, 160, 120, &obraz, &chyba)) << chyba;
        ASSERT_TRUE(nakresli(velka, referenceAlgoritmu(a), 160, 120, &vzor, &chyba)) << chyba;
        const rozdil_obrazu r = porovnejObrazy(vzor, obraz, 160, 120);
        EXPECT_LE(r.lisi * 100, r.pixelu) << r.lisi << " of " << r.pixelu;
    }
}

// sweep -a all over 1..30 polygons: a row for each point and algorithm, in the
// table's order; the points go beyond 15; the scene only grows, so zbuf's work and
// the depth complexity never drop. Timed, each row has its time.
TEST(LabSweep, AlgoritmyBodPoBodu) {
    Slozka d;
    Vysledek v = spust({"sweep", "--polygons", "1..30", "-a", "all", "--measure", "work", "-s", "160x120", "-o",
                        d / "s.svg", "--csv", d / "s.csv"});
    ASSERT_EQ(0, v.kod) << v.err;
    const std::vector<std::string> r = radky(precti(d / "s.csv"));
    ASSERT_FALSE(r.empty());
    const std::vector<std::string> hlavicka = pole(r[0]);
    auto sloupec = [&](const std::string &j) {
        for (size_t c = 0; c < hlavicka.size(); c++)
            if (hlavicka[c] == j) return c;
        ADD_FAILURE() << "no column " << j << ": " << r[0];
        return size_t{0};
    };
    const size_t polygonu = sloupec("polygons"), alg = sloupec("algorithm"), operaci = sloupec("operations"),
                 cas = sloupec("time_ns"), hloubka = sloupec("depth_complexity_mean");
    const size_t bodu = (r.size() - 1) / static_cast<size_t>(pocet_algoritmu_zakryti);
    ASSERT_EQ(1 + bodu * static_cast<size_t>(pocet_algoritmu_zakryti), r.size());
    EXPECT_GE(bodu, 8u);   // 30 values are more than 16: up to 12 on a log scale
    long predchozi_prace = 0;
    double predchozi_hloubka = 0;
    int predchozi_polygonu = 0;
    for (size_t b = 0; b < bodu; b++) {
        const std::vector<std::string> prvni = pole(r[1 + b * static_cast<size_t>(pocet_algoritmu_zakryti)]);
        const int n = std::stoi(prvni[polygonu]);
        EXPECT_GT(n, predchozi_polygonu);
        predchozi_polygonu = n;
        for (int k = 0; k < pocet_algoritmu_zakryti; k++) {
            const std::vector<std::string> p = pole(r[1 + b * static_cast<size_t>(pocet_algoritmu_zakryti) + k]);
            EXPECT_EQ(algoritmy_zakryti[k].jmeno, p[alg]);
            EXPECT_EQ(prvni[polygonu], p[polygonu]);
            EXPECT_EQ("", p[cas]) << "not timed";
            EXPECT_GT(std::stol(p[operaci]), 0);
        }
        const long prace = std::stol(prvni[operaci]);
        EXPECT_GE(prace, predchozi_prace) << "zbuf at " << n << " polygons";
        predchozi_prace = prace;
        EXPECT_GE(std::stod(prvni[hloubka]), predchozi_hloubka) << n;
        predchozi_hloubka = std::stod(prvni[hloubka]);
    }
    EXPECT_EQ(30, predchozi_polygonu);
    const std::string svg = precti(d / "s.svg");
    for (int k = 0; k < pocet_algoritmu_zakryti; k++)
        EXPECT_NE(std::string::npos, svg.find(std::string(">") + algoritmy_zakryti[k].jmeno + "<")) << k;

    // Timed, and by depth complexity: each point the fewest polygons that reach it.
    v = spust({"sweep", "--depth-complexity", "1..3", "-a", "zbuf", "-a", "painter", "-n", "1", "-s", "160x120",
               "-o", d / "h.svg", "--csv", d / "h.csv"});
    ASSERT_EQ(0, v.kod) << v.err;
    const std::vector<std::string> h = radky(precti(d / "h.csv"));
    ASSERT_EQ(1u + 3 * 2, h.size()) << precti(d / "h.csv");
    for (size_t i = 1; i < h.size(); i++) {
        const std::vector<std::string> p = pole(h[i]);
        EXPECT_EQ(i % 2 ? "zbuf" : "painter", p[alg]);
        EXPECT_GE(std::stod(p[hloubka]), static_cast<double>((i + 1) / 2)) << h[i];
        EXPECT_GT(std::stod(p[cas]), 0) << h[i];
    }
}

// sweep -a all --json: one JSON array, a point each, with the CSV's scene fields and
// each algorithm's work under its own counters' keys in their order and then the
// operations, which are the marked counters' sum and the CSV's own. Run again it
// gives the same bytes; on standard output it is alone there, and timed each
// algorithm has its time_ns.
TEST(LabSweep, JsonMaCitaceKazdehoAlgoritmu) {
    Slozka d;
    const std::vector<std::string> arg = {"sweep", "--polygons", "1..20", "-a", "all", "--measure", "work", "-s",
                                          "160x120", "-o", d / "s.svg", "--csv", d / "s.csv", "--json", d / "s.json"};
    Vysledek v = spust(arg);
    ASSERT_EQ(0, v.kod) << v.err;
    EXPECT_EQ("", v.out);
    const std::string text = precti(d / "s.json");
    Json j;
    ASSERT_TRUE(ctiJson(text, &j)) << text;
    ASSERT_EQ(Json::POLE, j.typ);
    const std::vector<std::string> r = radky(precti(d / "s.csv"));
    const size_t alg = static_cast<size_t>(pocet_algoritmu_zakryti);
    ASSERT_EQ(1 + j.prvky.size() * alg, r.size());
    EXPECT_GE(j.prvky.size(), 8u);
    for (size_t b = 0; b < j.prvky.size(); b++) {
        const Json &bod = j.prvky[b];
        // The scene's fields as the CSV's first nine, then each algorithm.
        ASSERT_EQ(8 + alg, bod.klice.size()) << b;
        for (size_t k = 0; k < alg; k++) {
            const algoritmus_zakryti &a = algoritmy_zakryti[k];
            SCOPED_TRACE(std::string(a.jmeno) + " at point " + std::to_string(b));
            const std::vector<std::string> p = pole(r[1 + b * alg + k]);
            ASSERT_EQ(11u, p.size());
            EXPECT_EQ(p[0], csvPole(bod.clen("scene")->text));
            const char *cisla[] = {"width", "height", "pixels", "polygons", "vertices", "depth_complexity_mean",
                                   "depth_complexity_max"};
            for (size_t c = 0; c < 7; c++) {
                ASSERT_NE(nullptr, bod.clen(cisla[c])) << cisla[c];
                EXPECT_EQ(std::stod(p[1 + c]), bod.clen(cisla[c])->cislo) << cisla[c];
            }
            const Json &x = bod.hodnoty[8 + k];
            EXPECT_EQ(a.jmeno, bod.klice[8 + k]);
            ASSERT_EQ(1u, x.klice.size()) << "not timed: the work alone";
            const Json *w = x.clen("work");
            ASSERT_NE(nullptr, w);
            ASSERT_EQ(static_cast<size_t>(a.pocet_citacu) + 1, w->klice.size());
            int64_t soucet = 0;
            for (int c = 0; c < a.pocet_citacu; c++) {
                EXPECT_EQ(a.citace[c].klic, w->klice[static_cast<size_t>(c)]);
                if (a.citace[c].do_operaci) soucet += static_cast<int64_t>(w->hodnoty[static_cast<size_t>(c)].cislo);
            }
            EXPECT_EQ("operations", w->klice.back());
            EXPECT_EQ(soucet, static_cast<int64_t>(w->hodnoty.back().cislo));
            EXPECT_EQ(p[10], std::to_string(soucet));
        }
    }
    // Again, and to standard output: the same bytes, and no CSV beside them.
    v = spust(arg);
    ASSERT_EQ(0, v.kod) << v.err;
    EXPECT_EQ(text, precti(d / "s.json"));
    std::vector<std::string> na_vystup(arg.begin(), arg.end() - 4);
    na_vystup.insert(na_vystup.end(), {"--json", "-"});
    v = spust(na_vystup);
    ASSERT_EQ(0, v.kod) << v.err;
    EXPECT_EQ(text, v.out);

    // Timed: each algorithm's median beside its work.
    v = spust({"sweep", "--polygons", "1..2", "-a", "zbuf", "-a", "painter", "-n", "1", "-s", "40x30", "-o",
               d / "t.svg", "--csv", d / "t.csv", "--json", "-"});
    ASSERT_EQ(0, v.kod) << v.err;
    Json t;
    ASSERT_TRUE(ctiJson(v.out, &t)) << v.out;
    ASSERT_EQ(2u, t.prvky.size());
    for (const Json &bod : t.prvky)
        for (const char *a : {"zbuf", "painter"}) {
            ASSERT_NE(nullptr, bod.clen(a)) << a;
            ASSERT_NE(nullptr, bod.clen(a)->clen("time_ns")) << a;
            EXPECT_GT(bod.clen(a)->clen("time_ns")->cislo, 0) << a;
            EXPECT_NE(nullptr, bod.clen(a)->clen("work")) << a;
        }
}

// --------------------------------------------------------- --coverage ----

// Each polygon but the frame scaled about its own centre: the same polygons of the
// seed, in the same order and colours, each vertex's offset from the first vertex
// the factor times the unscaled one's (to the printed digits), the frame as it was.
// The first polygon of seed 3 with five vertices is refused by the reader at its own
// size and drawn anew, so the scaled scene must skip the same draws.
TEST(LabCoverage, ZmenenaScenaMaTyTezPolygony) {
    const struct {
        uint32_t seed;
        int vrcholu;
        double meritko;
    } pripady[] = {{1, 5, 0.5}, {3, 5, 0.125}, {7, 4, 1.75}, {2, 60, 0.25}};
    for (const auto &c : pripady) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", vertices " + std::to_string(c.vrcholu) + ", scale " +
                     std::to_string(c.meritko));
        parametry_sceny p;
        p.polygonu = 40;
        p.vrcholu = c.vrcholu;
        p.seed = c.seed;
        p.ramec = true;
        scena_lab puvodni, zmenena;
        std::string chyba;
        ASSERT_TRUE(generujScenuVPameti(p, "a", &puvodni, &chyba)) << chyba;
        p.meritko = c.meritko;
        ASSERT_TRUE(generujScenuVPameti(p, "b", &zmenena, &chyba)) << chyba;
        ASSERT_EQ(puvodni.poc, zmenena.poc);
        for (int i = 0; i < puvodni.poc; i++) {
            SCOPED_TRACE(i);
            const mnohouhelnik &a = puvodni.mn[i], &b = zmenena.mn[i];
            ASSERT_EQ(a.pocet_bodu, b.pocet_bodu);
            EXPECT_EQ(a.barva, b.barva);
            const double f = i == 0 ? 1 : c.meritko;   // the frame is not scaled
            for (int k = 1; k < a.pocet_bodu; k++) {
                const bod3d da = a.body[k] - a.body[0], db = b.body[k] - b.body[0];
                EXPECT_NEAR(f * da.x, db.x, 2e-3) << k;
                EXPECT_NEAR(f * da.y, db.y, 2e-3) << k;
                EXPECT_NEAR(f * da.z, db.z, 2e-3) << k;
            }
            // About its own centre: the scaled polygon lies within the unscaled one
            // (scaled down) or holds it (scaled up).
            const mnohouhelnik &mensi = f <= 1 ? b : a, &vetsi = f <= 1 ? a : b;
            EXPECT_GE(mensi.mix, vetsi.mix);
            EXPECT_LE(mensi.max, vetsi.max);
            EXPECT_GE(mensi.miy, vetsi.miy);
            EXPECT_LE(mensi.may, vetsi.may);
        }
    }
}

// Scaled so far down that the printed digits spoil a polygon's shape, there is no
// scene, with a message, rather than another sequence of polygons.
TEST(LabCoverage, PrilisMalePolygonyNejsou) {
    parametry_sceny p;
    p.polygonu = 10;
    p.vrcholu = 300;
    p.ramec = true;
    p.meritko = 1.0 / 4096;
    scena_lab s;
    std::string chyba;
    EXPECT_FALSE(generujScenuVPameti(p, "a", &s, &chyba));
    EXPECT_NE(std::string::npos, chyba.find("loses its shape")) << chyba;
}

// sweep --coverage: every point at the mean depth complexity asked for, within
// 0.5 %, over numbers of polygons whose unscaled scenes range far wider; the points
// are the range's, the title says the coverage, and the same arguments give the
// same bytes.
TEST(LabCoverage, BodySeStejnouHloubkovouSlozitosti) {
    Slozka d;
    const struct {
        const char *pokryti, *polygony;
        double c;
        std::vector<int> body;
    } pripady[] = {
        {"1.5", "30..34", 1.5, {30, 31, 32, 33, 34}},
        {"3", "60..400", 3, {60, 71, 85, 101, 120, 142, 169, 201, 238, 283, 337, 400}},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pokryti);
        std::string csv;
        for (int beh = 0; beh < 2; beh++) {
            const std::vector<std::string> arg = {"sweep", "--polygons", c.polygony, "--coverage", c.pokryti,
                                                  "-a", "zbuf", "-a", "painter", "--measure", "work", "-s",
                                                  "160x120", "-o", d / "c.svg", "--csv", d / "c.csv"};
            Vysledek v = spust(arg);
            ASSERT_EQ(0, v.kod) << v.err;
            if (beh == 1) {
                EXPECT_EQ(csv, precti(d / "c.csv")) << "the same arguments, other numbers";
                break;
            }
            csv = precti(d / "c.csv");
        }
        const std::vector<std::string> r = radky(csv);
        ASSERT_EQ(1 + 2 * c.body.size(), r.size()) << csv;
        const std::vector<std::string> h = pole(r[0]);
        auto sloupec = [&](const std::string &j) {
            return static_cast<size_t>(std::find(h.begin(), h.end(), j) - h.begin());
        };
        const size_t polygonu = sloupec("polygons"), hloubka = sloupec("depth_complexity_mean"),
                     alg = sloupec("algorithm");
        ASSERT_LT(alg, h.size()) << r[0];
        for (size_t b = 0; b < c.body.size(); b++) {
            for (size_t k = 0; k < 2; k++) {
                const std::vector<std::string> p = pole(r[1 + 2 * b + k]);
                EXPECT_EQ(std::to_string(c.body[b]), p[polygonu]);
                EXPECT_EQ(k == 0 ? "zbuf" : "painter", p[alg]);
                EXPECT_NEAR(c.c, std::stod(p[hloubka]), 0.005 * c.c + 0.00005) << r[1 + 2 * b + k];
            }
        }
        const std::string svg = precti(d / "c.svg");
        EXPECT_NE(std::string::npos, svg.find(std::string("polygons at 160x120 and a mean depth complexity of ") + c.pokryti))
            << svg.substr(0, 2000);
    }
}

// ---------------------------------------------------- options that clash ----

TEST(LabSweep, VolbyAlgoritmuAHloubky) {
    Slozka d;
    const std::string scena = SCENY + "prekryv.txt";
    struct {
        std::vector<std::string> argumenty;
        int kod;
        const char *zprava;
    } pripady[] = {
        {{"sweep", "--polygons", "1..20", "--turn", "10,0", "-o", d / "s.svg"}, 2, "at most 15 polygons"},
        {{"sweep", "--depth-complexity", "1..2", "--turn", "10,0", "-o", d / "s.svg"}, 2, "--depth-complexity"},
        {{"sweep", "--depth-complexity", "1..2", "--polygons", "4", "-o", d / "s.svg"}, 2, "not with scenes"},
        {{"sweep", scena, "--depth-complexity", "1..2", "-o", d / "s.svg"}, 2, "not with scenes"},
        {{"sweep", "--polygons", "1..3", "-a", "zfull", "--form", "fast", "-o", d / "s.svg"}, 2, "lecture forms"},
        {{"sweep", "--polygons", "1..3", "-a", "zfast", "-o", d / "s.svg"}, 2, "zfast"},
        {{"sweep", "--polygons", "1..2001", "-o", d / "s.svg"}, 2, "1..2001"},
        {{"sweep", "--polygons", "1..3", "--json", d / "j.json", "-o", d / "s.svg"}, 2, "--json writes the counters"},
        {{"sweep", "--polygons", "1..3", "-a", "bsp", "--json", "-", "--csv", "-", "-o", d / "s.svg"}, 2,
         "- and - are the same file"},
        {{"sweep", "--polygons", "20..40", "--coverage", "1", "--depth-complexity", "1..2", "-o", d / "s.svg"}, 2,
         "--coverage goes with a range of --polygons"},
        {{"sweep", scena, "--coverage", "1", "-o", d / "s.svg"}, 2, "--coverage goes with a range of --polygons"},
        {{"sweep", "--coverage", "1", "-o", d / "s.svg"}, 2, "--coverage goes with a range of --polygons"},
        {{"sweep", "--polygons", "30", "--vertices", "3..5", "--coverage", "1", "-o", d / "s.svg"}, 2,
         "--coverage goes with a range of --polygons"},
        {{"sweep", "--polygons", "2..10", "--coverage", "1", "--turn", "10,0", "-o", d / "s.svg"}, 2, "--coverage"},
        {{"sweep", "--polygons", "20..40", "--coverage", "0.5", "-o", d / "s.svg"}, 2, "the frame alone"},
        {{"sweep", "--polygons", "1..40", "--coverage", "1", "-o", d / "s.svg"}, 2,
         "1 polygons inside the frame reach no mean depth complexity of 1"},
        {{"sweep", "--polygons", "20..40", "--coverage", "1.234", "-o", d / "s.svg"}, 2, "'1.234' is no mean"},
        {{"sweep", "--polygons", "20..40", "--coverage", "0", "-o", d / "s.svg"}, 2, "'0' is no mean"},
        {{"sweep", "--polygons", "20..40", "--coverage", "100.5", "-o", d / "s.svg"}, 2, "'100.5' is no mean"},
        {{"sweep", "--polygons", "20..40", "--coverage", "1.", "-o", d / "s.svg"}, 2, "'1.' is no mean"},
        {{"sweep", "--polygons", "20..40", "--coverage", "1e0", "-o", d / "s.svg"}, 2, "'1e0' is no mean"},
        {{"diff", SCENY + "cyklus.txt", "--no-split", "-o", d / "d.png"}, 2, "-a painter"},
        {{"render", SCENY + "cyklus.txt", "-a", "painter", "--no-split", "--show", "depth", "-o", d / "r.png"}, 2,
         "--show"},
        {{"compare", scena, "--base", "zbuf2"}, 2, "zbuf2"},
        {{"compare", scena, "--csv", "--json"}, 2, "--json"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.argumenty[0] + " " + p.argumenty[1] + " " + p.argumenty[2]);
        Vysledek v = spust(p.argumenty);
        EXPECT_EQ(p.kod, v.kod) << v.err;
        EXPECT_NE(std::string::npos, v.err.find(p.zprava)) << v.err;
        EXPECT_EQ("", v.out);
    }
}

// ------------------------------------------------------ --no-split ----

// cyklus.txt's three polygons overlap in a cycle: painted in the first order found,
// a whole region of one shows where another should, far more pixels than the edges
// of it; with its splits the painter draws vid2's picture.
TEST(LabNoSplit, CyklusSeLisiVCelychOblastech) {
    Slozka d;
    struct {
        std::vector<std::string> navic;
        bool lisi;
    } pripady[] = {{{"--no-split"}, true}, {{}, false}};
    for (const auto &p : pripady) {
        std::vector<std::string> a = {"diff", SCENY + "cyklus.txt", "-a", "painter", "-s", "320x240", "-o",
                                      d / "d.png"};
        a.insert(a.end(), p.navic.begin(), p.navic.end());
        Vysledek v = spust(a);
        ASSERT_EQ(0, v.kod) << v.err;
        long pixelu = 0, lisi = 0, na_hrane = 0;
        ASSERT_EQ(3, std::sscanf(v.out.c_str(), "pixels drawn %ld\ndiffering %ld (%*f %%)\non a colour edge %ld",
                                 &pixelu, &lisi, &na_hrane))
            << v.out;
        if (p.lisi) {
            EXPECT_GT(lisi * 200, pixelu) << v.out;   // over half a per cent
            EXPECT_GT(lisi, 5 * na_hrane) << v.out;   // most of them inside a region
        } else {
            EXPECT_EQ(0, lisi) << v.out;
        }
    }
    Vysledek r1 = spust({"render", SCENY + "cyklus.txt", "-a", "painter", "--no-split", "-o", d / "a.png"});
    Vysledek r2 = spust({"render", SCENY + "cyklus.txt", "-a", "painter", "-o", d / "b.png"});
    ASSERT_EQ(0, r1.kod) << r1.err;
    ASSERT_EQ(0, r2.kod) << r2.err;
    EXPECT_NE(precti(d / "a.png"), precti(d / "b.png"));
}

} // namespace
