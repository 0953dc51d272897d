// kreslostroj-lab: its functions in-process (pictures, counts, the reader's texts,
// generated scenes, turns) and its binary run as a process for what a script sees:
// exit codes, stdout, stderr and the files left behind.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lab/lab.h"
#include "lab_podpora.h"
#include "platform/bez_obrazovky.h"
#include "platform/konzole.h"
#include "render/rychle.h"
#include "texty/texty.h"
#include "ui/menu.h"
#include "vzor.h"

namespace fs = std::filesystem;

namespace {

const std::string SCENY = std::string(KRESLO_ZDROJ) + "/scenes/";

// ------------------------------------------------------- the binary ----

std::string spojene(const std::vector<std::string> &a) {
    std::string r;
    for (const std::string &t : a) {
        if (!r.empty()) r += ' ';
        r += t;
    }
    return r;
}

// ------------------------------------------------- PNG read back ----

// A PNG as libpng's own reader gives it: palette entries and one index per pixel.
struct Png {
    int w = 0, h = 0, hloubka = 0, typ = -1;
    std::vector<unsigned int> paleta;
    std::vector<unsigned char> pix;
};

bool ctiPng(const std::string &cesta, Png *p) {
    FILE *f = std::fopen(cesta.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> radky;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    p->w = static_cast<int>(png_get_image_width(png, info));
    p->h = static_cast<int>(png_get_image_height(png, info));
    p->hloubka = png_get_bit_depth(png, info);
    p->typ = png_get_color_type(png, info);
    png_colorp plte = nullptr;
    int n = 0;
    if (png_get_PLTE(png, info, &plte, &n))
        for (int i = 0; i < n; i++)
            p->paleta.push_back(static_cast<unsigned>(plte[i].red) << 16 |
                                static_cast<unsigned>(plte[i].green) << 8 | plte[i].blue);
    png_set_packing(png);   // one byte per index, whatever the bit depth
    png_read_update_info(png, info);
    p->pix.assign(static_cast<size_t>(p->w) * static_cast<size_t>(p->h), 0);
    radky.resize(static_cast<size_t>(p->h));
    for (int y = 0; y < p->h; y++) radky[static_cast<size_t>(y)] = p->pix.data() + static_cast<size_t>(y) * static_cast<size_t>(p->w);
    png_read_image(png, radky.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

bool zapisPngDo(const std::string &cesta, const std::vector<unsigned char> &pix, int w, int h,
                int meritko, const std::vector<unsigned int> &paleta) {
    std::string chyba;
    return zapisCely(
        cesta, [&](FILE *f, std::string *proc) { return zapisPng(f, pix.data(), w, h, meritko, paleta, proc); },
        &chyba);
}

// A scene whose two pictures differ where the row z-buffer's span walk and the
// per-pixel test are known to part. Bounds 0..100 both ways on a 111x111 screen give
// krok = 1, Ox = -5, Oy = 105, so column j stands for x = j - 5 exactly. The
// rectangle from x = 20.5 to 60.5 has the integer x bounds 20..60: vid2 covers the
// columns of x = 21..60; zbuf samples from the crossing 20.5 into the cell of x = 20
// on, 41 samples, so x = 20..60. One column of its 41 rows (y = 20..60) differs, every
// pixel of it beside the square's colour.
const std::string CTVEREC = "4\n0 0 0\n100 0 0\n100 100 0\n0 100 0\n";
const std::string OBDELNIK = "4\n20.5 20 10\n60.5 20 10\n60.5 60 10\n20.5 60 10\n";

} // namespace

// ------------------------------------------------------------- PNG ----

TEST(LabPng, ObrazJdeTamIZpet) {
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(SCENY + "prekryv.txt", nullptr, &s, &chyba)) << chyba;
    Slozka d;
    // Odd sizes, a scale, and the diff picture's larger palette (8 bits a pixel).
    struct {
        int w, h, meritko;
        bool rozdil;
    } pripady[] = {{640, 480, 1, false}, {97, 61, 1, false}, {97, 61, 3, false}, {50, 40, 2, true}};
    for (const auto &p : pripady) {
        SCOPED_TRACE(std::to_string(p.w) + "x" + std::to_string(p.h) + " scale " + std::to_string(p.meritko) +
                     (p.rozdil ? " diff" : ""));
        std::vector<unsigned char> z, v, obraz;
        ASSERT_TRUE(nakresli(s, ALG_ZBUF, p.w, p.h, &z, &chyba)) << chyba;
        int w = p.w, h = p.h;
        std::vector<unsigned int> paleta = paleta16();
        obraz = z;
        if (p.rozdil) {
            ASSERT_TRUE(nakresli(s, ALG_VID2, p.w, p.h, &v, &chyba)) << chyba;
            obraz = obrazRozdilu(z, v, p.w, p.h, &w, &h);
            paleta = paletaRozdilu();
        }
        ASSERT_TRUE(zapisPngDo(d / "o.png", obraz, w, h, p.meritko, paleta));
        Png png;
        ASSERT_TRUE(ctiPng(d / "o.png", &png));
        EXPECT_EQ(PNG_COLOR_TYPE_PALETTE, png.typ);
        EXPECT_EQ(p.rozdil ? 8 : 4, png.hloubka);
        EXPECT_EQ(paleta, png.paleta);
        ASSERT_EQ(w * p.meritko, png.w);
        ASSERT_EQ(h * p.meritko, png.h);
        int spatne = 0;
        for (int y = 0; y < png.h; y++)
            for (int x = 0; x < png.w; x++)
                if (png.pix[static_cast<size_t>(y * png.w + x)] !=
                    obraz[static_cast<size_t>((y / p.meritko) * w + x / p.meritko)])
                    spatne++;
        EXPECT_EQ(0, spatne) << "pixels unlike the memory screen";
    }
    // The picture is the memory screen the renderer drew: the last row and column
    // are never drawn and stay 0.
    std::vector<unsigned char> z;
    ASSERT_TRUE(nakresli(s, ALG_ZBUF, 640, 480, &z, &chyba));
    Vzor vz;
    nactiVzor(SCENY + "prekryv.txt", &vz);
    EXPECT_EQ(nakresliVPameti(vz, true, 640, 480), z);
}

TEST(LabSoubor, NezdarNenechaNicNapulZapsaneho) {
    Slozka d;
    std::string chyba;
    EXPECT_FALSE(zapisCely(
        d / "x.png",
        [](FILE *f, std::string *proc) {
            std::fputs("half", f);
            *proc = "stopped";
            return false;
        },
        &chyba));
    EXPECT_NE(std::string::npos, chyba.find("x.png")) << chyba;
    EXPECT_TRUE(fs::is_empty(d.cesta)) << "a temporary or a partial file was left";
    // A file that is already there stays as it was.
    d.zapis("x.png", "old");
    EXPECT_FALSE(zapisCely(d / "x.png", [](FILE *, std::string *) { return false; }, &chyba));
    EXPECT_EQ("old", precti(d / "x.png"));
}

TEST(LabSoubor, RouraZustaneRourouOdkazOdkazem) {
    Slozka d;
    std::string chyba;
    const auto pis = [](const char *text) {
        return [text](FILE *f, std::string *) { return std::fputs(text, f) >= 0; };
    };
    // A named pipe (as /dev/stdout is when the output goes into a pipe) gets the
    // bytes and stays a pipe: a rename over it would leave a file nobody reads.
    const std::string roura = d / "roura";
    ASSERT_EQ(0, mkfifo(roura.c_str(), 0600));
    int fd = open(roura.c_str(), O_RDONLY | O_NONBLOCK);   // the reader, there before the writer
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(zapisCely(roura, pis("do roury"), &chyba)) << chyba;
    char b[64] = {};
    ssize_t n = read(fd, b, sizeof b - 1);
    close(fd);
    EXPECT_EQ("do roury", std::string(b, n > 0 ? static_cast<size_t>(n) : 0));
    EXPECT_TRUE(fs::is_fifo(roura));
    // A link to a file stays a link; the file it names gets the new content.
    d.zapis("cil.txt", "old");
    fs::create_symlink("cil.txt", d.cesta / "odkaz.txt");
    EXPECT_TRUE(zapisCely(d / "odkaz.txt", pis("new"), &chyba)) << chyba;
    EXPECT_TRUE(fs::is_symlink(d.cesta / "odkaz.txt"));
    EXPECT_EQ("new", precti(d / "cil.txt"));
    // Nothing else is left in the folder.
    EXPECT_EQ(3, std::distance(fs::directory_iterator(d.cesta), fs::directory_iterator()));
}

// ------------------------------------------------------------- diff ----

TEST(LabDiff, PoctyNaScenesZnamymiRozdily) {
    struct {
        const char *popis;
        std::string text;
        long lisi, na_hrane;
    } pripady[] = {
        {"the square alone: both draw it alike", CTVEREC, 0, 0},
        {"a rectangle from x = 20.5 over the square", CTVEREC + OBDELNIK, 41, 41},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.popis);
        scena_lab s;
        nactiScenuZTextu("known", p.text, nullptr, &s);
        std::vector<unsigned char> z, v;
        std::string chyba;
        ASSERT_TRUE(nakresli(s, ALG_ZBUF, 111, 111, &z, &chyba));
        ASSERT_TRUE(nakresli(s, ALG_VID2, 111, 111, &v, &chyba));
        rozdil_obrazu r = porovnejObrazy(z, v, 111, 111);
        EXPECT_EQ(110 * 110, r.pixelu);   // the pixels drawn
        EXPECT_EQ(p.lisi, r.lisi);
        EXPECT_EQ(p.na_hrane, r.na_hrane);
        if (p.lisi) {
            // The column of x = 20 (j = 25), rows of y = 60 down to 20 (i = 45..85):
            // zbuf shows the rectangle, vid2 the square.
            for (int i = 45; i <= 85; i++) {
                EXPECT_EQ(2, z[static_cast<size_t>(i * 111 + 25)]) << "row " << i;
                EXPECT_EQ(1, v[static_cast<size_t>(i * 111 + 25)]) << "row " << i;
            }
        }
    }
    // The command says the same and writes the three panels.
    Slozka d;
    Vysledek b = spust({"diff", d.zapis("znama.txt", CTVEREC + OBDELNIK), "-s", "111x111", "-o", d / "d.png"});
    EXPECT_EQ(0, b.kod) << b.err;
    EXPECT_EQ("pixels drawn      12100\ndiffering         41 (0.339 %)\non a colour edge  41\n", b.out);
    Png png;
    ASSERT_TRUE(ctiPng(d / "d.png", &png));
    EXPECT_EQ(3 * 111 + 8, png.w);
    EXPECT_EQ(111, png.h);
    // The differing column is marked in the third panel, in white.
    EXPECT_EQ(0xFFFFFFu, png.paleta[png.pix[static_cast<size_t>(60 * png.w + 2 * (111 + 4) + 25)]]);
}

// ------------------------------------------------------------ check ----

TEST(LabCheck, HlaseniJakoPrikazNacteniProKazdouScenu) {
    std::vector<std::string> sceny = vzoroveSceny();
    ASSERT_FALSE(sceny.empty());
    for (const std::string &cesta : sceny) {
        SCOPED_TRACE(cesta);
        // What the program's load command leaves on the screen: the prompt takes the
        // name, the reader reports, the command adds its lines and waits for keys.
        stav_menu st{};
        nullKonzole(cesta + "\nxx");
        nactiScenu(&st);
        std::string obrazovka = nullObrazovka();
        for (int i = 0; i < st.poc; i++) {
            uvolni(st.mn[i].body);
            uvolni(st.mn[i].pol);
        }
        if (st.s) std::fclose(st.s);
        // The lab waits for no key, so it leaves out the requests for one.
        std::string bez;
        for (size_t od = 0; od < obrazovka.size();) {
            size_t konec = obrazovka.find('\n', od);
            std::string radek = obrazovka.substr(od, konec == std::string::npos ? konec : konec + 1 - od);
            if (radek != "Stiskni cokoliv.\n") bez += radek;
            od = konec == std::string::npos ? obrazovka.size() : konec + 1;
        }

        scena_lab s;
        std::string chyba;
        ASSERT_TRUE(nactiScenuLab(cesta, nullptr, &s, &chyba)) << chyba;
        EXPECT_EQ(bez, s.hlaseni);
        // The program's screen above is Czech; check speaks Czech throughout then.
        nastavJazykLabu("cs");
        std::string text = textKontroly(s);
        nastavJazykLabu("en");
        nastavJazyk(nullptr);   // back to this process's start: the lab English, the program Czech
        EXPECT_EQ(0u, text.rfind(bez, 0)) << text;

        Vysledek b = spust({"--lang", "cs", "check", cesta});
        EXPECT_EQ(text, b.out);
        EXPECT_EQ(s.poc > 0 ? 0 : 1, b.kod);
        EXPECT_EQ("", b.err);
    }
}

TEST(LabCheck, TabulkaUlozenychMnohouhelniku) {
    // chyby.txt stores its polygons 1 and 6 (the square seen edge-on, 5, is dropped
    // and takes no colour), as colours 1 and 2.
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(SCENY + "chyby.txt", nullptr, &s, &chyba));
    std::string t = textKontroly(s);
    EXPECT_NE(std::string::npos, t.find("      1      1        3       20..120       20..110      0  (0, 0, 9000)")) << t;
    EXPECT_NE(std::string::npos, t.find("      6      2        4       20..120      200..280     10  (0, 0, 8000)")) << t;
    // In jednotky.txt the triangle's bounds truncate to one point: stored, never seen.
    ASSERT_TRUE(nactiScenuLab(SCENY + "jednotky.txt", nullptr, &s, &chyba));
    t = textKontroly(s);
    EXPECT_NE(std::string::npos, t.find("0..0          0..0      0  (0, 0, 0.3)                               -0.15  no: every pixel lies outside its integer bounds\n")) << t;
}

// A square of side 2 at x = x0, flat at z, for scenes of many polygons.
std::string ctverecek(int x0, int z) {
    const std::string a = std::to_string(x0), b = std::to_string(x0 + 2), h = " " + std::to_string(z) + "\n";
    return "4\n" + a + " 0" + h + b + " 0" + h + b + " 2" + h + a + " 2" + h;
}

// check says of every polygon of the file that is not seen why not, from what the
// reader and the renderers report at 640x480: edge-on (dropped by the reader without
// a report, code 4 or a plane within the tolerance of vertical), hidden behind the
// polygons that took its pixels, cut by its integer bounds at every pixel, or between
// the pixels' points; and it names the polygons after the 15th stored one, which the
// program does not read. The reader's own lines above the table stay as they were.
TEST(LabCheck, ProcMnohouhelnikNeniVidetAVynechanePoPatnactem) {
    // On the frame 0..100 (krok 110/479, Oy 105): the rows nearest y 60 lie at
    // 59.99 and 60.22, and no pixel's x is 30 or its y 70.
    const std::string duvody = "4\n0 0 0\n100 0 0\n100 100 0\n0 100 0\n"      // 1: in front
                               "4\n20 20 -10\n40 20 -10\n40 40 -10\n20 40 -10\n"  // 2: behind 1
                               "3\n10 10 0\n60 10 0\n60 10 50\n"               // 3: upright
                               "3\n0 0 0\n1 0 0\n0 0.0001 0\n"                 // 4: n.z = odchylka
                               "3\n30.2 70.2 5\n30.8 70.2 5\n30.5 70.8 5\n"    // 5: bounds 30..30, 70..70
                               "3\n45 59.995 5\n55 59.995 5\n50 60.005 5\n";  // 6: between two rows
    // 18 polygons, the third upright: 15 stored, then 2 more (or of the first 17, 1).
    std::string osmnact, sedmnact;
    for (int k = 0; k < 18; k++) {
        const std::string p = k == 2 ? std::string("3\n10 10 0\n60 10 0\n60 10 50\n") : ctverecek(3 * k, k);
        osmnact += p;
        if (k < 17) sedmnact += p;
    }
    struct {
        const char *popis;
        std::string scena, jazyk;
        std::vector<std::string> radky;   // parts of the output, each on one line
        std::vector<std::string> ne;      // nowhere in the output
    } pripady[] = {
        {"every reason, English", duvody, "en",
         {"      1      1        4        0..100        0..100      0  (0, 0, 10000)  ", "  yes\n",
          "      2      2        4        20..40        20..40    -10  ", "  no: hidden behind polygon 1\n",
          "      3      -        3             -             -      -  -                                             -  no: seen edge-on, the reader leaves it out\n",
          "      4      -        3             -             -      -  -                                             -  no: seen edge-on, the reader leaves it out\n",
          "      5      3        3        30..30        70..70      5  ", "  no: every pixel lies outside its integer bounds\n",
          "      6      4        3        45..55        59..60      5  ", "  no: no pixel's point lies inside it\n"},
         {"15th"}},
        {"every reason, Czech", duvody, "cs",
         {"  ne: skryty za mnohouhelnikem 1\n", "  ne: videt z boku, ctecka ho vynecha\n",
          "  ne: kazdy pixel lezi mimo jeho celociselne meze\n", "  ne: bod zadneho pixelu v nem nelezi\n"},
         {"15."}},
        {"two after the 15th, English", osmnact, "en",
         {"The program reads no further than the 15th stored polygon and leaves out polygons 17, 18 of the file.\n",
          "     16     15        4  ", "      3      -        3  "},
         {"     17 "}},
        {"two after the 15th, Czech", osmnact, "cs",
         {"Program za 15. ulozenym mnohouhelnikem dal necte a vynecha mnohouhelniky 17, 18 souboru.\n"}, {}},
        {"one after the 15th", sedmnact, "en", {"leaves out polygon 17 of the file.\n"}, {"polygons 17"}},
        {"one after the 15th, Czech", sedmnact, "cs", {"a vynecha mnohouhelnik 17 souboru.\n"}, {}},
        {"the staircase's risers", precti(SCENY + "schody.txt"), "en",
         {"      2      -        4             -  ", "      8      -        4             -  ",
          "      9      5        4  "},
         {"hidden", "15th"}},
    };
    Slozka d;
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.popis);
        Vysledek v = spust({"--lang", p.jazyk, "check", d.zapis("s.txt", p.scena)});
        EXPECT_EQ(0, v.kod) << v.err;
        EXPECT_EQ("", v.err);
        for (const std::string &r : p.radky) EXPECT_NE(std::string::npos, v.out.find(r)) << r << "\n" << v.out;
        for (const std::string &r : p.ne) EXPECT_EQ(std::string::npos, v.out.find(r)) << r << "\n" << v.out;
    }
}

// A coordinate, z included, whose whole part lies outside -32768..32767 makes its
// polygon a format error; check names the polygon, the vertex, the axis and the value
// after the reader's reports. Values just inside the range are stored.
TEST(LabCheck, SouradniceMimoRozsahJmenovana) {
    struct {
        const char *vrchol2;   // the second vertex of a triangle in the plane z = 5
        const char *poznamka;  // "" when the triangle is stored
    } pripady[] = {
        {"100 0 5", ""},
        {"32767.5 0 5", ""},
        {"-32768.9 0 5", ""},
        {"100 0 32768", "polygon 1, vertex 2: z 32768 lies outside the coordinate range -32768..32767\n"},
        {"100 -32769 5", "polygon 1, vertex 2: y -32769 lies outside the coordinate range -32768..32767\n"},
        {"40000.5 0 5", "polygon 1, vertex 2: x 40000.5 lies outside the coordinate range -32768..32767\n"},
        {"100 0 1e39", "polygon 1, vertex 2: z is too large for a number (beyond +-3.4e38)\n"},
    };
    Slozka d;
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.vrchol2);
        const std::string cesta =
            d.zapis("t.txt", std::string("3\n0 0 5\n") + p.vrchol2 + "\n0 100 5\n3\n0 0 9\n9 0 9\n0 9 9\n");
        Vysledek v = spust({"check", cesta});
        EXPECT_EQ(0, v.kod) << v.err;
        if (*p.poznamka == 0) {
            EXPECT_EQ(0u, v.out.rfind("polygon colour", 0)) << v.out;
            continue;
        }
        const std::string hlaseni = "Polygon 1 is badly given!\n(Bad file format!)\n\nPolygons read correctly: 1\n";
        EXPECT_EQ(0u, v.out.rfind(hlaseni + p.poznamka + "\npolygon colour", 0)) << v.out;
    }
    // In Czech too, for the one polygon of chyby.txt it concerns, its seventh.
    Vysledek v = spust({"--lang", "cs", "check", SCENY + "chyby.txt"});
    EXPECT_NE(std::string::npos, v.out.find("\nmnohouhelnik 7, vrchol 1: x je prilis velke pro cislo (za +-3.4e38)\n\n"))
        << v.out;
    EXPECT_EQ(std::string::npos, v.out.find(", vrchol ", v.out.find("vrchol 1:") + 1)) << v.out;
}

// --------------------------------------------------------- generate ----

TEST(LabGenerate, StejneSemenoStejneBajtyCteckaVseUlozi) {
    struct {
        int polygonu, vrcholu;
        uint32_t seed;
        prekryti prekryv;
    } pripady[] = {
        {1, 3, 1, PREKRYTI_NAHODNE},       {6, 5, 1, PREKRYTI_NAHODNE},
        {15, 3, 7, PREKRYTI_PRONIKA},      {15, 4, 2, PREKRYTI_VRSTVY},
        {15, 40, 3, PREKRYTI_NAHODNE},     {15, 300, 4, PREKRYTI_PRONIKA},
        {8, 300, 99, PREKRYTI_VRSTVY},     {15, 300, 4000000000u, PREKRYTI_NAHODNE},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(std::to_string(p.polygonu) + " polygons of " + std::to_string(p.vrcholu) +
                     ", seed " + std::to_string(p.seed) + ", overlap " + std::to_string(p.prekryv));
        parametry_sceny ps{p.polygonu, p.vrcholu, p.seed, p.prekryv};
        std::string a, b, chyba;
        ASSERT_TRUE(generujScenu(ps, &a, &chyba)) << chyba;
        ASSERT_TRUE(generujScenu(ps, &b, &chyba)) << chyba;
        EXPECT_EQ(a, b);
        ps.seed++;
        ASSERT_TRUE(generujScenu(ps, &b, &chyba)) << chyba;
        EXPECT_NE(a, b) << "another seed, another scene";

        // The reader stores all of them, with no report, coloured in file order.
        FILE *f = fmemopen(a.data(), a.size(), "r");
        nullKonzole("");
        mnohouhelnik mn[MAX_MNOHOUHELNIKU];
        int n = nactiSoubor(f, mn);
        std::fclose(f);
        EXPECT_EQ(p.polygonu, n);
        EXPECT_EQ("", nullObrazovka());
        for (int i = 0; i < (n < 0 ? -n : n); i++) {
            EXPECT_EQ(i + 1, mn[i].barva);
            EXPECT_EQ(p.vrcholu, mn[i].pocet_bodu);
            uvolni(mn[i].body);
            uvolni(mn[i].pol);
        }
    }
    // The command writes the same bytes, to stdout or to a file.
    Slozka d;
    Vysledek v = spust({"generate", "--polygons", "15", "--vertices", "300", "--seed", "4", "--overlap",
                        "interpenetrate"});
    EXPECT_EQ(0, v.kod) << v.err;
    std::string text, chyba;
    ASSERT_TRUE(generujScenu({15, 300, 4, PREKRYTI_PRONIKA}, &text, &chyba));
    EXPECT_EQ(text, v.out);
    v = spust({"generate", "--seed", "4", "-o", d / "g.txt"});
    EXPECT_EQ(0, v.kod) << v.err;
    ASSERT_TRUE(generujScenu({6, 5, 4, PREKRYTI_NAHODNE}, &text, &chyba));
    EXPECT_EQ(text, precti(d / "g.txt"));
}

// ------------------------------------------------------------- turn ----

TEST(LabTurn, NulaNulaJeBezOtoceni) {
    otoceni nula;
    for (const std::string &cesta : vzoroveSceny()) {
        SCOPED_TRACE(cesta);
        scena_lab a, b;
        std::string chyba;
        ASSERT_TRUE(nactiScenuLab(cesta, nullptr, &a, &chyba));
        ASSERT_TRUE(nactiScenuLab(cesta, &nula, &b, &chyba));
        ASSERT_EQ(a.poc, b.poc);
        for (int i = 0; i < a.poc; i++) {
            EXPECT_EQ(a.poradi[i], b.poradi[i]);
            EXPECT_EQ(a.mn[i].barva, b.mn[i].barva);
        }
        if (a.poc == 0) continue;
        for (algoritmus alg : {ALG_ZBUF, ALG_VID2}) {
            std::vector<unsigned char> pa, pb;
            ASSERT_TRUE(nakresli(a, alg, 200, 150, &pa, &chyba));
            ASSERT_TRUE(nakresli(b, alg, 200, 150, &pb, &chyba));
            EXPECT_EQ(pa, pb) << jmenoAlgoritmu(alg);
        }
    }
}

// The README's staircase turned: the turn keeps every shared edge exact (each vertex
// is turned once, so the tread and the riser that share an edge share its two
// vertices bit for bit), and the black seams between them are the integer y bounds:
// a polygon's may truncates its top edge's y, so the strip just below that edge is
// outside the polygon's bounds and no other polygon covers it. explain and check
// take --turn as render does, so a seam pixel can be explained.
TEST(LabTurn, SchodyTurnSparyJsouCeleMeze) {
    const otoceni o{0, -30};
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(SCENY + "schody.txt", &o, &s, &chyba)) << chyba;
    ASSERT_EQ(9, s.poc) << "the five treads and the four risers";
    int spolecnych = 0;
    for (int a = 0; a < s.poc; a++)
        for (int b = 0; b < s.poc; b++)
            for (int i = 0; i < s.mn[a].pocet_bodu; i++)
                for (int j = 0; j < s.mn[b].pocet_bodu; j++) {
                    const bod3d &p = s.mn[a].body[i], &q = s.mn[b].body[j];
                    // Vertices of the same place in the file are the same floats.
                    if (a < b && std::fabs(p.x - q.x) < 0.01f && std::fabs(p.y - q.y) < 0.01f &&
                        std::fabs(p.z - q.z) < 0.01f) {
                        EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z);
                        spolecnych++;
                    }
                }
    EXPECT_EQ(16, spolecnych) << "eight shared edges of two vertices each";

    std::vector<unsigned char> obraz[2];
    for (algoritmus a : {ALG_ZBUF, ALG_VID2}) ASSERT_TRUE(nakresli(s, a, 640, 480, &obraz[a], &chyba)) << chyba;
    // Column 320, from the top: a run of at most three black rows between two
    // coloured ones is a seam; its first row is explained.
    auto pixel = [&](algoritmus a, int i) { return obraz[a][static_cast<size_t>(i) * 640 + 320]; };
    int spar = 0;
    for (int i = 1; i + 1 < 480; i++) {
        if (pixel(ALG_VID2, i) != 0 || pixel(ALG_VID2, i - 1) == 0) continue;
        int dalsi = i;
        while (dalsi < 479 && pixel(ALG_VID2, dalsi) == 0) dalsi++;
        if (pixel(ALG_VID2, dalsi) == 0 || dalsi - i > 3) continue;
        spar++;
        SCOPED_TRACE("seam at row " + std::to_string(i));
        EXPECT_EQ(0, pixel(ALG_ZBUF, i)) << "zbuf has the seam too";
        // explain --turn tells the same story: both draw the background, and the
        // polygon above the seam's row is refused by its y bounds in vid2.
        Vysledek v = spust({"explain", SCENY + "schody.txt", "--turn", "0,-30", "--pixel", "320," + std::to_string(i)});
        EXPECT_EQ(0, v.kod) << v.err;
        EXPECT_NE(std::string::npos, v.out.find("vid2 draws colour 0")) << v.out;
        EXPECT_NE(std::string::npos, v.out.find("zbuf draws colour 0")) << v.out;
        // The row's scene y lies above a polygon's truncated bound may and below its
        // top edge: inside the polygon, outside its bounds.
        const size_t u = v.out.find("own scene point x ");
        ASSERT_NE(std::string::npos, u) << v.out;
        const float y = std::stof(v.out.substr(v.out.find(", y ", u) + 4));
        bool orezana = false;
        for (int k = 0; k < s.poc; k++) {
            float nahore = -1e9f;
            for (int j = 0; j < s.mn[k].pocet_bodu; j++) nahore = std::max(nahore, s.mn[k].body[j].y);
            orezana = orezana || (s.mn[k].may < y && y <= nahore);
        }
        EXPECT_TRUE(orezana) << "y " << y << ": no polygon's bounds cut it\n" << v.out;
    }
    EXPECT_GE(spar, 3);
    // Any pixel explained with the turn draws the colour of the turned picture.
    for (int i : {30, 100, 150, 300, 420}) {
        Vysledek v = spust({"explain", SCENY + "schody.txt", "--turn", "0,-30", "--pixel", "320," + std::to_string(i)});
        const std::string barva = std::to_string(pixel(ALG_VID2, i));
        EXPECT_NE(std::string::npos, v.out.find("vid2 draws colour " + barva + " ")) << i << "\n" << v.out;
    }

    // check lists the turned polygons, the risers included; without the turn the four
    // risers are listed as seen edge-on.
    Vysledek bez = spust({"check", SCENY + "schody.txt"});
    Vysledek s_turn = spust({"check", SCENY + "schody.txt", "--turn", "0,-30"});
    EXPECT_EQ(0, s_turn.kod) << s_turn.err;
    auto radku = [](const std::string &t, const std::string &co) {
        long n = 0;
        for (size_t i = t.find(co); i != std::string::npos; i = t.find(co, i + 1)) n++;
        return n;
    };
    EXPECT_EQ(radku(bez.out, "\n"), radku(s_turn.out, "\n")) << s_turn.out;
    EXPECT_EQ(4, radku(bez.out, "  no: seen edge-on")) << bez.out;
    EXPECT_EQ(0, radku(s_turn.out, "  no: seen edge-on")) << s_turn.out;
}

TEST(LabTurn, DevadesatStupnuUkazeStenuXKonstCelem) {
    // A square in the plane x = 100 (edge-on as the file stands) and a triangle face on.
    const std::string text = "Bok.\n4\n100 0 0\n100 100 0\n100 100 100\n100 0 100\n"
                             "3\n0 0 50\n50 0 50\n0 50 50\n";
    scena_lab s;
    nactiScenuZTextu("bok", text, nullptr, &s);
    ASSERT_EQ(1, s.poc) << "the reader drops the square, seen edge-on";
    EXPECT_EQ(2, s.poradi[0]);

    otoceni o;
    o.yaw = 90;
    nactiScenuZTextu("bok", text, &o, &s);
    ASSERT_EQ(1, s.poc);
    EXPECT_EQ(1, s.poradi[0]) << "the square is the one kept now";
    ASSERT_EQ(1u, s.poznamky.size());
    EXPECT_EQ("polygon 2 is seen edge-on at this turn and is left out", s.poznamky[0]);
    // Face on: its normal points along z.
    const bod3d n = s.mn[0].plocha.n;
    EXPECT_LT(std::fabs(n.x), 1e-3f * std::fabs(n.z));
    EXPECT_LT(std::fabs(n.y), 1e-3f * std::fabs(n.z));
    // A 100 x 100 square fills 1/1.1 of the rows and as many columns.
    std::vector<unsigned char> obraz;
    std::string chyba;
    ASSERT_TRUE(nakresli(s, ALG_VID2, 640, 480, &obraz, &chyba));
    long jeho = std::count(obraz.begin(), obraz.end(), s.mn[0].barva);
    EXPECT_NEAR(436.0 * 436.0, static_cast<double>(jeho), 3000.0);

    // The command notes the polygon it leaves out.
    Slozka d;
    Vysledek v = spust({"render", d.zapis("bok.txt", text), "--turn", "90,0", "-o", d / "b.png"});
    EXPECT_EQ(0, v.kod);
    EXPECT_NE(std::string::npos, v.err.find("bok.txt: polygon 2 is seen edge-on")) << v.err;
}

// -------------------------------------------------- command line ----

TEST(LabPrikazy, ChybyArgumentuAKodyUkonceni) {
    Slozka d;
    const std::string scena = SCENY + "prekryv.txt";
    const std::string prazdna = d.zapis("prazdna.txt", "Nic tu neni.\n");
    const std::string out = d / "o.png";
    struct {
        std::vector<std::string> argumenty;
        int kod;
        const char *v_chybach;   // part of stderr; "" for none expected
    } pripady[] = {
        {{}, 2, "subcommand"},
        {{"kresli"}, 2, ""},
        {{"render", scena}, 2, "--output"},
        {{"render", scena, "-s", "0x10", "-o", out}, 2, "0x10"},
        {{"render", scena, "-s", "640", "-o", out}, 2, "640"},
        {{"render", scena, "-s", "9000x10", "-o", out}, 2, "9000x10"},
        {{"render", scena, "-a", "malir", "-o", out}, 2, "malir"},
        {{"render", scena, "--scale", "0", "-o", out}, 2, "--scale"},
        {{"render", scena, "--turn", "90", "-o", out}, 2, "YAW,PITCH"},
        {{"render", d / "neni.txt", "-o", out}, 2, "neni.txt: cannot be read"},
        {{"render", d.cesta.string(), "-o", out}, 2, "cannot be read"},
        {{"render", scena, "-o", d / "neni/o.png"}, 2, "neni/o.png: cannot be written"},
        {{"render", prazdna, "-o", out}, 1, "no polygon to draw"},
        {{"time", scena, "--csv", "--json"}, 2, "excludes"},
        {{"time", scena, "-n", "0"}, 2, "-n"},
        {{"sweep", "-o", d / "s.svg"}, 2, "SCENE"},
        {{"sweep", scena, "--polygons", "1..15", "-o", d / "s.svg"}, 2, "not both"},
        {{"sweep", "--polygons", "1..15", "--vertices", "3..9", "-o", d / "s.svg"}, 2, "not both"},
        {{"sweep", "--vertices", "2..9", "-o", d / "s.svg"}, 2, "2..9"},
        {{"generate", "--polygons", "16"}, 2, "--polygons"},
        {{"generate", "--overlap", "sometimes"}, 2, "sometimes"},
        {{"check"}, 2, "SCENE"},
        {{"check", prazdna}, 1, ""},
        {{"check", d / "neni.txt"}, 2, "neni.txt"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(spojene(p.argumenty));
        Vysledek v = spust(p.argumenty);
        EXPECT_EQ(p.kod, v.kod) << v.err;
        EXPECT_NE(std::string::npos, v.err.find(p.v_chybach)) << v.err;
        // Nothing is written unless it is complete, and no temporary is left.
        EXPECT_FALSE(fs::exists(out));
        for (const auto &e : fs::directory_iterator(d.cesta))
            EXPECT_NE('.', e.path().filename().string()[0]) << e.path();
    }
}

TEST(LabPrikazy, NapovedaAVerze) {
    Vysledek v = spust({"--help"});
    EXPECT_EQ(0, v.kod);
    for (const char *prikaz : {"check", "render", "diff", "time", "sweep", "generate"}) {
        EXPECT_NE(std::string::npos, v.out.find(std::string("  ") + prikaz + " ")) << prikaz;
        Vysledek h = spust({prikaz, "--help"});
        EXPECT_EQ(0, h.kod) << prikaz;
        EXPECT_NE(std::string::npos, h.out.find("Example")) << prikaz << ":\n" << h.out;
    }
    v = spust({"--version"});
    EXPECT_EQ(0, v.kod);
    ASSERT_FALSE(v.out.empty());
    EXPECT_TRUE(v.out[0] >= '0' && v.out[0] <= '9') << v.out;
}

TEST(LabPrikazy, VerzeRikaCestuVektoru) {
    // Both programs say in --version which vector path their engineered forms run on,
    // the one KRESLOSTROJ_VECTORS names or else the widest; a path this processor
    // lacks, or a name that is none, is refused at start-up with the reason and code
    // 2. What this process itself chooses for each value is the answer.
    const char *puvodni = std::getenv("KRESLOSTROJ_VECTORS");
    const std::string byla = puvodni ? puvodni : "";
    for (const char *chtena : {"", "base", "256", "512", "1024"}) {
        SCOPED_TRACE(std::string("KRESLOSTROJ_VECTORS=") + chtena);
        setenv("KRESLOSTROJ_VECTORS", chtena, 1);
        const char *odmitnuti = zvolVektory();
        const std::string zprava = odmitnuti ? odmitnuti : "";
        const std::string cesta = vektoryRychlych();
        for (const std::string &program : {std::string("\"$LAB\""), vUvozovkach(KRESLO_BIN)}) {
            Vysledek v = spustPrikaz("KRESLOSTROJ_VECTORS=" + vUvozovkach(chtena) + " " + program + " --version");
            if (zprava.empty()) {
                EXPECT_EQ(0, v.kod) << program << ": " << v.err;
                EXPECT_NE(std::string::npos, v.out.find("(KRESLOSTROJ_VECTORS=" + cesta + ")")) << program << ": " << v.out;
            } else {
                EXPECT_EQ(2, v.kod) << program;
                EXPECT_NE(std::string::npos, v.err.find(zprava)) << program << ": " << v.err;
                EXPECT_TRUE(v.out.empty()) << program << ": " << v.out;
            }
        }
    }
    if (puvodni) {
        setenv("KRESLOSTROJ_VECTORS", byla.c_str(), 1);
    } else {
        unsetenv("KRESLOSTROJ_VECTORS");
    }
    zvolVektory();
}

TEST(LabPrikazy, KazdyPrikazNaKazdeScene) {
    Slozka d;
    for (const std::string &cesta : vzoroveSceny()) {
        SCOPED_TRACE(cesta);
        Vysledek v = spust({"render", cesta, "-a", "vid2", "-s", "64x48", "-o", d / "r.png"});
        EXPECT_EQ(0, v.kod) << v.err;
        v = spust({"diff", cesta, "-s", "64x48", "--turn", "20,10", "-o", d / "d.png"});
        EXPECT_EQ(0, v.kod) << v.err;
        v = spust({"time", cesta, "-s", "64x48", "-s", "32x24", "-n", "2", "--csv"});
        EXPECT_EQ(0, v.kod) << v.err;
        EXPECT_EQ(3, std::count(v.out.begin(), v.out.end(), '\n')) << v.out;
    }
    Vysledek v = spust({"sweep", SCENY + "prekryv.txt", "--sizes", "40x30,80x60", "-n", "1", "-o", d / "s.svg",
                        "--csv", d / "s.csv"});
    EXPECT_EQ(0, v.kod) << v.err;
    EXPECT_EQ("", v.out);
    std::string csv = precti(d / "s.csv");
    EXPECT_EQ(0u, csv.find("scene,width,height,pixels,")) << csv;
    EXPECT_NE(std::string::npos, csv.find(",40,30,1131,5,21,")) << csv;
    EXPECT_NE(std::string::npos, precti(d / "s.svg").find("</svg>"));
    v = spust({"sweep", "--polygons", "1..3", "-s", "40x30", "-n", "1", "-o", d / "p.svg"});
    EXPECT_EQ(0, v.kod) << v.err;
    EXPECT_EQ(4, std::count(v.out.begin(), v.out.end(), '\n')) << v.out;
}
