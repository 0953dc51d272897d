// exercise make --print sheet.html: one picture for each question, the drawing the
// question's algorithm makes (decoded from the page) or the outlines where the
// drawing would give the answer away, the mark on the question's pixel or row; no
// answer of the key anywhere on the page; the same seed, the same bytes; names from
// files escaped; the printed sheet's form by its file's ending; both languages.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lab/cviceni.h"
#include "lab_podpora.h"

namespace fs = std::filesystem;

namespace {

const std::string ZDROJ = KRESLO_ZDROJ;

struct LabTisk : ::testing::Test {
    void SetUp() override {
        labZacni();
        nastavJazykLabu("en");
    }
};

// The text between the first `od` at or after `zacatek` and the next `po`; "" none.
std::string mezi(const std::string &t, const std::string &od, const std::string &po, size_t zacatek = 0) {
    const size_t a = t.find(od, zacatek);
    if (a == std::string::npos) return "";
    const size_t b = t.find(po, a + od.size());
    return b == std::string::npos ? "" : t.substr(a + od.size(), b - a - od.size());
}

size_t kolikrat(const std::string &t, const std::string &co) {
    size_t n = 0;
    for (size_t i = t.find(co); i != std::string::npos; i = t.find(co, i + 1)) n++;
    return n;
}

std::vector<unsigned char> zBase64(const std::string &t) {
    std::vector<unsigned char> r;
    uint32_t hromada = 0;
    int bitu = 0;
    for (char c : t) {
        const char *abeceda = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char *p = std::strchr(abeceda, c);
        if (c == '=' || !p || !c) break;
        hromada = hromada << 6 | static_cast<uint32_t>(p - abeceda);
        bitu += 6;
        if (bitu >= 8) {
            bitu -= 8;
            r.push_back(static_cast<unsigned char>(hromada >> bitu));
        }
    }
    return r;
}

// A PNG decoded as 0xRRGGBB a pixel; empty when it is none.
std::vector<unsigned int> zPng(const std::vector<unsigned char> &bajty, int *w, int *h) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bajty.data(), bajty.size())) return {};
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return {};
    *w = static_cast<int>(png.width);
    *h = static_cast<int>(png.height);
    std::vector<unsigned int> r;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) r.push_back(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return r;
}

bool listZeZadani(const std::string &cesta, const std::string &text, list_cviceni *l, std::string *chyba) {
    zadani z;
    return prectiZadani(cesta, text, &z, chyba) && sestavList(z, l, chyba);
}

// Every question of the mixed assignment (each type) gets one picture: the types
// whose drawing would tell the answer the outlines alone, the others the drawing of
// the question's algorithm at the question's size, pixel for pixel; the mark lies on
// the question's pixel or row.
TEST_F(LabTisk, EachQuestionItsPictureAndItsMark) {
    const std::string cesta = ZDROJ + "/exercises/mixed.txt";
    const std::string text = precti(cesta);
    list_cviceni l;
    std::string chyba, html;
    ASSERT_TRUE(listZeZadani(cesta, text, &l, &chyba)) << chyba;
    ASSERT_TRUE(htmlListu(l, cesta, text, &html, &chyba)) << chyba;
    std::vector<bool> typy(POCET_TYPU);
    std::vector<scena_lab> sceny(l.sceny.size());
    for (size_t i = 0; i < l.sceny.size(); i++) ASSERT_TRUE(nactiListovou(l, static_cast<int>(i), &sceny[i], &chyba));
    EXPECT_EQ(kolikrat(html, "<section class=\"otazka\""), l.otazky.size());
    EXPECT_EQ(kolikrat(html, "<svg xmlns="), l.otazky.size());
    for (const otazka &q : l.otazky) {
        SCOPED_TRACE("question " + std::to_string(q.id) + " " + jmenoTypu(q.typ));
        typy[q.typ] = true;
        const std::string oddil = mezi(html, "<section class=\"otazka\" id=\"q" + std::to_string(q.id) + "\">", "</section>");
        ASSERT_FALSE(oddil.empty());
        const std::string svg = mezi(oddil, "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"obrazek-" + std::to_string(q.id), "</svg>");
        ASSERT_FALSE(svg.empty());
        EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(q.w) + " " + std::to_string(q.h) + "\""), std::string::npos);
        const bool obrysy = q.typ == OT_VISIBLE || q.typ == OT_SPAN || q.typ == OT_ORDER;
        const std::string adresa = mezi(svg, "href=\"data:image/png;base64,", "\"");
        if (obrysy) {
            EXPECT_EQ(svg.find("<image"), std::string::npos) << "the drawing would give the answer away";
            EXPECT_EQ(kolikrat(svg, "<polygon class=\"obrys\""), 2u * static_cast<size_t>(sceny[static_cast<size_t>(q.scena)].poc));
        } else {
            int w = 0, h = 0;
            const std::vector<unsigned int> png = zPng(zBase64(adresa), &w, &h);
            ASSERT_EQ(w, q.w);
            ASSERT_EQ(h, q.h);
            std::vector<unsigned char> obraz;
            ASSERT_TRUE(nakresli(sceny[static_cast<size_t>(q.scena)], q.a, q.w, q.h, &obraz, &chyba)) << chyba;
            const std::vector<unsigned int> paleta = paleta16();
            size_t lisi = 0;
            for (size_t i = 0; i < obraz.size(); i++) lisi += png[i] != paleta[obraz[i]];
            EXPECT_EQ(lisi, 0u);
        }
        const bool pixel = q.typ == OT_VISIBLE || q.typ == OT_DEPTH || q.typ == OT_COVERING;
        const bool radek = q.typ == OT_SPAN || q.typ == OT_OVERWRITTEN;
        EXPECT_EQ(kolikrat(svg, "class=\"pixel\" x=\"" + std::to_string(q.x) + ".0\" y=\"" + std::to_string(q.y) +
                                    ".0\" width=\"1.0\" height=\"1.0\""),
                  pixel ? 2u : 0u);
        EXPECT_EQ(kolikrat(svg, "class=\"pixel\""), pixel ? 2u : 0u);
        EXPECT_EQ(kolikrat(svg, "class=\"radek\" x=\"0.0\" y=\"" + std::to_string(q.y) + ".0\" width=\"" +
                                    std::to_string(q.w) + ".0\" height=\"1.0\""),
                  radek ? 2u : 0u);
        EXPECT_EQ(kolikrat(svg, "class=\"radek\""), radek ? 2u : 0u);
        // The polygons' legend and the answer's box.
        EXPECT_EQ(kolikrat(oddil, "<svg class=\"vzorek\""), static_cast<size_t>(sceny[static_cast<size_t>(q.scena)].poc));
        EXPECT_NE(oddil.find("<div class=\"odpoved\">"), std::string::npos);
    }
    for (int t = 0; t < POCET_TYPU; t++) EXPECT_TRUE(typy[static_cast<size_t>(t)]) << "mixed.txt lacks " << jmenoTypu(static_cast<typ_otazky>(t));
}

// The key's answers are nowhere in the questions: not a depth, a factor or a span's
// cells written as the key writes them, once the pictures' bytes are left out.
TEST_F(LabTisk, NoAnswerOfTheKeyOnTheSheet) {
    const std::string cesta = ZDROJ + "/exercises/a.txt";
    const std::string text = "scenes: pruniky.txt prekryv.txt\nquestions: depth 6, span 4, less-work 2\n"
                             "algorithms: zbuf, vid2, zfull\nsize: 160x120\nseed: 5\n";
    list_cviceni l;
    std::string chyba, html;
    ASSERT_TRUE(listZeZadani(cesta, text, &l, &chyba)) << chyba;
    ASSERT_TRUE(htmlListu(l, cesta, text, &html, &chyba)) << chyba;
    std::string bez_obrazku;
    for (size_t i = 0;;) {
        const size_t a = html.find("data:image/png;base64,", i);
        bez_obrazku += html.substr(i, a == std::string::npos ? std::string::npos : a - i);
        if (a == std::string::npos) break;
        i = html.find('"', a);
    }
    // The questions, without the scenes' table of vertices at the end.
    const std::string otazky = bez_obrazku.substr(0, bez_obrazku.find("<section class=\"sceny\">"));
    int hledanych = 0;
    for (const otazka &q : l.otazky) {
        odpoved o;
        ASSERT_TRUE(spravnaOdpoved(l, q, &o, &chyba)) << chyba;
        std::vector<std::string> co;
        if (o.druh == odpoved::CISLO && o.cislo != static_cast<int64_t>(o.cislo)) co.push_back(jsonOdpovedi(o));
        if (o.druh == odpoved::ALGORITMUS) co.push_back(kratce(o.cislo));
        if (o.druh == odpoved::DVOJICE) co = {jsonOdpovedi(o), std::to_string(o.a) + ", " + std::to_string(o.b)};
        for (const std::string &t : co) {
            EXPECT_EQ(otazky.find(t), std::string::npos) << "question " << q.id << ": " << t;
            hledanych++;
        }
    }
    EXPECT_GE(hledanych, 8);
    for (const char *klic : {"\"value\"", "\"answers\"", "\"factor\""}) EXPECT_EQ(html.find(klic), std::string::npos);
}

// Names and words from files come out as text, never as markup: a scene file named
// with <&"> and an assignment's comment holding them.
TEST_F(LabTisk, NamesFromFilesEscaped) {
    Slozka d;
    const std::string jmeno = "x<&\">.txt";
    d.zapis(jmeno, "4\n0.7 0 1\n6.3 0 1\n6.3 5 1\n0.7 5 1\n4\n5.2 1 0.2\n10.6 1 5.6\n10.6 4 5.6\n5.2 4 0.2\n");
    const std::string cesta = d / "a&b.txt";
    const std::string text = "# Rows & <cells> \"here\"\nscene: " + jmeno + "\nquestions: visible, span\nsize: 12x7\n";
    list_cviceni l;
    std::string chyba, html;
    ASSERT_TRUE(listZeZadani(cesta, text, &l, &chyba)) << chyba;
    ASSERT_TRUE(htmlListu(l, cesta, text, &html, &chyba)) << chyba;
    EXPECT_GE(kolikrat(html, "x&lt;&amp;&quot;&gt;.txt"), 4u);   // the header, both questions, the scenes' table
    EXPECT_EQ(html.find("x<&"), std::string::npos);
    EXPECT_NE(html.find("Rows &amp; &lt;cells&gt; &quot;here&quot;"), std::string::npos);
    EXPECT_NE(html.find("a&amp;b.txt"), std::string::npos);
    EXPECT_EQ(html.find("a&b"), std::string::npos);
}

// The printed sheet's form goes by its file's ending; any other ending is a usage
// error naming the two, and nothing is written. The same seed gives the same bytes.
TEST_F(LabTisk, FormByEndingAndTheSameBytes) {
    Slozka d;
    const std::string a = ZDROJ + "/exercises/mixed.txt";
    struct pripad {
        std::string jmeno;
        int kod;
        std::string zacatek;   // of the printed sheet; "" none written
    };
    const std::vector<pripad> pripady = {
        {"p.html", 0, "<!DOCTYPE html>\n<html lang=\"en\">"},
        {"p.HTML", 0, "<!DOCTYPE html>"},
        {"p.txt", 0, "Exercise (seed 7): "},
        {"p.pdf", 2, ""},
        {"html", 2, ""},
        {"p.html.bak", 2, ""},
    };
    for (const pripad &p : pripady) {
        SCOPED_TRACE(p.jmeno);
        fs::remove(d / "s.json");
        const Vysledek r = spust({"exercise", "make", a, "-o", d / "s.json", "--print", d / p.jmeno});
        EXPECT_EQ(r.kod, p.kod) << r.err;
        if (p.zacatek.empty()) {
            EXPECT_NE(r.err.find(".html or a .txt"), std::string::npos) << r.err;
            EXPECT_FALSE(fs::exists(d / p.jmeno));
            EXPECT_FALSE(fs::exists(d / "s.json"));
        } else {
            EXPECT_EQ(precti(d / p.jmeno).rfind(p.zacatek, 0), 0u);
        }
    }
    ASSERT_EQ(spust({"exercise", "make", a, "-o", d / "s.json", "--print", d / "q.html"}).kod, 0);
    EXPECT_EQ(precti(d / "q.html"), precti(d / "p.html"));
    ASSERT_EQ(spust({"exercise", "make", a, "--seed", "8", "-o", d / "s.json", "--print", d / "r.html"}).kod, 0);
    EXPECT_NE(precti(d / "r.html"), precti(d / "p.html"));
}

// The sheet's own language, whatever the run's: its headings, fields and colours.
TEST_F(LabTisk, BothLanguagesHeadings) {
    const std::string cesta = ZDROJ + "/exercises/a.txt";
    struct pripad {
        std::string jazyk;
        std::vector<std::string> texty;
    };
    const std::vector<pripad> pripady = {
        {"en", {"<html lang=\"en\">", "<h1>Exercise: a.txt</h1>", "<th>Assignment</th>", "<th>Seed</th>",
                "<th>Scenes</th>", "<th>Screen size</th>", "<th>Name</th>", "<h2>Question 1 ",
                "<h2>The scenes' polygons</h2>", "</b> blue</span>", "Answer</b> polygon (0 for none):"}},
        {"cs", {"<html lang=\"cs\">", "<h1>Cviceni: a.txt</h1>", "<th>Zadani</th>", "<th>Seed</th>",
                "<th>Sceny</th>", "<th>Velikost obrazovky</th>", "<th>Jmeno</th>", "<h2>Otazka 1 ",
                "<h2>Polygony scen</h2>", "</b> modra</span>", "Odpoved</b> polygon (0 pro zadny):"}},
    };
    for (const pripad &p : pripady) {
        SCOPED_TRACE(p.jazyk);
        nastavJazykLabu(p.jazyk == "cs" ? "en" : "cs");
        list_cviceni l;
        std::string chyba, html;
        ASSERT_TRUE(listZeZadani(cesta, "scene: pruniky.txt\nquestions: visible\nsize: 80x60\nlanguage: " + p.jazyk + "\n", &l,
                           &chyba))
            << chyba;
        ASSERT_TRUE(htmlListu(l, cesta, "", &html, &chyba)) << chyba;
        for (const std::string &t : p.texty) EXPECT_NE(html.find(t), std::string::npos) << t;
    }
}

} // namespace
