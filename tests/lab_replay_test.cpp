// The replay of a drawing (lab/prehravani.h) and kreslostroj-lab replay: the state at
// a position against the finished picture and the counted work, the same state
// however it is reached, the positions' texts, and the command's pictures, JSON,
// panel and animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/prehravani.h"
#include "lab_podpora.h"

namespace fs = std::filesystem;

namespace {

const std::string SCENY = std::string(KRESLO_ZDROJ) + "/scenes/";

std::vector<std::string> vzorky() {
    std::vector<std::string> v;
    for (const auto &e : fs::directory_iterator(SCENY))
        if (e.path().extension() == ".txt") v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// A generated scene's text.
std::string generovana(int polygonu, int vrcholu, uint32_t seed, prekryti p) {
    parametry_sceny ps;
    ps.polygonu = polygonu;
    ps.vrcholu = vrcholu;
    ps.seed = seed;
    ps.prekryv = p;
    std::string text, chyba;
    EXPECT_TRUE(generujScenu(ps, &text, &chyba)) << chyba;
    return text;
}

// Every field of two states, for "the same state".
void stejne(const stav_behu &a, const stav_behu &b, const std::string &kde) {
    SCOPED_TRACE(kde);
    EXPECT_EQ(a.krok, b.krok);
    ASSERT_EQ(a.konec, b.konec);
    if (!a.konec) {
        EXPECT_EQ(a.dalsi.druh, b.dalsi.druh);
        EXPECT_EQ(a.dalsi.ano, b.dalsi.ano);
        EXPECT_EQ(a.dalsi.bunka, b.dalsi.bunka);
        EXPECT_EQ(a.dalsi.hrana, b.dalsi.hrana);
        EXPECT_EQ(a.dalsi.barva, b.dalsi.barva);
        EXPECT_EQ(a.dalsi.x, b.dalsi.x);
        EXPECT_EQ(a.dalsi.x2, b.dalsi.x2);
        EXPECT_EQ(a.dalsi.y, b.dalsi.y);
        EXPECT_EQ(a.dalsi.z, b.dalsi.z);
    }
    EXPECT_EQ(a.radek, b.radek);
    EXPECT_EQ(a.sloupec, b.sloupec);
    EXPECT_EQ(a.mnohouhelnik, b.mnohouhelnik);
    EXPECT_EQ(a.bunka, b.bunka);
    EXPECT_EQ(a.polozeno, b.polozeno);
    EXPECT_EQ(a.prace_z.radku, b.prace_z.radku);
    EXPECT_EQ(a.prace_z.rozpeti, b.prace_z.rozpeti);
    EXPECT_EQ(a.prace_z.bunek_prosle, b.prace_z.bunek_prosle);
    EXPECT_EQ(a.prace_z.bunek_zapsane, b.prace_z.bunek_zapsane);
    EXPECT_EQ(a.prace_z.pixelu, b.prace_z.pixelu);
    EXPECT_EQ(a.prace_v.paru, b.prace_v.paru);
    EXPECT_EQ(a.prace_v.polorovin, b.prace_v.polorovin);
    EXPECT_EQ(a.prace_v.hloubek, b.prace_v.hloubek);
    EXPECT_EQ(a.prace_v.pixelu, b.prace_v.pixelu);
    EXPECT_EQ(a.barvy, b.barvy);
    EXPECT_EQ(a.hloubky, b.hloubky);
    EXPECT_EQ(a.rozpeti_m, b.rozpeti_m);
    EXPECT_EQ(a.x1, b.x1);
    EXPECT_EQ(a.x2, b.x2);
    EXPECT_EQ(a.prvni, b.prvni);
    EXPECT_EQ(a.posledni, b.posledni);
    EXPECT_EQ(a.test_j, b.test_j);
    EXPECT_EQ(a.test_i, b.test_i);
    EXPECT_EQ(a.barva_zatim, b.barva_zatim);
    EXPECT_EQ(a.z_zatim, b.z_zatim);
    EXPECT_EQ(a.test_m, b.test_m);
    EXPECT_EQ(a.meze_y, b.meze_y);
    EXPECT_EQ(a.meze_x, b.meze_x);
    EXPECT_EQ(a.hran, b.hran);
    EXPECT_EQ(a.hrana_selhala, b.hrana_selhala);
    EXPECT_EQ(a.uvnitr, b.uvnitr);
    EXPECT_EQ(a.vezme, b.vezme);
}

// The picture's first n pixels in raster order over the drawn area, 0 elsewhere.
std::vector<unsigned char> predpona(const std::vector<unsigned char> &obraz, int W, int H, int64_t n) {
    std::vector<unsigned char> r(obraz.size(), 0);
    for (int i = 0; i < H - 1; i++)
        for (int j = 0; j < W - 1; j++)
            if (static_cast<int64_t>(i) * (W - 1) + j < n)
                r[static_cast<size_t>(i) * static_cast<size_t>(W) + static_cast<size_t>(j)] =
                    obraz[static_cast<size_t>(i) * static_cast<size_t>(W) + static_cast<size_t>(j)];
    return r;
}

struct Pripad {
    std::string jmeno, text;   // text "" : the sample of that name
};
std::vector<Pripad> pripady() {
    std::vector<Pripad> v;
    for (const std::string &s : vzorky()) v.push_back({s, ""});
    v.push_back({"gen_pronika", generovana(6, 5, 3, PREKRYTI_PRONIKA)});
    v.push_back({"gen_vrstvy", generovana(12, 8, 11, PREKRYTI_VRSTVY)});
    v.push_back({"gen_nahodne", generovana(15, 4, 29, PREKRYTI_NAHODNE)});
    return v;
}

bool nacti(const Pripad &p, scena_lab *s) {
    std::string chyba;
    if (p.text.empty()) return nactiScenuLab(SCENY + p.jmeno, nullptr, s, &chyba);
    return nactiScenuZTextu(p.jmeno, p.text, nullptr, s, &chyba);
}

} // namespace

// Every sample and generated scene, both algorithms: the finished picture is
// render's, the work at the end is the counted work, the screen at each row and at
// pixels within a row is the picture's rows and pixels before it, 0 the rest.
TEST(Prehravani, ObrazovkaAPraceNaVsechScenach) {
    constexpr int W = 97, H = 61;
    for (const Pripad &p : pripady()) {
        scena_lab s;
        ASSERT_TRUE(nacti(p, &s)) << p.jmeno;
        prace_kresleni prace;
        std::string chyba;
        ASSERT_TRUE(spoctiPraci(s, W, H, &prace, &chyba)) << chyba;
        for (algoritmus a : {ALG_ZBUF, ALG_VID2}) {
            SCOPED_TRACE(p.jmeno + " " + jmenoAlgoritmu(a));
            std::vector<unsigned char> obraz;
            ASSERT_TRUE(nakresli(s, a, W, H, &obraz, &chyba)) << chyba;
            beh_prehravani b;
            ASSERT_TRUE(pripravBeh(s, a, W, H, &b, &chyba)) << chyba;
            EXPECT_EQ(obraz, b.obraz);

            stav_behu st;
            ASSERT_TRUE(stavBehu(b, b.pocet, &st, &chyba));
            EXPECT_TRUE(st.konec);
            std::vector<unsigned char> o;
            obrazovkaStavu(b, st, &o);
            EXPECT_EQ(obraz, o);
            if (a == ALG_ZBUF) {
                EXPECT_EQ(prace.zbuf.radku, st.prace_z.radku);
                EXPECT_EQ(prace.zbuf.rozpeti, st.prace_z.rozpeti);
                EXPECT_EQ(prace.zbuf.bunek_prosle, st.prace_z.bunek_prosle);
                EXPECT_EQ(prace.zbuf.deleni, st.prace_z.deleni);
                EXPECT_EQ(prace.zbuf.bunek_zapsane, st.prace_z.bunek_zapsane);
                EXPECT_EQ(prace.zbuf.pixelu, st.prace_z.pixelu);
            } else {
                EXPECT_EQ(prace.vid2.paru, st.prace_v.paru);
                EXPECT_EQ(prace.vid2.polorovin, st.prace_v.polorovin);
                EXPECT_EQ(prace.vid2.hloubek, st.prace_v.hloubek);
                EXPECT_EQ(prace.vid2.pixelu, st.prace_v.pixelu);
            }

            for (int R = 0; R < H - 1; R += 7) {
                int64_t k = -1;
                ASSERT_TRUE(najdiPolohu(b, "row:" + std::to_string(R), &k, &chyba)) << chyba;
                ASSERT_TRUE(stavBehu(b, k, &st, &chyba));
                EXPECT_EQ(R, st.radek);
                EXPECT_EQ(a == ALG_ZBUF ? KROK_RADEK : KROK_PAR, st.dalsi.druh);
                obrazovkaStavu(b, st, &o);
                EXPECT_EQ(predpona(obraz, W, H, static_cast<int64_t>(R) * (W - 1)), o) << "row " << R;
                const int X = (R * 13) % (W - 1);
                ASSERT_TRUE(najdiPolohu(b, "pixel:" + std::to_string(X) + "," + std::to_string(R), &k, &chyba));
                ASSERT_TRUE(stavBehu(b, k, &st, &chyba));
                EXPECT_EQ(KROK_PIXEL, st.dalsi.druh);
                EXPECT_EQ(X, st.dalsi.sloupec);
                EXPECT_EQ(R, st.dalsi.radek);
                EXPECT_EQ(obraz[static_cast<size_t>(R) * W + static_cast<size_t>(X)], st.dalsi.barva);
                obrazovkaStavu(b, st, &o);
                EXPECT_EQ(predpona(obraz, W, H, static_cast<int64_t>(R) * (W - 1) + X), o) << "pixel " << X;
            }
        }
    }
}

// One small scene, every position: the state by a jump (stavBehu), by stepping
// forward through windows, and by going back within a window are the same.
TEST(Prehravani, StavStejnyKazdouCestou) {
    constexpr int W = 23, H = 15;
    for (const char *jmeno : {"prekryv.txt", "jednotky.txt"}) {
        scena_lab s;
        ASSERT_TRUE(nacti({jmeno, ""}, &s));
        for (algoritmus a : {ALG_ZBUF, ALG_VID2}) {
            SCOPED_TRACE(std::string(jmeno) + " " + jmenoAlgoritmu(a));
            beh_prehravani b;
            std::string chyba;
            ASSERT_TRUE(pripravBeh(s, a, W, H, &b, &chyba));
            ASSERT_GT(b.pocet, 0);
            // Forward: one window after another, each step applied to the last state.
            std::vector<stav_behu> vpred;
            okno_behu o;
            stav_behu st;
            ASSERT_TRUE(oknoBehu(b, 0, 50, &o, &chyba));
            st = o.zacatek;
            vpred.push_back(st);
            while (!st.konec) {
                const int64_t k = st.krok;
                if (k >= o.konec()) {
                    ASSERT_TRUE(oknoBehu(b, k, 50, &o, &chyba));
                    ASSERT_GT(o.kroky.size(), 0u);
                    stejne(o.zacatek, st, "the next window's start at " + std::to_string(k));
                }
                const size_t i = static_cast<size_t>(k - o.zacatek.krok);
                proved(b, &st, o.kroky[i], i + 1 < o.kroky.size() ? &o.kroky[i + 1] : &o.za);
                vpred.push_back(st);
            }
            ASSERT_EQ(static_cast<size_t>(b.pocet) + 1, vpred.size());
            // By a jump, and back within a window, from the end to the start.
            for (int64_t k = b.pocet; k >= 0; k--) {
                ASSERT_TRUE(stavBehu(b, k, &st, &chyba));
                stejne(vpred[static_cast<size_t>(k)], st, "jump to " + std::to_string(k));
            }
            ASSERT_TRUE(oknoBehu(b, b.radky[5].krok + 3, OKNO_NEJVIC, &o, &chyba));
            for (int64_t k = o.konec(); k >= o.zacatek.krok; k--) {
                stavVOkne(b, o, k, &st);
                stejne(vpred[static_cast<size_t>(k)], st, "back in a window to " + std::to_string(k));
            }
        }
    }
}

// A window ends with its row, or at its bound.
TEST(Prehravani, OknoDoKonceRadku) {
    scena_lab s;
    ASSERT_TRUE(nacti({"prekryv.txt", ""}, &s));
    for (algoritmus a : {ALG_ZBUF, ALG_VID2}) {
        beh_prehravani b;
        std::string chyba;
        ASSERT_TRUE(pripravBeh(s, a, 64, 48, &b, &chyba));
        okno_behu o;
        const int64_t od = b.radky[20].krok + 5;
        ASSERT_TRUE(oknoBehu(b, od, OKNO_NEJVIC, &o, &chyba));
        EXPECT_EQ(od, o.zacatek.krok);
        EXPECT_EQ(b.radky[21].krok, o.konec()) << jmenoAlgoritmu(a);
        EXPECT_EQ(21, o.za.radek);
        ASSERT_TRUE(oknoBehu(b, od, 10, &o, &chyba));
        EXPECT_EQ(od + 10, o.konec());
    }
}

// Positions as written: each form, and what the run has not.
TEST(Prehravani, Polohy) {
    scena_lab s;
    ASSERT_TRUE(nacti({"prekryv.txt", ""}, &s));
    beh_prehravani b;
    std::string chyba;
    ASSERT_TRUE(pripravBeh(s, ALG_ZBUF, 40, 30, &b, &chyba));
    struct {
        std::string text;
        int64_t krok;   // -1: an error
    } pripady[] = {
        {"0", 0},
        {std::to_string(b.pocet), b.pocet},
        {"end", b.pocet},
        {"row:0", 0},
        {"row:28", b.radky[28].krok},
        {"pixel:0,0", b.radky[1].krok - 39},
        {"pixel:38,28", b.pocet - 1},
        {std::to_string(b.pocet + 1), -1},
        {"row:29", -1},
        {"pixel:39,0", -1},
        {"pixel:0,29", -1},
        {"-1", -1},
        {"+1", -1},
        {"1.5", -1},
        {"", -1},
        {"row:", -1},
        {"row:-1", -1},
        {"pixel:1", -1},
        {"pixel:1,2,3", -1},
        {"End", -1},
        {"99999999999999999999999", -1},
    };
    for (const auto &p : pripady) {
        int64_t k = -2;
        const bool ok = najdiPolohu(b, p.text, &k, &chyba);
        EXPECT_EQ(p.krok >= 0, ok) << p.text;
        if (p.krok >= 0) EXPECT_EQ(p.krok, k) << p.text;
        else EXPECT_NE(std::string::npos, chyba.find("0.." + std::to_string(b.pocet) + ", row:0..28, pixel:0..38,0..28, end"))
            << chyba;
    }
}
