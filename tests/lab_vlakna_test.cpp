// The lab's pictures drawn in bands of rows on several threads (lab/lab.h: nakresli,
// zmerMapu and pripravBeh with vlaken): the same pixels, maps and runs on any
// number of threads, down to screens with fewer rows than threads; and a drawing
// whose bands get no memory fails once, as the drawing on one thread does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/prehravani.h"
#include "lab/vyklad.h"
#include "platform/bez_obrazovky.h"
#include "platform/pamet.h"
#include "vzor.h"

namespace {

const int VLAKEN[] = {2, 3, 8, 16};

// The sample scenes and a few generated ones (every overlap, a frame, many vertices).
struct scena {
    std::string jmeno, text;
};
std::vector<scena> sceny() {
    std::vector<scena> v;
    for (const std::string &c : vzoroveSceny()) v.push_back({c, ""});
    const parametry_sceny generovane[] = {
        {15, 5, 1, PREKRYTI_PRONIKA, false}, {15, 40, 2, PREKRYTI_VRSTVY, true}, {6, 300, 3, PREKRYTI_NAHODNE, false}};
    for (const parametry_sceny &p : generovane) {
        std::string text, chyba;
        if (generujScenu(p, &text, &chyba)) v.push_back({"generated, seed " + std::to_string(p.seed), text});
    }
    return v;
}

bool nacti(const scena &c, scena_lab *s) {
    std::string chyba;
    const bool ok = c.text.empty() ? nactiScenuLab(c.jmeno, nullptr, s, &chyba) : nactiScenuZTextu(c.jmeno, c.text, nullptr, s, &chyba);
    return ok && s->poc > 0;
}

// Sizes: the usual screen, and 8, 3 and 1 rows drawn (fewer than most thread counts).
struct velikost_obrazu {
    int w, h;
};
const velikost_obrazu VELIKOSTI[] = {{640, 480}, {211, 9}, {33, 4}, {9, 2}};

} // namespace

TEST(LabVlakna, ObrazyStejneNaKazdemPoctuVlaken) {
    labZacni();
    for (const scena &c : sceny()) {
        scena_lab s;
        if (!nacti(c, &s)) continue;
        for (const auto &v : VELIKOSTI)
            for (algoritmus a : {ALG_ZBUF, ALG_VID2})
                for (forma f : {FORMA_PREDNASKA, FORMA_RYCHLA}) {
                    std::vector<unsigned char> jedno, vice;
                    std::string chyba;
                    ASSERT_TRUE(nakresli(s, a, f, v.w, v.h, &jedno, &chyba, 1)) << chyba;
                    for (int n : VLAKEN) {
                        ASSERT_TRUE(nakresli(s, a, f, v.w, v.h, &vice, &chyba, n)) << chyba;
                        ASSERT_EQ(jedno, vice) << jmenoAlgoritmu(a) << " " << jmenoFormy(f) << " on " << n
                                               << " threads, " << c.jmeno << " at " << v.w << "x" << v.h;
                    }
                }
    }
}

TEST(LabVlakna, MapyABehStejneNaKazdemPoctuVlaken) {
    labZacni();
    for (const scena &c : sceny()) {
        scena_lab s;
        if (!nacti(c, &s)) continue;
        for (const auto &v : {velikost_obrazu{160, 100}, velikost_obrazu{33, 4}})
            for (algoritmus a : {ALG_ZBUF, ALG_VID2}) {
                const std::string kde = std::string(jmenoAlgoritmu(a)) + ", " + c.jmeno + " at " +
                                        std::to_string(v.w) + "x" + std::to_string(v.h);
                std::string chyba;
                for (mapa co : {MAPA_HLOUBKA, MAPA_PRACE}) {
                    hodnoty_mapy jedna, vice;
                    ASSERT_TRUE(zmerMapu(s, a, co, v.w, v.h, &jedna, &chyba, 1)) << chyba;
                    for (int n : VLAKEN) {
                        ASSERT_TRUE(zmerMapu(s, a, co, v.w, v.h, &vice, &chyba, n)) << chyba;
                        ASSERT_EQ(jedna.hodnota, vice.hodnota) << "map " << co << " on " << n << " threads, " << kde;
                        ASSERT_EQ(jedna.pokryto, vice.pokryto) << "map " << co << " on " << n << " threads, " << kde;
                    }
                }
                beh_prehravani jeden, vice;
                ASSERT_TRUE(pripravBeh(s, a, v.w, v.h, &jeden, &chyba, 1)) << chyba;
                for (int n : VLAKEN) {
                    ASSERT_TRUE(pripravBeh(s, a, v.w, v.h, &vice, &chyba, n)) << chyba;
                    ASSERT_EQ(jeden.pocet, vice.pocet) << n << " threads, " << kde;
                    ASSERT_EQ(jeden.obraz, vice.obraz) << n << " threads, " << kde;
                    ASSERT_EQ(jeden.radky.size(), vice.radky.size());
                    for (size_t i = 0; i < jeden.radky.size(); i++)
                        ASSERT_EQ(jsonPrace(a, {jeden.radky[i].zbuf, jeden.radky[i].vid2}) +
                                      std::to_string(jeden.radky[i].krok),
                                  jsonPrace(a, {vice.radky[i].zbuf, vice.radky[i].vid2}) +
                                      std::to_string(vice.radky[i].krok))
                            << "row " << i << "'s start on " << n << " threads, " << kde;
                }
                // A state found in the run prepared on threads is the one-thread run's.
                for (int64_t k : {int64_t{0}, jeden.pocet / 3, jeden.pocet / 2 + 1, jeden.pocet}) {
                    stav_behu a1, a2;
                    ASSERT_TRUE(stavBehu(jeden, k, &a1, &chyba)) << chyba;
                    ASSERT_TRUE(stavBehu(vice, k, &a2, &chyba)) << chyba;
                    EXPECT_EQ(jsonStavu(jeden, a1), jsonStavu(vice, a2)) << "step " << k << ", " << kde;
                }
            }
    }
}

namespace {
void *nicNedam(size_t, size_t) { return nullptr; }
void nicNeberu(void *) {}
const pamet_ovladac bez_pameti = {"none", nicNedam, nicNeberu};
} // namespace

TEST(LabVlakna, BezPametiPasyHlasiJednouJakoJednoVlakno) {
    // Every band's row buffer refused (from every thread at once): the drawing fails
    // with the lab's message, and the null console holds what one thread's drawing
    // leaves there, the texts once.
    labZacni();
    scena_lab s;
    ASSERT_TRUE(nacti({std::string(KRESLO_ZDROJ) + "/scenes/patnact.txt", ""}, &s));
    for (forma f : {FORMA_PREDNASKA, FORMA_RYCHLA}) {
        std::string chyby[2], chyba[2], prepis[2];
        for (int k = 0; k < 2; k++) {
            std::vector<unsigned char> obraz;
            nastavPamet(&bez_pameti);
            const bool ok = nakresli(s, ALG_ZBUF, f, 640, 480, &obraz, &chyba[k], k == 0 ? 1 : 8);
            nastavPamet(nullptr);
            EXPECT_FALSE(ok) << jmenoFormy(f);
            chyby[k] = nullChyby();
            prepis[k] = nullPrepis();
        }
        EXPECT_EQ(chyba[0], bezRadkovehoBufferu(640));
        EXPECT_EQ(chyba[1], chyba[0]) << jmenoFormy(f);
        EXPECT_FALSE(chyby[0].empty());
        EXPECT_EQ(chyby[1], chyby[0]) << jmenoFormy(f);
        EXPECT_EQ(prepis[1], prepis[0]) << jmenoFormy(f);
    }
}
