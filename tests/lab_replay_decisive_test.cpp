// The decisive step of a pixel (rozhodujiciKrok): the step after which the pixel's
// colour is its final one, of the right kind and at the right place, on every sample
// scene with both algorithms; none for the background and outside the drawn area.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/prehravani.h"

namespace fs = std::filesystem;

TEST(RozhodujiciKrok, PoNemMaPixelSvouKonecnouBarvu) {
    constexpr int W = 53, H = 41;
    const std::string sceny = std::string(KRESLO_ZDROJ) + "/scenes/";
    std::vector<std::string> jmena;
    for (const auto &e : fs::directory_iterator(sceny))
        if (e.path().extension() == ".txt") jmena.push_back(e.path().filename().string());
    std::sort(jmena.begin(), jmena.end());
    ASSERT_FALSE(jmena.empty());
    for (const std::string &jmeno : jmena) {
        scena_lab s;
        std::string chyba;
        ASSERT_TRUE(nactiScenuLab(sceny + jmeno, nullptr, &s, &chyba)) << chyba;
        for (algoritmus a : {ALG_ZBUF, ALG_VID2}) {
            beh_prehravani b;
            ASSERT_TRUE(pripravBeh(s, a, W, H, &b, &chyba)) << chyba;
            int rozhodnutych = 0;
            for (int i = 0; i < H - 1; i += 3) {
                for (int j = 0; j < W - 1; j += 2) {
                    SCOPED_TRACE(jmeno + " " + jmenoAlgoritmu(a) + " pixel " + std::to_string(j) + "," +
                                 std::to_string(i));
                    const int barva = b.obraz[static_cast<size_t>(i) * W + static_cast<size_t>(j)];
                    const int64_t k = rozhodujiciKrok(b, j, i);
                    if (barva == 0) {
                        EXPECT_EQ(k, -1) << "no polygon decides the background";
                        continue;
                    }
                    ASSERT_GE(k, 0);
                    rozhodnutych++;
                    stav_behu pred, po;
                    ASSERT_TRUE(stavBehu(b, k, &pred, &chyba)) << chyba;
                    ASSERT_TRUE(stavBehu(b, k + 1, &po, &chyba)) << chyba;
                    EXPECT_TRUE(pred.dalsi.ano);
                    EXPECT_EQ(pred.dalsi.radek, i);
                    if (a == ALG_ZBUF) {
                        EXPECT_EQ(pred.dalsi.druh, KROK_BUNKA);
                        EXPECT_EQ(pred.dalsi.bunka, j);
                        // The last overwrite: the cell holds the pixel's final colour
                        // from then on (an earlier one would hold a nearer polygon's
                        // rival, or the same colour only where nothing overtook it).
                        EXPECT_EQ(po.barvy[static_cast<size_t>(j)], barva);
                    } else {
                        EXPECT_EQ(pred.dalsi.druh, KROK_HLOUBKA);
                        EXPECT_EQ(pred.dalsi.sloupec, j);
                        EXPECT_EQ(po.barva_zatim, barva);
                    }
                }
            }
            EXPECT_GT(rozhodnutych, 0) << jmeno << " " << jmenoAlgoritmu(a);
        }
    }
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(sceny + "prekryv.txt", nullptr, &s, &chyba)) << chyba;
    beh_prehravani b;
    ASSERT_TRUE(pripravBeh(s, ALG_ZBUF, W, H, &b, &chyba)) << chyba;
    for (auto [j, i] : {std::pair{-1, 0}, {0, -1}, {W - 1, 0}, {0, H - 1}}) EXPECT_EQ(rozhodujiciKrok(b, j, i), -1);
}
