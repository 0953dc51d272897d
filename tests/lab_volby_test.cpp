// kreslostroj-lab's options and outputs as a teacher reads them: every number an
// option takes is checked, standard input that cannot be read says so, time's table
// fits the terminal, "pixels" counts the pixels drawn, and a sweep over generated
// scenes keeps one view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab_podpora.h"

namespace {

const std::string SCENY = std::string(KRESLO_ZDROJ) + "/scenes/";

// The value of a CSV column in its first data row ("" when there is none).
std::string sloupecCsv(const std::string &csv, const std::string &jmeno) {
    std::stringstream s(csv);
    std::string hlavicka, radek;
    std::getline(s, hlavicka);
    std::getline(s, radek);
    std::vector<std::string> h, r;
    for (std::stringstream p(hlavicka); std::getline(p, hlavicka, ',');) h.push_back(hlavicka);
    for (std::stringstream p(radek); std::getline(p, radek, ',');) r.push_back(radek);
    auto i = std::find(h.begin(), h.end(), jmeno);
    size_t k = static_cast<size_t>(i - h.begin());
    return i == h.end() || k >= r.size() ? "" : r[k];
}

std::string spojene(const std::vector<std::string> &a) {
    std::string t;
    for (const std::string &x : a) t += x + " ";
    return t;
}

} // namespace

// ------------------------------------------------------------- numbers ----

TEST(LabVolby, CislaVolebJsouKontrolovana) {
    const std::string scena = SCENY + "prekryv.txt";
    Slozka d;
    const std::string svg = d / "r.svg";
    struct {
        std::vector<std::string> argumenty;
        const char *v_chybach;   // the option named, and what was given
    } pripady[] = {
        // Beyond int: no wrapping into a small number.
        {{"explain", scena, "--pixel", "4294967296,5"}, "--pixel: '4294967296,5'"},
        {{"explain", scena, "--pixel", "5,4294967301"}, "--pixel: '5,4294967301'"},
        {{"explain", scena, "--row", "4294967296", "-o", svg}, "--row: '4294967296'"},
        {{"time", scena, "-n", "99999999999"}, "-n: '99999999999'"},
        {{"generate", "--seed", "4294967296"}, "--seed: '4294967296'"},
        // Nothing, a sign, spaces, hexadecimal, exponents, fractions: no number.
        {{"explain", scena, "--row", "", "-o", svg}, "--row: ''"},
        {{"explain", scena, "--row", "0x10", "-o", svg}, "--row: '0x10'"},
        {{"explain", scena, "--pixel", " 5,6"}, "--pixel: ' 5,6'"},
        {{"explain", scena, "--pixel", "5,+6"}, "--pixel: '5,+6'"},
        {{"explain", scena, "--pixel", "-1,6"}, "--pixel: '-1,6'"},
        {{"generate", "--seed", ""}, "--seed: ''"},
        {{"generate", "--seed", "-1"}, "--seed: '-1'"},
        {{"generate", "--polygons", "0x3"}, "--polygons: '0x3'"},
        {{"generate", "--vertices", "1e1"}, "--vertices: '1e1'"},
        {{"time", scena, "-n", "1.5"}, "-n: '1.5'"},
        {{"render", scena, "--scale", "", "-o", d / "o.png"}, "--scale: ''"},
        {{"sweep", "--polygons", "1..0x3", "-o", svg}, "--polygons: '1..0x3'"},
        {{"sweep", "--seed", "1e3", "--polygons", "1..2", "-o", svg}, "--seed: '1e3'"},
        {{"render", scena, "-s", "0x10x480", "-o", d / "o.png"}, "--size: '0x10x480'"},
        {{"time", scena, "--turn", "0x10,0"}, "--turn: '0x10,0'"},
        {{"time", scena, "--turn", "inf,0"}, "--turn: 'inf,0'"},
        // Out of the option's range: the range is named.
        {{"time", scena, "-n", "0"}, "1..100000"},
        {{"render", scena, "--scale", "17", "-o", d / "o.png"}, "1..16"},
        {{"generate", "--polygons", "16"}, "1..15"},
        {{"generate", "--vertices", "2"}, "3..300"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(spojene(p.argumenty));
        Vysledek v = spust(p.argumenty);
        EXPECT_EQ(2, v.kod) << v.err;
        EXPECT_NE(std::string::npos, v.err.find(p.v_chybach)) << v.err;
        EXPECT_EQ("", v.out);
        EXPECT_FALSE(std::filesystem::exists(svg));
    }
    // The numbers at the ends of each range are taken.
    EXPECT_EQ(0, spust({"explain", scena, "-s", "40x30", "--pixel", "38,28"}).kod);
    EXPECT_EQ(0, spust({"generate", "--seed", "4294967295", "--polygons", "15", "--vertices", "3"}).kod);
    EXPECT_EQ(0, spust({"generate", "--seed", "0", "--polygons", "1", "--vertices", "300"}).kod);
    EXPECT_EQ(0, spust({"time", scena, "-s", "8x6", "-n", "1", "--turn", "-30.5,1e1"}).kod);
}

// ------------------------------------------------- input and outputs ----

TEST(LabVolby, VstupANeuplnyZapisSweepu) {
    const std::string scena = SCENY + "prekryv.txt";
    Slozka d;
    // Standard input that is a folder, or closed, cannot be read: exit 2 and the
    // reason, never "no polygon".
    struct {
        const char *presmerovani;
        const char *proc;
    } vstupy[] = {{"</tmp", "Is a directory"}, {"<&-", "Bad file descriptor"}};
    for (const auto &v : vstupy)
        for (const char *prikaz : {"check -", "time - -s 16x12 -n 1", "render - -s 16x12 -o -"}) {
            SCOPED_TRACE(std::string(prikaz) + " " + v.presmerovani);
            Vysledek r = spustPrikaz(std::string("\"$LAB\" ") + prikaz + " " + v.presmerovani);
            EXPECT_EQ(2, r.kod) << r.err;
            EXPECT_NE(std::string::npos, r.err.find("standard input: cannot be read (" + std::string(v.proc)))
                << r.err;
            EXPECT_EQ(std::string::npos, r.err.find("no polygon")) << r.err;
        }

    // One value of --polygons or --vertices is no sweep: said so before any work,
    // and with scenes they have nothing to set.
    struct {
        std::vector<std::string> argumenty;
        const char *v_chybach;
    } pripady[] = {
        {{"sweep", "--vertices", "7", "-o", d / "s.svg"}, "--vertices 7 is one value"},
        {{"sweep", "--polygons", "4..4", "-o", d / "s.svg"}, "--polygons 4 is one value"},
        {{"sweep", scena, "--vertices", "7", "-o", d / "s.svg"}, "not both"},
        {{"sweep", scena, "--polygons", "3", "-o", d / "s.svg"}, "not both"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(spojene(p.argumenty));
        Vysledek r = spust(p.argumenty);
        EXPECT_EQ(2, r.kod) << r.err;
        EXPECT_NE(std::string::npos, r.err.find(p.v_chybach)) << r.err;
        EXPECT_FALSE(std::filesystem::exists(d / "s.svg"));
    }
    // A single value still sets the other parameter of a sweep over a range.
    Vysledek r = spust({"sweep", "--polygons", "1..2", "--vertices", "7", "-s", "16x12", "-n", "1", "-o", d / "s.svg"});
    EXPECT_EQ(0, r.kod) << r.err;
    EXPECT_NE(std::string::npos, r.out.find(",2,14,")) << r.out;
    std::filesystem::remove(d / "s.svg");

    // The plot and its numbers are written both or neither, whichever fails.
    const std::vector<std::string> zaklad = {"sweep", scena, "--sizes", "16x12", "-n", "1"};
    struct {
        std::string svg, csv, zbyva;
    } zapisy[] = {
        {d / "s.svg", "/dev/full", d / "s.svg"},
        {"/dev/full", d / "s.csv", d / "s.csv"},
    };
    for (const auto &z : zapisy) {
        SCOPED_TRACE(z.svg + " " + z.csv);
        std::vector<std::string> a = zaklad;
        a.insert(a.end(), {"-o", z.svg, "--csv", z.csv});
        r = spust(a);
        EXPECT_EQ(2, r.kod) << r.err;
        EXPECT_NE(std::string::npos, r.err.find("/dev/full: cannot be written")) << r.err;
        EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << r.err;
        EXPECT_FALSE(std::filesystem::exists(z.zbyva));
    }
    // Both written when both can be.
    std::vector<std::string> a = zaklad;
    a.insert(a.end(), {"-o", d / "s.svg", "--csv", d / "s.csv"});
    EXPECT_EQ(0, spust(a).kod);
    EXPECT_NE(std::string::npos, precti(d / "s.svg").find("</svg>"));
    EXPECT_EQ(0u, precti(d / "s.csv").rfind("scene,", 0));
}

// ------------------------------------------------------------- pixels ----

TEST(LabVolby, PixelyJsouVsudeKreslene) {
    // The renderers draw columns 0..W-2 and rows 0..H-2: at 40x30, 39 x 29 = 1131
    // pixels. Every count of pixels says that number.
    const std::string scena = SCENY + "prekryv.txt";
    Vysledek cas = spust({"time", scena, "-s", "40x30", "-n", "1", "--csv"});
    ASSERT_EQ(0, cas.kod) << cas.err;
    Vysledek sweep = spust({"sweep", scena, "--sizes", "40x30", "-n", "1", "--measure", "work", "-o", "/dev/null"});
    ASSERT_EQ(0, sweep.kod) << sweep.err;
    struct {
        std::string co, dostal;
    } pocty[] = {
        {"time's zbuf_pixels", sloupecCsv(cas.out, "zbuf_pixels")},
        {"time's vid2_pixels", sloupecCsv(cas.out, "vid2_pixels")},
        {"sweep's pixels", sloupecCsv(sweep.out, "pixels")},
        {"sweep's zbuf_pixels", sloupecCsv(sweep.out, "zbuf_pixels")},
    };
    for (const auto &p : pocty) EXPECT_EQ("1131", p.dostal) << p.co;
    Vysledek rozdil = spust({"diff", scena, "-s", "40x30", "-o", "/dev/null"});
    ASSERT_EQ(0, rozdil.kod) << rozdil.err;
    EXPECT_EQ(0u, rozdil.out.rfind("pixels drawn      1131\n", 0)) << rozdil.out;

    // ns per pixel is per pixel drawn: a median of 1 ms at 3x2 draws 2 pixels.
    mereni m;
    m.scena = "s";
    m.w = 3;
    m.h = 2;
    m.n = 1;
    for (auto &a : m.st)
        for (statistika &s : a) s = {1, 1, 1};
    volby_mereni o;
    o.prace = false;
    EXPECT_EQ("500000.000", sloupecCsv(csvCasu({m}, o), "zbuf_ns_per_pixel"));
    EXPECT_NE(std::string::npos, jsonCasu({m}, o).find("\"ns_per_pixel\": 500000.000")) << jsonCasu({m}, o);
    bod_sweep b;
    b.m = m;
    EXPECT_EQ("2", sloupecCsv(csvSweep({b}, o), "pixels"));
}

// ---------------------------------------------------------- time's table ----

TEST(LabVolby, TabulkaCasuSeVejdeDoOsmdesatiSloupcu) {
    // A scene with a long path, two sizes, every choice of forms, both languages:
    // the default table fits the program's 80x25 terminal; --wide has every column.
    Slozka d;
    std::filesystem::create_directories(d / "dlouha/cesta/ke/scenam/na/lekci");
    const std::string scena = d.zapis("dlouha/cesta/ke/scenam/na/lekci/prekryv.txt", precti(SCENY + "prekryv.txt"));
    struct {
        const char *jazyk, *forma;
        std::vector<const char *> uzka, siroka;   // texts each table holds
    } pripady[] = {
        {"en", "lecture", {"zbuf ms", "median", "vid2/zbuf", "ns per pixel drawn", "cells walked", "pairs tested"},
         {"min", "max"}},
        {"en", "fast", {"zbuf fast ms", "median", "vid2/zbuf", "half-plane tests"}, {"min", "max", "ns per pixel drawn"}},
        {"en", "both", {"zbuf median ms", "lecture", "fast", "vid2/zbuf"}, {"lecture/fast", "ns per pixel drawn"}},
        {"cs", "lecture", {"zbuf ms", "median", "ns na kresleny pixel", "prosle bunky"}, {"min", "max"}},
        {"cs", "both", {"zbuf median ms", "prednaska", "rychla"}, {"prednaska/rychla", "ns na kresleny pixel"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(std::string(p.jazyk) + " " + p.forma);
        std::vector<std::string> a = {"--lang", p.jazyk, "time", scena, SCENY + "patnact.txt", "-s", "64x48",
                                      "-s", "1280x960", "-n", "1", "--form", p.forma};
        Vysledek v = spust(a);
        ASSERT_EQ(0, v.kod) << v.err;
        std::stringstream s(v.out);
        size_t radku = 0;
        for (std::string l; std::getline(s, l); radku++) EXPECT_LE(l.size(), 80u) << l;
        for (const char *t : p.uzka) EXPECT_NE(std::string::npos, v.out.find(t)) << t << "\n" << v.out;
        EXPECT_NE(std::string::npos, v.out.find("prekryv.txt")) << v.out;
        EXPECT_NE(std::string::npos, v.out.find("1280x960")) << v.out;
        a.push_back("--wide");
        Vysledek w = spust(a);
        ASSERT_EQ(0, w.kod) << w.err;
        for (const char *t : p.siroka) EXPECT_NE(std::string::npos, w.out.find(t)) << t << "\n" << w.out;
        EXPECT_NE(std::string::npos, w.out.find(scena)) << "the whole name\n" << w.out;
    }
    // --wide is the table's; CSV and JSON have every column already.
    for (const char *data : {"--csv", "--json"}) {
        Vysledek v = spust({"time", SCENY + "prekryv.txt", "-n", "1", "--wide", data});
        EXPECT_EQ(2, v.kod) << data;
        EXPECT_EQ("", v.out);
    }
}

// ------------------------------------------------------ sweep's view ----

TEST(LabVolby, SweepGenerovanychDrziJedenPohled) {
    // Polygons added one by one to a scene drawn in one view only add work; the
    // plot names the view. Over vertices the view is the same at every point too.
    Slozka d;
    struct {
        std::vector<std::string> argumenty;
        bool roste;   // the work never drops from one point to the next
    } pripady[] = {
        {{"sweep", "--polygons", "1..15", "-s", "160x120", "--measure", "work"}, true},
        {{"sweep", "--polygons", "1..15", "--overlap", "stack", "--seed", "9", "-s", "160x120", "--measure", "work"},
         true},
        {{"sweep", "--vertices", "3..9", "-s", "160x120", "--measure", "work"}, false},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(spojene(p.argumenty));
        std::vector<std::string> a = p.argumenty;
        a.insert(a.end(), {"-o", d / "s.svg"});
        Vysledek v = spust(a);
        ASSERT_EQ(0, v.kod) << v.err;
        EXPECT_NE(std::string::npos, precti(d / "s.svg").find("one view at every point: x -60..460, y -70..370"));
        if (!p.roste) continue;
        // The columns counted from the end: the scene's name holds commas.
        std::stringstream s(v.out);
        std::string l;
        std::getline(s, l);
        long bunky = -1, poloroviny = -1;
        for (int bod = 1; std::getline(s, l); bod++) {
            std::vector<std::string> c;
            for (std::stringstream r(l); std::getline(r, l, ',');) c.push_back(l);
            ASSERT_GE(c.size(), 10u);
            long b = std::atol(c[c.size() - 8].c_str()), h = std::atol(c[c.size() - 3].c_str());
            EXPECT_GE(b, bunky) << "zbuf's cells walked at " << bod << " polygons";
            EXPECT_GE(h, poloroviny) << "vid2's half-plane tests at " << bod << " polygons";
            bunky = b;
            poloroviny = h;
        }
    }
    // generate --frame gives a sweep's point as a file: the frame, then the scene
    // of one fewer polygons without it.
    Vysledek r = spust({"generate", "--frame", "--polygons", "3", "--seed", "4"});
    Vysledek bez = spust({"generate", "--polygons", "2", "--seed", "4"});
    ASSERT_EQ(0, r.kod) << r.err;
    EXPECT_NE(std::string::npos, r.out.find("\n5\n460.0000 150.0000 -300\n")) << r.out;
    EXPECT_EQ(bez.out.substr(bez.out.find('\n') + 1), r.out.substr(r.out.find("\n5\n", r.out.find("-300\n")) + 1));
}
