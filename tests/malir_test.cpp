// The painter's algorithm, the BSP tree and area subdivision (render/malovani.h)
// against the per-pixel test whose sampling they use: the same picture but for the
// pixels where the answer is a tie or lies on an intersection or a split line. Such
// a pixel always lies where the per-pixel picture has two colours next to each
// other, and there are few of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/grafika.h"
#include "podpora.h"
#include "render/algoritmy.h"
#include "render/malovani.h"
#include "render/render.h"
#include "vzor.h"

namespace {

const renderer kresliMalir = [](const mnohouhelnik *mn, int poc, int32_t maxx, int32_t maxy) {
    malir(mn, poc, maxx, maxy);
};
const renderer kresliMalirBezDeleni = [](const mnohouhelnik *mn, int poc, int32_t maxx, int32_t maxy) {
    malir(mn, poc, maxx, maxy, false);
};
const renderer kresliBsp = [](const mnohouhelnik *mn, int poc, int32_t maxx, int32_t maxy) {
    bsp(mn, poc, maxx, maxy);
};
const renderer kresliWarnock = [](const mnohouhelnik *mn, int poc, int32_t maxx, int32_t maxy) {
    warnock(mn, poc, maxx, maxy);
};

// The work counted by the template forms, by key.
struct Pocty {
    int64_t v[MAX_CITACU] = {};
    int64_t operator[](int k) const { return v[k]; }
};
Pocty malirem(const Vzor &s, int32_t maxx, int32_t maxy, bool deleni) {
    Pocty p;
    pocitadlo_klicu c(p.v);
    EXPECT_EQ(malir(s.mn, s.poc, maxx, maxy, deleni, c), 1);
    return p;
}
Pocty stromem(const Vzor &s, int32_t maxx, int32_t maxy) {
    Pocty p;
    pocitadlo_klicu c(p.v);
    EXPECT_EQ(bsp(s.mn, s.poc, maxx, maxy, c), 1);
    return p;
}
Pocty okny(const Vzor &s, int32_t maxx, int32_t maxy) {
    Pocty p;
    pocitadlo_klicu c(p.v);
    EXPECT_EQ(warnock(s.mn, s.poc, maxx, maxy, c), 1);
    return p;
}

struct Algoritmus {
    const char *jmeno;
    renderer kresli;
};
const Algoritmus algoritmy[] = {{"painter", kresliMalir}, {"bsp", kresliBsp}, {"warnock", kresliWarnock}};

// How a picture differs from the reference picture of the same size.
struct Rozdil {
    int ruznych = 0;        // pixels of another colour
    int vJednolitem = 0;    // of them, those whose 3x3 neighbourhood in the reference
                            // is one colour (inside a region, not at a boundary)
    int pixelu = 0;
};

Rozdil porovnej(const std::vector<unsigned char> &obraz, const std::vector<unsigned char> &vzor,
                int sirka, int vyska) {
    Rozdil r;
    r.pixelu = sirka * vyska;
    for (int i = 0; i < vyska; i++)
        for (int j = 0; j < sirka; j++) {
            const size_t k = static_cast<size_t>(i) * static_cast<size_t>(sirka) + static_cast<size_t>(j);
            if (obraz[k] == vzor[k]) continue;
            r.ruznych++;
            bool jednolite = true;
            for (int di = -1; di <= 1; di++)
                for (int dj = -1; dj <= 1; dj++) {
                    const int ii = i + di, jj = j + dj;
                    if (ii < 0 || jj < 0 || ii >= vyska || jj >= sirka) continue;
                    if (vzor[static_cast<size_t>(ii) * static_cast<size_t>(sirka) + static_cast<size_t>(jj)] != vzor[k])
                        jednolite = false;
                }
            r.vJednolitem += jednolite;
        }
    return r;
}

// The rule: every differing pixel at a boundary of the reference, at most 1 %.
void ocekavejPresne(const Rozdil &r, const std::string &co) {
    EXPECT_EQ(r.vJednolitem, 0) << co << ": pixels differ inside a region of one colour";
    EXPECT_LE(100 * r.ruznych, r.pixelu) << co << ": more than 1 % of the pixels differ";
}

// A random scene maker: convex polygons (points on an ellipse, sorted by angle) in
// tilted planes over a 400 x 300 area, so that they overlap, cut through each
// other and lie in cycles.
void nahodnaScena(uint32_t seed, Vzor *v) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<float> r01(0, 1);
    const int polygonu = 2 + static_cast<int>(g() % 14);
    for (int k = 0; k < polygonu; k++) {
        const int vrcholu = 3 + static_cast<int>(g() % 6);
        const float cx = 400 * r01(g), cy = 300 * r01(g);
        const float rx = 20 + 150 * r01(g), ry = 20 + 150 * r01(g);
        const float natoceni = 6.2831853f * r01(g);
        // The plane z = a*x + b*y + c through the centre at a random depth.
        const float a = 0.6f * (r01(g) - 0.5f), b = 0.6f * (r01(g) - 0.5f), z0 = 100 * r01(g);
        std::vector<float> uhly;
        for (int i = 0; i < vrcholu; i++) uhly.push_back(6.2831853f * r01(g));
        std::sort(uhly.begin(), uhly.end());
        std::vector<bod3d> body;
        for (float u : uhly) {
            const float ex = rx * std::cos(u), ey = ry * std::sin(u);
            const float x = cx + ex * std::cos(natoceni) - ey * std::sin(natoceni);
            const float y = cy + ex * std::sin(natoceni) + ey * std::cos(natoceni);
            body.push_back({x, y, z0 + a * (x - cx) + b * (y - cy)});
        }
        pridejPlochu(v, body, 1 + k % 15);   // a sliver the construction refuses is left out
    }
}

class Malovani : public ::testing::Test {
  protected:
    void SetUp() override { jenPametovaObrazovka(640, 480); }
    void TearDown() override { vychoziGrafika(); }
};

TEST_F(Malovani, VzorovaScenaJakoVid2) {
    // Every sample scene, every algorithm, at the program's size and at a small odd
    // one. The counts of differing pixels go to the log.
    const struct {
        int sirka, vyska;
    } velikosti[] = {{640, 480}, {157, 111}};
    const bool nejaka = kazdaVzorovaScena([&](const Vzor &v) {
        for (auto [sirka, vyska] : velikosti) {
            const auto vid = nakresliVPameti(v.mn, v.poc, kresliVid2, sirka, vyska);
            for (const Algoritmus &a : algoritmy) {
                const Rozdil r = porovnej(nakresliVPameti(v.mn, v.poc, a.kresli, sirka, vyska), vid, sirka, vyska);
                const std::string co = std::string(a.jmeno) + " " +
                                       std::filesystem::path(v.jmeno).filename().string() + " " +
                                       std::to_string(sirka) + "x" + std::to_string(vyska);
                std::printf("%s: %d pixels differ\n", co.c_str(), r.ruznych);
                ocekavejPresne(r, co);
            }
        }
    });
    EXPECT_TRUE(nejaka);
}

TEST_F(Malovani, NahodneScenyJakoVid2) {
    int celkem[3] = {0, 0, 0};
    int64_t deleniMalire = 0, deleniStromu = 0;
    for (uint32_t seed = 1; seed <= 300; seed++) {
        Vzor v;
        nahodnaScena(seed, &v);
        if (v.poc == 0) continue;
        const int sirka = 320, vyska = 240;
        const auto vid = nakresliVPameti(v.mn, v.poc, kresliVid2, sirka, vyska);
        deleniMalire += malirem(v, sirka - 1, vyska - 1, true)[MALIR_DELENI];
        deleniStromu += stromem(v, sirka - 1, vyska - 1)[BSP_DELENI];
        for (int a = 0; a < 3; a++) {
            const Rozdil r = porovnej(nakresliVPameti(v.mn, v.poc, algoritmy[a].kresli, sirka, vyska), vid, sirka, vyska);
            celkem[a] += r.ruznych;
            ocekavejPresne(r, std::string(algoritmy[a].jmeno) + " on random scene " + std::to_string(seed) +
                                  ":\n" + textSceny(v.mn, v.poc));
        }
    }
    for (int a = 0; a < 3; a++) std::printf("%s: %d pixels differ over 300 scenes\n", algoritmy[a].jmeno, celkem[a]);
    std::printf("splits: painter %lld, bsp %lld\n", static_cast<long long>(deleniMalire),
                static_cast<long long>(deleniStromu));
    EXPECT_GT(deleniMalire, 300) << "the scenes cut through each other";
}

TEST_F(Malovani, CyklusBezDeleniChybiCeleOblasti) {
    // Three strips overlapping round in a cycle: the order found without splitting
    // paints one of them wholly over a neighbour it lies under; with splitting the
    // picture is vid2's.
    Vzor v;
    ASSERT_EQ(nactiVzor(KRESLO_ZDROJ "/scenes/cyklus.txt", &v), 3);
    const auto vid = nakresliVPameti(v.mn, v.poc, kresliVid2, 640, 480);
    const Rozdil bez = porovnej(nakresliVPameti(v.mn, v.poc, kresliMalirBezDeleni, 640, 480), vid, 640, 480);
    EXPECT_GT(bez.vJednolitem, 1000) << "a whole region in the wrong colour";
    EXPECT_EQ(malirem(v, 639, 479, false)[MALIR_DELENI], 0);
    const Rozdil s = porovnej(nakresliVPameti(v.mn, v.poc, kresliMalir, 640, 480), vid, 640, 480);
    ocekavejPresne(s, "painter on cyklus.txt");
    EXPECT_GT(malirem(v, 639, 479, true)[MALIR_DELENI], 0);
}

TEST_F(Malovani, ProtnutiDeliRovinou) {
    // The square and the triangle cut through each other: both the painter and the
    // tree split one by the other's plane, and draw vid2's picture.
    Vzor v;
    ASSERT_EQ(nactiVzor(KRESLO_ZDROJ "/scenes/protnuti.txt", &v), 2);
    const auto vid = nakresliVPameti(v.mn, v.poc, kresliVid2, 640, 480);
    const Pocty b = stromem(v, 639, 479);
    EXPECT_EQ(b[BSP_DELENI], 1);
    EXPECT_EQ(b[BSP_UZLU], 3);
    ocekavejPresne(porovnej(nakresliVPameti(v.mn, v.poc, kresliBsp, 640, 480), vid, 640, 480), "bsp");
    EXPECT_EQ(malirem(v, 639, 479, true)[MALIR_DELENI], 1);
    const Rozdil bez = porovnej(nakresliVPameti(v.mn, v.poc, kresliMalirBezDeleni, 640, 480), vid, 640, 480);
    EXPECT_GT(bez.vJednolitem, 1000) << "without splitting one side of the cut is wrong";
}

TEST_F(Malovani, PatnactMaPoradiBezDeleni) {
    // Fifteen polygons that overlap without a cycle: the sort by the farthest point
    // alone is wrong for some pairs, moving them to the head gives an order, and
    // nothing is split.
    Vzor v;
    ASSERT_EQ(nactiVzor(KRESLO_ZDROJ "/scenes/patnact.txt", &v), 15);
    const Pocty p = malirem(v, 639, 479, true);
    EXPECT_GT(p[MALIR_PRESUNU], 0);
    EXPECT_EQ(p[MALIR_DELENI], 0);
    EXPECT_GT(p[MALIR_PIXELU], 639 * 479) << "the background and the polygons over it";
}

TEST_F(Malovani, WarnockRozhodujeKazdeOknoJednou) {
    // Every window looked at is decided in one of three ways or cut; the windows
    // decided tile the screen, every pixel put once; the insides of the polygons go
    // as whole windows.
    Vzor v;
    ASSERT_GT(nactiVzor(KRESLO_ZDROJ "/scenes/prekryv.txt", &v), 0);
    const Pocty w = okny(v, 639, 479);
    EXPECT_EQ(w[WARNOCK_OKEN],
              w[WARNOCK_PRAZDNYCH] + w[WARNOCK_OBKLOPENYCH] + w[WARNOCK_PIXELOVYCH] + w[WARNOCK_ROZDELENYCH]);
    EXPECT_GT(w[WARNOCK_OBKLOPENYCH], 0);
    EXPECT_GT(w[WARNOCK_PRAZDNYCH], 0);
    EXPECT_LT(w[WARNOCK_PIXELOVYCH], 639 * 479 / 10);
    EXPECT_EQ(w[WARNOCK_PIXELU], 639 * 479) << "every pixel put once";
}

TEST_F(Malovani, DilyVraciHalde) {
    // Split pieces take their arrays from the heap and give them back; without room
    // each algorithm says so and draws nothing more.
    Vzor v;
    ASSERT_EQ(nactiVzor(KRESLO_ZDROJ "/scenes/cyklus.txt", &v), 3);
    otevriPametovouObrazovku(64, 48);
    const struct {
        const char *jmeno;
        int (*kresli)(const mnohouhelnik *, int, int32_t, int32_t);
    } tabulka[] = {
        {"painter", [](const mnohouhelnik *mn, int p, int32_t x, int32_t y) { return malir(mn, p, x, y); }},
        {"bsp", [](const mnohouhelnik *mn, int p, int32_t x, int32_t y) { return bsp(mn, p, x, y); }},
        {"warnock", [](const mnohouhelnik *mn, int p, int32_t x, int32_t y) { return warnock(mn, p, x, y); }},
    };
    for (const auto &a : tabulka) {
        int bloku;
        {
            TestovaHalda halda;
            ASSERT_EQ(a.kresli(v.mn, v.poc, 63, 47), 1) << a.jmeno;
            EXPECT_EQ(halda.pridelu, halda.uvolneno) << a.jmeno;
            EXPECT_TRUE(halda.zive.empty()) << a.jmeno;
            bloku = halda.pridelu;
        }
        // Every request refused in turn: each time the out-of-memory text, a key
        // wait, and every block given back.
        for (int zbyva = 0; zbyva < bloku; zbyva++) {
            nullKonzole("q");
            {
                TestovaHalda halda;
                halda.zbyva = zbyva;
                EXPECT_EQ(a.kresli(v.mn, v.poc, 63, 47), 0) << a.jmeno << " with " << zbyva << " blocks";
                EXPECT_TRUE(halda.zive.empty()) << a.jmeno << " with " << zbyva << " blocks";
            }
            EXPECT_EQ(nullChyby(), "Nedostatek pameti pro vypocet!\n") << a.jmeno;
            realnaKonzole();
        }
    }
}

} // namespace
