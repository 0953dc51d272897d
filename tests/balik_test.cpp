// What a user reads about the program: the scene example of the README and of the
// manual page is a scene the reader takes whole, the manual pages render without a
// warning, the Czech lines they explain are the program's own, and the README's
// picture is what the program draws. The install tree and the Debian package are
// checked by balik_test.cmake.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graf_ovladac.h"
#include "platform/graf_terminal_kodery.h"
#include "platform/grafika.h"
#include "texty/texty.h"
#include "vzor.h"

namespace {

namespace fs = std::filesystem;

const fs::path zdroj = KRESLO_ZDROJ;

std::string precti(const fs::path &cesta) {
    std::ifstream f(cesta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> radky(const std::string &text) {
    std::vector<std::string> r;
    std::istringstream s(text);
    for (std::string radek; std::getline(s, radek);) r.push_back(radek);
    return r;
}

// A line that holds one whole number and blanks: a count line with nothing else.
bool jenCislo(const std::string &radek) {
    size_t a = radek.find_first_not_of(" \t\r"), b = radek.find_last_not_of(" \t\r");
    if (a == std::string::npos) return false;
    for (size_t i = a; i <= b; i++)
        if (radek[i] < '0' || radek[i] > '9') return false;
    return true;
}

// Runs of blanks as one blank (justified text has more).
std::string bezMezer(const std::string &s) {
    std::string v;
    for (char c : s)
        if (c != ' ' || v.empty() || v.back() != ' ') v += c;
    return v;
}

// A folder of its own for one test, removed with it.
struct Slozka {
    fs::path cesta;
    Slozka() {
        std::string vzor = (fs::temp_directory_path() / "balik_XXXXXX").string();
        if (mkdtemp(vzor.data())) cesta = vzor;
    }
    ~Slozka() {
        std::error_code e;
        if (!cesta.empty()) fs::remove_all(cesta, e);
    }
};

// Runs a shell command; its exit code, with stdout and stderr kept in *out, *err.
int spust(const std::string &prikaz, const fs::path &slozka, std::string *out, std::string *err) {
    fs::path o = slozka / "out", e = slozka / "err";
    int stav = std::system((prikaz + " >'" + o.string() + "' 2>'" + e.string() + "'").c_str());
    *out = precti(o);
    *err = precti(e);
    return WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
}

// The roff escapes the manual pages use in literal text, undone.
std::string bezRoff(std::string s) {
    static const std::pair<const char *, const char *> nahrady[] = {
        {"\\-", "-"}, {"\\&", ""}, {"\\(dq", "\""}, {"\\e", "\\"}};
    for (const auto &[co, cim] : nahrady)
        for (size_t i = 0; (i = s.find(co, i)) != std::string::npos; i += std::string(cim).size())
            s.replace(i, std::string(co).size(), cim);
    return s;
}

// The lines between the line `zacatek` and the line `konec`, both excluded; empty
// when either is missing.
std::vector<std::string> mezi(const std::vector<std::string> &r, const std::string &zacatek,
                              const std::string &konec) {
    std::vector<std::string> v;
    bool uvnitr = false;
    for (const std::string &radek : r) {
        if (radek == zacatek) {
            uvnitr = true;
            v.clear();
        } else if (radek == konec && uvnitr) {
            return v;
        } else if (uvnitr) {
            v.push_back(radek);
        }
    }
    return {};
}

// The scene example of the README: the fenced block between its two markers.
std::string prikladZReadme() {
    std::vector<std::string> r =
        mezi(radky(precti(zdroj / "README.md")), "<!-- scena:zacatek -->", "<!-- scena:konec -->");
    std::string s;
    for (const std::string &radek : r)
        if (radek.rfind("```", 0) != 0) s += radek + "\n";
    return s;
}

// The scene example of a manual page: the .EX block between its two comments.
std::string prikladZManualu(const char *stranka) {
    std::vector<std::string> r = mezi(radky(precti(zdroj / stranka)),
                                      ".\\\" scene example: begin", ".\\\" scene example: end");
    std::string s;
    for (const std::string &radek : r)
        if (radek != ".EX" && radek != ".EE") s += bezRoff(radek) + "\n";
    return s;
}

TEST(Dokumentace, PrikladSceny) {
    struct pripad {
        const char *kde;
        std::string text;
    } pripady[] = {{"README.md", prikladZReadme()},
                   {"man/kreslostroj.1", prikladZManualu("man/kreslostroj.1")},
                   {"man/cs/kreslostroj.1", prikladZManualu("man/cs/kreslostroj.1")}};
    for (const pripad &p : pripady) {
        SCOPED_TRACE(p.kde);
        ASSERT_FALSE(p.text.empty()) << "no scene example between the markers";
        // Each polygon of the example starts with a count line that holds only its
        // number; every one of them must be stored, and the reader must say nothing.
        int polygonu = 0;
        for (const std::string &radek : radky(p.text))
            if (jenCislo(radek)) polygonu++;
        Slozka s;
        fs::path soubor = s.cesta / "priklad.txt";
        std::ofstream(soubor, std::ios::binary) << p.text;
        Vzor v;
        int n = nactiVzor(soubor.string(), &v);
        EXPECT_GT(polygonu, 0);
        EXPECT_EQ(polygonu, n) << "a negative count means the reader printed a report:\n" << p.text;
    }
}

// Every sample scene is described in the README's table and in the manual pages.
TEST(Dokumentace, KazdaVzorovaScenaPopsana) {
    const std::string readme = precti(zdroj / "README.md");
    const std::string manual = precti(zdroj / "man/kreslostroj.1");
    const std::string manual_cs = precti(zdroj / "man/cs/kreslostroj.1");
    std::vector<std::string> sceny = vzoroveSceny();
    EXPECT_FALSE(sceny.empty());
    for (const std::string &cesta : sceny) {
        std::string jmeno = fs::path(cesta).filename().string();
        EXPECT_NE(std::string::npos, readme.find("\n| `" + jmeno + "` |"))
            << jmeno << " has no row in the README's table of sample scenes";
        EXPECT_NE(std::string::npos, manual.find("\n.I " + jmeno + "\n"))
            << jmeno << " is not described under FILES in man/kreslostroj.1";
        EXPECT_NE(std::string::npos, manual_cs.find("\n.I " + jmeno + "\n"))
            << jmeno << " is not described under its files in man/cs/kreslostroj.1";
    }
}

// Every manual page, English and Czech, renders with groff's warnings on and none
// given: as a user reads it on an 80-column terminal, in the locale the tests run in
// and in the plain C locale (the Czech pages are ASCII, so any locale reads them),
// and as Debian's package checker renders it (120 columns, groff's own output, where
// page breaks fall elsewhere).
TEST(Dokumentace, ManualyBezVarovani) {
    struct zpusob {
        const char *jak;
        const char *prikaz;  // the page's path follows
        bool text;           // the output is the page as text
    } zpusoby[] = {
        {"a terminal of 80 columns", "MANWIDTH=80 MAN_KEEP_FORMATTING=0 man --warnings -l", true},
        {"a terminal of 80 columns in the C locale",
         "env -i PATH=\"$PATH\" LC_ALL=C MANWIDTH=80 MAN_KEEP_FORMATTING=0 man --warnings -l", true},
        {"the package checker",
         "env -i PATH=\"$PATH\" LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=120 man --warnings -E UTF-8 -l -Tutf8 -Z",
         false},
    };
    int stran = 0;
    for (const auto &z : fs::recursive_directory_iterator(zdroj / "man")) {
        if (z.path().extension() != ".1") continue;
        stran++;
        for (const zpusob &zp : zpusoby) {
            SCOPED_TRACE(z.path().string() + ", " + zp.jak);
            Slozka s;
            std::string out, err;
            int kod = spust(std::string(zp.prikaz) + " '" + z.path().string() + "'", s.cesta, &out, &err);
            EXPECT_EQ(0, kod) << err;
            EXPECT_EQ("", err);
            // The NAME line's text (headings come out overstruck when not on a terminal).
            if (zp.text) {
                EXPECT_NE(std::string::npos, bezMezer(out).find(z.path().stem().string() + " - ")) << out;
            }
        }
    }
    EXPECT_EQ(4, stran) << "kreslostroj.1 and kreslostroj-lab.1, in English and in Czech";
}

// The Czech lines that the manual page explains: the first cell of each table row,
// a text block T{ ... T} on lines of its own.
std::vector<std::string> ceskeRadky() {
    std::vector<std::string> texty;
    std::vector<std::string> r = radky(precti(zdroj / "man/kreslostroj.1"));
    bool vBunce = false, prvni = false;
    std::string bunka;
    for (size_t i = 0; i < r.size(); i++) {
        if (!vBunce && r[i] == "T{") {
            // A row's first cell follows a line that is not the end of another cell
            // of the same row.
            prvni = i == 0 || r[i - 1].find("\tT{") == std::string::npos;
            vBunce = true;
            bunka.clear();
            if (!prvni) continue;
        } else if (vBunce && r[i].rfind("T}", 0) == 0) {
            vBunce = false;
            if (prvni) texty.push_back(bezRoff(bunka));
            if (r[i] == "T}\tT{") {  // the row's next cell follows
                vBunce = true;
                prvni = false;
            }
        } else if (vBunce && prvni) {
            bunka += bunka.empty() ? r[i] : " " + r[i];
        }
    }
    return texty;
}

TEST(Dokumentace, CeskeTextyJsouZProgramu) {
    std::string kod;
    for (const char *slozka : {"texty", "ui", "scene", "render", "geometry", "platform"})
        for (const auto &z : fs::directory_iterator(zdroj / slozka))
            if (z.path().extension() == ".cpp") kod += precti(z.path());
    std::vector<std::string> texty = ceskeRadky();
    EXPECT_GE(texty.size(), 30u) << "the tables of Czech lines were not found";
    for (const std::string &t : texty) {
        // A quote inside a C string is written \" there.
        std::string vKodu;
        for (char c : t) vKodu += c == '"' ? std::string("\\\"") : std::string(1, c);
        EXPECT_NE(std::string::npos, kod.find(vKodu)) << "not a text of the program: " << t;
    }
}

// The README's table of the Czech menu beside the English one: each pair is one line
// of the program's menu in the two languages, every line is there, in order.
TEST(Dokumentace, MenuVObouJazycichVReadme) {
    std::vector<std::string> cs, en;
    for (const std::string &r : radky(precti(zdroj / "README.md"))) {
        const std::string zacatek = "| `<";
        size_t stred = r.find("` | `<");
        if (r.rfind(zacatek, 0) != 0 || stred == std::string::npos || r.size() < stred + 8) continue;
        cs.push_back(r.substr(3, stred - 3));
        en.push_back(r.substr(stred + 5, r.size() - stred - 5 - 3));
    }
    auto polozky = [](const texty &t) {
        std::vector<std::string> v;
        for (const std::string &r : radky(std::string(t.menu_polozky1) + t.menu_polozky2))
            if (!r.empty()) v.push_back(r);
        return v;
    };
    EXPECT_EQ(polozky(texty_cs), cs);
    EXPECT_EQ(polozky(texty_en), en);
}

// The Czech help page 3 says every inner angle must be acute ("ostre"); the reader
// takes every convex polygon, right, obtuse and straight angles included, and
// refuses only a reflex one. The README and the Czech manual page give the reader's
// rule, the limit of 180 degrees, and say that the help page means no more.
TEST(Dokumentace, KonvexnostJakoCtecka) {
    struct {
        const char *co;
        const char *plocha;
        bool ulozena;
    } plochy[] = {
        {"a square: right angles", "4\n0 0 0\n100 0 0\n100 100 0\n0 100 0\n", true},
        {"a pentagon with obtuse angles", "5\n0 0 0\n100 0 0\n130 50 0\n100 100 0\n0 100 0\n", true},
        {"a vertex in the middle of an edge", "4\n0 0 0\n50 0 0\n100 0 0\n50 80 0\n", true},
        {"a vertex pushed inwards", "4\n0 0 0\n100 0 0\n100 100 0\n60 20 0\n", false},
    };
    for (const auto &p : plochy) {
        Vzor v;
        EXPECT_EQ(p.ulozena ? 1 : 0, nactiVzorZTextu(p.plocha, &v)) << p.co;
    }
    struct {
        const char *kde;
        std::vector<std::string> vety;
    } dokumenty[] = {
        {"README.md", {"every inner angle below 180 degrees", "right and obtuse angles",
                       "Czech help page 3 says", "\"ostre\""}},
        {"man/cs/kreslostroj.1", {"kazdy vnitrni uhel mensi nez 180 stupnu", "prave i tupe uhly",
                                  "Strana 3 napovedy", "ostre"}},
    };
    for (const auto &d : dokumenty) {
        const std::string text = bezMezer(precti(zdroj / d.kde));
        std::string radky_spojene;
        for (char c : text) radky_spojene += c == '\n' ? ' ' : c;
        for (const std::string &veta : d.vety)
            EXPECT_NE(std::string::npos, bezMezer(radky_spojene).find(veta)) << d.kde << " does not say: " << veta;
    }
}

// The half-block picture of the terminal fallback, as the README and both manual
// pages give its size on an 80x25 terminal, is the size the driver lays out there
// (cells twice as high as wide, the terminal's cell size not known).
TEST(Dokumentace, PulblokyVelikostJakoOvladac) {
    const rozvrh_bloku b = rozvrhniBloky(640, 480, 80, 25, 0, 0);
    const std::string bunky = std::to_string(b.sloupcu) + "x" + std::to_string(b.radku);
    const std::string bunky_roff = std::to_string(b.sloupcu) + "\\(mu" + std::to_string(b.radku);
    struct {
        const char *kde;
        std::string vety;   // where the size is given, up to the terminal's size
    } pripady[] = {
        {"README.md", bunky + " cells\n  on an 80x25 terminal"},
        {"man/kreslostroj.1", bunky_roff + " cells, so " + std::to_string(b.sloupcu) + "\\(mu" +
                                  std::to_string(2 * b.radku) + " half-block pixels, on an 80\\(mu25 terminal"},
        {"man/cs/kreslostroj.1", bunky_roff + "\nbunek, tedy " + std::to_string(b.sloupcu) + "\\(mu" +
                                     std::to_string(2 * b.radku) + " pulblokovych pixelu, na terminalu 80\\(mu25"},
    };
    for (const auto &p : pripady) {
        const std::string text = precti(zdroj / p.kde);
        EXPECT_NE(std::string::npos, text.find(p.vety)) << p.kde << " does not say " << p.vety;
    }
}

// The README's picture is the program's own: the z-buffer's drawing of the overlap
// scene at 640x480, read back from the PNG with ImageMagick. When it differs, the
// picture it should be is left in the build tree with the command that updates it.
TEST(Dokumentace, ObrazekVReadme) {
    const fs::path png = zdroj / "docs/kreslostroj.png";
    EXPECT_NE(std::string::npos, precti(zdroj / "README.md").find("docs/kreslostroj.png"));
    Vzor v;
    ASSERT_GT(nactiVzor((zdroj / "scenes/prekryv.txt").string(), &v), 0);
    const int sirka = 640, vyska = 480;
    std::vector<unsigned char> indexy = nakresliVPameti(v, true, sirka, vyska);
    std::string ocekavane;
    for (unsigned char i : indexy) {
        unsigned int rgb = graf_paleta[i & 15];
        ocekavane += static_cast<char>((rgb >> 16) & 255);
        ocekavane += static_cast<char>((rgb >> 8) & 255);
        ocekavane += static_cast<char>(rgb & 255);
    }
    Slozka s;
    std::string out, err;
    int kod = fs::exists(png) ? spust("convert '" + png.string() + "' -depth 8 rgb:-", s.cesta, &out, &err) : -1;
    if (kod == 0 && out == ocekavane) return;
    fs::path ppm = fs::current_path() / "kreslostroj.ppm";
    std::ofstream(ppm, std::ios::binary) << "P6\n" << sirka << " " << vyska << "\n255\n" << ocekavane;
    ADD_FAILURE() << png << " is not the program's picture of scenes/prekryv.txt (" << err
                  << "); update it with\n  convert " << ppm << " -strip PNG8:" << png;
}

} // namespace
