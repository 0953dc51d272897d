// The view mapping and both renderers on tiny screens with exact expected pictures.
// Polygons are built by hand here (bounds, plane and half-planes from the vertices),
// so these tests do not depend on the scene reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <deque>
#include <string>
#include <vector>

#include "platform/grafika.h"
#include "platform/konzole.h"
#include "podpora.h"
#include "render/render.h"
#include "scene/scena.h"
#include "vzor.h"

namespace {

// A scene of hand-built polygons that owns their arrays.
struct Scena {
    std::deque<std::vector<bod3d>> body;
    std::deque<std::vector<polorovina>> pol;
    std::vector<mnohouhelnik> mn;

    void pridej(std::vector<bod3d> v, int barva) {
        body.push_back(std::move(v));
        std::vector<bod3d> &b = body.back();
        const int n = static_cast<int>(b.size());
        std::vector<polorovina> p(static_cast<size_t>(n));
        for (int i = 0; i < n; i++) {
            bod3d A = b[static_cast<size_t>(i)], B = b[static_cast<size_t>((i + 1) % n)];
            polorovina h{A.y - B.y, B.x - A.x, 0};
            h.c = -(h.a * A.x + h.b * A.y);
            // Orient it so that a vertex off the line is inside.
            for (int k = 2; k < n; k++) {
                bod3d C = b[static_cast<size_t>((i + k) % n)];
                float s = h.a * C.x + h.b * C.y + h.c;
                if (std::fabs(s) > 0.001f) {
                    if (s < 0) h = {-h.a, -h.b, -h.c};
                    break;
                }
            }
            p[static_cast<size_t>(i)] = h;
        }
        pol.push_back(std::move(p));
        mnohouhelnik m{};
        m.pocet_bodu = static_cast<int16_t>(n);
        m.max = m.mix = static_cast<int16_t>(b[0].x);
        m.may = m.miy = static_cast<int16_t>(b[0].y);
        m.miz = static_cast<int16_t>(b[0].z);
        for (const bod3d &q : b) {
            if (m.max < q.x) m.max = static_cast<int16_t>(q.x);
            if (m.mix > q.x) m.mix = static_cast<int16_t>(q.x);
            if (m.may < q.y) m.may = static_cast<int16_t>(q.y);
            if (m.miy > q.y) m.miy = static_cast<int16_t>(q.y);
            if (m.miz > q.z) m.miz = static_cast<int16_t>(q.z);
        }
        m.body = b.data();
        rovina r{};
        r.A = b[0];
        r.u = {b[1].x - b[0].x, b[1].y - b[0].y, b[1].z - b[0].z};
        r.v = {b[2].x - b[0].x, b[2].y - b[0].y, b[2].z - b[0].z};
        r.n = {r.u.y * r.v.z - r.u.z * r.v.y, r.u.z * r.v.x - r.u.x * r.v.z,
               r.u.x * r.v.y - r.u.y * r.v.x};
        r.d = -(r.n.x * r.A.x + r.n.y * r.A.y + r.n.z * r.A.z);
        m.plocha = r;
        m.pol = pol.back().data();
        m.barva = static_cast<int16_t>(barva);
        mn.push_back(m);
    }
    int pocet() const { return static_cast<int>(mn.size()); }
};

// A rectangle in the plane z = const.
std::vector<bod3d> obdelnik(float x1, float y1, float x2, float y2, float z) {
    return {{x1, y1, z}, {x2, y1, z}, {x2, y2, z}, {x1, y2, z}};
}

// A cell's depth by value: the packed field cannot be bound to a reference.
float hl(const pol_buf &b) { return b.sour_z; }

// The memory screen of sirka x vyska pixels, open.
struct PametovaObrazovka : ::testing::Test {
    void otevri(int sirka, int vyska) {
        static const graf_ovladac *const jen_pamet[] = {&graf_pamet};
        nastavGrafiku(jen_pamet, 1);
        grafPametVelikost(sirka, vyska);
        int drv = 0, mode = 0;
        initgraph(&drv, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
    void TearDown() override {
        closegraph();
        nastavGrafiku(nullptr, 0);
        grafPametVelikost(640, 480);
        nastavPamet(nullptr);
        realnaKonzole();
    }
    // The framebuffer as text rows, '.' for colour 0, hex digits for the others.
    static std::vector<std::string> obraz() {
        int s = 0, v = 0;
        const unsigned char *p = grafSnimek(&s, &v);
        std::vector<std::string> radky;
        for (int y = 0; y < v; y++) {
            std::string r;
            for (int x = 0; x < s; x++) {
                int c = p[y * s + x];
                r += c == 0 ? '.' : "0123456789abcdef"[c];
            }
            radky.push_back(r);
        }
        return radky;
    }
};

// The scene of the picture tests: on a 23x11 screen (maxx 22, maxy 10) its bounds
// x 1..21, y 0..8 give krok 1, Ox 0 and Oy 9, so column j is x = j, row i is y = 9 - i.
Scena obrazovaScena() {
    Scena s;
    s.pridej({{1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, 1);        // a horizontal bottom edge, top vertex
    s.pridej({{21, 8, 0}, {20, 8, 0}, {21, 7, 0}}, 2);     // a horizontal top edge
    s.pridej(obdelnik(2.9f, 3, 5.1f, 5, 0), 3);            // the span from 2.9 to 5.1
    s.pridej(obdelnik(8, 2, 12, 6, 0), 4);                 // overlapped by the nearer next one
    s.pridej(obdelnik(10, 4, 14, 8, 1), 5);
    s.pridej(obdelnik(16, 1, 18, 3, 2), 6);                // equal depth: the earlier wins
    s.pridej(obdelnik(17, 2, 19, 4, 2), 7);
    // A triangle whose row y = 6 runs through its middle vertex (1, 6), met first by
    // the two edges that end there, the third edge crossing at x = 6.
    s.pridej({{4, 8, 0}, {1, 6, 0}, {7, 5, 0}}, 8);
    return s;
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
        Scena s;
        for (const auto &v : p.plochy) s.pridej(v, 1);
        float krok = -1, Ox = -1, Oy = -1, miz = -1;
        urciKoef(s.mn.data(), s.pocet(), p.maxx, p.maxy, &krok, &Ox, &Oy, &miz);
        EXPECT_NEAR(krok, p.krok, 1e-6);
        EXPECT_NEAR(Ox, p.Ox, 1e-4);
        EXPECT_NEAR(Oy, p.Oy, 1e-4);
        EXPECT_EQ(miz, static_cast<float>(p.miz));
    }
}

TEST(Zobrazeni, FaktorJeDvojitaPresnost) {
    // 110 / 479 with the factor 1.1 in double, rounded to float only at the end.
    Scena s;
    s.pridej({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 1);
    float krok, Ox, Oy, miz;
    urciKoef(s.mn.data(), 1, 639, 479, &krok, &Ox, &Oy, &miz);
    EXPECT_EQ(krok, static_cast<float>(100.0f * 1.1 / 479.0f));
    EXPECT_EQ(Oy, (479.0f / 2) * krok + 50.0f);
    EXPECT_EQ(Ox, 50.0f - (639.0f / 2) * krok);
    EXPECT_NEAR(Oy, 105, 1e-4);
    EXPECT_NEAR(Ox, -23.4, 0.05);
}

TEST(Zobrazeni, UrciMaximaPresPlochy) {
    Scena s;
    s.pridej({{-2.5f, -0.5f, 1.9f}, {3.7f, -0.5f, -1.2f}, {0.5f, 4.2f, 0}}, 1);
    s.pridej({{5, 1, 4}, {9, 1, 4}, {9, 3, 4}}, 2);
    float max, may, mix, miy, miz;
    urciMaxima(s.mn.data(), 2, &max, &may, &mix, &miy, &miz);
    EXPECT_EQ(max, 9);
    EXPECT_EQ(may, 4);
    EXPECT_EQ(mix, -2);
    EXPECT_EQ(miy, 0);
    EXPECT_EQ(miz, -1);
    // Only the first pocetmnoh polygons count.
    urciMaxima(s.mn.data(), 1, &max, &may, &mix, &miy, &miz);
    EXPECT_EQ(max, 3);
}

TEST_F(PametovaObrazovka, ZbufObrazovaScena) {
    otevri(23, 11);
    Scena s = obrazovaScena();
    ASSERT_EQ(zbuf(s.mn.data(), s.pocet(), getmaxx(), getmaxy()), 1);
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
    Scena s = obrazovaScena();
    vid2(s.mn.data(), s.pocet(), getmaxx(), getmaxy());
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
Scena scenaZaMezemi() {
    Scena s;
    s.pridej(obdelnik(0, 0, 9.9f, 4.9f, 0), 1);
    s.pridej({{10, 0, 1}, {10.5f, 0, 1}, {10, 0.4f, 1}}, 2);
    return s;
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
    Scena s = scenaZaMezemi();
    otevri(23, 11);
    ASSERT_EQ(zbuf(s.mn.data(), s.pocet(), getmaxx(), getmaxy()), 1);
    EXPECT_EQ(obraz(), cekane_z) << "zbuf: drawn to the true edge in x, cut in y";
    closegraph();
    otevri(23, 11);
    vid2(s.mn.data(), s.pocet(), getmaxx(), getmaxy());
    EXPECT_EQ(obraz(), cekane_v) << "vid2: cut at the integer bounds in x and y";
}

TEST_F(PametovaObrazovka, KrokNulaUkazeBarvuJedinehoBodu) {
    // Every bound truncates to 0: krok is 0 and every pixel stands for (0, 0), which
    // both polygons cover; the second is nearer.
    Scena s;
    s.pridej({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}}, 3);
    s.pridej({{-0.6f, -0.4f, 0.5f}, {0.6f, -0.4f, 0.5f}, {0, 0.6f, 0.5f}}, 9);
    std::vector<std::string> cekane = {"9999.", "9999.", "9999.", "....."};
    otevri(5, 4);
    ASSERT_EQ(zbuf(s.mn.data(), s.pocet(), getmaxx(), getmaxy()), 1);
    EXPECT_EQ(obraz(), cekane);
    closegraph();
    otevri(5, 4);
    vid2(s.mn.data(), s.pocet(), getmaxx(), getmaxy());
    EXPECT_EQ(obraz(), cekane);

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
};

TEST(VyplnBuffer, Rozpeti29Az51) {
    // The plane z = x, so each cell's depth shows where it was sampled.
    Scena s;
    s.pridej({{2.9f, 0, 2.9f}, {5.1f, 0, 5.1f}, {5.1f, 2, 5.1f}, {2.9f, 2, 2.9f}}, 6);
    Radek r;
    EXPECT_EQ(vyplnBuffer(r.buf, 8, s.mn[0], 1, 0, 1), 1);
    for (int j = 0; j < 8; j++) EXPECT_EQ(r.buf[j].barva, (j >= 2 && j <= 4) ? 6 : 0) << "cell " << j;
    EXPECT_NEAR(hl(r.buf[2]), 2.9, 1e-5);   // from the crossing, not from x = 2
    EXPECT_NEAR(hl(r.buf[3]), 3.9, 1e-5);
    EXPECT_NEAR(hl(r.buf[4]), 4.9, 1e-5);
    EXPECT_EQ(hl(r.buf[5]), -100);          // x = 5.9 is past the span's end 5.1
}

TEST(VyplnBuffer, RadekMimoAJedinyBodAOrez) {
    Scena s;
    s.pridej({{-2.5f, 0, 0}, {6, 0, 0}, {1, 4, 0}}, 5);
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
        std::string dostal;
        for (const pol_buf &b : r.cely) dostal += b.barva ? static_cast<char>('0' + b.barva) : '.';
        EXPECT_EQ(dostal, p.cekane);
    }
}

TEST(VyplnBuffer, TriHranyVeVrcholuBerouKrajniPrusecky) {
    // A quadrilateral listed so that edges 0 and 1 meet at the side vertex (0, 5),
    // the row through it also crossing edge 2 at x = 8 and edge 3 at x = 8.
    Scena s;
    s.pridej({{4, 9, 0}, {0, 5, 0}, {4, 1, 0}, {8, 5, 0}}, 7);
    Radek r;
    EXPECT_EQ(vyplnBuffer(r.buf, 10, s.mn[0], 5, 0, 1), 1);
    std::string dostal;
    for (int j = 0; j < 10; j++) dostal += r.buf[j].barva ? '7' : '.';
    EXPECT_EQ(dostal, "777777777.");
}

// A heap that counts, or fails.
int pocet_prideleni = 0, pocet_uvolneni = 0;
size_t posledni_pocet = 0, posledni_velikost = 0;
void *pocitanePridel(size_t pocet, size_t velikost) {
    pocet_prideleni++;
    posledni_pocet = pocet;
    posledni_velikost = velikost;
    return calloc(pocet, velikost);
}
void pocitaneUvolni(void *b) {
    pocet_uvolneni++;
    free(b);
}
void *zadnaPamet(size_t, size_t) { return nullptr; }
const pamet_ovladac pocitana = {"counting", pocitanePridel, pocitaneUvolni};
const pamet_ovladac prazdna = {"empty", zadnaPamet, free};

TEST_F(PametovaObrazovka, ZbufBereJedenRadekABufferVraci) {
    otevri(23, 11);
    Scena s = obrazovaScena();
    pocet_prideleni = pocet_uvolneni = 0;
    nastavPamet(&pocitana);
    ASSERT_EQ(zbuf(s.mn.data(), s.pocet(), 22, 10), 1);
    nastavPamet(nullptr);
    EXPECT_EQ(pocet_prideleni, 1);
    EXPECT_EQ(pocet_uvolneni, 1);
    EXPECT_EQ(posledni_pocet, 22u);
    EXPECT_EQ(posledni_velikost, 6u);
}

TEST_F(PametovaObrazovka, ZbufBezPametiHlasiACekaNaKlavesu) {
    otevri(23, 11);
    Scena s = obrazovaScena();
    nastavPamet(&prazdna);
    nullKonzole(std::string("\0Hq", 3));   // an extended key, then one more key
    EXPECT_EQ(zbuf(s.mn.data(), s.pocet(), 22, 10), 0);
    nastavPamet(nullptr);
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
    EXPECT_EQ(nullChyby(),
              "No graphics screen: no display to open a window on, and standard output is not a "
              "terminal (nothing here)");
    nastavKonec(nullptr);
    realnaKonzole();
    nastavGrafiku(nullptr, 0);
}

TEST_F(PametovaObrazovka, InicGrafOtevreCelouObrazovku) {
    static const graf_ovladac *const jen_pamet[] = {&graf_pamet};
    nastavGrafiku(jen_pamet, 1);
    grafPametVelikost(8, 6);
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
    std::vector<std::string> jmena = vzoroveSceny();
    ASSERT_FALSE(jmena.empty()) << "no sample scenes";
    for (const std::string &jmeno : jmena) {
        // jednotky.txt shows the truncated-bounds trap on purpose: in the 0..1 range
        // a polygon's fraction beyond its integer x bound is many pixels wide; vid2
        // cuts it at the bound and zbuf draws it to its edge, so whole spans differ.
        if (jmeno.ends_with("/jednotky.txt")) continue;
        Vzor s;
        nactiVzor(jmeno, &s);
        if (s.poc == 0) continue;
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
    }
}
