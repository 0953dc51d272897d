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

#include "platform/konzole.h"
#include "podpora.h"
#include "scene/scena.h"

namespace {

// A heap that keeps its live blocks, so that a test sees every vertex and edge
// array given back, and frees what an ended process left behind.
struct Halda {
    static inline std::set<void *> zive;
    static inline int zbyva_pridelu = -1;  // refuse once this many have been given; -1 never
    static void *pridel(size_t pocet, size_t velikost) {
        if (zbyva_pridelu == 0) return nullptr;
        if (zbyva_pridelu > 0) zbyva_pridelu--;
        void *b = calloc(pocet, velikost);
        zive.insert(b);
        return b;
    }
    static void uvolni(void *blok) {
        EXPECT_EQ(1u, zive.erase(blok)) << "a block given back twice or never taken";
        free(blok);
    }
    static constexpr pamet_ovladac ovladac{"halda", pridel, uvolni};
    Halda() {
        zive.clear();
        zbyva_pridelu = -1;
        nastavPamet(&ovladac);
    }
    ~Halda() {
        for (void *b : zive) free(b);
        zive.clear();
        nastavPamet(nullptr);
    }
};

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
    return std::to_string(poradi) + ". mnohouhelnik byl spatne zadan!\n(" + hlasky[kod] + ")\n\n";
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
        {"count of twenty digits", "99999999999999999999\n" + T, -1, {{1, 0}}, {}},
        {"count 32767, file too short", "32767\n" + T.substr(2), 0, {{1, 1}}, {}},
        {"coordinate 1e39", "3\n1e39 0 0\n10 0 0\n0 10 0\n" + T, -1, {{1, 0}}, {}},
        {"coordinate -1e39", "3\n0 0 0\n10 -1e39 0\n0 10 0\n" + T, -1, {{1, 0}}, {}},
        {"z 32768", "3\n0 0 0\n10 0 32768\n0 10 0\n" + T, -1, {{1, 0}}, {}},
        {"x -32769", "3\n-32769 0 0\n10 0 0\n0 10 0\n" + T, -1, {{1, 0}}, {}},
        {"extremes that fit", "3\n-32768.5 -32768.5 -32768.5\n32767.5 -32768.5 0\n0 32767.5 32767.5\n", 1, {}, {}},
    };
    for (const auto &p : pripady) {
        Halda halda;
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
        EXPECT_TRUE(Halda::zive.empty()) << p.co << ": " << Halda::zive.size() << " blocks not given back";
    }
}

TEST(Ctecka, BarvyPoradiAPosunutiPoVypadku) {
    Halda halda;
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
    Halda halda;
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
    Halda halda;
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
    EXPECT_TRUE(Halda::zive.empty());
}

TEST(Ctecka, TisiceHlaseniNepretecou) {
    // 32768 polygons of no vertices between two good ones: every one is a report,
    // and the result must stay negative, the ordinals positive.
    Halda halda;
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
        // The rest of an overlong line is left for the next call.
        {"count line of 512", doplneny("3", 512) + "xy\n", 0, "xy\n"},
        {"vertex line of 512", "3\n" + doplneny("0", 512) + "xy\n", 0, "xy\n"},
    };
    for (const auto &p : pripady) {
        Halda halda;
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
        EXPECT_TRUE(Halda::zive.empty()) << p.co << ": vertex array not given back";
    }
}

TEST(Ctecka, HlaskyAJejichKody) {
    EXPECT_STREQ("Spatny format souboru!", hlasky[0]);
    EXPECT_STREQ("V souboru je malo souradnic!", hlasky[1]);
    EXPECT_STREQ("Mnohouhelnik musi mit alespon tri vrcholy!", hlasky[2]);
    EXPECT_STREQ("Zadane souradnice nedefinuji konvexni rovinny mnohouhelnik.", hlasky[3]);
    EXPECT_EQ(nullptr, hlasky[4]);
}

TEST(Ctecka, BezPametiKonciSChybou) {
    zachytavejKonec();
    // The first request is the vertex array, the second the edge array.
    for (int povoleno : {0, 1}) {
        Halda halda;
        Halda::zbyva_pridelu = povoleno;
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
    Halda halda;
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
    EXPECT_TRUE(Halda::zive.empty());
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
        Halda halda;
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
