// The algorithm table (render/algoritmy.h): each algorithm's picture against the
// picture of the renderer whose sampling it uses, on the sample scenes and on random
// ones; the generic observer members against the plain drawing and the counts; the
// drawing without memory for the buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "nahodna_scena.h"
#include "platform/bez_obrazovky.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "platform/pamet.h"
#include "podpora.h"
#include "render/algoritmy.h"
#include "vzor.h"

namespace {

// The picture algorithm a draws of mn[0..poc-1] on a sirka x vyska memory screen.
std::vector<unsigned char> obrazem(const algoritmus_zakryti &a, const mnohouhelnik *mn, int poc, int sirka,
                                   int vyska) {
    return snimekKresby(sirka, vyska, [&](int32_t maxx, int32_t maxy) {
        EXPECT_EQ(a.kresli(mn, poc, maxx, maxy), 1) << a.jmeno;
    });
}

// How a picture differs from the reference: the pixels that differ, and those of them
// whose 3x3 neighbourhood in the reference holds a single colour (none allowed: a
// differing pixel lies on an outline, where a tie, a span's end or an intersection
// moves by a pixel).
struct odchylka_obrazu {
    long lisi = 0;
    long uvnitr = 0;
    std::string prvni;   // the first pixel inside a region, for the message
};

odchylka_obrazu porovnej(const std::vector<unsigned char> &ref, const std::vector<unsigned char> &obr, int sirka,
                         int vyska) {
    odchylka_obrazu o;
    for (int y = 0; y < vyska; y++)
        for (int x = 0; x < sirka; x++) {
            const size_t k = static_cast<size_t>(y) * static_cast<size_t>(sirka) + static_cast<size_t>(x);
            if (ref[k] == obr[k]) continue;
            o.lisi++;
            std::set<int> barvy;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    const int yy = y + dy, xx = x + dx;
                    if (yy >= 0 && yy < vyska && xx >= 0 && xx < sirka)
                        barvy.insert(ref[static_cast<size_t>(yy) * static_cast<size_t>(sirka) + static_cast<size_t>(xx)]);
                }
            if (barvy.size() < 2) {
                if (!o.uvnitr) o.prvni = std::to_string(x) + "," + std::to_string(y);
                o.uvnitr++;
            }
        }
    return o;
}

const algoritmus_zakryti &podleJmena(const char *jmeno) {
    const int k = najdiAlgoritmus(jmeno);
    EXPECT_GE(k, 0) << jmeno;
    return algoritmy_zakryti[k < 0 ? 0 : k];
}

// Checks algorithm a against its reference on one scene at one size; false after a
// failure (so that a loop over many scenes stops at the first).
bool jakoReference(const algoritmus_zakryti &a, const mnohouhelnik *mn, int poc, int sirka, int vyska,
                   const std::string &co, long *lisi) {
    const algoritmus_zakryti &ref = podleJmena(a.vzorkuje == VZORKY_ZBUF ? "zbuf" : "vid2");
    const std::vector<unsigned char> r = obrazem(ref, mn, poc, sirka, vyska), o = obrazem(a, mn, poc, sirka, vyska);
    const odchylka_obrazu d = porovnej(r, o, sirka, vyska);
    *lisi += d.lisi;
    const bool presne = std::strcmp(a.jmeno, "zfull") == 0;   // zbuf's own span fill: exactly zbuf
    EXPECT_EQ(d.uvnitr, 0) << a.jmeno << " on " << co << " at " << sirka << "x" << vyska << ": " << d.uvnitr
                           << " pixels differ inside a region of one colour, the first at " << d.prvni;
    if (presne) {
        EXPECT_EQ(d.lisi, 0) << a.jmeno << " on " << co;
    }
    EXPECT_LE(d.lisi * 100, static_cast<long>(sirka) * vyska)
        << a.jmeno << " on " << co << " at " << sirka << "x" << vyska << ": " << d.lisi << " pixels differ";
    return !::testing::Test::HasFailure();
}

// The algorithms compared: every one of the table but the two references.
std::vector<const algoritmus_zakryti *> porovnavane() {
    std::vector<const algoritmus_zakryti *> v;
    for (int k = 0; k < pocet_algoritmu_zakryti; k++)
        if (std::strcmp(algoritmy_zakryti[k].jmeno, "zbuf") && std::strcmp(algoritmy_zakryti[k].jmeno, "vid2"))
            v.push_back(&algoritmy_zakryti[k]);
    return v;
}

} // namespace

TEST(TabulkaAlgoritmu, JmenaPoradiACitace) {
    // The lab lists them in this order; zbuf and vid2 first, at the lab's ALG_ZBUF
    // and ALG_VID2.
    ASSERT_GE(pocet_algoritmu_zakryti, 2);
    EXPECT_STREQ(algoritmy_zakryti[0].jmeno, "zbuf");
    EXPECT_STREQ(algoritmy_zakryti[1].jmeno, "vid2");
    const char *poradi[] = {"zbuf", "vid2", "zfull", "scanline", "painter", "warnock", "bsp"};
    int posledni = -1;
    for (const char *j : poradi) {
        const int k = najdiAlgoritmus(j);
        if (k < 0) continue;   // not built yet
        EXPECT_GT(k, posledni) << j << " out of the lab's order";
        posledni = k;
    }
    EXPECT_EQ(najdiAlgoritmus("zbuff"), -1);
    for (int k = 0; k < pocet_algoritmu_zakryti; k++) {
        const algoritmus_zakryti &a = algoritmy_zakryti[k];
        SCOPED_TRACE(a.jmeno);
        EXPECT_EQ(najdiAlgoritmus(a.jmeno), k);
        ASSERT_LE(a.pocet_citacu, MAX_CITACU);
        std::set<std::string> klice;
        bool operace = false;
        for (int c = 0; c < a.pocet_citacu; c++) {
            EXPECT_TRUE(klice.insert(a.citace[c].klic).second) << a.citace[c].klic << " twice";
            EXPECT_NE(std::string(a.citace[c].klic), "operations") << "the common key is no counter";
            operace = operace || a.citace[c].do_operaci;
        }
        EXPECT_TRUE(operace) << "no counter makes the operations";
        EXPECT_NE(a.kresli, nullptr);
        EXPECT_NE(a.kresliPozorovane, nullptr);
        EXPECT_NE(a.spocti, nullptr);
        EXPECT_NE(a.pamet, nullptr);
    }
}

TEST(ShodaAlgoritmu, VzoroveScenyJakoReference) {
    for (const algoritmus_zakryti *a : porovnavane()) {
        long lisi = 0;
        EXPECT_TRUE(kazdaVzorovaScena([&](const Vzor &s) {
            for (auto rozmer : {std::pair{80, 50}, std::pair{640, 480}}) {
                long tu = 0;
                jakoReference(*a, s.mn, s.poc, rozmer.first, rozmer.second, s.jmeno, &tu);
                RecordProperty(std::string(a->jmeno) + " " + s.jmeno + " " + std::to_string(rozmer.first) + "x" +
                                   std::to_string(rozmer.second),
                               std::to_string(tu));
                lisi += tu;
            }
        })) << "no sample scenes";
    }
}

TEST(ShodaAlgoritmu, NahodneScenyJakoReference) {
    for (const algoritmus_zakryti *a : porovnavane()) {
        NahodnaScena nahoda(20260424);
        long lisi = 0;
        for (int n = 0; n < 300; n++) {
            Vzor s;
            nahoda.vytvor(&s);
            if (s.poc == 0) continue;
            const int sirka = nahoda.celeMezi(100, 320), vyska = nahoda.celeMezi(80, 240);
            if (!jakoReference(*a, s.mn, s.poc, sirka, vyska, "random scene " + std::to_string(n) + "\n" +
                                                                   textSceny(s.mn, s.poc), &lisi))
                break;
        }
        RecordProperty(std::string(a->jmeno) + " random", std::to_string(lisi));
    }
}

namespace {

// A scene of the tests' generator, by its seed and its place in that seed's run (the
// random test above counts them so): every algorithm against its reference on it,
// or those named in jen.
struct scena_behu {
    unsigned seme;
    int scena;
};

void jakoReferenceVBehu(scena_behu z, std::initializer_list<const char *> jen = {}) {
    NahodnaScena nahoda(z.seme);
    for (int n = 0;; n++) {
        Vzor s;
        nahoda.vytvor(&s);
        if (s.poc == 0) continue;
        const int sirka = nahoda.celeMezi(100, 320), vyska = nahoda.celeMezi(80, 240);
        if (n < z.scena) continue;
        const std::string co =
            "scene " + std::to_string(n) + " of seed " + std::to_string(z.seme) + "\n" + textSceny(s.mn, s.poc);
        long lisi = 0;
        for (const algoritmus_zakryti *a : porovnavane()) {
            bool chtene = jen.size() == 0;
            for (const char *j : jen) chtene = chtene || std::strcmp(j, a->jmeno) == 0;
            if (chtene) jakoReference(*a, s.mn, s.poc, sirka, vyska, co, &lisi);
        }
        return;
    }
}

} // namespace

TEST(ShodaAlgoritmu, TenkePasyPodelRoviny) {
    // Scenes of the same generator, from other seeds, where a plane meets a polygon
    // at a shallow angle far from the origin: vertices within the rounding margin of
    // the plane but on its other side, so that a band of the polygon lies in front of
    // it as vid2 sees it. The painter once took such a polygon for one wholly behind
    // the plane and painted whole regions in the wrong order.
    for (scena_behu z : {scena_behu{1, 288}, scena_behu{3, 189}, scena_behu{6, 31}}) jakoReferenceVBehu(z);
}

TEST(ShodaAlgoritmu, CyklusBezRezuNezastaviTesty) {
    // Far from the origin (x about -20000) pieces already split by each other's
    // planes may still seem to lie in a cycle, and no plane cuts any of them. The
    // painter once painted the head then at once, untested against the rest of the
    // list, and a polygon behind it painted later covered a band three pixels wide
    // along their intersection. The scene of the random test's own run, further on.
    jakoReferenceVBehu(scena_behu{20260424, 2527});
}

TEST(ShodaAlgoritmu, PodDnemHloubkyPozadi) {
    // A polygon almost on its edge whose plane, of rounding's size, falls below the
    // depth vid2 starts every pixel at (minz - 1): vid2 leaves those pixels to the
    // background (thousands of them in the first scene). The painter and the tree
    // once painted the polygon there, and area subdivision filled a window the
    // polygon surrounds in front of the others with it, below the floor too.
    for (scena_behu z : {scena_behu{14, 955}, scena_behu{17, 2356}, scena_behu{19, 1492}, scena_behu{24, 1007}})
        jakoReferenceVBehu(z, {"painter", "bsp", "warnock"});
}

TEST(ShodaAlgoritmu, RovinySplyvajiciATemerRovnobezne) {
    // Two polygons in planes closer than the plane tests' margin over their whole
    // overlap. Scene 1639 of seed 39: nearly parallel planes (the later polygon in
    // front by 0.007, as vid2 sees it); the painter took each for lying in the other's
    // plane and painted the earlier on top over a band 8 pixels wide, and the tree
    // kept them in one node. Scene 1419 of seed 38: two polygons of one plane in a
    // cycle no split settles, where the painter left the later on top over a region;
    // scene 679 of seed 15: polygons of one plane whose pieces' vertices lie on both
    // sides of it by rounding alone.
    for (scena_behu z : {scena_behu{39, 1639}, scena_behu{38, 1419}, scena_behu{15, 679}})
        jakoReferenceVBehu(z, {"painter", "bsp"});
}

TEST(ShodaAlgoritmu, ObrysDiluPodelDeliciPrimky) {
    // Far from the origin a piece's vertex may lie within the plane tests' margin of
    // the plane that splits it while the split line, which gives the piece its
    // samples, passes a few pixels off it. Scene 1775 of seed 31: such a vertex
    // was kept on the piece's side and its outline cut a corner off what it
    // paints; the projections' test then found the piece apart from a polygon
    // behind it, and the painter painted that polygon over a wedge of 32 pixels.
    // Scene 2900 of seed 14: the same along the line where two polygons cross, a
    // band two rows wide painted in the order of the wrong side. The other three:
    // single pixels inside a region that the outlines along the split lines put
    // right too.
    for (scena_behu z : {scena_behu{31, 1775}, scena_behu{14, 2900}, scena_behu{8, 60}, scena_behu{20, 1083},
                         scena_behu{37, 1946}})
        jakoReferenceVBehu(z, {"painter", "bsp"});
}

TEST(ShodaAlgoritmu, RadkovyPodDnemHloubkyPozadi) {
    // The same generator's scenes (seeds 1 to 40, 3000 each) with a steep polygon whose
    // plane passes below the cleared row's depth (minz - 1) inside the polygon: zbuf
    // leaves those cells to the background. The scan-line algorithm once met the
    // background only at a segment's first cell and filled the whole segment with what
    // won there: a polygon's rows missing where its plane started below the background,
    // the polygon over the background's cells where it fell below further on; tens to
    // thousands of pixels inside a region (one polygon is enough: seed 16, scene 1792).
    const scena_behu sceny[] = {
        {1, 185}, {1, 1371}, {1, 1953}, {1, 2054}, {1, 2582}, {2, 2440}, {3, 1474}, {3, 2378}, {4, 723}, {4, 814},
        {4, 1216}, {5, 160}, {5, 2427}, {6, 1286}, {7, 1204}, {7, 1973}, {8, 847}, {8, 1700}, {8, 2528}, {11, 900},
        {12, 115}, {12, 887}, {12, 911}, {12, 1606}, {12, 2846}, {13, 606}, {13, 874}, {13, 1710}, {14, 955},
        {14, 2436}, {14, 2911}, {15, 1497}, {15, 2501}, {16, 1792}, {17, 590}, {17, 770}, {17, 2356}, {18, 343},
        {18, 2956}, {19, 47}, {19, 780}, {19, 2124}, {20, 2456}, {20, 2974}, {22, 1218}, {22, 1457}, {23, 2935},
        {24, 21}, {24, 211}, {24, 1007}, {24, 1161}, {24, 1594}, {24, 2001}, {25, 2124}, {26, 865}, {27, 2837},
        {28, 2006}, {29, 1528}, {29, 2321}, {30, 777}, {31, 1305}, {31, 2872}, {32, 513}, {32, 1102}, {32, 1773},
        {33, 555}, {33, 1183}, {33, 2556}, {34, 590}, {36, 408}, {36, 497}, {39, 149}, {39, 914}, {39, 1791},
        {39, 1802}, {40, 2424}
    };
    for (scena_behu z : sceny) jakoReferenceVBehu(z, {"scanline"});
}

namespace {

// What a watcher that knows only the generic members and pixel sees of a drawing.
struct obecny_sled {
    int sirka = 0;
    std::vector<int> barva;         // each pixel's last colour, -1 never reported
    std::vector<int> drzi;          // the polygon that last took the pixel, -1 none
    const mnohouhelnik *mn = nullptr;
    std::vector<int64_t> prace;
    bool mimo = false;              // an event off the screen
};
obecny_sled &os(void *d) { return *static_cast<obecny_sled *>(d); }

pozorovatel obecnyPozorovatel(obecny_sled *t) {
    pozorovatel p;
    p.data = t;
    p.na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        obecny_sled &s = os(d);
        const size_t k = static_cast<size_t>(i) * static_cast<size_t>(s.sirka) + static_cast<size_t>(j);
        if (j < 0 || i < 0 || k >= s.barva.size()) s.mimo = true;
        else s.barva[k] = barva;
    };
    p.na_hloubku_pixelu = [](void *d, const mnohouhelnik &m, int32_t j, int32_t i, float, bool vzata) {
        obecny_sled &s = os(d);
        const size_t k = static_cast<size_t>(i) * static_cast<size_t>(s.sirka) + static_cast<size_t>(j);
        if (j < 0 || i < 0 || k >= s.drzi.size()) s.mimo = true;
        else if (vzata) s.drzi[k] = static_cast<int>(&m - s.mn);
    };
    p.na_usek = [](void *d, const mnohouhelnik &m, int32_t i, int32_t j1, int32_t j2, float, float) {
        obecny_sled &s = os(d);
        if (j1 > j2 || j1 < 0 || i < 0) s.mimo = true;
        for (int32_t j = j1; j <= j2 && !s.mimo; j++) {
            const size_t k = static_cast<size_t>(i) * static_cast<size_t>(s.sirka) + static_cast<size_t>(j);
            if (k >= s.drzi.size()) s.mimo = true;
            else s.drzi[k] = static_cast<int>(&m - s.mn);
        }
    };
    p.na_praci = [](void *d, int klic, int64_t n) {
        obecny_sled &s = os(d);
        if (klic < 0 || static_cast<size_t>(klic) >= s.prace.size()) s.mimo = true;
        else s.prace[static_cast<size_t>(klic)] += n;
    };
    return p;
}

} // namespace

TEST(ObecnePozorovani, KazdyAlgoritmusHlasiObrazDrziteleAPraci) {
    // Every algorithm of the table, watched through the generic members alone: the
    // pixel events give its picture, the polygon that last took a pixel is the one
    // whose colour the pixel shows (and a pixel no polygon took is the background),
    // and the work reported by prace is what spocti counts.
    EXPECT_TRUE(kazdaVzorovaScena([](const Vzor &s) {
        const int W = 81, H = 51;
        for (int k = 0; k < pocet_algoritmu_zakryti; k++) {
            const algoritmus_zakryti &a = algoritmy_zakryti[k];
            SCOPED_TRACE(std::string(a.jmeno) + " on " + s.jmeno);
            const std::vector<unsigned char> obraz = obrazem(a, s.mn, s.poc, W, H);
            obecny_sled t;
            t.sirka = W - 1;
            t.mn = s.mn;
            t.barva.assign(static_cast<size_t>((W - 1) * (H - 1)), -1);
            t.drzi.assign(t.barva.size(), -1);
            t.prace.assign(static_cast<size_t>(a.pocet_citacu), 0);
            pozorovatel p = obecnyPozorovatel(&t);
            ASSERT_EQ(a.kresliPozorovane(s.mn, s.poc, W - 1, H - 1, p), 1);
            EXPECT_FALSE(t.mimo) << "an event off the screen or an unknown counter";
            long spatne_barvy = 0, spatni_drzitele = 0;
            for (int i = 0; i < H - 1; i++)
                for (int j = 0; j < W - 1; j++) {
                    const size_t k2 = static_cast<size_t>(i) * static_cast<size_t>(W - 1) + static_cast<size_t>(j);
                    spatne_barvy += t.barva[k2] != obraz[static_cast<size_t>(i) * W + static_cast<size_t>(j)];
                    const int ma_byt = t.drzi[k2] < 0 ? 0 : s.mn[t.drzi[k2]].barva;
                    spatni_drzitele += ma_byt != t.barva[k2];
                }
            EXPECT_EQ(spatne_barvy, 0) << "pixel events unlike the picture";
            EXPECT_EQ(spatni_drzitele, 0) << "pixels not in the colour of the polygon that took them";
            std::vector<int64_t> pocty(MAX_CITACU, -1);
            ASSERT_EQ(a.spocti(s.mn, s.poc, W - 1, H - 1, pocty.data()), 1);
            for (int c = 0; c < a.pocet_citacu; c++)
                EXPECT_EQ(t.prace[static_cast<size_t>(c)], pocty[static_cast<size_t>(c)]) << a.citace[c].klic;
            EXPECT_EQ(pocty[static_cast<size_t>(a.pocet_citacu)], -1) << "spocti wrote past its counters";
            EXPECT_GT(operaci(a, pocty.data()), 0);
        }
    })) << "no sample scenes";
}

TEST(TabulkaAlgoritmu, BezPametiProBufferyHlasiACekaNaKlavesu) {
    // Every algorithm that needs buffers, refused them, says so as zbuf does, waits
    // for a key, draws nothing and gives back what it got.
    Vzor s;
    ASSERT_TRUE(nactiVzorovouScenu(&s));
    for (int k = 0; k < pocet_algoritmu_zakryti; k++) {
        const algoritmus_zakryti &a = algoritmy_zakryti[k];
        if (a.pamet(s.poc, 0, 22, 10) == 0) continue;
        SCOPED_TRACE(a.jmeno);
        for (int dano = 0; dano < 3; dano++) {
            otevriPametovouObrazovku(23, 11);
            nullKonzole(" ");
            {
                TestovaHalda halda;
                halda.zbyva = dano;
                if (a.kresli(s.mn, s.poc, 22, 10) == 1) {
                    closegraph();
                    break;   // got all it needed with that many blocks
                }
                EXPECT_EQ(halda.zive.size(), 0u) << "blocks kept after " << dano << " given";
            }
            EXPECT_EQ(nullChyby(), "Nedostatek pameti pro vypocet!\n");
            int w = 0, h = 0;
            const unsigned char *p = grafSnimek(&w, &h);
            EXPECT_EQ(std::vector<unsigned char>(p, p + w * h), std::vector<unsigned char>(static_cast<size_t>(w * h), 0));
            closegraph();
        }
    }
    vychoziGrafika();
    nastavPamet(nullptr);
    realnaKonzole();
}
