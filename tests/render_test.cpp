// The view mapping and both renderers on tiny screens with exact expected pictures.
// Polygons are built from vertex lists by the polygon construction, so these tests do
// not depend on the scene reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "platform/pamet.h"
#include "podpora.h"
#include "render/obrazovka.h"
#include "render/render.h"
#include "render/rychle.h"
#include "scene/scena.h"
#include "nahodna_scena.h"
#include "vzor.h"
#include "web/zahrati.h"

namespace {

// Adds a polygon built by the real construction; the test fails when it refuses.
void pridej(Vzor &s, const std::vector<bod3d> &body, int barva) {
    ASSERT_TRUE(pridejPlochu(&s, body, barva)) << "polygon " << s.poc << " refused";
}

// A rectangle in the plane z = const.
std::vector<bod3d> obdelnik(float x1, float y1, float x2, float y2, float z) {
    return {{x1, y1, z}, {x2, y1, z}, {x2, y2, z}, {x1, y2, z}};
}

// Row i of a picture of sirka pixels a row as text, '.' for colour 0, hex digits for
// the others.
std::string radekObrazu(const unsigned char *obraz, int sirka, int i) {
    std::string r;
    for (int x = 0; x < sirka; x++) {
        int c = obraz[static_cast<size_t>(i) * static_cast<size_t>(sirka) + static_cast<size_t>(x)];
        r += c == 0 ? '.' : "0123456789abcdef"[c];
    }
    return r;
}

// A cell's depth by value: the packed field cannot be bound to a reference.
float hl(const pol_buf &b) { return b.sour_z; }

// The memory screen of sirka x vyska pixels, open.
struct PametovaObrazovka : ::testing::Test {
    void otevri(int sirka, int vyska) {
        otevriPametovouObrazovku(sirka, vyska);
        ASSERT_EQ(graphresult(), grOk);
    }
    void TearDown() override {
        closegraph();
        vychoziGrafika();
        nastavPamet(nullptr);
        realnaKonzole();
    }
    // The framebuffer as text rows.
    static std::vector<std::string> obraz() {
        int s = 0, v = 0;
        const unsigned char *p = grafSnimek(&s, &v);
        std::vector<std::string> radky;
        for (int y = 0; y < v; y++) radky.push_back(radekObrazu(p, s, y));
        return radky;
    }
};

// The scene of the picture tests: on a 23x11 screen (maxx 22, maxy 10) its bounds
// x 1..21, y 0..8 give krok 1, Ox 0 and Oy 9, so column j is x = j, row i is y = 9 - i.
void obrazovaScena(Vzor &s) {
    pridej(s, {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, 1);        // a horizontal bottom edge, top vertex
    pridej(s, {{21, 8, 0}, {20, 8, 0}, {21, 7, 0}}, 2);     // a horizontal top edge
    pridej(s, obdelnik(2.9f, 3, 5.1f, 5, 0), 3);            // the span from 2.9 to 5.1
    pridej(s, obdelnik(8, 2, 12, 6, 0), 4);                 // overlapped by the nearer next one
    pridej(s, obdelnik(10, 4, 14, 8, 1), 5);
    pridej(s, obdelnik(16, 1, 18, 3, 2), 6);                // equal depth: the earlier wins
    pridej(s, obdelnik(17, 2, 19, 4, 2), 7);
    // A triangle whose row y = 6 runs through its middle vertex (1, 6), met first by
    // the two edges that end there, the third edge crossing at x = 6.
    pridej(s, {{4, 8, 0}, {1, 6, 0}, {7, 5, 0}}, 8);
}

TEST(Zobrazeni, UrciKoefPrikladyAKrajniPripady) {
    struct Pripad {
        const char *nazev;
        std::vector<std::vector<bod3d>> plochy;
        float maxx, maxy;
        double krok, Ox, Oy, miz;   // expected, compared within 1e-4
    } pripady[] = {
        {"bounds 0..100 on 639x479: krok from y", {{{0, 0, 3}, {100, 0, 3}, {100, 100, 3}}},
         639, 479, 110.0 / 479, 50 - 319.5 * 110.0 / 479, 105, 3},
        {"wide scene: krok from x", {{{0, 0, 0}, {200, 0, 0}, {200, 10, -2}}},
         639, 479, 220.0 / 639, 100 - 319.5 * 220.0 / 639, 5 + 239.5 * 220.0 / 639, -2},
        {"one integer column: scale from y, x bound on column maxx/2",
         {{{7, 0, 0}, {7.5f, 10, 0}, {7.2f, 20, 0}}}, 100, 50, 22.0 / 50, 7 - 50 * 22.0 / 50,
         10 + 25 * 22.0 / 50, 0},
        {"one integer point: krok 0", {{{0.1f, 0.2f, 0}, {0.9f, 0.3f, 0}, {0.5f, 0.8f, 0}}}, 639,
         479, 0, 0, 0, 0},
        {"negative coordinates, two polygons", {{{-10, -5, 1}, {0, -5, 1}, {0, 5, 1}},
                                                {{-2, 0, -7}, {10, 0, -7}, {10, 20, -7}}},
         200, 100, 0.275, -27.5, 21.25, -7},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.nazev);
        Vzor s;
        for (const auto &v : p.plochy) pridej(s, v, 1);
        float krok = -1, Ox = -1, Oy = -1, miz = -1;
        urciKoef(s.mn, s.poc, p.maxx, p.maxy, &krok, &Ox, &Oy, &miz);
        EXPECT_NEAR(krok, p.krok, 1e-6);
        EXPECT_NEAR(Ox, p.Ox, 1e-4);
        EXPECT_NEAR(Oy, p.Oy, 1e-4);
        EXPECT_EQ(miz, static_cast<float>(p.miz));
    }
}

TEST(Zobrazeni, FaktorJeDvojitaPresnost) {
    // 110 / 479 with the factor 1.1 in double, rounded to float only at the end.
    Vzor s;
    pridej(s, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 1);
    float krok, Ox, Oy, miz;
    urciKoef(s.mn, 1, 639, 479, &krok, &Ox, &Oy, &miz);
    EXPECT_EQ(krok, static_cast<float>(100.0f * 1.1 / 479.0f));
    EXPECT_EQ(Oy, (479.0f / 2) * krok + 50.0f);
    EXPECT_EQ(Ox, 50.0f - (639.0f / 2) * krok);
    EXPECT_NEAR(Oy, 105, 1e-4);
    EXPECT_NEAR(Ox, -23.4, 0.05);
}

TEST(Zobrazeni, UrciMaximaPresPlochy) {
    Vzor s;
    pridej(s, {{-2.5f, -0.5f, 1.9f}, {3.7f, -0.5f, -1.2f}, {0.5f, 4.2f, 0}}, 1);
    pridej(s, {{5, 1, 4}, {9, 1, 4}, {9, 3, 4}}, 2);
    float max, may, mix, miy, miz;
    urciMaxima(s.mn, 2, &max, &may, &mix, &miy, &miz);
    EXPECT_EQ(max, 9);
    EXPECT_EQ(may, 4);
    EXPECT_EQ(mix, -2);
    EXPECT_EQ(miy, 0);
    EXPECT_EQ(miz, -1);
    // Only the first pocetmnoh polygons count.
    urciMaxima(s.mn, 1, &max, &may, &mix, &miy, &miz);
    EXPECT_EQ(max, 3);
}

TEST_F(PametovaObrazovka, ZbufObrazovaScena) {
    otevri(23, 11);
    Vzor s;
    obrazovaScena(s);
    ASSERT_EQ(zbuf(s.mn, s.poc, getmaxx(), getmaxy()), 1);
    // Row y = 7 of the triangle spans 2.5..5: samples 2.5, 3.5, 4.5 from the
    // truncated first cell 2. The 2.9..5.1 rectangle takes cells 2, 3, 4. The last
    // row and the last column stay 0.
    std::vector<std::string> cekane = {
        ".......................",
        "....8.....55555.....22.",
        "..888.....55555......2.",
        ".888888.4455555........",
        "..333..84455555........",
        "..333...4455555..777...",
        "..333...44444...6667...",
        "........44444...6667...",
        ".1..............666....",
        ".11....................",
        ".......................",
    };
    EXPECT_EQ(obraz(), cekane);
}

TEST_F(PametovaObrazovka, Vid2ObrazovaScena) {
    otevri(23, 11);
    Vzor s;
    obrazovaScena(s);
    vid2(s.mn, s.poc, getmaxx(), getmaxy());
    // The same scene pixel by pixel: spans end at the pixels inside, so the 2.9..5.1
    // rectangle takes columns 3, 4, 5 and the triangle's row y = 7 columns 3, 4, 5.
    std::vector<std::string> cekane = {
        ".......................",
        "....8.....55555.....22.",
        "...888....55555......2.",
        ".888888.4455555........",
        "...333.84455555........",
        "...333..4455555..777...",
        "...333..44444...6667...",
        "........44444...6667...",
        ".1..............666....",
        ".11....................",
        ".......................",
    };
    EXPECT_EQ(obraz(), cekane);
}

// krok 0.5, Ox -0.5, Oy 4.5 on a 23x11 screen: a rectangle reaching to x 9.9 and
// y 4.9 while its bounds say 9 and 4, and a small triangle at x 10 whose second
// sample would fall on cell 22, past the row buffer.
void scenaZaMezemi(Vzor &s) {
    pridej(s, obdelnik(0, 0, 9.9f, 4.9f, 0), 1);
    pridej(s, {{10, 0, 1}, {10.5f, 0, 1}, {10, 0.4f, 1}}, 2);
}

TEST_F(PametovaObrazovka, PlochaZaOrezanymiMezemi) {
    std::string plna_z(23, '.'), plna_v(23, '.');
    for (int j = 1; j <= 20; j++) plna_z[static_cast<size_t>(j)] = '1';   // x 0 .. 9.5
    for (int j = 1; j <= 19; j++) plna_v[static_cast<size_t>(j)] = '1';   // x 0 .. 9
    std::string posl_z = plna_z, posl_v = plna_v;
    posl_z[21] = '2';
    posl_v[21] = '2';
    std::string prazdna(23, '.');
    // Row 0 is y 4.5, above the bound 4: neither renderer draws it.
    std::vector<std::string> cekane_z = {prazdna, plna_z, plna_z, plna_z, plna_z, plna_z,
                                         plna_z,  plna_z, plna_z, posl_z, prazdna};
    std::vector<std::string> cekane_v = {prazdna, plna_v, plna_v, plna_v, plna_v, plna_v,
                                         plna_v,  plna_v, plna_v, posl_v, prazdna};
    Vzor s;
    scenaZaMezemi(s);
    otevri(23, 11);
    ASSERT_EQ(zbuf(s.mn, s.poc, getmaxx(), getmaxy()), 1);
    EXPECT_EQ(obraz(), cekane_z) << "zbuf: drawn to the true edge in x, cut in y";
    closegraph();
    otevri(23, 11);
    vid2(s.mn, s.poc, getmaxx(), getmaxy());
    EXPECT_EQ(obraz(), cekane_v) << "vid2: cut at the integer bounds in x and y";
}

TEST_F(PametovaObrazovka, KrokNulaUkazeBarvuJedinehoBodu) {
    if (const char *proc = zvolVektory()) GTEST_SKIP() << proc;
    // Every bound truncates to 0: krok is 0 and every pixel stands for (0, 0), which
    // both polygons cover; the second is nearer.
    Vzor s;
    pridej(s, {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}}, 3);
    pridej(s, {{-0.6f, -0.4f, 0.5f}, {0.6f, -0.4f, 0.5f}, {0, 0.6f, 0.5f}}, 9);
    std::vector<std::string> cekane = {"9999.", "9999.", "9999.", "....."};
    otevri(5, 4);
    ASSERT_EQ(zbuf(s.mn, s.poc, getmaxx(), getmaxy()), 1);
    EXPECT_EQ(obraz(), cekane);
    closegraph();
    otevri(5, 4);
    vid2(s.mn, s.poc, getmaxx(), getmaxy());
    EXPECT_EQ(obraz(), cekane);

    // A point on the outline, where rounding decides: the triangle's bounds all
    // truncate to (46, 18), its first vertex, whose half-plane value comes out just
    // below zero. Both renderers, in both forms, give the per-pixel test's answer.
    Vzor t;
    ASSERT_EQ(nactiVzorZTextu("3\n46y18 0\n46.4=18 0\n46.333=18.2333;0\n", &t), 1);
    const std::vector<unsigned char> bod = nakresliVPameti(t.mn, t.poc, kresliVid2, 13, 7);
    for (renderer r : {kresliZbuf, kresliZbufRychle, kresliVid2Rychle})
        EXPECT_EQ(nakresliVPameti(t.mn, t.poc, r, 13, 7), bod);

    // The span fill on its own with krok 0 neither divides nor loops: the one sample
    // at Ox goes to every cell.
    pol_buf buf[4];
    for (pol_buf &b : buf) b = {-1, 0};
    EXPECT_EQ(vyplnBuffer(buf, 4, s.mn[1], 0, 0, 0), 1);
    for (const pol_buf &b : buf) {
        EXPECT_EQ(b.barva, 9);
        EXPECT_FLOAT_EQ(hl(b), 0.5f);
    }
}

// A buffer with guard cells on both sides, so that writes outside 0..delka-1 show.
struct Radek {
    pol_buf cely[12];
    pol_buf *buf = cely + 2;
    Radek() {
        for (pol_buf &b : cely) b = {-100, 0};
    }
    // The colours of cells -2 .. 9, the guard cells included, '.' for none.
    std::string barvy() const {
        std::string t;
        for (const pol_buf &b : cely) t += b.barva ? static_cast<char>('0' + b.barva) : '.';
        return t;
    }
};

TEST(VyplnBuffer, Rozpeti29Az51) {
    // The plane z = x, so each cell's depth shows where it was sampled.
    Vzor s;
    pridej(s, {{2.9f, 0, 2.9f}, {5.1f, 0, 5.1f}, {5.1f, 2, 5.1f}, {2.9f, 2, 2.9f}}, 6);
    Radek r;
    EXPECT_EQ(vyplnBuffer(r.buf, 8, s.mn[0], 1, 0, 1), 1);
    for (int j = 0; j < 8; j++) EXPECT_EQ(r.buf[j].barva, (j >= 2 && j <= 4) ? 6 : 0) << "cell " << j;
    EXPECT_NEAR(hl(r.buf[2]), 2.9, 1e-5);   // from the crossing, not from x = 2
    EXPECT_NEAR(hl(r.buf[3]), 3.9, 1e-5);
    EXPECT_NEAR(hl(r.buf[4]), 4.9, 1e-5);
    EXPECT_EQ(hl(r.buf[5]), -100);          // x = 5.9 is past the span's end 5.1
}

TEST(VyplnBuffer, RadekMimoAJedinyBodAOrez) {
    Vzor s;
    pridej(s, {{-2.5f, 0, 0}, {6, 0, 0}, {1, 4, 0}}, 5);
    struct Pripad {
        const char *nazev;
        float y;
        int delka;
        int vysledek;
        std::string cekane;   // cells -2 .. 9, the guard cells included
    } pripady[] = {
        {"row above the polygon: nothing", 4.5f, 8, 0, "............"},
        {"row through the top vertex: its single cell", 4, 8, 1, "...5........"},
        {"span -2.5..6: samples -2.5 .. 5.5 from cell -2, kept in cells 0..6", 0, 8, 1,
         "..5555555..."},
        {"span clipped to a short buffer", 0, 3, 1, "..555......."},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.nazev);
        Radek r;
        EXPECT_EQ(vyplnBuffer(r.buf, p.delka, s.mn[0], p.y, 0, 1), p.vysledek);
        EXPECT_EQ(r.barvy(), p.cekane);
    }
}

TEST(VyplnBuffer, TriHranyVeVrcholuBerouKrajniPrusecky) {
    // A quadrilateral listed so that edges 0 and 1 meet at the side vertex (0, 5),
    // the row through it also crossing edge 2 at x = 8 and edge 3 at x = 8.
    Vzor s;
    pridej(s, {{4, 9, 0}, {0, 5, 0}, {4, 1, 0}, {8, 5, 0}}, 7);
    Radek r;
    EXPECT_EQ(vyplnBuffer(r.buf, 10, s.mn[0], 5, 0, 1), 1);
    std::string dostal;
    for (int j = 0; j < 10; j++) dostal += r.buf[j].barva ? '7' : '.';
    EXPECT_EQ(dostal, "777777777.");
}

TEST_F(PametovaObrazovka, ZbufBereJedenRadekABufferVraci) {
    otevri(23, 11);
    Vzor s;
    obrazovaScena(s);
    TestovaHalda halda;
    ASSERT_EQ(zbuf(s.mn, s.poc, 22, 10), 1);
    EXPECT_EQ(halda.pridelu, 1);
    EXPECT_EQ(halda.uvolneno, 1);
    EXPECT_EQ(halda.posledni_pocet, 22u);
    EXPECT_EQ(halda.posledni_velikost, 6u);
}

TEST_F(PametovaObrazovka, ZbufBezPametiHlasiACekaNaKlavesu) {
    otevri(23, 11);
    Vzor s;
    obrazovaScena(s);
    nullKonzole(std::string("\0Hq", 3));   // an extended key, then one more key
    {
        TestovaHalda halda;
        halda.zbyva = 0;
        EXPECT_EQ(zbuf(s.mn, s.poc, 22, 10), 0);
    }
    EXPECT_EQ(nullChyby(), "Nedostatek pameti pro vypocet!\n");
    EXPECT_EQ(nullObrazovka(), "Stiskni cokoliv pro navrat do menu.\n");
    EXPECT_EQ(getch(), 'q') << "both codes of the extended key are consumed";
    for (const std::string &r : obraz()) EXPECT_EQ(r, std::string(23, '.')) << "nothing drawn";
}

TEST(InicGraf, BezGrafikyKonciSNenulovymKodem) {
    static const graf_ovladac nic = {
        "nic", [](int *, int *) { grafDuvod("nothing here"); return static_cast<int>(grNotDetected); },
        [](const unsigned char *, int, int) {}, nullptr, [] {}};
    static const graf_ovladac *const seznam[] = {&nic};
    nastavGrafiku(seznam, 1);
    zachytavejKonec();
    nullKonzole("");
    try {
        inicGraf();
        ADD_FAILURE() << "inicGraf returned";
    } catch (const KonecProcesu &k) {
        EXPECT_NE(k.kod, 0);
    }
    EXPECT_EQ(nullChyby(), "No graphics screen: nothing here\n");  // its line ended at the end
    nastavKonec(nullptr);
    realnaKonzole();
    nastavGrafiku(nullptr, 0);
}

TEST_F(PametovaObrazovka, InicGrafOtevreCelouObrazovku) {
    jenPametovaObrazovka(8, 6);
    EXPECT_EQ(inicGraf(), 1);
    EXPECT_EQ(getmaxx(), 7);
    EXPECT_EQ(getmaxy(), 5);
    putpixel(7, 5, 4);
    putpixel(8, 5, 4);   // off the screen: clipped
    EXPECT_EQ(obraz()[5], ".......4");
}

} // namespace

// The two renderers on the sample scenes. They sample a row differently (zbuf from
// the exact edge crossing on, vid2 at each pixel's own point), so a span's ends may
// move by a pixel, and so may the line where two planes cross. The bound found on
// every sample scene at 80x50 and 640x480: every pixel where the pictures differ
// lies on a colour edge of its row in one of them (between it and a horizontal
// neighbour), so no pixel inside a span differs, and a row differs in no more
// pixels than it has colour edges.
TEST(ShodaRendereru, VzoroveScenyLisiSeJenNaKoncichUseku) {
    EXPECT_TRUE(kazdaVzorovaScena([](const Vzor &s) {
        const std::string &jmeno = s.jmeno;
        // jednotky.txt shows the truncated-bounds trap on purpose: in the 0..1 range
        // a polygon's fraction beyond its integer x bound is many pixels wide; vid2
        // cuts it at the bound and zbuf draws it to its edge, so whole spans differ.
        if (jmeno.ends_with("/jednotky.txt")) return;
        for (auto rozmer : {std::pair{80, 50}, std::pair{640, 480}}) {
            const int sirka = rozmer.first, vyska = rozmer.second;
            SCOPED_TRACE(jmeno + " at " + std::to_string(sirka) + "x" + std::to_string(vyska));
            std::vector<unsigned char> a = nakresliVPameti(s, true, sirka, vyska);
            std::vector<unsigned char> b = nakresliVPameti(s, false, sirka, vyska);
            auto hrana = [&](const std::vector<unsigned char> &p, int y, int x1, int x2) {
                return x2 >= 0 && x2 < sirka && p[y * sirka + x1] != p[y * sirka + x2];
            };
            int ruznych = 0;
            for (int y = 0; y < vyska; y++) {
                int vRadku = 0;
                for (int x = 0; x < sirka; x++) {
                    if (a[y * sirka + x] == b[y * sirka + x]) continue;
                    ruznych++;
                    vRadku++;
                    bool naHrane = hrana(a, y, x, x - 1) || hrana(a, y, x, x + 1) ||
                                   hrana(b, y, x, x - 1) || hrana(b, y, x, x + 1);
                    EXPECT_TRUE(naHrane) << "pixel " << x << ", " << y << ": zbuf " << int{a[y * sirka + x]}
                                         << ", vid2 " << int{b[y * sirka + x]} << " inside a span";
                }
                // Each colour edge of the row moves by a pixel at most once.
                int hran = 0;
                for (int x = 0; x + 1 < sirka; x++) hran += hrana(a, y, x, x + 1) + hrana(b, y, x, x + 1);
                EXPECT_LE(vRadku, hran) << "row " << y;
            }
            if (sirka >= 640) {
                EXPECT_LT(ruznych, sirka * vyska / 50) << "most of the picture is the same";
            }
        }
    })) << "no sample scenes";
}

TEST(VyplnBuffer, StranaRozdelenaVrcholyNaPrimceJeCela) {
    // The top side y = -32010.4 is three collinear horizontal edges; a row along it
    // is the whole side, cells 17..63 at 79x49, not just the piece of the first
    // horizontal edge met.
    Vzor s;
    ASSERT_EQ(nactiVzorZTextu("6\n"
                              "-25134 -32011.3 0.14\n"
                              "-25133 -32011.3 0.14\n"
                              "-25133 -32010.4 -0.0624\n"
                              "-25133.3 -32010.4 -0.06243\n"
                              "-25133.5 -32010.4 -0.06243\n"
                              "-25134 -32010.4 -0.06243\n",
                              &s),
              1);
    std::vector<unsigned char> obraz = nakresliVPameti(s, true, 80, 50);
    std::string cekany = std::string(17, '.') + std::string(47, '1') + std::string(16, '.');
    EXPECT_EQ(radekObrazu(obraz.data(), 80, 21), cekany);
}

TEST(VyplnBuffer, SoucetKteryStojiNekonciRozpeti) {
    // Near x = -32768 a step of 1.1/639 vanishes in the running sum: every cell from
    // the first one in the buffer takes the same sample, so row 211 (y = 20000, along
    // the bottom edge) is colour 1 across all 639 columns.
    Vzor s;
    ASSERT_EQ(nactiVzorZTextu("3\n-32768.5 20000 0\n-32767.2 20000 0\n-32768 20000.9 0\n", &s), 1);
    std::vector<unsigned char> obraz = nakresliVPameti(s, true, 640, 480);
    EXPECT_EQ(radekObrazu(obraz.data(), 640, 211), std::string(639, '1') + ".");

    // The span fill alone, the sum standing still from the start: from the first cell
    // of the buffer to its end, whether the span starts left of the buffer or in it.
    Radek r;
    EXPECT_EQ(vyplnBuffer(r.buf, 8, s.mn[0], 20000, -32768.05f, 0.00172f), 1);
    EXPECT_EQ(r.barvy(), "..11111111..");
}

// -------------------------------------------- engineered against lecture ----

namespace {

// The engineered forms on the vector path KRESLOSTROJ_VECTORS names (CTest runs these
// tests once on every path, and once as the program starts, on the widest); a path
// this processor lacks skips the test with the reason.
class NaVektorech : public testing::Test {
protected:
    void SetUp() override {
        if (const char *proc = zvolVektory()) GTEST_SKIP() << proc;
    }
};
using RychleJakoVyklad = NaVektorech;
using JedinyBod = NaVektorech;

// The first pixel where the engineered renderer's picture differs from the lecture one's
// (or the picture named druhy from the one named prvni), as text; empty when the two
// are equal.
std::string prvniRozdil(const std::vector<unsigned char> &vyklad, const std::vector<unsigned char> &rychly,
                        int sirka, const char *prvni = "lecture", const char *druhy = "fast") {
    if (vyklad.size() != rychly.size()) return "pictures of different sizes";
    for (size_t p = 0; p < vyklad.size(); p++) {
        if (vyklad[p] == rychly[p]) continue;
        return "first difference at column " + std::to_string(p % static_cast<size_t>(sirka)) + ", row " +
               std::to_string(p / static_cast<size_t>(sirka)) + ": " + prvni + " " + std::to_string(vyklad[p]) +
               ", " + druhy + " " + std::to_string(rychly[p]);
    }
    return "";
}

// Both engineered renderers against their lecture forms on one scene and screen size;
// false (after a failure that prints the scene) when a picture differs.
bool stejneJakoVyklad(const mnohouhelnik *mn, int poc, int sirka, int vyska, const std::string &co) {
    const struct {
        const char *jmeno;
        renderer rychly, vyklad;
    } dvojice[] = {{"zbuf", kresliZbufRychle, kresliZbuf}, {"vid2", kresliVid2Rychle, kresliVid2}};
    bool stejne = true;
    for (const auto &d : dvojice) {
        std::string rozdil = prvniRozdil(nakresliVPameti(mn, poc, d.vyklad, sirka, vyska),
                                         nakresliVPameti(mn, poc, d.rychly, sirka, vyska), sirka);
        if (rozdil.empty()) continue;
        ADD_FAILURE() << d.jmeno << " (" << vektoryRychlych() << " vectors) on " << co << " at " << sirka << "x"
                      << vyska << ": " << rozdil
                      << "\nThe scene:\n" << textSceny(mn, poc);
        stejne = false;
    }
    return stejne;
}

} // namespace

TEST_F(RychleJakoVyklad, VzoroveSceny) {
    EXPECT_TRUE(kazdaVzorovaScena([](const Vzor &s) {
        for (auto [sirka, vyska] : {std::pair{640, 480}, std::pair{1920, 1080}, std::pair{13, 7}, std::pair{641, 1}})
            stejneJakoVyklad(s.mn, s.poc, sirka, vyska, s.jmeno);
    })) << "no sample scenes";
}

TEST_F(RychleJakoVyklad, SirsiNezPasSloupcu) {
    // The fast vid2 draws a screen wider than 2048 columns in strips of 2048, each
    // strip's scene x continuing the row's running sum, and the fast zbuf's rows are
    // as long: the sample scenes across one and two strip borders (2049 and 4100
    // columns, the last strip 4 columns wide), and just at the first (2048), at 4:3
    // so that the scene reaches across the first border.
    EXPECT_TRUE(kazdaVzorovaScena([](const Vzor &s) {
        for (int sirka : {2048, 2049, 4100})
            stejneJakoVyklad(s.mn, s.poc, sirka, sirka / 4 * 3, s.jmeno);
    })) << "no sample scenes";
}


TEST_F(RychleJakoVyklad, NahodneSceny) {
    NahodnaScena nahoda(20261224);
    for (int n = 0; n < 300; n++) {
        Vzor s;
        nahoda.vytvor(&s);
        if (s.poc == 0) continue;
        const int sirka = nahoda.celeMezi(1, 200), vyska = nahoda.celeMezi(1, 150);
        if (!stejneJakoVyklad(s.mn, s.poc, sirka, vyska, "random scene " + std::to_string(n))) break;
    }
}

TEST_F(RychleJakoVyklad, MaloRadkuAUzkeRadky) {
    // The fast zbuf walks several rows at once: screens of 1 to 17 rows drawn hit
    // every remainder of its groups of rows, and narrow screens (1 to 5 columns)
    // end the walks at the buffer's end in every lane.
    EXPECT_TRUE(kazdaVzorovaScena([](const Vzor &s) {
        for (int radku = 1; radku <= 17; radku++)
            for (int sloupcu : {1, 2, 5, 97})
                if (!stejneJakoVyklad(s.mn, s.poc, sloupcu + 1, radku + 1, s.jmeno)) return;
    })) << "no sample scenes";
}

TEST_F(RychleJakoVyklad, NahodneRadkyPresVrcholy) {
    // The span fill alone on rows that pass exactly through vertices and along
    // horizontal sides, which a drawing's running y seldom hits: every polygon of
    // the random scenes, every vertex's y and a few rows between, a random mapping.
    NahodnaScena nahoda(7);
    for (int n = 0; n < 100; n++) {
        Vzor s;
        nahoda.vytvor(&s);
        for (int k = 0; k < s.poc; k++) {
            const mnohouhelnik &m = s.mn[k];
            std::vector<float> radky;
            for (int i = 0; i < m.pocet_bodu; i++) radky.push_back(m.body[i].y);
            for (int i = 0; i < 5; i++) radky.push_back(static_cast<float>(nahoda.mezi(m.miy - 1, m.may + 1)));
            const int delka = nahoda.celeMezi(1, 300);
            const float krok = static_cast<float>((m.max - m.mix + 2) * nahoda.mezi(0.5, 2) / delka);
            const float Ox = static_cast<float>(m.mix - nahoda.mezi(-0.5, 1.5) * (m.max - m.mix + 1));
            for (float y : radky) {
                std::vector<pol_buf> a(static_cast<size_t>(delka), pol_buf{-40000, 0}), b = a;
                const int ra = vyplnBufferRychle(a.data(), delka, m, y, Ox, krok);
                const int rb = vyplnBuffer(b.data(), delka, m, y, Ox, krok);
                std::string rozdil = ra == rb ? "" : "results " + std::to_string(ra) + " and " + std::to_string(rb);
                for (int j = 0; j < delka && rozdil.empty(); j++)
                    if (a[j].barva != b[j].barva || hl(a[j]) != hl(b[j])) rozdil = "cell " + std::to_string(j);
                if (!rozdil.empty()) {
                    char mapa[120];
                    snprintf(mapa, sizeof mapa, "y %.9g, Ox %.9g, krok %.9g, %d cells", static_cast<double>(y),
                             static_cast<double>(Ox), static_cast<double>(krok), delka);
                    FAIL() << "vyplnBufferRychle (" << vektoryRychlych() << " vectors) differs from the lecture fill at " << rozdil << " (" << mapa
                           << ") for the polygon\n" << textSceny(&m, 1);
                }
            }
        }
    }
}

namespace {

// A band form of a renderer: rows od..po-1 (render/render.h).
using pas = void (*)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po);
const struct {
    const char *jmeno;
    renderer cely;
    pas radky;
} pasove[] = {
    {"zbuf", kresliZbuf, [](const mnohouhelnik *mn, int n, int32_t x, int32_t y, int32_t od, int32_t po) {
         zbufRadky(mn, n, x, y, od, po);
     }},
    {"vid2", kresliVid2, vid2Radky},
    {"fast zbuf", kresliZbufRychle, [](const mnohouhelnik *mn, int n, int32_t x, int32_t y, int32_t od, int32_t po) {
         zbufRychleRadky(mn, n, x, y, od, po);
     }},
    {"fast vid2", kresliVid2Rychle, vid2RychleRadky},
};

// The bands of rows 0..radku-1 cut at the rows rezy (sorted, within 1..radku-1).
std::vector<std::pair<int32_t, int32_t>> pasyMezi(int32_t radku, std::vector<int32_t> rezy) {
    std::vector<std::pair<int32_t, int32_t>> v;
    int32_t od = 0;
    rezy.push_back(radku);
    for (int32_t r : rezy) {
        if (r > od) v.push_back({od, r});
        od = std::max(od, r);
    }
    return v;
}

// Every form's picture drawn band by band against its whole drawing: each row a band
// of its own, drawn bottom band first; bands cut at random rows; and each band of an
// uneven cut drawn alone, which must put its rows as the whole drawing does and
// leave every other row as the cleared screen has it. false after a failure.
bool pasyJakoCely(const mnohouhelnik *mn, int poc, int sirka, int vyska, const std::string &co, std::mt19937 &los) {
    const int32_t radku = vyska - 1;
    std::vector<std::pair<int32_t, int32_t>> poRadcich;
    for (int32_t i = radku - 1; i >= 0; i--) poRadcich.push_back({i, i + 1});
    std::vector<int32_t> rezy;
    for (int k = 0; k < 3 && radku > 1; k++) rezy.push_back(std::uniform_int_distribution<int32_t>(1, radku - 1)(los));
    std::sort(rezy.begin(), rezy.end());
    const std::vector<std::pair<int32_t, int32_t>> nahodne = pasyMezi(radku, rezy);
    const std::vector<std::pair<int32_t, int32_t>> nerovne = pasyMezi(radku, {1, radku / 2 + 1});
    const size_t radek = static_cast<size_t>(sirka);
    for (const auto &f : pasove) {
        const std::vector<unsigned char> cely = nakresliVPameti(mn, poc, f.cely, sirka, vyska);
        const auto nakresliPasy = [&](const std::vector<std::pair<int32_t, int32_t>> &pasy) {
            return snimekKresby(sirka, vyska, [&](int32_t maxx, int32_t maxy) {
                for (auto [od, po] : pasy) f.radky(mn, poc, maxx, maxy, od, po);
            });
        };
        std::string rozdil = prvniRozdil(cely, nakresliPasy(poRadcich), sirka, "whole", "row by row");
        if (rozdil.empty()) rozdil = prvniRozdil(cely, nakresliPasy(nahodne), sirka, "whole", "random bands");
        for (auto [od, po] : nerovne) {
            if (!rozdil.empty()) break;
            std::vector<unsigned char> jen(cely.size(), 0);
            std::copy(cely.begin() + static_cast<std::ptrdiff_t>(od * radek),
                      cely.begin() + static_cast<std::ptrdiff_t>(po * radek),
                      jen.begin() + static_cast<std::ptrdiff_t>(od * radek));
            rozdil = prvniRozdil(jen, nakresliPasy({{od, po}}), sirka, "whole",
                                 ("band " + std::to_string(od) + ".." + std::to_string(po) + " alone").c_str());
        }
        if (rozdil.empty()) continue;
        ADD_FAILURE() << f.jmeno << " (" << vektoryRychlych() << " vectors) in bands on " << co << " at " << sirka
                      << "x" << vyska << ": " << rozdil << "\nThe scene:\n" << textSceny(mn, poc);
        return false;
    }
    return true;
}

} // namespace

TEST_F(RychleJakoVyklad, PasyRadkuJakoCelyObraz) {
    // The bands must reach each row with the whole drawing's running y, and the fast
    // zbuf's groups of rows then start at the band's first row, not a multiple of
    // the group: sizes of 1, 3 and 17 rows besides the usual ones.
    std::mt19937 los(26);
    EXPECT_TRUE(kazdaVzorovaScena([&](const Vzor &s) {
        for (auto [sirka, vyska] : {std::pair{640, 480}, std::pair{97, 18}, std::pair{41, 4}, std::pair{13, 2}})
            if (!pasyJakoCely(s.mn, s.poc, sirka, vyska, s.jmeno, los)) return;
    })) << "no sample scenes";
    NahodnaScena nahoda(2026);
    for (int n = 0; n < 60; n++) {
        Vzor s;
        nahoda.vytvor(&s);
        if (s.poc == 0) continue;
        const int sirka = nahoda.celeMezi(2, 160), vyska = nahoda.celeMezi(2, 90);
        if (!pasyJakoCely(s.mn, s.poc, sirka, vyska, "random scene " + std::to_string(n), los)) break;
    }
}

namespace {

// The four forms on one scene that collapses to one point; the per-pixel lecture
// form's picture is the reference. false (after a failure that prints the scene) when
// a picture differs.
bool stejneVJedinemBode(const mnohouhelnik *mn, int poc, int sirka, int vyska, const std::string &co) {
    const std::vector<unsigned char> vid2 = nakresliVPameti(mn, poc, kresliVid2, sirka, vyska);
    const struct {
        const char *jmeno;
        renderer r;
    } formy[] = {{"zbuf", kresliZbuf}, {"fast zbuf", kresliZbufRychle}, {"fast vid2", kresliVid2Rychle}};
    bool stejne = true;
    for (const auto &f : formy) {
        std::string rozdil = prvniRozdil(vid2, nakresliVPameti(mn, poc, f.r, sirka, vyska), sirka, "vid2", f.jmeno);
        if (rozdil.empty()) continue;
        ADD_FAILURE() << f.jmeno << " (" << vektoryRychlych() << " vectors) against vid2 on " << co << " at " << sirka << "x" << vyska << ": "
                      << rozdil << "\nThe scene:\n" << textSceny(mn, poc);
        stejne = false;
    }
    return stejne;
}

} // namespace

TEST_F(JedinyBod, RadekBezHranRozhodujeBod) {
    // A scene that collapses to one point (krok 0) where the row through that point
    // meets none of the polygon's edges (the point lies within the integer bounds but
    // between the vertices' y): the point alone decides, so every form draws the
    // polygon's colour there. The two memory screens of 2x2 and 13x7 are drawn as
    // 1x1 and 12x6 pixels.
    const struct {
        const char *co;
        std::string text;
        int sirka, vyska;
        int barva;   // the colour of pixel (0, 0)
    } pripady[] = {
        {"a sliver near the coordinate bounds, its half-planes holding the point below it",
         "3\n-32767.818\t32766.754\t3\n-32767.924\t32766.375\t1\n-32767.838\t32766.685\t0\n", 2, 2, 1},
        {"a quadrilateral beside the origin, its half-planes holding it", std::string("4\n.6.1!250\n.6.4 0\n.5.8.5\n.6.3!250", 33),
         13, 7, 1},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        Vzor s;
        ASSERT_GT(nactiVzorZTextu(p.text, &s), 0);
        float krok, Ox, Oy, miz;
        urciKoef(s.mn, s.poc, static_cast<float>(p.sirka - 1), static_cast<float>(p.vyska - 1), &krok, &Ox, &Oy, &miz);
        ASSERT_EQ(krok, 0.0f) << "the scene collapses to one point";
        EXPECT_EQ(nakresliVPameti(s.mn, s.poc, kresliVid2, p.sirka, p.vyska)[0], p.barva);
        stejneVJedinemBode(s.mn, s.poc, p.sirka, p.vyska, p.co);
    }
}

TEST_F(JedinyBod, NahodneSceny) {
    // Random scenes of 1 to 6 convex polygons whose every vertex lies strictly inside
    // one unit cell, so that every bound truncates to the same point and krok is 0:
    // near the origin (the cell -1..1 truncates to 0 from both sides), anywhere, and
    // at the coordinate bounds. The point may lie inside a polygon, on its outline or
    // off it; a sliver's half-planes may hold the point though the row through it
    // meets none of its edges.
    std::mt19937 los(28);
    auto mezi = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(los); };
    auto celeMezi = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(los); };
    int jedinych = 0;
    bool stejne = true;
    for (int n = 0; n < 3000 && stejne; n++) {
        double x0, y0, sirkaBunky = 1;   // the cell: x0 .. x0 + sirkaBunky, the same in y
        switch (celeMezi(0, 2)) {
        case 0: x0 = y0 = -1; sirkaBunky = 2; break;
        case 1: x0 = celeMezi(1, 32765); y0 = celeMezi(1, 32765); break;
        default: x0 = celeMezi(0, 1) ? 32766 : -32767; y0 = celeMezi(0, 1) ? 32766 : -32767; break;
        }
        Vzor s;
        const int chtene = celeMezi(1, 6);
        for (int pokus = 0; s.poc < chtene && pokus < 100; pokus++) {
            // In a tilted plane: the corners of an ellipse at sorted angles inside the
            // cell, or a triangle of three points anywhere in it, or a sliver.
            const double pz = mezi(-5, 5), kx = mezi(-3, 3), ky = mezi(-3, 3);
            std::vector<std::pair<double, double>> xy;
            if (celeMezi(0, 1)) {
                const double rx = mezi(0.02, 0.5) * sirkaBunky, ry = mezi(0.02, 0.5) * sirkaBunky;
                const double sx = mezi(x0 + rx, x0 + sirkaBunky - rx), sy = mezi(y0 + ry, y0 + sirkaBunky - ry);
                std::vector<double> uhly(static_cast<size_t>(celeMezi(3, 8)));
                for (double &u : uhly) u = mezi(0, 2 * std::numbers::pi);
                std::sort(uhly.begin(), uhly.end());
                for (double u : uhly) xy.push_back({sx + 0.999 * rx * std::cos(u), sy + 0.999 * ry * std::sin(u)});
            } else {
                for (int v = 0; v < 3; v++)
                    xy.push_back({x0 + sirkaBunky * mezi(0.001, 0.999), y0 + sirkaBunky * mezi(0.001, 0.999)});
                if (celeMezi(0, 1)) {
                    // A sliver: the third point just off the line of the first two.
                    const double t = mezi(0.2, 0.8), odchylkaBodu = mezi(-0.01, 0.01);
                    const double dx = xy[1].first - xy[0].first, dy = xy[1].second - xy[0].second;
                    xy[2] = {xy[0].first + t * dx - odchylkaBodu * dy, xy[0].second + t * dy + odchylkaBodu * dx};
                }
            }
            std::vector<bod3d> body;
            for (auto [x, y] : xy)
                body.push_back({static_cast<float>(x), static_cast<float>(y),
                                static_cast<float>(pz + kx * (x - x0) + ky * (y - y0))});
            if (kontrola(body.data(), static_cast<int>(body.size())) != 1) continue;
            if (!pridejPlochu(&s, body, s.poc + 1)) continue;
            const float nz = s.mn[s.poc - 1].plocha.n.z;
            if (!(nz > odchylka || nz < -odchylka)) {
                s.poc--;
                uvolni(s.mn[s.poc].body);
                uvolni(s.mn[s.poc].pol);
            }
        }
        if (s.poc == 0) continue;
        const int sirka = celeMezi(2, 20), vyska = celeMezi(2, 12);
        float krok, Ox, Oy, miz;
        urciKoef(s.mn, s.poc, static_cast<float>(sirka - 1), static_cast<float>(vyska - 1), &krok, &Ox, &Oy, &miz);
        if (krok != 0) continue;   // a vertex rounded onto the cell's border
        jedinych++;
        stejne = stejneVJedinemBode(s.mn, s.poc, sirka, vyska, "random one-point scene " + std::to_string(n));
    }
    if (stejne) {
        EXPECT_GT(jedinych, 2000) << "scenes that collapse to one point";
    }
}

TEST_F(PametovaObrazovka, ZahratiNicNeukaze) {
    // The warm-up draws only while no screen is open; with one open it leaves the
    // picture as it is, and without one the next drawing is unchanged by it.
    Vzor s;
    obrazovaScena(s);
    otevri(23, 11);
    zbuf(s.mn, s.poc, 22, 10);
    const std::vector<std::string> pred = obraz();
    for (int rychle : {0, 1}) zahrejRenderery(rychle);
    EXPECT_EQ(obraz(), pred);
    closegraph();
    for (int rychle : {0, 1}) zahrejRenderery(rychle);
    otevri(23, 11);
    zbuf(s.mn, s.poc, 22, 10);
    EXPECT_EQ(obraz(), pred);
}

TEST_F(PametovaObrazovka, RychleJakoVykladVeVyrezuAPresOkraj) {
    if (const char *proc = zvolVektory()) GTEST_SKIP() << proc;
    // The fast renderers write whole rows only when the viewport is the whole screen;
    // in a smaller viewport, or asked for more columns and rows than the screen has,
    // both draw what putpixel lets through, as the lecture ones do, and asked for
    // fewer they leave the rest of the screen as it was.
    Vzor s;
    obrazovaScena(s);
    struct Pripad {
        const char *co;
        int levy, horni, pravy, dolni, orez;   // the viewport
        int maxx, maxy;
    } pripady[] = {
        {"a viewport inside the screen, clipped", 3, 2, 15, 8, 1, 22, 10},
        {"a viewport inside the screen, not clipped", 3, 2, 15, 8, 0, 22, 10},
        {"more columns and rows than the screen", 0, 0, 22, 10, 1, 30, 14},
        {"fewer columns and rows than the screen, one row", 0, 0, 22, 10, 1, 9, 1},
        {"fewer columns and rows than the screen, three rows", 0, 0, 22, 10, 1, 14, 3},
    };
    const renderer rychle[] = {kresliZbufRychle, kresliVid2Rychle}, vyklad[] = {kresliZbuf, kresliVid2};
    for (const Pripad &p : pripady) {
        for (int r = 0; r < 2; r++) {
            std::vector<std::string> obrazy[2];
            for (int k = 0; k < 2; k++) {
                otevri(23, 11);
                // A picture under it: what the renderer does not draw must stay.
                for (int y = 0; y < 11; y++)
                    for (int x = 0; x < 23; x++) putpixel(x, y, 7);
                setviewport(p.levy, p.horni, p.pravy, p.dolni, p.orez);
                (k ? vyklad : rychle)[r](s.mn, s.poc, p.maxx, p.maxy);
                obrazy[k] = obraz();
                closegraph();
            }
            EXPECT_EQ(obrazy[0], obrazy[1]) << p.co << (r ? ", vid2" : ", zbuf");
        }
    }
    otevri(23, 11);
}
