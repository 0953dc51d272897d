// The scene reader on small in-memory files: line filters, joined vertex lines, the
// result codes and their reports, the limits, and what is left in the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "podpora.h"
#include "scene/scena.h"
#include "texty/texty.h"

namespace {

// A scene file with the given bytes (NULs included), positioned at its start.
FILE *soubor(const std::string &obsah) {
    FILE *f = tmpfile();
    EXPECT_NE(nullptr, f);
    if (!obsah.empty()) {
        EXPECT_EQ(obsah.size(), fwrite(obsah.data(), 1, obsah.size(), f));
    }
    rewind(f);
    return f;
}

std::string zbytek(FILE *f) {
    std::string s;
    int c;
    while ((c = getc(f)) != EOF) s += static_cast<char>(c);
    return s;
}

// What one report looks like on the screen.
std::string hlaseni(int poradi, int kod) {
    return std::to_string(poradi) + ". mnohouhelnik byl spatne zadan!\n(" + texty_cs.hlasky[kod] + ")\n\n";
}

struct Zprava {
    int poradi, kod;
};

// The transcript of a read: the cleared screen ('\f'), then the reports in order.
std::string prepis(const std::vector<Zprava> &zpravy) {
    std::string s = "\f";
    for (const Zprava &z : zpravy) s += hlaseni(z.poradi, z.kod);
    return s;
}

// The result of reading a whole file: its value, the console's transcript, the
// stored records and the part of the file left unread. The records' arrays are
// given back when the Cteni ends.
struct Cteni {
    int16_t vysledek = 0;
    std::string prepis;
    std::vector<mnohouhelnik> mnoh;
    std::string zbytek;
    ~Cteni() {
        for (mnohouhelnik &m : mnoh) {
            uvolni(m.body);
            uvolni(m.pol);
        }
    }
};

void nacti(const std::string &obsah, Cteni *c) {
    nullKonzole("");
    FILE *f = soubor(obsah);
    mnohouhelnik pole[MAX_MNOHOUHELNIKU] = {};
    c->vysledek = nactiSoubor(f, pole);
    c->prepis = nullPrepis();
    c->mnoh.assign(pole, pole + std::abs(c->vysledek));
    c->zbytek = zbytek(f);
    fclose(f);
    realnaKonzole();
}

// What every stored record must satisfy.
void zkontrolujZaznamy(const Cteni &c, const std::string &kde) {
    for (size_t i = 0; i < c.mnoh.size(); i++) {
        const mnohouhelnik &m = c.mnoh[i];
        EXPECT_GE(m.pocet_bodu, 3) << kde << ", record " << i;
        EXPECT_EQ(static_cast<int>(i) + 1, m.barva) << kde << ", record " << i;
        EXPECT_TRUE(m.plocha.n.z > odchylka || m.plocha.n.z < -odchylka) << kde << ", record " << i;
        EXPECT_LE(m.mix, m.max) << kde << ", record " << i;
        EXPECT_LE(m.miy, m.may) << kde << ", record " << i;
    }
}

std::string radek(const std::string &s) { return s + "\n"; }
std::string trojuhelnik(int x = 0) {
    return "3\n" + std::to_string(x) + " 0 0\n" + std::to_string(x + 10) + " 0 0\n" +
           std::to_string(x) + " 10 0\n";
}
const std::string T = trojuhelnik();
const std::string CTVEREC = "4\n0 0 1\n10 0 1\n10 10 1\n0 10 1\n";
const std::string PETIUHELNIK_REFLEXNI = "5\n0 0 0\n10 0 0\n10 10 0\n5 3 0\n0 10 0\n";
const std::string Z_BOKU = "3\n0 0 0\n1 0 0\n1 0 1\n";  // its projection is a segment
// One vertex line gives two numbers and is joined with the next: a format error,
// the polygon's lines are all read, nothing is misread after it.
const std::string SPOJENY = "3\n1 2\n3 4 5\n6 7 8\n9 10 11\n";

std::string doplneny(const std::string &s, size_t delka) { return s + std::string(delka - s.size(), ' '); }

} // namespace

TEST(Ctecka, SouboryVysledkyAHlaseni) {
    struct {
        const char *co;
        std::string obsah;
        int vysledek;
        std::vector<Zprava> zpravy;
        std::vector<bod3d> body;  // the first stored polygon's vertices, if given
    } pripady[] = {
        {"triangle", T, 1, {}, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}},
        {"empty file", "", 0, {}, {}},
        {"only blank lines", "\n\n  \n\t\n", 0, {}, {}},
        {"last line without a line feed", T.substr(0, T.size() - 1), 1, {}, {}},
        {"blank lines at the end", T + "\n\n\n", 1, {}, {}},
        {"text at the end", T + "konec\n", 1, {}, {}},
        // Count line filter: only the first run of digits counts.
        {"count -4", "-4\n0 0 1\n10 0 1\n10 10 1\n0 10 1\n", 1, {}, {}},
        {"count 4.", "4.\n0 0 1\n10 0 1\n10 10 1\n0 10 1\n", 1, {}, {}},
        {"count 4 vrcholy", "4 vrcholy\n0 0 1\n10 0 1\n10 10 1\n0 10 1\n", 1, {}, {}},
        {"count 3 then more digits", "3 4 5\n0 0 0\n10 0 0\n0 10 0\n", 1, {}, {}},
        {"count with a NUL", std::string("3\0 7\n", 5) + T.substr(2), 1, {}, {}},
        {"text before the count", "abc\n\nmnohouhelnik:\n" + T, 1, {}, {}},
        {"count 2.5 reads 2", "2.5\n0 0 0\n1 1 1\n" + T, -1, {{1, 2}}, {}},
        // Vertex line filter.
        {"decimal comma splits", "3\n1,5 2 3\n10 0 0\n0 10 0\n", 1, {}, {{1, 5, 2}, {10, 0, 0}, {0, 10, 0}}},
        {"labels and semicolons", "3\nx=1.5; y=-2; z=3\n10 0 0\n0 10 0\n", 1, {}, {{1.5f, -2, 3}, {10, 0, 0}, {0, 10, 0}}},
        {"exponents, plus sign and tabs", "3\n+1e1\t0E0\t-0\n2.5e1 0 0\n1e1 1e1 0\n", 1, {}, {{10, 0, 0}, {25, 0, 0}, {10, 10, 0}}},
        {"a fourth number is ignored", "3\n0 0 0 99\n10 0 0\n0 10 0\n", 1, {}, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}},
        {"lines without a number are skipped", "3\n\n0 0 0\nvrchol\n\n10 0 0\ne 1 2 3\n- 4 5 6\n0 10 0\n", 1, {}, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}},
        {"CRLF line ends", "3\r\n0 0 0\r\n10 0 0\r\n0 10 0\r\n", 1, {}, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}},
        {"CRLF, last line without a line feed", "\r\n3\r\n0 0 0\r\n10 0 0\r\n0 10 0", 1, {}, {}},
        // The NUL stops every later conversion of the joined text too, so the joining
        // takes the rest of the file.
        {"NUL ends the conversion of its line", std::string("3\n0 0 0\n10 0 0\n0 10\0 9\n", 23) + T, 0, {{1, 0}}, {}},
        // One or two numbers: joined with the next line, the rest read as usual.
        {"joined vertex line", "3\nx=1; y=2\n3 4 5\n10 0 0\n0 10 0\n" + T, -1, {{1, 0}}, {}},
        {"two lines of one number", "3\n1\n2\n3\n10 0 0\n0 10 0\n" + T, -1, {{1, 0}}, {}},
        // Line lengths: 511 characters are read, the 512th is a format error.
        {"vertex line of 511", trojuhelnik(20) + "3\n0 0 0\n10 0 0\n" + radek(doplneny("0 10 0", 511)), 2, {}, {}},
        {"vertex line of 512", trojuhelnik(20) + "3\n0 0 0\n10 0 0\n" + radek(doplneny("0 10 0", 512)), -1, {{2, 0}}, {}},
        {"count line of 511", radek(doplneny("3", 511)) + T.substr(2), 1, {}, {}},
        {"count line of 512", trojuhelnik(20) + radek(doplneny("3", 512)), -1, {{2, 0}}, {}},
        // Code 1: the file ends inside a polygon.
        {"five announced, three given", T + "5\n0 0 0\n1 0 0\n1 1 0\n", -1, {{2, 1}}, {}},
        {"five announced, four given", T + "5\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n", -1, {{2, 1}}, {}},
        {"four given, no final line feed", T + "5\n0 0 0\n1 0 0\n1 1 0\n0 1 0", -1, {{2, 1}}, {}},
        {"count line ends the file", T + "3", -1, {{2, 1}}, {}},
        {"only a polygon too short: 0", "5\n0 0 0\n", 0, {{1, 1}}, {}},
        // Code 2: fewer than three vertices; not reported at the end of the file.
        {"count 0", "0\n" + T, -1, {{1, 2}}, {}},
        {"count 1", "1\n5 5 5\n" + T, -1, {{1, 2}}, {}},
        {"count 2", "2\n5 5 5\n6 6 6\n" + T, -1, {{1, 2}}, {}},
        {"count 2 with a format error gives 2", "2\n5 5\n6 6 6\n7 7 7\n" + T, -1, {{1, 2}}, {}},
        {"count 2 ends the file", T + "2\n5 5 5\n6 6 6", 1, {}, {}},
        {"count 1 ends the file", T + "1\n5 5 5", 1, {}, {}},
        {"count 2 then a line feed", T + "2\n5 5 5\n6 6 6\n", -1, {{2, 2}}, {}},
        // Code 3: not convex and planar.
        {"reflex pentagon", T + PETIUHELNIK_REFLEXNI + T, -2, {{2, 3}}, {}},
        {"crossed quadrilateral", "4\n0 0 0\n10 10 0\n10 0 0\n0 10 0\n", 0, {{1, 3}}, {}},
        {"raised corner", "4\n0 0 0\n10 0 0\n10 10 1\n0 10 0\n" + T, -1, {{1, 3}}, {}},
        // Dropped silently: seen edge-on (code 4) or nearly vertical (n.z at the
        // tolerance, bound included). Colours shift, ordinals do not.
        {"edge-on triangle", T + Z_BOKU + PETIUHELNIK_REFLEXNI + trojuhelnik(20), -2, {{3, 3}}, {}},
        {"n.z exactly odchylka", "3\n0 0 0\n1 0 0\n0 0.0001 0\n" + T, 1, {}, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}},
        {"nearly vertical plane", "3\n0 0 0\n1 0 0\n0 0.0001 100\n" + PETIUHELNIK_REFLEXNI + T, -1, {{2, 3}}, {}},
        // Numbers a record cannot hold: format errors.
        {"count 32768", "32768\n" + T, -1, {{1, 0}}, {}},
        // The end of the file is checked first for every count line, a large one too.
        {"count 32768 ends the file", T + "32768", -1, {{2, 1}}, {}},
        {"count of twenty digits", "99999999999999999999\n" + T, -1, {{1, 0}}, {}},
        {"count 32767, file too short", "32767\n" + T.substr(2), 0, {{1, 1}}, {}},
        {"coordinate 1e39", "3\n1e39 0 0\n10 0 0\n0 10 0\n" + T, -1, {{1, 0}}, {}},
        {"coordinate -1e39", "3\n0 0 0\n10 -1e39 0\n0 10 0\n" + T, -1, {{1, 0}}, {}},
        {"z 32768", "3\n0 0 0\n10 0 32768\n0 10 0\n" + T, -1, {{1, 0}}, {}},
        {"x -32769", "3\n-32769 0 0\n10 0 0\n0 10 0\n" + T, -1, {{1, 0}}, {}},
        {"extremes that fit", "3\n-32768.5 -32768.5 -32768.5\n32767.5 -32768.5 0\n0 32767.5 32767.5\n", 1, {}, {}},
    };
    for (const auto &p : pripady) {
        TestovaHalda halda;
        {
            Cteni c;
            nacti(p.obsah, &c);
            EXPECT_EQ(p.vysledek, c.vysledek) << p.co;
            // The screen is cleared first; then one report per fault, in order.
            EXPECT_EQ(prepis(p.zpravy), c.prepis) << p.co;
            zkontrolujZaznamy(c, p.co);
            if (!p.body.empty() && !c.mnoh.empty()) {
                const mnohouhelnik &m = c.mnoh[0];
                ASSERT_EQ(static_cast<int>(p.body.size()), m.pocet_bodu) << p.co;
                for (int i = 0; i < m.pocet_bodu; i++) {
                    EXPECT_EQ(p.body[i].x, m.body[i].x) << p.co << ", vertex " << i;
                    EXPECT_EQ(p.body[i].y, m.body[i].y) << p.co << ", vertex " << i;
                    EXPECT_EQ(p.body[i].z, m.body[i].z) << p.co << ", vertex " << i;
                }
            }
        }
        EXPECT_TRUE(halda.zive.empty()) << p.co << ": " << halda.zive.size() << " blocks not given back";
    }
}

TEST(Ctecka, BarvyPoradiAPosunutiPoVypadku) {
    TestovaHalda halda;
    Cteni c;
    // Ordinals 1..6: stored, edge-on, stored, reflex, vertical, stored.
    nacti(T + Z_BOKU + CTVEREC + PETIUHELNIK_REFLEXNI + "3\n0 0 0\n1 0 0\n0 0.0001 100\n" +
              trojuhelnik(50),
          &c);
    EXPECT_EQ(-3, c.vysledek);
    EXPECT_EQ(prepis({{4, 3}}), c.prepis);
    ASSERT_EQ(3u, c.mnoh.size());
    EXPECT_EQ(3, c.mnoh[0].pocet_bodu);
    EXPECT_EQ(4, c.mnoh[1].pocet_bodu);
    EXPECT_EQ(50, c.mnoh[2].mix) << "the last triangle takes the third record";
    zkontrolujZaznamy(c, "shifted colours");
}

TEST(Ctecka, NejvysePatnactMnohouhelniku) {
    TestovaHalda halda;
    std::string obsah;
    for (int i = 0; i < 16; i++) obsah += trojuhelnik(i * 20);
    Cteni c;
    nacti(obsah, &c);
    EXPECT_EQ(15, c.vysledek);
    EXPECT_EQ("\f", c.prepis);
    zkontrolujZaznamy(c, "16 polygons");
    EXPECT_EQ(280, c.mnoh[14].mix);
    EXPECT_EQ(trojuhelnik(300), c.zbytek) << "the sixteenth is not read";
}

TEST(Ctecka, CtvrtaChybaFormatuZastavi) {
    TestovaHalda halda;
    {
        Cteni c;
        // Format errors at ordinals 2, 4, 5 and 7; the reflex pentagon at 3 is a
        // report but not a format error.
        nacti(T + SPOJENY + PETIUHELNIK_REFLEXNI + SPOJENY + SPOJENY + trojuhelnik(20) + SPOJENY + T, &c);
        EXPECT_EQ(-2, c.vysledek);
        EXPECT_EQ(prepis({{2, 0}, {3, 3}, {4, 0}, {5, 0}, {7, 0}}), c.prepis);
        EXPECT_EQ(T, c.zbytek) << "reading stops right after the fourth format report";
    }
    {
        Cteni c;
        nacti(SPOJENY + SPOJENY + SPOJENY + SPOJENY + T, &c);
        EXPECT_EQ(0, c.vysledek) << "nothing stored: 0, not -0 of something";
        EXPECT_EQ(prepis({{1, 0}, {2, 0}, {3, 0}, {4, 0}}), c.prepis);
    }
    EXPECT_TRUE(halda.zive.empty());
}

TEST(Ctecka, TisiceHlaseniNepretecou) {
    // 32768 polygons of no vertices between two good ones: every one is a report,
    // and the result must stay negative, the ordinals positive.
    TestovaHalda halda;
    std::string obsah = T;
    for (int n = 0; n < 32768; n++) obsah += "0\n";
    obsah += T;
    Cteni c;
    nacti(obsah, &c);
    EXPECT_EQ(-2, c.vysledek);
    EXPECT_NE(std::string::npos, c.prepis.find("32769. mnohouhelnik byl spatne zadan!\n"));
    EXPECT_EQ(std::string::npos, c.prepis.find("-")) << "no ordinal wrapped";
}

TEST(Ctecka, JedenMnohouhelnikKodyAPozice) {
    // nactiPlochu alone: its code, that it writes the record only on success, and
    // where it leaves the stream.
    struct {
        const char *co;
        std::string obsah;
        int kod;
        std::string zbytek;
    } pripady[] = {
        {"success", T + "next", 5, "next"},
        {"last line without a line feed", T.substr(0, T.size() - 1), 5, ""},
        {"empty file", "", 1, ""},
        {"only blank lines", "\n\n", 1, ""},
        {"incomplete", "4\n0 0 0\n1 0 0\n", 1, ""},
        {"too few vertices", "2\n0 0 0\n1 1 1\nnext", 2, "next"},
        {"not convex", PETIUHELNIK_REFLEXNI + "next", 3, "next"},
        {"edge-on", Z_BOKU + "next", 4, "next"},
        {"joined line", SPOJENY + "next", 0, "next"},
        {"count too large: the next line is left", "40000\n0 0 0\n", 0, "0 0 0\n"},
        {"count too large ends the file", "32768", 1, ""},
        // The rest of an overlong line is left for the next call.
        {"count line of 512", doplneny("3", 512) + "xy\n", 0, "xy\n"},
        {"vertex line of 512", "3\n" + doplneny("0", 512) + "xy\n", 0, "xy\n"},
    };
    for (const auto &p : pripady) {
        TestovaHalda halda;
        FILE *f = soubor(p.obsah);
        mnohouhelnik m{};
        m.barva = 77;
        m.pocet_bodu = -1;
        EXPECT_EQ(p.kod, nactiPlochu(f, &m)) << p.co;
        EXPECT_EQ(p.zbytek, zbytek(f)) << p.co;
        fclose(f);
        if (p.kod == 5) {
            EXPECT_EQ(3, m.pocet_bodu) << p.co;
            uvolni(m.body);
            uvolni(m.pol);
        } else {
            EXPECT_EQ(-1, m.pocet_bodu) << p.co << ": record written";
            EXPECT_EQ(77, m.barva) << p.co;
        }
        EXPECT_TRUE(halda.zive.empty()) << p.co << ": vertex array not given back";
    }
}

TEST(Ctecka, HlaskyAJejichKody) {
    EXPECT_STREQ("Spatny format souboru!", texty_cs.hlasky[0]);
    EXPECT_STREQ("V souboru je malo souradnic!", texty_cs.hlasky[1]);
    EXPECT_STREQ("Mnohouhelnik musi mit alespon tri vrcholy!", texty_cs.hlasky[2]);
    EXPECT_STREQ("Zadane souradnice nedefinuji konvexni rovinny mnohouhelnik.", texty_cs.hlasky[3]);
}

TEST(Ctecka, BezPametiKonciSChybou) {
    zachytavejKonec();
    // The first request is the vertex array, the second the edge array.
    for (int povoleno : {0, 1}) {
        TestovaHalda halda;
        halda.zbyva = povoleno;
        nullKonzole("");
        FILE *f = soubor(T);
        mnohouhelnik pole[MAX_MNOHOUHELNIKU] = {};
        int kod = -1;
        try {
            nactiSoubor(f, pole);
        } catch (const KonecProcesu &k) {
            kod = k.kod;
        }
        fclose(f);
        EXPECT_EQ(1, kod) << povoleno << " blocks given: no memory is a failure, not a normal end";
        EXPECT_EQ("Malo pameti pro beh programu!\n", nullChyby()) << povoleno;
        realnaKonzole();
    }
}

namespace {

// A stream that gives the bytes of a text and then fails, as a disk with a bad
// sector does: the read reports an error, not the end of the file.
struct Porucha {
    std::string obsah;
    size_t pozice = 0;
};

ssize_t ctiPoruchu(void *cookie, char *buf, size_t velikost) {
    Porucha *p = static_cast<Porucha *>(cookie);
    if (p->pozice >= p->obsah.size()) {
        errno = EIO;
        return -1;
    }
    size_t n = std::min(velikost, p->obsah.size() - p->pozice);
    memcpy(buf, p->obsah.data() + p->pozice, n);
    p->pozice += n;
    return static_cast<ssize_t>(n);
}

} // namespace

TEST(Ctecka, ChybaCteniJakoKonecSouboru) {
    TestovaHalda halda;
    struct {
        const char *co;
        std::string obsah;
        int vysledek;
        std::vector<Zprava> zpravy;
    } pripady[] = {
        {"fails before anything", "", 0, {}},
        {"fails where a count line is expected", T, 1, {}},
        {"fails inside a polygon", T + "4\n0 0 0\n", -1, {{2, 1}}},
        {"fails after the last number", T + "3\n0 0 0\n10 0 0\n0 10 0", 2, {}},
    };
    for (const auto &p : pripady) {
        Porucha porucha{p.obsah};
        cookie_io_functions_t fce{};
        fce.read = ctiPoruchu;
        FILE *f = fopencookie(&porucha, "r", fce);
        ASSERT_NE(nullptr, f);
        nullKonzole("");
        mnohouhelnik pole[MAX_MNOHOUHELNIKU] = {};
        int16_t r = nactiSoubor(f, pole);
        EXPECT_EQ(p.vysledek, r) << p.co;
        EXPECT_EQ(prepis(p.zpravy), nullPrepis()) << p.co;
        realnaKonzole();
        fclose(f);
        for (int i = 0; i < std::abs(r); i++) {
            uvolni(pole[i].body);
            uvolni(pole[i].pol);
        }
    }
    // A directory opened by mistake: every read fails at once.
    FILE *f = fopen(KRESLO_ZDROJ "/scenes", "r");
    ASSERT_NE(nullptr, f);
    nullKonzole("");
    mnohouhelnik pole[MAX_MNOHOUHELNIKU] = {};
    EXPECT_EQ(0, nactiSoubor(f, pole));
    EXPECT_EQ("\f", nullPrepis());
    realnaKonzole();
    fclose(f);
    EXPECT_TRUE(halda.zive.empty());
}

TEST(Ctecka, UkazkoveSceny) {
    // Every scene shipped for users, with what loading it must give. A new scene
    // file needs its line here.
    struct {
        const char *soubor;
        int vysledek;
        std::vector<Zprava> zpravy;
    } sceny[] = {
        {"prekryv.txt", 5, {}},
        {"pruniky.txt", 4, {}},
        {"mnohouhelnik.txt", 2, {}},
        {"patnact.txt", 15, {}},
        {"cyklus.txt", 3, {}},
        {"protnuti.txt", 2, {}},
        // The four risers stand edge-on and are dropped without a report.
        {"schody.txt", 5, {}},
        {"vejir.txt", 14, {}},
        // The triangle's bounds all truncate to 0; it is stored all the same.
        {"jednotky.txt", 3, {}},
        // One report of each kind; the square seen edge-on (5) is dropped silently.
        {"chyby.txt", -2, {{2, 0}, {3, 2}, {4, 3}, {7, 0}, {8, 1}}},
    };
    std::set<std::string> znamych;
    for (const auto &s : sceny) {
        znamych.insert(s.soubor);
        TestovaHalda halda;
        std::string cesta = std::string(KRESLO_ZDROJ) + "/scenes/" + s.soubor;
        FILE *f = fopen(cesta.c_str(), "r");
        ASSERT_NE(nullptr, f) << cesta;
        nullKonzole("");
        mnohouhelnik pole[MAX_MNOHOUHELNIKU] = {};
        int16_t r = nactiSoubor(f, pole);
        fclose(f);
        EXPECT_EQ(s.vysledek, r) << s.soubor;
        EXPECT_EQ(prepis(s.zpravy), nullPrepis()) << s.soubor;
        realnaKonzole();
        Cteni c;  // gives the arrays back
        c.vysledek = r;
        c.mnoh.assign(pole, pole + std::abs(r));
        zkontrolujZaznamy(c, s.soubor);
    }
    // No scene without an expectation.
    for (const auto &e : std::filesystem::directory_iterator(std::string(KRESLO_ZDROJ) + "/scenes")) {
        if (e.path().extension() == ".txt") {
            EXPECT_TRUE(znamych.count(e.path().filename().string()))
                << e.path() << " has no expected result here";
        }
    }
}

namespace {

bool stejneBody(const bod3d &a, const bod3d &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Two records with the same fields and array contents.
void porovnejZaznamy(const mnohouhelnik &a, const mnohouhelnik &b, const std::string &kde) {
    ASSERT_EQ(a.pocet_bodu, b.pocet_bodu) << kde;
    EXPECT_EQ(a.max, b.max) << kde;
    EXPECT_EQ(a.mix, b.mix) << kde;
    EXPECT_EQ(a.may, b.may) << kde;
    EXPECT_EQ(a.miy, b.miy) << kde;
    EXPECT_EQ(a.miz, b.miz) << kde;
    EXPECT_TRUE(stejneBody(a.plocha.n, b.plocha.n) && stejneBody(a.plocha.A, b.plocha.A) &&
                a.plocha.d == b.plocha.d)
        << kde;
    for (int i = 0; i < a.pocet_bodu; i++) {
        EXPECT_TRUE(stejneBody(a.body[i], b.body[i])) << kde << ", vertex " << i;
        EXPECT_EQ(a.pol[i].a, b.pol[i].a) << kde << ", edge " << i;
        EXPECT_EQ(a.pol[i].b, b.pol[i].b) << kde << ", edge " << i;
        EXPECT_EQ(a.pol[i].c, b.pol[i].c) << kde << ", edge " << i;
    }
}

} // namespace

TEST(Ctecka, VrcholyAPripravaJakoJedenMnohouhelnik) {
    // The vertex reader and the preparation, one after the other, give what
    // nactiPlochu gives, and leave the stream at the same place.
    struct {
        const char *co;
        std::string obsah;
        int kod_vrcholu;  // nactiVrcholy's code; 5 goes on to pripravPlochu
        int kod;          // nactiPlochu's
        bool pocet_nalezen;
    } pripady[] = {
        {"success", T + "next", 5, 5, true},
        {"empty file", "", 1, 1, false},
        {"incomplete", "4\n0 0 0\n1 0 0\n", 1, 1, true},
        {"too few vertices", "2\n0 0 0\n1 1 1\nnext", 2, 2, true},
        {"not convex", PETIUHELNIK_REFLEXNI + "next", 5, 3, true},
        {"edge-on", Z_BOKU + "next", 5, 4, true},
        {"joined line", SPOJENY + "next", 0, 0, true},
        {"coordinate out of range", "3\n1e39 0 0\n10 0 0\n0 10 0\nnext", 0, 0, true},
        {"count line of 512", doplneny("3", 512) + "xy\n", 0, 0, false},
    };
    for (const auto &p : pripady) {
        TestovaHalda halda;
        FILE *a = soubor(p.obsah), *b = soubor(p.obsah);
        mnohouhelnik ma{}, mb{};
        EXPECT_EQ(p.kod, nactiPlochu(a, &ma)) << p.co;
        vrcholy_plochy v;
        EXPECT_EQ(p.kod_vrcholu, nactiVrcholy(b, &v)) << p.co;
        EXPECT_EQ(p.pocet_nalezen, v.pocet_nalezen) << p.co;
        EXPECT_EQ(zbytek(a), zbytek(b)) << p.co;
        fclose(a);
        fclose(b);
        if (p.kod_vrcholu != 5) {
            EXPECT_EQ(nullptr, v.body) << p.co;
        } else {
            EXPECT_EQ(p.kod, pripravPlochu(v.body, v.pocet, &mb)) << p.co;
            uvolni(v.body);
        }
        if (p.kod == 5) {
            porovnejZaznamy(ma, mb, p.co);
            EXPECT_NE(v.body, mb.body) << p.co << ": the record has an array of its own";
            for (mnohouhelnik *m : {&ma, &mb}) {
                uvolni(m->body);
                uvolni(m->pol);
            }
        }
        EXPECT_TRUE(halda.zive.empty()) << p.co;
    }
}

TEST(Ctecka, PripravaSDanouRovinou) {
    TestovaHalda halda;
    const bod3d ctverec[] = {{0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}};
    EXPECT_EQ(2, pripravPlochu(ctverec, 2, nullptr)) << "fewer than three vertices";
    mnohouhelnik a{}, b{};
    ASSERT_EQ(5, pripravPlochu(ctverec, 4, &a));
    rovina r = bodyRna({0, 0, 1}, {10, 0, 1}, {0, 10, 1});
    r.n.z = 3;  // any plane given is the one kept
    ASSERT_EQ(5, pripravPlochu(ctverec, 4, &b, &r));
    EXPECT_EQ(3, b.plocha.n.z);
    b.plocha = a.plocha;
    porovnejZaznamy(a, b, "the rest of the record is the same");
    for (mnohouhelnik *m : {&a, &b}) {
        uvolni(m->body);
        uvolni(m->pol);
    }
    EXPECT_TRUE(zobrazitelna(a));
    a.plocha.n.z = -odchylka;
    EXPECT_FALSE(zobrazitelna(a)) << "the bound is not drawable";
    EXPECT_TRUE(halda.zive.empty());
}

namespace {

// What the file loop told of one polygon (bodu: how many vertices it showed).
struct Vysledek {
    int poradi, kod, barva;
    bool nahlasena, za_koncem;
    size_t bodu;
};

// What the file loop told, and the answer each case gives it on reading on after 15.
struct Zapis {
    std::vector<Vysledek> v;
    bool cist_dal;
};

bool zapisVysledek(const plocha_souboru &p, void *kontext) {
    Zapis *z = static_cast<Zapis *>(kontext);
    z->v.push_back(
        {p.poradi, p.kod, p.barva, p.nahlasena, p.za_koncem, p.body ? static_cast<size_t>(p.pocet_bodu) : 0});
    vypisHlaseni(p, nullptr);
    return z->cist_dal;
}

} // namespace

TEST(Ctecka, SberPlochHlasiKazdyMnohouhelnik) {
    // Ordinals 1..7: stored, edge-on, stored, reflex, vertical, stored, and the end
    // where a count line is expected. Then 16 good ones after three of them and an
    // edge-on one: reading on after the 15th stores nothing more.
    const std::string soubor1 = T + Z_BOKU + CTVEREC + PETIUHELNIK_REFLEXNI + "3\n0 0 0\n1 0 0\n0 0.0001 100\n" +
                                trojuhelnik(50);
    std::string soubor2;
    for (int i = 0; i < 17; i++) soubor2 += (i == 16 ? Z_BOKU : "") + trojuhelnik(i * 20);
    soubor2 += SPOJENY;
    struct {
        const char *co;
        std::string obsah;
        bool cist_dal;
        int vysledek;
        std::vector<Vysledek> ocekavane;
    } pripady[] = {
        {"every outcome", soubor1, false, -3,
         {{1, 5, 1, false, false, 3}, {2, 4, 0, false, false, 3}, {3, 5, 2, false, false, 4},
          {4, 3, 0, true, false, 5}, {5, 5, 0, false, false, 3}, {6, 5, 3, false, false, 3},
          {7, 1, 0, false, false, 0}}},
        {"reading on", soubor2, true, 15, {}},
    };
    for (int i = 0; i < 15; i++)
        pripady[1].ocekavane.push_back({i + 1, 5, i + 1, false, false, 3});
    pripady[1].ocekavane.push_back({16, 5, 0, false, true, 3});
    pripady[1].ocekavane.push_back({17, 4, 0, false, true, 3});
    pripady[1].ocekavane.push_back({18, 5, 0, false, true, 3});
    pripady[1].ocekavane.push_back({19, 0, 0, false, true, 0});
    pripady[1].ocekavane.push_back({20, 1, 0, false, true, 0});
    for (const auto &p : pripady) {
        TestovaHalda halda;
        Cteni c;
        nacti(p.obsah, &c);
        nullKonzole("");
        Zapis z{{}, p.cist_dal};
        const std::vector<Vysledek> &v = z.v;
        FILE *f = soubor(p.obsah);
        mnohouhelnik pole[MAX_MNOHOUHELNIKU] = {};
        int16_t r = sberPloch(f, pole, zapisVysledek, &z);
        fclose(f);
        EXPECT_EQ(p.vysledek, r) << p.co;
        EXPECT_EQ(c.vysledek, r) << p.co;
        EXPECT_EQ(c.prepis.substr(1), nullPrepis()) << p.co << ": the reports of nactiSoubor, after its clearing";
        realnaKonzole();
        ASSERT_EQ(p.ocekavane.size(), v.size()) << p.co;
        for (size_t i = 0; i < v.size(); i++) {
            const Vysledek &a = p.ocekavane[i], &b = v[i];
            EXPECT_TRUE(a.poradi == b.poradi && a.kod == b.kod && a.barva == b.barva && a.nahlasena == b.nahlasena &&
                        a.za_koncem == b.za_koncem && a.bodu == b.bodu)
                << p.co << ", " << i << ": " << b.poradi << " " << b.kod << " " << b.barva << " " << b.nahlasena
                << " " << b.za_koncem << " " << b.bodu;
        }
        for (int i = 0; i < std::abs(r); i++) {
            porovnejZaznamy(c.mnoh[static_cast<size_t>(i)], pole[i], p.co);
            EXPECT_EQ(i + 1, pole[i].barva);
            uvolni(pole[i].body);
            uvolni(pole[i].pol);
        }
    }
}
