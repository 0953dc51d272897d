// The lab in the user's language: its two tables of texts, the choice by --lang and
// LANG, and the texts of check, the plots and the messages in each language, while
// the data formats (CSV, JSON) stay the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/vyklad.h"
#include "lab_podpora.h"
#include "texty/texty.h"

namespace {

constexpr size_t TEXTU = sizeof(texty_lab) / sizeof(const char *);

std::array<const char *, TEXTU> textyTabulky(const texty_lab &t) {
    std::array<const char *, TEXTU> a;
    static_assert(sizeof a == sizeof t, "texty_lab holds texts only");
    std::memcpy(a.data(), &t, sizeof t);
    return a;
}

// The printf conversions of a text, in order ("%%" included).
std::string konverze(const std::string &t) {
    std::string k;
    for (size_t i = 0; i < t.size(); i++) {
        if (t[i] != '%') continue;
        size_t j = i + 1;
        while (j < t.size() && std::string("-+ #0123456789.l").find(t[j]) != std::string::npos) j++;
        k += t.substr(i, j + 1 - i) + " ";
        i = j;
    }
    return k;
}

} // namespace

// Every text is set in both languages, takes the same conversions in the same order
// (a text filled in with the other language's arguments would read the wrong ones),
// has the same line breaks, and is plain ASCII as the program's texts are.
TEST(LabJazyk, KazdyTextVObouJazycich) {
    const auto en = textyTabulky(texty_lab_en), cs = textyTabulky(texty_lab_cs);
    for (size_t k = 0; k < TEXTU; k++) {
        SCOPED_TRACE("text " + std::to_string(k) + ", English: " + (en[k] ? en[k] : "(none)"));
        ASSERT_NE(nullptr, en[k]);
        ASSERT_NE(nullptr, cs[k]);
        const std::string e = en[k], c = cs[k];
        EXPECT_FALSE(c.empty());
        EXPECT_EQ(konverze(e), konverze(c)) << c;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), std::count(c.begin(), c.end(), '\n')) << c;
        for (char z : c) EXPECT_TRUE(z == '\n' || (z >= 32 && z <= 126)) << c;
    }
}

// The language of a run: --lang, before the command or among its options, wins over
// LANG; LANG starting with cs gives Czech, any other or none English. check's report
// is in it throughout: the reader's reports, the table's headings and values.
TEST(LabJazyk, CheckVJazyceZLangNeboVolby) {
    Slozka d;
    const std::string scena = d.zapis("s.txt", "3\n0 0 0\n100 0 0\n0 100 0\n2\n0 0 0\n1 1 1\n");
    const std::vector<std::string> cesky = {"2. mnohouhelnik byl spatne zadan!", "Spravne nactenych mnohouhelniku: 1",
                                            " poradi  barva  vrcholu", "  ano\n"};
    const std::vector<std::string> anglicky = {"Polygon 2 is badly given!", "Polygons read correctly: 1",
                                               "polygon colour vertices", "  yes\n"};
    struct pripad {
        std::string prostredi, argumenty;
        const std::vector<std::string> *ceka;
    } pripady[] = {
        {"LANG=cs_CZ.UTF-8", "check S", &cesky},
        {"LANG=cs", "check S", &cesky},
        {"LANG=C", "check S", &anglicky},
        {"LANG=en_US.UTF-8", "check S", &anglicky},
        {"LANG=", "check S", &anglicky},
        {"unset LANG;", "check S", &anglicky},
        {"LANG=cs_CZ.UTF-8", "--lang en check S", &anglicky},
        {"LANG=cs_CZ.UTF-8", "check S --lang en", &anglicky},
        {"LANG=C", "check --lang cs S", &cesky},
        {"LANG=C", "--lang en check S --lang cs", &cesky},
    };
    for (const pripad &p : pripady) {
        std::string a = p.argumenty;
        a.replace(a.find('S'), 1, vUvozovkach(scena));
        const std::string prikaz = p.prostredi + " \"$LAB\" " + a;
        SCOPED_TRACE(prikaz);
        Vysledek v = spustPrikaz(prikaz);
        EXPECT_EQ(0, v.kod) << v.err;
        EXPECT_EQ("", v.err);
        for (const std::string &t : *p.ceka) EXPECT_NE(std::string::npos, v.out.find(t)) << v.out;
    }
    Vysledek v = spust({"--lang", "de", "check", scena});
    EXPECT_EQ(2, v.kod);
    EXPECT_NE(std::string::npos, v.err.find("--lang")) << v.err;
}

// The messages: a usage error found while the options are read is in the language
// given after it too, and a file that cannot be read is named in it.
TEST(LabJazyk, ZpravyVJazyce) {
    Slozka d;
    const std::string scena = d.zapis("s.txt", "3\n0 0 0\n100 0 0\n0 100 0\n");
    struct pripad {
        std::vector<std::string> argumenty;
        const char *cesky, *anglicky;
    } pripady[] = {
        {{"render", scena, "-s", "5x", "-o", d / "a.png"}, "'5x' neni velikost WxH", "'5x' is not a size WxH"},
        {{"check", d / "neni.txt"}, ": nelze cist (", ": cannot be read ("},
        {{"kresli", scena}, "neznamy prikaz kresli; prikazy jsou check,", "unknown command kresli; the commands are check,"},
        {{"sweep", "-o", d / "g.svg"}, "sweep: zadejte aspon jednu SCENE", "sweep: give at least one SCENE"},
    };
    for (const pripad &p : pripady) {
        for (const char *jazyk : {"cs", "en"}) {
            std::vector<std::string> a = p.argumenty;
            // --lang last where a command takes it, first before an unknown one.
            if (a[0] == "kresli") a.insert(a.begin(), {"--lang", jazyk});
            else a.insert(a.end(), {"--lang", jazyk});
            SCOPED_TRACE(a[0] + " " + a[1] + " " + jazyk);
            Vysledek v = spust(a);
            EXPECT_EQ(2, v.kod);
            EXPECT_NE(std::string::npos, v.err.find(std::string(jazyk) == "cs" ? p.cesky : p.anglicky)) << v.err;
        }
    }
}

// The plots' titles, axes and legends and the counts of diff are in the language;
// the CSV and JSON keep their English names in both.
TEST(LabJazyk, GrafyAPoctyVJazyce) {
    Slozka d;
    const std::string scena = d.zapis("s.txt", "3\n0 0 0\n100 0 0\n0 100 0\n4\n20 20 5\n90 20 5\n90 90 5\n20 90 5\n");
    struct pripad {
        const char *jazyk;
        std::vector<const char *> sweep, radek, rozdil, cas;
    } pripady[] = {
        {"en",
         {"Drawing time against the screen size", "pixels drawn, (W-1) x (H-1)", "median time of a drawing (ms)"},
         {"zbuf: row 3 (scene y ", "depth z (larger is nearer)", "the buffer after the row"},
         {"pixels drawn      ", "differing         ", "on a colour edge  "},
         {"scene", "ns per pixel drawn", "zbuf: work of a drawing", "cells walked"}},
        {"cs",
         {"Cas kresleni podle velikosti obrazovky", "kreslenych pixelu, (W-1) x (H-1)", "median casu jednoho kresleni (ms)"},
         {"zbuf: radek 3 (y sceny ", "hloubka z (vetsi je bliz)", "buffer po radku"},
         {"kreslenych pixelu ", "lisi se           ", "na barevne hrane  "},
         {"scena", "ns na kresleny pixel", "zbuf: prace jednoho kresleni", "prosle bunky"}},
    };
    std::string csv_hlavicka, json_klice;
    for (const pripad &p : pripady) {
        SCOPED_TRACE(p.jazyk);
        const std::string jazyk = p.jazyk;
        Vysledek v = spust({"sweep", scena, "--sizes", "16x12,32x24", "-n", "1", "-o", d / "g.svg", "--csv",
                            d / "g.csv", "--lang", jazyk});
        ASSERT_EQ(0, v.kod) << v.err;
        const std::string svg = precti(d / "g.svg");
        for (const char *t : p.sweep) EXPECT_NE(std::string::npos, svg.find(t)) << t;
        const std::string csv = precti(d / "g.csv");
        if (csv_hlavicka.empty()) csv_hlavicka = csv.substr(0, csv.find('\n'));
        else EXPECT_EQ(csv_hlavicka, csv.substr(0, csv.find('\n')));

        v = spust({"--lang", jazyk, "explain", scena, "-s", "16x12", "--row", "3", "-o", d / "r.svg"});
        ASSERT_EQ(0, v.kod) << v.err;
        const std::string radek = precti(d / "r.svg");
        for (const char *t : p.radek) EXPECT_NE(std::string::npos, radek.find(t)) << t;

        v = spust({"diff", scena, "-s", "16x12", "-o", d / "d.png", "--lang", jazyk});
        ASSERT_EQ(0, v.kod) << v.err;
        for (const char *t : p.rozdil) EXPECT_NE(std::string::npos, v.out.find(t)) << v.out;

        v = spust({"time", scena, "-s", "16x12", "-n", "1", "--lang", jazyk});
        ASSERT_EQ(0, v.kod) << v.err;
        for (const char *t : p.cas) EXPECT_NE(std::string::npos, v.out.find(t)) << v.out;

        // The keys of the JSON: the text with every number taken out.
        v = spust({"time", scena, "-s", "16x12", "-n", "1", "--json", "--lang", jazyk});
        ASSERT_EQ(0, v.kod) << v.err;
        std::string klice;
        for (char z : v.out)
            if (!(z >= '0' && z <= '9') && z != '.') klice += z;
        if (json_klice.empty()) json_klice = klice;
        else EXPECT_EQ(json_klice, klice);
    }
}

// explain --pixel in Czech, at every pixel of a scene with differing pixels: the
// reason is given exactly where the English one is, no English line is left, and the
// JSON keeps the English reason as data.
TEST(LabJazyk, VykladPixeluCesky) {
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(std::string(KRESLO_ZDROJ) + "/scenes/pruniky.txt", nullptr, &s, &chyba)) << chyba;
    const int w = 48, h = 36;
    int lisi = 0;
    nastavJazykLabu("cs");
    for (int i = 0; i < h; i++)
        for (int j = 0; j < w; j++) {
            vyklad_pixelu v;
            ASSERT_TRUE(vylozPixel(s, w, h, j, i, &v, &chyba));
            SCOPED_TRACE("pixel " + std::to_string(j) + "," + std::to_string(i));
            const std::string t = textPixelu(s, v);
            EXPECT_EQ(!v.proc.empty(), t.find("proc se lisi: ") != std::string::npos) << t;
            for (const char *anglicky : {"polygon ", "draws", "why", "span", "cell ", "bounds"})
                EXPECT_EQ(std::string::npos, t.find(anglicky)) << anglicky << "\n" << t;
            if (!v.proc.empty()) {
                lisi++;
                EXPECT_NE(std::string::npos, jsonPixelu(s, v).find(jsonRetezec(v.proc))) << v.proc;
                EXPECT_EQ(std::string::npos, v.proc.find("mnohouhelnik")) << v.proc;
            }
        }
    nastavJazykLabu("en");
    nastavJazyk(nullptr);   // back to this process's start: the lab English, the program Czech
    EXPECT_GT(lisi, 0);
}
