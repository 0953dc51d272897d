// kreslostroj-lab's views of the algorithms at work: one pixel explained, one row of
// the row buffer, the depth and work maps; checked on scenes small enough to work
// out by hand, against the pictures the renderers draw, and through the binary.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "lab/lab.h"
#include "lab/vyklad.h"
#include "render/algoritmy.h"
#include "lab_podpora.h"

namespace fs = std::filesystem;

namespace {

// Two rectangles on a 12 x 7 screen (maxx 11, maxy 6). Their integer bounds span x
// 0..10 and y 0..5, so krok = 10 * 1.1 / 11 = 1 (the y axis asks for less), Ox =
// 5 - 5.5 = -0.5 and Oy = 3 + 2.5 = 5.5: column j stands for x = j - 0.5, row i for
// y = 5.5 - i. minz = 0, so an empty cell holds depth -1.
//   polygon 1: x 0.7..6.3, y 0..5, flat at z = 1 (bounds x 0..6)
//   polygon 2: x 5.2..10.6, y 1..4, z = x - 5 (bounds x 5..10, y 1..4)
// On row 3 (y = 2.5) zbuf samples polygon 1 at x = 0.7, 1.7, ... 5.7 into cells 1..6
// and polygon 2 at x = 5.2, 6.2, ... 10.2 into cells 5..10; vid2 tests the columns'
// own x, 0.5 to 9.5.
const std::string DVA = "4\n0.7 0 1\n6.3 0 1\n6.3 5 1\n0.7 5 1\n"
                        "4\n5.2 1 0.2\n10.6 1 5.6\n10.6 4 5.6\n5.2 4 0.2\n";
// The same with polygon 1 from x = 0.4: zbuf's first sample is cell 0 (x = 0.4) and
// its last cell 5 (x = 5.4; 6.4 is past 6.3), while vid2 covers columns 1..6.
const std::string DVA_OD_04 = "4\n0.4 0 1\n6.3 0 1\n6.3 5 1\n0.4 5 1\n"
                              "4\n5.2 1 0.2\n10.6 1 5.6\n10.6 4 5.6\n5.2 4 0.2\n";
constexpr int W = 12, H = 7;

const std::string SCENY = std::string(KRESLO_ZDROJ) + "/scenes/";

// The binary with these arguments: plain words, split by the shell.
Vysledek spustSlovy(const std::string &argumenty) { return spustPrikaz("\"$LAB\" " + argumenty + " </dev/null"); }

// A scene file in a scratch folder that lives as long as the test program.
std::string soubor(const std::string &jmeno, const std::string &text) {
    static const std::string d = [] {
        char sablona[] = "/tmp/lab_vyklad_sceny.XXXXXX";
        return std::string(mkdtemp(sablona));
    }();
    std::ofstream(d + "/" + jmeno, std::ios::binary) << text;
    return d + "/" + jmeno;
}

// The number after "key": in the JSON object named sekce.
int cisloJson(const std::string &json, const std::string &sekce, const std::string &klic) {
    size_t i = json.find("\"" + sekce + "\": {");
    if (i == std::string::npos) return -999;
    i = json.find("\"" + klic + "\": ", i);
    if (i == std::string::npos) return -999;
    return std::atoi(json.c_str() + i + klic.size() + 4);
}

// --------------------------------------------------------------- one pixel ----

TEST(VykladPixelu, DvaObdelnikyRucneSpocitane) {
    struct {
        const char *popis;
        const std::string *scena;
        int j, i, vid2, zbuf;
        const char *proc;   // a part of the reason; "" when both agree
    } pripady[] = {
        {"zbuf samples each span at its own running x: polygon 2 at 6.2 is nearer than polygon 1; "
         "at the pixel's own x 5.5 polygon 1 is",
         &DVA, 6, 3, 1, 2, "sampled at a different x: zbuf compares polygon 2 at x 6.2 (z 1.2) with polygon 1 at x 5.7"},
        {"zbuf's first sample is the crossing x 0.7, in cell 1; the column's own x 0.5 is outside edge 3",
         &DVA, 1, 3, 0, 1, "lies outside edge 3 of polygon 1"},
        {"polygon 2 is cut by its x bounds in vid2 and not nearer in zbuf: both show polygon 1", &DVA, 5, 3, 1, 1, ""},
        {"row 1 (y 4.5) is above polygon 2's bounds", &DVA, 8, 1, 0, 0, ""},
        {"the last column is never drawn", &DVA, 11, 3, 0, 0, ""},
        {"column 0 stands for x -0.5, outside polygon 1's x bounds 0..6; zbuf samples it at x 0.4", &DVA_OD_04, 0, 3, 0,
         1, "cut by the integer x bounds in vid2 but not zbuf"},
        {"zbuf's walk over polygon 1 ends at cell 5: 6.4 is past 6.3", &DVA_OD_04, 6, 3, 1, 2,
         "a span end truncated: zbuf samples polygon 1 from x1 0.4 in steps of krok, 6 samples for cells 0..5"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.popis);
        scena_lab s;
        nactiScenuZTextu("dva", *p.scena, nullptr, &s);
        ASSERT_EQ(2, s.poc);
        vyklad_pixelu v;
        std::string chyba;
        ASSERT_TRUE(vylozPixel(s, W, H, p.j, p.i, &v, &chyba)) << chyba;
        EXPECT_EQ(p.vid2, v.barva_vid2);
        EXPECT_EQ(p.zbuf, v.barva_zbuf);
        EXPECT_EQ(1.0f, v.krok);
        EXPECT_EQ(-0.5f, v.Ox);
        EXPECT_EQ(5.5f, v.Oy);
        if (*p.proc) EXPECT_NE(std::string::npos, v.proc.find(p.proc)) << v.proc;
        else EXPECT_EQ("", v.proc);
    }
}

TEST(VykladPixelu, PodrobnostiJednohoPixelu) {
    // Pixel 6,3 of DVA in full: what each algorithm did for each polygon.
    scena_lab s;
    nactiScenuZTextu("dva", DVA, nullptr, &s);
    vyklad_pixelu v;
    std::string chyba;
    ASSERT_TRUE(vylozPixel(s, W, H, 6, 3, &v, &chyba));
    EXPECT_EQ(5.5f, v.x);
    EXPECT_EQ(2.5f, v.y);
    ASSERT_EQ(2u, v.vid2.size());
    for (const vid2_navsteva &n : v.vid2) {
        EXPECT_TRUE(n.meze_y && n.meze_x && n.uvnitr);
        EXPECT_EQ(4u, n.hrany.size());   // inside: every edge tested
    }
    EXPECT_FLOAT_EQ(1.0f, v.vid2[0].z);
    EXPECT_TRUE(v.vid2[0].vezme);
    EXPECT_NEAR(0.5f, v.vid2[1].z, 1e-5);
    EXPECT_FALSE(v.vid2[1].vezme);
    ASSERT_EQ(2u, v.zbuf.size());
    const zbuf_navsteva &a = v.zbuf[0], &b = v.zbuf[1];
    EXPECT_EQ(1, a.prvni);
    EXPECT_EQ(6, a.posledni);
    EXPECT_EQ(6, a.vzorku);
    EXPECT_FLOAT_EQ(5.7f, a.x);
    EXPECT_TRUE(a.zapsana);
    EXPECT_EQ(5, b.prvni);
    EXPECT_EQ(10, b.posledni);
    EXPECT_FLOAT_EQ(6.2f, b.x);
    EXPECT_NEAR(1.2f, b.z, 1e-5);
    EXPECT_TRUE(b.zapsana);
    EXPECT_NEAR(1.2f, v.z_zbuf, 1e-5);

    // The text names every step; the JSON carries the same colours.
    const std::string t = textPixelu(s, v);
    for (const char *c : {"x 5.5, y 2.5", "e3 +", "inside, depth 1, nearest so far", "not nearer", "larger than the cell's: written",
                          "span x 0.7..6.3 from cell 1", "this cell sampled at x 6.2", "vid2 draws colour 1",
                          "zbuf draws colour 2", "why they differ: sampled at a different x"})
        EXPECT_NE(std::string::npos, t.find(c)) << c << "\n" << t;
    const std::string j = jsonPixelu(s, v);
    EXPECT_EQ(1, cisloJson(j, "vid2", "colour"));
    EXPECT_EQ(2, cisloJson(j, "zbuf", "colour"));
    EXPECT_EQ(1, cisloJson(j, "zbuf", "first_cell"));
}

TEST(VykladPixelu, NabidkyRadkuABodPixeluOdRendereru) {
    // DVA with polygon 2 from y 0.9: its integer y bounds 0..4 hold row 5 (y 0.5),
    // which none of its edges meets. Column 8 (x 7.5) lies in polygon 2 alone. What
    // zbuf did with each polygon on the row is what zbuf reported; the point is the
    // one vid2 tested, and a pixel a renderer does not draw has none.
    const std::string nizko = "4\n0.7 0 1\n6.3 0 1\n6.3 5 1\n0.7 5 1\n"
                              "4\n5.2 0.9 0.2\n10.6 0.9 5.6\n10.6 4 5.6\n5.2 4 0.2\n";
    struct {
        const char *popis;
        int j, i;
        bool kresleno;          // both renderers draw the pixel
        float y_zbuf;           // NaN: zbuf draws no such row
        bool meze[2], rozpeti[2];
        const char *text;       // a part of the text's zbuf section
    } pripady[] = {
        {"row 1 (y 4.5) is above polygon 2's bounds", 8, 1, true, 4.5f, {true, false}, {true, false},
         "polygon 2: not offered the row (y bounds)"},
        {"row 3 (y 2.5) crosses both", 8, 3, true, 2.5f, {true, true}, {true, true}, "polygon 2: span x 5.2..10.6"},
        {"row 5 (y 0.5) is in polygon 2's integer bounds but below its edges", 8, 5, true, 0.5f, {true, true},
         {true, false}, "polygon 2: meets fewer than two edges on this row: no span"},
        {"the last column has no cell in zbuf's row", 11, 3, false, 2.5f, {}, {}, nullptr},
        {"the last row is drawn by neither", 8, 6, false, NAN, {}, {}, nullptr},
    };
    scena_lab s;
    nactiScenuZTextu("nizko", nizko, nullptr, &s);
    ASSERT_EQ(2, s.poc);
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.popis);
        vyklad_pixelu v;
        std::string chyba;
        ASSERT_TRUE(vylozPixel(s, W, H, p.j, p.i, &v, &chyba)) << chyba;
        if (std::isnan(p.y_zbuf)) EXPECT_TRUE(std::isnan(v.y_zbuf));
        else EXPECT_EQ(p.y_zbuf, v.y_zbuf);
        if (!p.kresleno) {
            EXPECT_TRUE(v.vid2.empty());
            EXPECT_TRUE(v.zbuf.empty());
            EXPECT_TRUE(std::isnan(v.x) && std::isnan(v.y));
            EXPECT_NE(std::string::npos, jsonPixelu(s, v).find("\"point\": {\"x\": null, \"y\": null}"));
            continue;
        }
        EXPECT_EQ(static_cast<float>(p.j) - 0.5f, v.x);
        EXPECT_EQ(p.y_zbuf, v.y);
        ASSERT_EQ(2u, v.zbuf.size());
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(k, v.zbuf[static_cast<size_t>(k)].mnohouhelnik);
            EXPECT_EQ(p.meze[k], v.zbuf[static_cast<size_t>(k)].meze_y) << "polygon " << k + 1;
            EXPECT_EQ(p.rozpeti[k], v.zbuf[static_cast<size_t>(k)].rozpeti) << "polygon " << k + 1;
        }
        const std::string t = textPixelu(s, v);
        EXPECT_NE(std::string::npos, t.find(p.text)) << t;
    }
}

TEST(VykladPixelu, BarvaJeBarvouObrazkuKazdehoPixelu) {
    // Every pixel of a sample scene on a small screen: the colour each explanation
    // gives is the colour of that algorithm's picture, and a reason is given exactly
    // where they differ.
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(SCENY + "pruniky.txt", nullptr, &s, &chyba)) << chyba;
    const int w = 48, h = 36;
    std::vector<unsigned char> z, d;
    ASSERT_TRUE(nakresli(s, ALG_ZBUF, w, h, &z, &chyba));
    ASSERT_TRUE(nakresli(s, ALG_VID2, w, h, &d, &chyba));
    int lisi = 0;
    for (int i = 0; i < h; i++)
        for (int j = 0; j < w; j++) {
            vyklad_pixelu v;
            ASSERT_TRUE(vylozPixel(s, w, h, j, i, &v, &chyba));
            const size_t k = static_cast<size_t>(i * w + j);
            ASSERT_EQ(z[k], v.barva_zbuf) << "pixel " << j << "," << i;
            ASSERT_EQ(d[k], v.barva_vid2) << "pixel " << j << "," << i;
            EXPECT_EQ(z[k] != d[k], !v.proc.empty()) << "pixel " << j << "," << i << ": " << v.proc;
            lisi += z[k] != d[k];
        }
    EXPECT_GT(lisi, 0);   // the scene has differing pixels to explain

    // The binary's JSON says the same for a few pixels, against render's picture.
    for (int k = 0; k < 6; k++) {
        const int j = 5 + 7 * k, i = 4 + 5 * k;
        Vysledek r = spustSlovy("explain " + SCENY + "pruniky.txt --pixel " + std::to_string(j) + "," + std::to_string(i) +
                           " -s 48x36 --json");
        ASSERT_EQ(0, r.kod) << r.err;
        EXPECT_EQ(d[static_cast<size_t>(i * w + j)], cisloJson(r.out, "vid2", "colour")) << r.out;
        EXPECT_EQ(z[static_cast<size_t>(i * w + j)], cisloJson(r.out, "zbuf", "colour")) << r.out;
    }
}

// A rectangle flat at z = 0 under two thin ones on the frame of DVA (krok 1, Ox -0.5):
// zbuf's depth of the flat one comes out as -0 (-0 * x - 0), and the thin ones'
// spans on row 3 take 1 sample (x 3.2..3.9) and 3 samples (x 6.2..8.9).
const std::string PLOCHA_Z0 = "4\n0 0 0\n10 0 0\n10 5 0\n0 5 0\n"
                              "4\n3.2 1 2\n3.9 1 2\n3.9 4 2\n3.2 4 2\n"
                              "4\n6.2 1 3\n8.9 1 3\n8.9 4 3\n6.2 4 3\n";

// Whether a text holds a number -0 ("-0" that neither a digit nor a point follows
// or precedes): a negative zero printed as such.
bool maZapornouNulu(const std::string &t) {
    for (size_t i = t.find("-0"); i != std::string::npos; i = t.find("-0", i + 1)) {
        const bool pred = i > 0 && (std::isdigit(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '.');
        const bool za = i + 2 < t.size() && (std::isdigit(static_cast<unsigned char>(t[i + 2])) || t[i + 2] == '.' ||
                                             t[i + 2] == 'e');
        if (!pred && !za) return true;
    }
    return false;
}

// No negative zero in explain's text, JSON or row plot, and a count agrees with its
// noun (1 sample, 3 samples; 1 vzorek, 3 vzorky, 11 vzorku), in both languages.
TEST(VykladPixelu, ZapornaNulaANumerus) {
    const std::string scena = soubor("plocha_z0.txt", PLOCHA_Z0), svg = scena + ".svg";
    struct {
        const char *jazyk;
        std::vector<const char *> texty;
    } pripady[] = {
        {"en", {"11 samples (cells 0..10)", "from cell 3, 1 sample (cells 3..3)", "from cell 6, 3 samples (cells 6..8)"}},
        {"cs", {"11 vzorku (bunky 0..10)", "od bunky 3, 1 vzorek (bunky 3..3)", "od bunky 6, 3 vzorky (bunky 6..8)"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.jazyk);
        const std::string jazyk = std::string(" --lang ") + p.jazyk;
        Vysledek t = spustSlovy("explain " + scena + " -s 12x7 --pixel 2,3" + jazyk);
        ASSERT_EQ(0, t.kod) << t.err;
        EXPECT_FALSE(maZapornouNulu(t.out)) << t.out;
        EXPECT_NE(std::string::npos, t.out.find(std::string(p.jazyk) == "cs" ? "hloubka 0," : "depth 0,")) << t.out;
        for (const char *c : p.texty) EXPECT_NE(std::string::npos, t.out.find(c)) << c << "\n" << t.out;
        Vysledek j = spustSlovy("explain " + scena + " -s 12x7 --pixel 2,3 --json" + jazyk);
        ASSERT_EQ(0, j.kod) << j.err;
        EXPECT_FALSE(maZapornouNulu(j.out)) << j.out;
        EXPECT_NE(std::string::npos, j.out.find("\"depth\": 0,")) << j.out;
        Vysledek r = spustSlovy("explain " + scena + " -s 12x7 --row 3 -o " + svg + jazyk);
        ASSERT_EQ(0, r.kod) << r.err;
        const std::string obsah = precti(svg);
        // The plot's coordinates are no numbers of the scene: only its texts count.
        std::string texty;
        for (size_t i = obsah.find("<text"); i != std::string::npos; i = obsah.find("<text", i + 1))
            texty += obsah.substr(obsah.find('>', i) + 1, obsah.find("</text>", i) - obsah.find('>', i) - 1) + "\n";
        EXPECT_FALSE(maZapornouNulu(texty)) << texty;
        for (const char *c : std::string(p.jazyk) == "cs"
                                 ? std::vector<const char *>{"od bunky 3, 1 vzorek<", "od bunky 6, 3 vzorky<", "11 vzorku<"}
                                 : std::vector<const char *>{"from cell 3, 1 sample<", "from cell 6, 3 samples<", "11 samples<"})
            EXPECT_NE(std::string::npos, obsah.find(c)) << c;
    }
}

// ----------------------------------------------------------------- one row ----

// Row 3 of DVA, as zbuf went through it.
struct VykladRadku : ::testing::Test {
    scena_lab s;
    vyklad_radku v;
    std::string chyba;
    void SetUp() override {
        nactiScenuZTextu("dva", DVA, nullptr, &s);
        ASSERT_TRUE(vylozRadek(s, W, H, 3, &v, &chyba)) << chyba;
    }
};

TEST_F(VykladRadku, RozpetiAHloubkyRadku) {
    EXPECT_EQ(2.5f, v.y);
    ASSERT_EQ(2u, v.rozpeti.size());
    struct {
        int mnohouhelnik;
        float x1, x2;
        int prvni;
        std::vector<float> z;
        std::vector<bool> zapsana;
    } cekane[] = {
        {0, 0.7f, 6.3f, 1, {1, 1, 1, 1, 1, 1}, {true, true, true, true, true, true}},
        // Polygon 2 at x 5.2 (z 0.2) loses cell 5 to polygon 1's depth 1.
        {1, 5.2f, 10.6f, 5, {0.2f, 1.2f, 2.2f, 3.2f, 4.2f, 5.2f}, {false, true, true, true, true, true}},
    };
    for (size_t r = 0; r < 2; r++) {
        SCOPED_TRACE("span " + std::to_string(r));
        const rozpeti_radku &a = v.rozpeti[r];
        EXPECT_EQ(cekane[r].mnohouhelnik, a.mnohouhelnik);
        EXPECT_FLOAT_EQ(cekane[r].x1, a.x1);
        EXPECT_FLOAT_EQ(cekane[r].x2, a.x2);
        EXPECT_EQ(cekane[r].prvni, a.prvni);
        ASSERT_EQ(cekane[r].z.size(), a.vzorky.size());
        for (size_t k = 0; k < a.vzorky.size(); k++) {
            EXPECT_EQ(cekane[r].prvni + static_cast<int>(k), a.vzorky[k].bunka);
            EXPECT_NEAR(cekane[r].z[k], a.vzorky[k].z, 1e-5);
            EXPECT_EQ(cekane[r].zapsana[k], a.vzorky[k].zapsana);
        }
    }
    const float hloubka[] = {-1, 1, 1, 1, 1, 1, 1.2f, 2.2f, 3.2f, 4.2f, 5.2f, -1};
    ASSERT_EQ(12u, v.hloubka.size());
    for (size_t k = 0; k < 12; k++) EXPECT_NEAR(hloubka[k], v.hloubka[k], 1e-5) << "cell " << k;

    // Row 0 (y 5.5) is above both; the last row is never drawn.
    for (int i : {0, H - 1}) {
        ASSERT_TRUE(vylozRadek(s, W, H, i, &v, &chyba));
        EXPECT_TRUE(v.rozpeti.empty()) << "row " << i;
    }
}

TEST_F(VykladRadku, SvgSPopiskyVJazyku) {
    struct {
        const char *jazyk;
        std::vector<const char *> texty;
    } pripady[] = {
        {"en", {"row 3 (scene y 2.5)", "polygon 1: x 0.7..6.3, from cell 1, 6 samples", "the buffer after the row",
                "minz - 1 = -1", "depth z"}},
        {"cs", {"radek 3 (y sceny 2.5)", "mnohouhelnik 2: x 5.2..10.6, od bunky 5, 6 vzorku", "buffer po radku",
                "hloubka z"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.jazyk);
        const std::string svg = svgRadku(s, v, p.jazyk);
        EXPECT_EQ(0u, svg.rfind("<svg ", 0));
        EXPECT_EQ(svg.size() - 7, svg.rfind("</svg>\n"));
        for (const char *t : p.texty) EXPECT_NE(std::string::npos, svg.find(t)) << t;
        // The row's strip and the small copy are embedded pictures; the file stays small.
        EXPECT_NE(std::string::npos, svg.find("href=\"data:image/png;base64,"));
        EXPECT_LT(svg.size(), 20000u);
    }
}

// -------------------------------------------------------------------- maps ----

TEST(VykladMapy, PraceAHloubkaRadku) {
    scena_lab s;
    nactiScenuZTextu("dva", DVA, nullptr, &s);
    const float NIC = -99;   // not covered
    struct {
        const char *popis;
        algoritmus a;
        mapa co;
        int radek;
        std::vector<float> hodnoty;
    } pripady[] = {
        // vid2 tests polygon 1's four edges where x is within 0..6 (columns 1..6;
        // column 1 fails the last, the left edge) and polygon 2's where x is within
        // 5..10 (columns 6..10); column 6 pays for both.
        {"vid2 work, row 3", ALG_VID2, MAPA_PRACE, 3, {0, 4, 4, 4, 4, 4, 8, 4, 4, 4, 4, 0}},
        {"vid2 work, row 1: above polygon 2", ALG_VID2, MAPA_PRACE, 1, {0, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0}},
        {"vid2 work, row 0: above both, no edge tested", ALG_VID2, MAPA_PRACE, 0, std::vector<float>(12, 0)},
        // zbuf writes cell 6 twice (polygon 1, then the nearer sample of polygon 2);
        // polygon 2's sample in cell 5 is not nearer and writes nothing.
        {"zbuf work, row 3", ALG_ZBUF, MAPA_PRACE, 3, {0, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 0}},
        {"vid2 depth, row 3", ALG_VID2, MAPA_HLOUBKA, 3, {NIC, NIC, 1, 1, 1, 1, 1, 1.5f, 2.5f, 3.5f, 4.5f, NIC}},
        {"zbuf depth, row 3", ALG_ZBUF, MAPA_HLOUBKA, 3, {NIC, 1, 1, 1, 1, 1, 1.2f, 2.2f, 3.2f, 4.2f, 5.2f, NIC}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.popis);
        hodnoty_mapy m;
        std::string chyba;
        ASSERT_TRUE(zmerMapu(s, p.a, p.co, W, H, &m, &chyba));
        ASSERT_EQ(W, m.w);
        ASSERT_EQ(H, m.h);
        for (int j = 0; j < W; j++) {
            const size_t k = static_cast<size_t>(p.radek * W + j);
            const float c = p.hodnoty[static_cast<size_t>(j)];
            if (p.co == MAPA_HLOUBKA && c == NIC) {
                EXPECT_FALSE(m.pokryto[k]) << "column " << j;
            } else {
                if (p.co == MAPA_HLOUBKA) {
                    EXPECT_TRUE(m.pokryto[k]) << "column " << j;
                }
                EXPECT_NEAR(c, m.hodnota[k], 1e-5) << "column " << j;
            }
        }
    }
}

TEST(VykladMapy, ObrazekSLegendou) {
    scena_lab s;
    nactiScenuZTextu("dva", DVA, nullptr, &s);
    hodnoty_mapy m;
    std::string chyba;
    ASSERT_TRUE(zmerMapu(s, ALG_ZBUF, MAPA_HLOUBKA, W, H, &m, &chyba));
    int w = 0, h = 0;
    std::vector<unsigned char> o = obrazMapy(m, ALG_ZBUF, MAPA_HLOUBKA, "en", &w, &h);
    ASSERT_EQ(static_cast<size_t>(w) * static_cast<size_t>(h), o.size());
    EXPECT_GT(h, H);   // the legend lies under the map
    EXPECT_GE(w, W);
    const std::vector<unsigned int> &pal = paletaMapy();
    auto barva = [&](int j, int i) { return pal[o[static_cast<size_t>(i * w + j)]]; };
    // Row 3: no polygon at column 0 (the background's own colour, not a grey); the
    // farthest depth (1) darkest, the nearest (5.2, column 10) white.
    const unsigned int pozadi = barva(0, 3), daleko = barva(1, 3), blizko = barva(10, 3);
    EXPECT_NE((pozadi >> 16) & 255, pozadi & 255);   // not a grey
    EXPECT_EQ(0xffffffu, blizko);
    EXPECT_LT(daleko & 255, barva(7, 3) & 255);
    EXPECT_LT(barva(7, 3) & 255, blizko & 255);
    EXPECT_EQ(pozadi, barva(11, 3));   // the column never drawn

    // render --show writes it as a PNG, and a wrong map name is a usage error.
    const std::string scena = soubor("dva.txt", DVA), png = scena + ".png";
    Vysledek r = spustSlovy("render " + scena + " -s 12x7 --show work -a vid2 -o " + png + " --lang cs");
    EXPECT_EQ(0, r.kod) << r.err;
    EXPECT_EQ("\x89PNG", precti(png).substr(0, 4));
    EXPECT_EQ(2, spustSlovy("render " + scena + " --show color -o " + png).kod);
}

// The windows map is Warnock's quadtree as the observer reports it: its decided
// windows, counted by reason, are the counts time gives for the same drawing, they
// tile the drawn screen (every pixel in exactly one), and the picture fills each
// pixel with its window's reason, outlined on the window's top row and left column.
TEST(VykladMapy, OknaWarnocka) {
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(SCENY + "prekryv.txt", nullptr, &s, &chyba)) << chyba;
    const algoritmus warnock = static_cast<algoritmus>(najdiAlgoritmus("warnock"));
    struct {
        int w, h;
    } velikosti[] = {{2, 2}, {17, 9}, {64, 48}, {97, 61}};
    for (const auto &v : velikosti) {
        const std::string rozmer = std::to_string(v.w) + "x" + std::to_string(v.h);
        SCOPED_TRACE(rozmer);
        hodnoty_mapy m;
        ASSERT_TRUE(zmerMapu(s, warnock, MAPA_OKNA, v.w, v.h, &m, &chyba)) << chyba;
        int pocty[3] = {};
        std::vector<int> pokryti(static_cast<size_t>(v.w) * static_cast<size_t>(v.h), 0);
        for (const okno_mapy &o : m.okna) {
            ASSERT_GE(o.rozhodnuti, 0);
            ASSERT_LT(o.rozhodnuti, 3);   // a window cut into four is drawn by its children
            pocty[o.rozhodnuti]++;
            if (o.rozhodnuti == 2) {
                EXPECT_EQ(o.j0, o.j1);
                EXPECT_EQ(o.i0, o.i1);
            }
            for (int i = o.i0; i <= o.i1; i++)
                for (int j = o.j0; j <= o.j1; j++) pokryti[static_cast<size_t>(i * v.w + j)]++;
        }
        for (int i = 0; i < v.h; i++)
            for (int j = 0; j < v.w; j++)
                EXPECT_EQ(i < v.h - 1 && j < v.w - 1 ? 1 : 0, pokryti[static_cast<size_t>(i * v.w + j)])
                    << "pixel " << j << "," << i;
        std::string argumenty = "time " + SCENY;
        argumenty.append("prekryv.txt -a warnock -s ").append(rozmer).append(" -n 1 --json");
        Vysledek r = spustSlovy(argumenty);
        ASSERT_EQ(0, r.kod) << r.err;
        const char *klice[3] = {"windows_empty", "windows_surrounded", "windows_pixel"};
        for (int k = 0; k < 3; k++) {
            std::string hledej = "\"";
            hledej.append(klice[k]).append("\": ").append(std::to_string(pocty[k])).append(",");
            EXPECT_NE(std::string::npos, r.out.find(hledej)) << hledej << " in " << r.out;
        }

        // The picture: each window's pixels in its reason's fill, its outline in
        // that reason's darker shade; the legend under the map.
        int w = 0, h = 0;
        const std::vector<unsigned char> o = obrazMapy(m, warnock, MAPA_OKNA, "en", &w, &h);
        ASSERT_EQ(static_cast<size_t>(w) * static_cast<size_t>(h), o.size());
        EXPECT_GT(h, v.h);
        const std::vector<unsigned int> &pal = paletaMapy();
        for (const okno_mapy &x : m.okna) {
            const unsigned int roh = pal[o[static_cast<size_t>(x.i0 * w + x.j0)]];
            for (const okno_mapy &y : m.okna)
                if (y.rozhodnuti != x.rozhodnuti) {
                    EXPECT_NE(roh, pal[o[static_cast<size_t>(y.i0 * w + y.j0)]]);
                }
            if (x.j1 > x.j0 && x.i1 > x.i0 && x.j1 < v.w - 2 && x.i1 < v.h - 2) {
                EXPECT_NE(roh, pal[o[static_cast<size_t>(x.i1 * w + x.j1)]]) << "no outline inside the window";
            }
        }
    }
    const std::string vystup = soubor("okna.png", "");
    std::string argumenty = "render " + SCENY;
    argumenty.append("prekryv.txt -a warnock --show windows -s 64x48 -o ").append(vystup).append(" --lang cs");
    Vysledek r = spustSlovy(argumenty);
    EXPECT_EQ(0, r.kod) << r.err;
    EXPECT_EQ("\x89PNG", precti(vystup).substr(0, 4));
}

// The windows are Warnock's alone: every other algorithm is refused with a usage
// error that names it, in either language, and writes nothing.
TEST(VykladMapy, OknaJenWarnock) {
    for (int k = 0; k < pocet_algoritmu_zakryti; k++) {
        const std::string jmeno = jmenoAlgoritmu(static_cast<algoritmus>(k));
        if (jmeno == "warnock") continue;
        SCOPED_TRACE(jmeno);
        for (const char *jazyk : {"en", "cs"}) {
            const std::string vystup = soubor("neni_" + jmeno + ".png", "");
            std::filesystem::remove(vystup);
            std::string argumenty = "render " + SCENY;
            argumenty.append("prekryv.txt -a ").append(jmeno).append(" --show windows -o ").append(vystup);
            Vysledek r = spustSlovy(argumenty.append(" --lang ").append(jazyk));
            EXPECT_EQ(2, r.kod);
            EXPECT_NE(std::string::npos, r.err.find("warnock")) << r.err;
            EXPECT_NE(std::string::npos, r.err.find(jmeno)) << r.err;
            EXPECT_FALSE(std::filesystem::exists(vystup));
        }
    }
}

// ---------------------------------------------------------- command line ----

TEST(VykladPrikaz, KodyUkonceni) {
    const std::string scena = soubor("dva.txt", DVA), prazdna = soubor("prazdna.txt", "0\n");
    const std::string svg = scena + ".svg";
    struct {
        std::string argumenty;
        int kod;
    } pripady[] = {
        {"explain " + scena + " --pixel 6,3 -s 12x7", 0},
        {"explain " + scena + " --pixel 10,5 -s 12x7", 0},   // the last pixel drawn
        {"explain " + scena + " --pixel 11,6 -s 12x7", 2},   // the last pixel: never drawn
        {"explain " + scena + " --pixel 12,3 -s 12x7", 2},   // off the screen
        {"explain " + scena + " --pixel 3,7 -s 12x7", 2},
        {"explain " + scena + " --pixel -1,0 -s 12x7", 2},
        {"explain " + scena + " --pixel 3 -s 12x7", 2},      // not X,Y
        {"explain " + scena + " --row 3 -s 12x7 -o " + svg, 0},
        {"explain " + scena + " --row 7 -s 12x7 -o " + svg, 2},
        {"explain " + scena + " --row 3 -s 12x7", 2},        // --row needs -o
        {"explain " + scena + " --pixel 1,1 --row 3 -o " + svg, 2},
        {"explain " + scena + " --row 3 --json -o " + svg, 2},
        {"explain " + scena, 2},                             // neither --pixel nor --row
        {"explain " + scena + " --pixel 1,1 --lang de", 2},
        {"explain " + scena + ".none --pixel 1,1", 2},       // cannot be read
        {"explain " + prazdna + " --pixel 1,1", 1},          // no polygon
    };
    for (const auto &p : pripady) {
        Vysledek r = spustSlovy(p.argumenty);
        EXPECT_EQ(p.kod, r.kod) << p.argumenty << "\n" << r.err;
        if (p.kod == 2) {
            EXPECT_FALSE(r.err.empty()) << p.argumenty;
        }
    }
    EXPECT_EQ(0u, precti(svg).rfind("<svg", 0));
}

// The renderers draw columns 0..W-2 and rows 0..H-2: a pixel in the last column or
// row, or the last row for the plot, is refused before the scene is read, with the
// range that is drawn, in both languages; the last pixel and row drawn are explained.
TEST(VykladPrikaz, NekreslenyPixelARadekOdmitnut) {
    const std::string scena = soubor("dva.txt", DVA), svg = scena + ".radek.svg";
    struct {
        std::string argumenty;
        const char *anglicky, *cesky;   // nullptr: explained, exit 0
    } pripady[] = {
        {"--pixel 11,3", "--pixel 11,3 is not a pixel the renderers draw on the 12x7 screen (columns 0..10, rows 0..5",
         "--pixel 11,3 neni pixel, ktery renderery kresli na obrazovce 12x7 (sloupce 0..10, radky 0..5"},
        {"--pixel 3,6", "--pixel 3,6 is not a pixel", "--pixel 3,6 neni pixel"},
        {"--pixel 11,6", "--pixel 11,6 is not a pixel", "--pixel 11,6 neni pixel"},
        {"--pixel 12,3", "--pixel 12,3 is not a pixel", "--pixel 12,3 neni pixel"},
        {"--pixel 11,3 --json", "--pixel 11,3 is not a pixel", "--pixel 11,3 neni pixel"},
        {"--row 6 -o " + svg, "--row 6 is not a row the renderers draw on the 12x7 screen (rows 0..5",
         "--row 6 neni radek, ktery renderery kresli na obrazovce 12x7 (radky 0..5"},
        {"--row 7 -o " + svg, "--row 7 is not a row", "--row 7 neni radek"},
        {"--pixel 10,5", nullptr, nullptr},
        {"--row 5 -o " + svg, nullptr, nullptr},
    };
    for (const auto &p : pripady) {
        for (const char *jazyk : {"en", "cs"}) {
            const std::string a = "explain " + scena + " -s 12x7 " + p.argumenty + " --lang " + jazyk;
            SCOPED_TRACE(a);
            fs::remove(svg);
            Vysledek r = spustSlovy(a);
            if (!p.anglicky) {
                EXPECT_EQ(0, r.kod) << r.err;
                continue;
            }
            EXPECT_EQ(2, r.kod);
            EXPECT_NE(std::string::npos, r.err.find(std::string(jazyk) == "cs" ? p.cesky : p.anglicky)) << r.err;
            EXPECT_EQ("", r.out);
            EXPECT_FALSE(fs::exists(svg));
        }
    }
}

// A screen of W x H gives the renderers W-1 columns and H-1 rows to draw: a side of 1
// leaves none, and every command that takes a size refuses it as a usage error that
// says so, in both languages, rather than printing a view of inf and nan. The
// smallest screen with a pixel, 2x2, is explained with a finite view.
TEST(VykladPrikaz, VelikostBezPixeluJeChybaPouziti) {
    const std::string scena = soubor("dva.txt", DVA), vystup = scena + ".out";
    const std::vector<std::string> pripady = {
        "explain " + scena + " --pixel 0,0 -s 1x1",
        "explain " + scena + " --pixel 0,0 -s 2x1",
        "explain " + scena + " --row 0 -s 1x7 -o " + vystup,
        "render " + scena + " -s 1x480 -o " + vystup,
        "diff " + scena + " -s 640x1 -o " + vystup,
        "time " + scena + " -n 1 -s 1x1",
        "sweep " + scena + " -n 1 --sizes 2x2,1x1 -o " + vystup,
        "sweep --polygons 1..2 -n 1 -s 1x2 -o " + vystup,
    };
    for (const std::string &a : pripady) {
        for (const char *jazyk : {"en", "cs"}) {
            SCOPED_TRACE(a + " --lang " + jazyk);
            Vysledek r = spustSlovy(a + " --lang " + jazyk);
            EXPECT_EQ(2, r.kod);
            EXPECT_NE(std::string::npos,
                      r.err.find(std::string(jazyk) == "cs" ? "nenechava zadny pixel ke kresleni" : "leaves no pixel to draw"))
                << r.err;
            EXPECT_EQ("", r.out);
        }
    }
    EXPECT_FALSE(fs::exists(vystup));
    Vysledek r = spustSlovy("explain " + scena + " --pixel 0,0 -s 2x2");
    EXPECT_EQ(0, r.kod) << r.err;
    for (const char *spatne : {"inf", "nan"}) EXPECT_EQ(std::string::npos, r.out.find(spatne)) << r.out;
}

TEST(VykladPrikaz, JazykPodleLang) {
    struct {
        const char *lang, *dany, *cekany;
    } pripady[] = {
        {"cs_CZ.UTF-8", "", "cs"}, {"cs", "", "cs"}, {"en_US.UTF-8", "", "en"},
        {"C", "", "en"},           {nullptr, "", "en"}, {"cs_CZ.UTF-8", "en", "en"},
    };
    const char *puvodni = std::getenv("LANG");
    const std::string zaloha = puvodni ? puvodni : "";
    for (const auto &p : pripady) {
        if (p.lang) setenv("LANG", p.lang, 1);
        else unsetenv("LANG");
        EXPECT_EQ(p.cekany, urciJazyk(p.dany)) << (p.lang ? p.lang : "(no LANG)") << " " << p.dany;
    }
    if (puvodni) setenv("LANG", zaloha.c_str(), 1);
    else unsetenv("LANG");
}

} // namespace
