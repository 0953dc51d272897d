// The replay of a drawing (lab/prehravani.h) and kreslostroj-lab replay: the state at
// a position against the finished picture and the counted work, the same state
// however it is reached, the positions' texts, and the command's pictures, JSON,
// panel and animation.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

namespace {

// The number after "key": in a JSON text, from the first "work".
long long cisloPrace(const std::string &json, const std::string &klic, size_t od = 0) {
    const size_t w = json.find("\"work\"", od);
    const size_t i = json.find("\"" + klic + "\": ", w);
    if (w == std::string::npos || i == std::string::npos) return -1;
    return std::atoll(json.c_str() + i + klic.size() + 4);
}

// A GIF decoded with giflib: its frames composed one over another as a viewer shows
// them (every frame keeps what was under it).
struct Gif {
    int w = 0, h = 0;
    std::vector<std::vector<unsigned char>> snimky;
};
bool dekoduj(const std::string &cesta, Gif *g) {
    int kod = 0;
    GifFileType *f = DGifOpenFileName(cesta.c_str(), &kod);
    if (!f) return false;
    if (DGifSlurp(f) != GIF_OK) {
        DGifCloseFile(f, &kod);
        return false;
    }
    g->w = f->SWidth;
    g->h = f->SHeight;
    std::vector<unsigned char> plocha(static_cast<size_t>(g->w) * static_cast<size_t>(g->h), 0);
    for (int k = 0; k < f->ImageCount; k++) {
        const SavedImage &s = f->SavedImages[k];
        const GifImageDesc &d = s.ImageDesc;
        for (int y = 0; y < d.Height; y++)
            for (int x = 0; x < d.Width; x++)
                plocha[static_cast<size_t>(d.Top + y) * static_cast<size_t>(g->w) + static_cast<size_t>(d.Left + x)] =
                    s.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(d.Width) + static_cast<size_t>(x)];
        g->snimky.push_back(plocha);
    }
    DGifCloseFile(f, &kod);
    return true;
}

} // namespace

// replay --at through the binary: the PNG is render's picture at the end and the
// rows before a row, 0 below; the JSON's work at the end is time --json's.
TEST(Replay, ObrazAJsonProtiRenderATime) {
    Slozka d;
    for (const char *scena : {"prekryv.txt", "patnact.txt", "mnohouhelnik.txt"})
        for (const char *a : {"zbuf", "vid2"}) {
            SCOPED_TRACE(std::string(scena) + " " + a);
            const std::string s = SCENY + scena;
            Vysledek r = spust({"render", s, "-a", a, "-s", "160x120", "-o", d / "render.png"});
            ASSERT_EQ(0, r.kod) << r.err;
            r = spust({"replay", s, "-a", a, "-s", "160x120", "--at", "end", "-o", d / "konec.png", "--json"});
            ASSERT_EQ(0, r.kod) << r.err;
            EXPECT_EQ(precti(d / "render.png"), precti(d / "konec.png"));
            Vysledek t = spust({"time", s, "-s", "160x120", "-n", "1", "--json"});
            ASSERT_EQ(0, t.kod) << t.err;
            const size_t u = t.out.find(std::string("\"") + a + "\": {");
            const char *const klice_z[] = {"rows", "spans", "cells_walked", "depth_divisions", "cells_written", "pixels"};
            const char *const klice_v[] = {"pairs_tested", "halfplane_tests", "depth_computations", "pixels"};
            for (const char *k : std::string(a) == "zbuf" ? std::vector<const char *>(std::begin(klice_z), std::end(klice_z))
                                                           : std::vector<const char *>(std::begin(klice_v), std::end(klice_v)))
                EXPECT_EQ(cisloPrace(t.out, k, u), cisloPrace(r.out, k)) << k;
            EXPECT_NE(std::string::npos, r.out.find("\"pixel\": null, \"polygon\": null"));

            // At row 50: the picture's rows 0..49, written as render writes pictures.
            scena_lab sc;
            std::string chyba;
            ASSERT_TRUE(nactiScenuLab(s, nullptr, &sc, &chyba));
            std::vector<unsigned char> obraz;
            ASSERT_TRUE(nakresli(sc, std::string(a) == "zbuf" ? ALG_ZBUF : ALG_VID2, 160, 120, &obraz, &chyba));
            const std::vector<unsigned char> cast = predpona(obraz, 160, 120, 50 * 159);
            FILE *f = std::fopen((d / "cekano.png").c_str(), "wb");
            ASSERT_TRUE(zapisPng(f, cast.data(), 160, 120, 1, paleta16(), &chyba));
            std::fclose(f);
            r = spust({"replay", s, "-a", a, "-s", "160x120", "--at", "row:50", "-o", d / "radek.png", "--panel", d / "p.svg"});
            ASSERT_EQ(0, r.kod) << r.err;
            EXPECT_EQ(precti(d / "cekano.png"), precti(d / "radek.png"));
            EXPECT_NE(std::string::npos, precti(d / "p.svg").find("</svg>"));
        }
}

// Usage errors name the range; nothing is written.
TEST(Replay, Chyby) {
    Slozka d;
    const std::string s = SCENY + "prekryv.txt";
    struct {
        std::vector<std::string> argumenty;
        std::string v_chybe;
    } pripady[] = {
        {{"--at", "row:479"}, "row:0..478, pixel:0..638,0..478, end"},
        {{"--at", "pixel:639,0"}, "row:0..478"},
        {{"--at", "abc"}, "'abc'"},
        {{"--at", "999999999"}, "give a step 0.."},
        {{"--every", "span", "-a", "vid2"}, "only zbuf has spans"},
        {{"--every", "0"}, "--every: '0'"},
        {{"--every", "row", "--from", "row:10", "--to", "row:5"}, "--from row:10 must come before --to row:5"},
        {{"--every", "row", "--to", "row:500"}, "'row:500'"},
        {{"--every", "row", "--panel", d / "x.svg"}, "--panel"},
        {{"--panel"}, "--panel"},
    };
    for (const auto &p : pripady) {
        std::vector<std::string> a = {"replay", s, "-o", d / "x.out"};
        a.insert(a.end(), p.argumenty.begin(), p.argumenty.end());
        Vysledek r = spust(a);
        EXPECT_EQ(2, r.kod) << p.v_chybe;
        EXPECT_NE(std::string::npos, r.err.find(p.v_chybe)) << r.err;
        EXPECT_FALSE(fs::exists(d / "x.out")) << p.v_chybe;
    }
    Vysledek r = spust({"replay", "--help"});
    EXPECT_EQ(0, r.kod);
    EXPECT_NE(std::string::npos, r.out.find("Example"));
    r = spust({"replay", s, "--at", "row:500", "-o", d / "x.png", "--lang", "cs"});
    EXPECT_NE(std::string::npos, r.err.find("neni poloha tohoto behu")) << r.err;
}

// The GIF: read back by giflib, a frame a unit, the last one the finished picture,
// the same bytes from the same options; a 640x480 pass row by row within 2 MB.
TEST(Replay, Animace) {
    Slozka d;
    for (const char *scena : {"prekryv.txt", "vejir.txt"}) {
        const std::string s = SCENY + scena;
        scena_lab sc;
        std::string chyba;
        ASSERT_TRUE(nactiScenuLab(s, nullptr, &sc, &chyba));
        std::vector<unsigned char> obraz;
        ASSERT_TRUE(nakresli(sc, ALG_ZBUF, 640, 480, &obraz, &chyba));
        Vysledek r = spust({"replay", s, "-a", "zbuf", "--every", "row", "-o", d / "a.gif"});
        ASSERT_EQ(0, r.kod) << r.err;
        r = spust({"replay", s, "-a", "zbuf", "--every", "row", "-o", d / "b.gif"});
        ASSERT_EQ(0, r.kod) << r.err;
        EXPECT_EQ(precti(d / "a.gif"), precti(d / "b.gif"));
        EXPECT_LE(fs::file_size(d / "a.gif"), 2u * 1024 * 1024);
        Gif g;
        ASSERT_TRUE(dekoduj(d / "a.gif", &g));
        ASSERT_EQ(479u, g.snimky.size());
        EXPECT_EQ(obraz, g.snimky.back());
        EXPECT_EQ(predpona(obraz, 640, 480, 100 * 639), g.snimky[99]);

        r = spust({"replay", s, "-a", "zbuf", "--every", "row", "--panel", "-o", d / "p.gif"});
        ASSERT_EQ(0, r.kod) << r.err;
        EXPECT_LE(fs::file_size(d / "p.gif"), 2u * 1024 * 1024);
    }
    // Other units on a small screen: frames per pixel, per span, per N steps, between positions.
    const std::string s = SCENY + "prekryv.txt";
    scena_lab sc;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(s, nullptr, &sc, &chyba));
    for (algoritmus a : {ALG_ZBUF, ALG_VID2}) {
        beh_prehravani b;
        ASSERT_TRUE(pripravBeh(sc, a, 40, 30, &b, &chyba));
        struct {
            std::vector<std::string> volby;
            size_t snimku;
        } pripady[] = {
            {{"--every", "pixel"}, 39 * 29},
            {{"--every", "pixel", "--from", "row:3", "--to", "row:5"}, 2 * 39},
            {{"--every", "1000"}, static_cast<size_t>((b.pocet + 999) / 1000)},
            {{"--every", "row", "--from", "pixel:5,3"}, 29 - 3},
        };
        for (const auto &p : pripady) {
            std::vector<std::string> v = {"replay", s, "-a", jmenoAlgoritmu(a), "-s", "40x30", "-o", d / "u.gif"};
            v.insert(v.end(), p.volby.begin(), p.volby.end());
            Vysledek r = spust(v);
            ASSERT_EQ(0, r.kod) << r.err;
            Gif g;
            ASSERT_TRUE(dekoduj(d / "u.gif", &g));
            EXPECT_EQ(p.snimku, g.snimky.size()) << p.volby[1] << " " << jmenoAlgoritmu(a);
        }
    }
    beh_prehravani b;
    ASSERT_TRUE(pripravBeh(sc, ALG_ZBUF, 40, 30, &b, &chyba));
    int64_t rozpeti = 0;
    ASSERT_TRUE(projdiBeh(b, 0, b.pocet, [&](const stav_behu &st, const krok_behu &k) {
        rozpeti += (k.druh == KROK_ROZPETI || k.druh == KROK_BUNKA || k.druh == KROK_MIMO) &&
                   (st.konec || (st.dalsi.druh != KROK_BUNKA && st.dalsi.druh != KROK_MIMO));
    }, &chyba));
    Vysledek r = spust({"replay", s, "-s", "40x30", "--every", "span", "-o", d / "r.gif"});
    ASSERT_EQ(0, r.kod) << r.err;
    Gif g;
    ASSERT_TRUE(dekoduj(d / "r.gif", &g));
    EXPECT_EQ(static_cast<size_t>(rozpeti) + 1, g.snimky.size());   // the spans, and the last frame
}
