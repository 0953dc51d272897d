// kreslostroj-lab exercise: the answers a sheet's key gives against what render draws
// and explain reports, on every sample scene; the feedback on a scripted wrong answer
// of every type on a scene worked out by hand; the assignment's mistakes named by
// line; the same seed, the same bytes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lab/cviceni.h"
#include "lab/vyklad.h"
#include "lab_podpora.h"
#include "render/algoritmy.h"

namespace fs = std::filesystem;

namespace {

const std::string ZDROJ = KRESLO_ZDROJ;

// Two rectangles on a 12 x 7 screen: krok 1, Ox -0.5, so column j stands for x = j - 0.5
// and zbuf's cell of a running x is x + 0.5 truncated.
//   polygon 1: x 0.7..6.3, y 0..5, flat at z = 1
//   polygon 2: x 5.2..10.6, y 1..4, z = x - 5 (nearer to the right)
// On row 3 zbuf samples polygon 1 into cells 1..6 (x 0.7..5.7) at z 1, then polygon 2
// into cells 5..10 (x 5.2..10.2) at z 0.2..5.2: cell 5 keeps polygon 1 (0.2 < 1), cells
// 6..10 take polygon 2, so zbuf shows polygon 2 at column 6. vid2 tests column 6 at its
// own x 5.5, where polygon 2 is at 0.5: there polygon 1 is seen. Row 0 (y 5.5) is above
// polygon 2's bounds (y 1..4).
const std::string DVA = "4\n0.7 0 1\n6.3 0 1\n6.3 5 1\n0.7 5 1\n"
                        "4\n5.2 1 0.2\n10.6 1 5.6\n10.6 4 5.6\n5.2 4 0.2\n";

list_cviceni listDva() {
    list_cviceni l;
    l.sceny.push_back({"dva.txt", DVA});
    auto pixel = [](int id, typ_otazky t, algoritmus a, int x, int y) {
        otazka q;
        q.id = id, q.typ = t, q.a = a, q.w = 12, q.h = 7, q.x = x, q.y = y;
        return q;
    };
    auto radek = [](int id, typ_otazky t, int y, int k) {
        otazka q;
        q.id = id, q.typ = t, q.a = ALG_ZBUF, q.w = 12, q.h = 7, q.y = y, q.polygon = k;
        return q;
    };
    l.otazky = {pixel(1, OT_VISIBLE, ALG_ZBUF, 6, 3), pixel(2, OT_VISIBLE, ALG_VID2, 6, 3),
                pixel(3, OT_DEPTH, ALG_VID2, 6, 3),   pixel(4, OT_COVERING, ALG_VID2, 6, 3),
                radek(5, OT_SPAN, 3, 1),              radek(6, OT_OVERWRITTEN, 3, 2),
                radek(7, OT_SPAN, 0, 2),              pixel(8, OT_VISIBLE, ALG_ZBUF, 0, 0)};
    return l;
}

odpoved cislo(double v) {
    odpoved o;
    o.druh = odpoved::CISLO;
    o.cislo = v;
    return o;
}
odpoved dvojice(int a, int b) {
    odpoved o;
    o.druh = odpoved::DVOJICE;
    o.a = a;
    o.b = b;
    return o;
}

struct LabCviceni : ::testing::Test {
    void SetUp() override {
        labZacni();
        nastavJazykLabu("en");
    }
};

// The key on the hand-worked scene, and for each question a wrong answer whose
// feedback must name what the algorithm did where the answer went wrong.
TEST_F(LabCviceni, HandWorkedKeyAndFeedbackOnAWrongAnswerOfEveryType) {
    const list_cviceni l = listDva();
    struct pripad {
        int id;
        std::string klic;        // the right answer as the key writes it
        odpoved spatna;
        int polygon;             // the polygon the feedback is about
        std::vector<std::string> zpetna;   // what the feedback must say
    };
    const std::vector<pripad> pripady = {
        {1, "2", cislo(1), 1, {"polygon 1 took cell 6 at depth 1", "polygon 2, offered after it, is nearer at 1.2"}},
        {2, "1", cislo(2), 2, {"at depth 0.5 it is not nearer than polygon 1 at 1", "vid2 kept polygon 1 when it tested polygon 2"}},
        {3, "1", cislo(0.52), 2, {"0.52 is polygon 2's depth", "not nearer than polygon 1 at 1"}},
        {4, "2", cislo(1), 2, {"polygons 1, 2 cover the point (5.5, 2.5)"}},
        {5, "[1, 6]", dvojice(0, 6), 1, {"meet it at x 0.7 and 6.3", "(0.7 - -0.5) / 1 gives cell 1"}},
        {6, "5", cislo(6), 2, {"samples 6 cells of row 3 (5..10) and writes 5", "at cell 5 its depth 0.2 is not nearer than polygon 1's 1"}},
        {7, "\"none\"", dvojice(5, 10), 2, {"row 0 lies outside polygon 2's y bounds"}},
        {8, "0", cislo(1), 1, {"row 0 lies outside polygon 1's y bounds"}},
    };
    for (const pripad &p : pripady) {
        SCOPED_TRACE("question " + std::to_string(p.id));
        const otazka &q = l.otazky[static_cast<size_t>(p.id - 1)];
        odpoved spravna;
        std::string chyba;
        ASSERT_TRUE(spravnaOdpoved(l, q, &spravna, &chyba)) << chyba;
        EXPECT_EQ(jsonOdpovedi(spravna), p.klic);
        verdikt v;
        ASSERT_TRUE(zkontroluj(l, q, spravna, l.tolerance, &v, &chyba)) << chyba;
        EXPECT_TRUE(v.spravne);
        EXPECT_TRUE(v.zpetna.empty());
        ASSERT_TRUE(zkontroluj(l, q, p.spatna, l.tolerance, &v, &chyba)) << chyba;
        EXPECT_FALSE(v.spravne);
        EXPECT_EQ(v.polygon, p.polygon);
        for (const std::string &t : p.zpetna) EXPECT_NE(v.zpetna.find(t), std::string::npos) << v.zpetna;
        // Each names the replay step it speaks of.
        EXPECT_GE(v.krok, 0);
        EXPECT_NE(v.zpetna.find("(replay step " + std::to_string(v.krok) + ")"), std::string::npos) << v.zpetna;
    }
}

odpoved mene(algoritmus a, double faktor) {
    odpoved o;
    o.druh = odpoved::ALGORITMUS;
    o.a = a;
    o.cislo = faktor;
    return o;
}

// less-work on the hand-worked scene: the key is the algorithm with fewer operations
// and the larger count over the smaller; a factor within the tolerance (relative) is
// right, one beyond it or the other algorithm is wrong, and the feedback gives both
// algorithms' operations and the counters that differ.
TEST_F(LabCviceni, LessWorkKeyToleranceAndFeedback) {
    list_cviceni l;
    l.sceny.push_back({"dva.txt", DVA});
    l.tolerance = 0.05;
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuZTextu("dva.txt", DVA, nullptr, &s, &chyba)) << chyba;
    const algoritmus zfull = static_cast<algoritmus>(najdiAlgoritmus("zfull"));
    const algoritmus painter = static_cast<algoritmus>(najdiAlgoritmus("painter"));
    ASSERT_GE(zfull, 0);
    ASSERT_GE(painter, 0);
    struct pripad {
        algoritmus a, b;
        double podil;            // the answer's factor over the right one
        bool jiny;               // the answer names the algorithm that does more
        bool spravne;
    };
    const std::vector<pripad> pripady = {
        {ALG_ZBUF, ALG_VID2, 1.0, false, true},  {ALG_VID2, ALG_ZBUF, 1.04, false, true},
        {ALG_ZBUF, ALG_VID2, 0.96, false, true}, {ALG_ZBUF, ALG_VID2, 1.07, false, false},
        {ALG_VID2, ALG_ZBUF, 1.0, true, false},  {zfull, painter, 0.9, false, false},
        {painter, zfull, 1.0, true, false},
    };
    for (const pripad &p : pripady) {
        SCOPED_TRACE(std::string(jmenoAlgoritmu(p.a)) + " versus " + jmenoAlgoritmu(p.b) + " x" + std::to_string(p.podil));
        otazka q;
        q.id = 1, q.typ = OT_LESS_WORK, q.a = p.a, q.b = p.b, q.w = 12, q.h = 7;
        int64_t pa[MAX_CITACU], pb[MAX_CITACU];
        ASSERT_TRUE(spoctiPraciAlgoritmu(s, p.a, 12, 7, pa, &chyba)) << chyba;
        ASSERT_TRUE(spoctiPraciAlgoritmu(s, p.b, 12, 7, pb, &chyba)) << chyba;
        const int64_t oa = operaci(algoritmy_zakryti[p.a], pa), ob = operaci(algoritmy_zakryti[p.b], pb);
        ASSERT_NE(oa, ob);
        const algoritmus m = oa < ob ? p.a : p.b, v = oa < ob ? p.b : p.a;
        const double f = static_cast<double>(std::max(oa, ob)) / static_cast<double>(std::min(oa, ob));
        odpoved klic;
        ASSERT_TRUE(spravnaOdpoved(l, q, &klic, &chyba)) << chyba;
        EXPECT_EQ(klic.druh, odpoved::ALGORITMUS);
        EXPECT_EQ(klic.a, m);
        EXPECT_DOUBLE_EQ(klic.cislo, f);
        verdikt w;
        ASSERT_TRUE(zkontroluj(l, q, mene(p.jiny ? v : m, f * p.podil), l.tolerance, &w, &chyba)) << chyba;
        EXPECT_EQ(w.spravne, p.spravne) << w.zpetna;
        if (p.spravne) continue;
        for (const std::string &t : {std::string(jmenoAlgoritmu(v)) + " does " + std::to_string(std::max(oa, ob)) +
                                         " operations",
                                     std::string(jmenoAlgoritmu(m)) + " does " + std::to_string(std::min(oa, ob)),
                                     std::string(jmenoAlgoritmu(m)) + " does less"})
            EXPECT_NE(w.zpetna.find(t), std::string::npos) << w.zpetna;
        // The counters named are those that differ: both put the same pixels.
        if (p.a == ALG_ZBUF) {
            EXPECT_EQ(w.zpetna.find("pixels"), std::string::npos) << w.zpetna;
        }
    }
    // The answer's JSON form reads back as written.
    std::map<int, odpoved> o;
    ASSERT_TRUE(prectiOdpovedi("{\"answers\": [{\"id\": 1, \"value\": " + jsonOdpovedi(mene(zfull, 2.5)) + "}]}", &o,
                               &chyba))
        << chyba;
    EXPECT_EQ(o[1].druh, odpoved::ALGORITMUS);
    EXPECT_EQ(o[1].a, zfull);
    EXPECT_EQ(o[1].cislo, 2.5);
}

// order on hand-worked scenes with DVA's screen mapping (column j at x = j - 0.5). In
// PRUNIK polygon 2 (x 3.2..10.6, z = x - 5) cuts through polygon 1 (x 0.7..8.3, z = 1)
// at x 6: columns 4..6 show polygon 1, columns 7..8 polygon 2, so each is painted over
// the other somewhere and one was split. In DVA the cut lies between two columns'
// points: where both are painted polygon 1 is nearer, so polygon 2 goes first. In STOS
// polygon 2 lies wholly in front of polygon 1 (the larger z nearer): polygon 1 first.
// The answer is read off the painter's own painting.
TEST_F(LabCviceni, OrderFromThePaintersPainting) {
    const std::string PRUNIK = "4\n0.7 0 1\n8.3 0 1\n8.3 5 1\n0.7 5 1\n"
                               "4\n3.2 1 -1.8\n10.6 1 5.6\n10.6 4 5.6\n3.2 4 -1.8\n";
    const std::string STOS = "4\n1 1 1\n8 1 1\n8 5 1\n1 5 1\n4\n4 2 2\n10 2 2\n10 6 2\n4 6 2\n";
    odpoved rozdelit;
    rozdelit.druh = odpoved::ROZDELENI;
    struct pripad {
        std::string scena;
        int k1, k2;
        std::string klic;
        odpoved spatna;
        int polygon;
        std::vector<std::string> zpetna;
    };
    const std::vector<pripad> pripady = {
        {PRUNIK, 1, 2, "\"split\"", cislo(1), 1, {"polygons 1 and 2 are painted over one another in both orders",
                                                   "the painter painted polygon 1 first", "the painter painted polygon 2 first"}},
        {PRUNIK, 2, 1, "\"split\"", cislo(2), 2, {"in both orders", "splits in all"}},
        {DVA, 1, 2, "2", rozdelit, 2, {"polygon 2 always first, so no split", "then polygon 1 over it"}},
        {STOS, 1, 2, "1", rozdelit, 1, {"polygon 1 always first, so no split", "then polygon 2 over it"}},
        {STOS, 2, 1, "1", cislo(2), 1, {"polygon 1 always first", "the painter painted polygon 1 first"}},
    };
    for (const pripad &p : pripady) {
        SCOPED_TRACE(std::to_string(p.k1) + ", " + std::to_string(p.k2) + " " + p.klic);
        list_cviceni l;
        l.sceny.push_back({"s.txt", p.scena});
        otazka q;
        q.id = 1, q.typ = OT_ORDER, q.a = static_cast<algoritmus>(najdiAlgoritmus("painter")), q.w = 12, q.h = 7;
        q.polygon = p.k1, q.polygon2 = p.k2;
        odpoved klic;
        std::string chyba;
        ASSERT_TRUE(spravnaOdpoved(l, q, &klic, &chyba)) << chyba;
        EXPECT_EQ(jsonOdpovedi(klic), p.klic);
        verdikt v;
        ASSERT_TRUE(zkontroluj(l, q, klic, l.tolerance, &v, &chyba)) << chyba;
        EXPECT_TRUE(v.spravne);
        ASSERT_TRUE(zkontroluj(l, q, p.spatna, l.tolerance, &v, &chyba)) << chyba;
        EXPECT_FALSE(v.spravne);
        EXPECT_EQ(v.polygon, p.polygon);
        for (const std::string &t : p.zpetna) EXPECT_NE(v.zpetna.find(t), std::string::npos) << v.zpetna;
        EXPECT_NE(v.zpetna.find("at pixel "), std::string::npos) << v.zpetna;
    }
    // A split answer reads back from its JSON form.
    std::map<int, odpoved> o;
    std::string chyba;
    ASSERT_TRUE(prectiOdpovedi("{\"answers\": [{\"id\": 1, \"value\": \"split\"}]}", &o, &chyba)) << chyba;
    EXPECT_EQ(o[1].druh, odpoved::ROZDELENI);
}

// The result code: answers of every kind come back as given, and a code with one
// character changed anywhere, or two neighbours swapped, or made for another sheet
// is rejected, never read as other answers.
TEST_F(LabCviceni, ResultCodeRoundTripAndTypos) {
    list_cviceni l = listDva();
    odpoved chybi, zadne, rozdelit, jine;
    zadne.druh = odpoved::ZADNE;
    rozdelit.druh = odpoved::ROZDELENI;
    jine.druh = odpoved::JINE;
    for (int n = 9; n <= 11; n++) {
        otazka q = l.otazky.back();
        q.id = n;
        l.otazky.push_back(q);
    }
    const std::vector<odpoved> dane = {cislo(2),     cislo(-3),   cislo(0.52),          cislo(123456789),
                                       dvojice(-1, 600), zadne,   rozdelit,             mene(static_cast<algoritmus>(2), 3.5),
                                       chybi,        jine,        dvojice(0, 0)};
    std::map<int, odpoved> o;
    for (size_t i = 0; i < dane.size(); i++) o[static_cast<int>(i) + 1] = dane[i];
    const std::string kod = kodVysledku(l, o);
    std::map<int, odpoved> zpet;
    std::string chyba;
    ASSERT_TRUE(prectiKod(l, kod, &zpet, &chyba)) << chyba;
    for (size_t i = 0; i < dane.size(); i++)
        EXPECT_EQ(jsonOdpovedi(zpet[static_cast<int>(i) + 1]), jsonOdpovedi(dane[i])) << "answer " << i + 1;
    std::string male = kod;
    for (char &c : male) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    EXPECT_TRUE(prectiKod(l, male, &zpet, &chyba)) << "case-blind: " << chyba;

    const std::string cifry = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (size_t i = 0; i < kod.size(); i++) {
        if (kod[i] == '-') continue;
        for (char c : cifry) {
            if (c == kod[i]) continue;
            std::string spatny = kod;
            spatny[i] = c;
            EXPECT_FALSE(prectiKod(l, spatny, &zpet, &chyba)) << spatny;
        }
        if (i + 1 < kod.size() && kod[i + 1] != '-' && kod[i + 1] != kod[i]) {
            std::string prehozeny = kod;
            std::swap(prehozeny[i], prehozeny[i + 1]);
            EXPECT_FALSE(prectiKod(l, prehozeny, &zpet, &chyba)) << prehozeny;
        }
    }
    EXPECT_FALSE(prectiKod(l, kod.substr(0, kod.size() - 1), &zpet, &chyba));
    EXPECT_FALSE(prectiKod(l, kod + "0", &zpet, &chyba));
    list_cviceni jiny = l;
    jiny.otazky[0].x = 5;
    EXPECT_FALSE(prectiKod(jiny, kod, &zpet, &chyba));
    EXPECT_NE(chyba.find("another sheet"), std::string::npos) << chyba;
}

// Whatever the picture shows, the answer key says: on every sample scene, visible as
// the colour render draws at the pixel, depth and covering as explain reports them.
TEST_F(LabCviceni, KeyAgreesWithRenderAndExplainOnEverySampleScene) {
    int scen = 0;
    for (const auto &e : fs::directory_iterator(ZDROJ + "/scenes")) {
        const std::string jmeno = e.path().filename().string();
        SCOPED_TRACE(jmeno);
        scena_lab s;
        std::string chyba;
        ASSERT_TRUE(nactiScenuLab(e.path().string(), nullptr, &s, &chyba)) << chyba;
        if (s.poc == 0) continue;
        zadani z;
        ASSERT_TRUE(prectiZadani(ZDROJ + "/exercises/a.txt",
                                 "scene: " + jmeno + "\nquestions: visible 6, depth 6, covering 4\n"
                                 "algorithms: zbuf, vid2, zfull\nsize: 160x120\nseed: 11\n",
                                 &z, &chyba))
            << chyba;
        list_cviceni l;
        ASSERT_TRUE(sestavList(z, &l, &chyba)) << chyba;
        std::map<int, std::vector<unsigned char>> obrazy;
        std::map<int, int> polygony;
        for (const otazka &q : l.otazky) {
            SCOPED_TRACE("question " + std::to_string(q.id));
            odpoved o;
            ASSERT_TRUE(spravnaOdpoved(l, q, &o, &chyba)) << chyba;
            vyklad_pixelu p;
            ASSERT_TRUE(vylozPixel(s, q.w, q.h, q.x, q.y, &p, &chyba)) << chyba;
            if (q.typ == OT_VISIBLE) {
                if (!obrazy.count(q.a)) {
                    ASSERT_TRUE(nakresli(s, q.a, q.w, q.h, &obrazy[q.a], &chyba)) << chyba;
                }
                const int barva = obrazy[q.a][static_cast<size_t>(q.y * q.w + q.x)];
                int c = 0;
                for (int k = 0; k < s.poc; k++)
                    if (barva && s.mn[k].barva == barva) c = s.poradi[k];
                EXPECT_EQ(o.cislo, c);
                polygony[c]++;
            } else if (q.typ == OT_DEPTH) {
                ASSERT_EQ(o.druh, odpoved::CISLO);
                if (q.a == ALG_ZBUF) {
                    EXPECT_EQ(static_cast<float>(o.cislo), p.z_zbuf);
                } else if (q.a == ALG_VID2) {
                    EXPECT_EQ(static_cast<float>(o.cislo), p.z_vid2);
                } else {
                    vyklad_obecny ob;
                    ASSERT_TRUE(pozorujObecne(s, q.a, q.w, q.h, q.x, q.y, &ob, &chyba)) << chyba;
                    bool nalezena = false;
                    for (const obecna_udalost &u : ob.udalosti)
                        nalezena |= (u.vzata || u.usek) && static_cast<float>(o.cislo) == u.z;
                    EXPECT_TRUE(nalezena);
                }
            } else {
                EXPECT_EQ(o.cislo, std::count_if(p.vid2.begin(), p.vid2.end(), [](const vid2_navsteva &n) { return n.uvnitr; }));
            }
            verdikt v;
            ASSERT_TRUE(zkontroluj(l, q, o, l.tolerance, &v, &chyba)) << chyba;
            EXPECT_TRUE(v.spravne) << v.zpetna;
        }
        // Worth asking: with more than one polygon on the screen, not one answer every time.
        if (s.poc > 1) {
            EXPECT_GT(polygony.size(), 1u);
        }
        scen++;
    }
    EXPECT_GE(scen, 8);
}

// Through the binary: every shipped assignment makes a sheet whose key check accepts;
// the same seed gives the same bytes, another seed another sheet; a wrong answer
// exits 1 with its feedback.
TEST_F(LabCviceni, ShippedAssignmentsThroughTheBinary) {
    Slozka d;
    int prikladu = 0;
    for (const auto &e : fs::directory_iterator(ZDROJ + "/exercises")) {
        const std::string a = e.path().string();
        SCOPED_TRACE(a);
        Vysledek r = spust({"exercise", "make", a, "-o", d / "s.json", "--key", d / "k.json", "--print", d / "p.txt"});
        ASSERT_EQ(r.kod, 0) << r.err;
        const std::string list = precti(d / "s.json"), klic = precti(d / "k.json"), tisk = precti(d / "p.txt");
        r = spust({"exercise", "check", d / "s.json", d / "k.json"});
        EXPECT_EQ(r.kod, 0) << r.out << r.err;
        r = spust({"exercise", "make", a, "-o", d / "s2.json", "--key", d / "k2.json", "--print", d / "p2.txt"});
        ASSERT_EQ(r.kod, 0) << r.err;
        EXPECT_EQ(precti(d / "s2.json"), list);
        EXPECT_EQ(precti(d / "k2.json"), klic);
        EXPECT_EQ(precti(d / "p2.txt"), tisk);
        r = spust({"exercise", "make", a, "--seed", "99", "-o", d / "s3.json"});
        ASSERT_EQ(r.kod, 0) << r.err;
        EXPECT_NE(precti(d / "s3.json"), list);
        prikladu++;
    }
    EXPECT_GE(prikladu, 6);

    d.zapis("dva.txt", DVA);
    const std::string zadani = d.zapis("a.txt", "scene: dva.txt\nquestions: overwritten\nsize: 12x7\nseed: 1\n");
    Vysledek r = spust({"exercise", "make", zadani, "-o", d / "s.json", "--key", d / "k.json"});
    ASSERT_EQ(r.kod, 0) << r.err;
    const std::string spatne = d.zapis("w.json", "{\"answers\": [{\"id\": 1, \"value\": 99}]}");
    r = spust({"exercise", "check", d / "s.json", spatne});
    EXPECT_EQ(r.kod, 1);
    EXPECT_NE(r.out.find("wrong: 99"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("replay step"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Score: 0 of 1"), std::string::npos) << r.out;
    r = spust({"exercise", "check", d / "s.json", spatne, "--json"});
    EXPECT_EQ(r.kod, 1);
    EXPECT_NE(r.out.find("\"right\": false"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"feedback\": \"polygon "), std::string::npos) << r.out;
    r = spust({"--lang", "cs", "exercise", "check", d / "s.json", spatne});
    EXPECT_NE(r.out.find("Skore: 0 z 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("krok prehravani"), std::string::npos) << r.out;

    // The result code check prints reads back in result to the same answers and score;
    // a mistyped one is a usage error.
    r = spust({"exercise", "check", d / "s.json", spatne, "--code"});
    const size_t u = r.out.find("Result code: ");
    ASSERT_NE(u, std::string::npos) << r.out;
    const std::string kod = r.out.substr(u + 13, r.out.find('\n', u) - u - 13);
    r = spust({"exercise", "code", d / "s.json", spatne});
    ASSERT_EQ(r.kod, 0) << r.err;
    EXPECT_EQ(r.out, kod + "\n");
    r = spust({"exercise", "result", d / "s.json", kod});
    EXPECT_EQ(r.kod, 0) << r.err;
    EXPECT_NE(r.out.find(": 99 (wrong)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Score: 0 of 1"), std::string::npos) << r.out;
    std::string spatny = kod;
    spatny[1] = spatny[1] == '7' ? '8' : '7';
    r = spust({"exercise", "result", d / "s.json", spatny});
    EXPECT_EQ(r.kod, 2);
    EXPECT_NE(r.err.find("not a result code"), std::string::npos) << r.err;
}

// An assignment's mistakes are usage errors naming the file and line; so are answers
// and sheets that cannot be read.
TEST_F(LabCviceni, MistakesNameTheLineAndExitTwo) {
    Slozka d;
    d.zapis("dva.txt", DVA);
    const std::vector<std::pair<std::string, std::string>> pripady = {
        {"scene: dva.txt\nquestions: visible 2, colour 3\n", ":2: no question type 'colour'"},
        {"scene: dva.txt\nquestions: visible\nsize: 12 by 7\n", ":3: '12 by 7' is no size"},
        {"# c\nscene: nikde.txt\nquestions: visible\n", ":2: no scene file nikde.txt"},
        {"scene: dva.txt\nquestions: visible\nalgorithms: zbuf, magic\n", ":3: no algorithm 'magic'"},
        {"scene: dva.txt\nquestions: visible\nseed: 1\nseed: 2\n", ":4: 'seed' is given twice"},
        {"scene: dva.txt\nquestions visible\n", ":2: expected 'key: value'"},
        {"scene: dva.txt\nquestions: visible 0\n", ":2: '0' is no count"},
        {"scene: dva.txt\nquestions: depth\ntolerance: -1\n", ":3: '-1' is no tolerance"},
        {"scene: generate polygons=99\nquestions: depth\n", ":1: generate does not take 'polygons=99'"},
        {"scene: dva.txt\n", ":1: no questions"},
        {"colour: red\n", ":1: no key 'colour'"},
    };
    for (const auto &[text, hlaseni] : pripady) {
        SCOPED_TRACE(text);
        const std::string a = d.zapis("a.txt", text);
        const Vysledek r = spust({"exercise", "make", a, "-o", d / "s.json"});
        EXPECT_EQ(r.kod, 2);
        EXPECT_NE(r.err.find(a + hlaseni), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(d / "s.json"));
    }
    const std::string a = d.zapis("a.txt", "scene: generate polygons=4 seed=3\nquestions: visible\nsize: 64x48\n");
    ASSERT_EQ(spust({"exercise", "make", a, "-o", d / "s.json"}).kod, 0);
    EXPECT_EQ(spust({"exercise", "check", d / "s.json", d / "nikde.json"}).kod, 2);
    const Vysledek r = spust({"exercise", "check", d / "s.json", d.zapis("w.json", "{\"answers\": [{\"id\": 1,")});
    EXPECT_EQ(r.kod, 2);
    EXPECT_NE(r.err.find("w.json: a string expected at byte 23"), std::string::npos) << r.err;
    EXPECT_EQ(spust({"exercise", "check", d.zapis("x.json", "{}"), d / "w.json"}).kod, 2);
}


// ------------------------------------------------------------ link ----

// The link's fragment back to the assignment's bytes: base64url without padding,
// then raw inflate, as the page reads it.
std::string zOdkazu(const std::string &b64) {
    static const std::string abeceda = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string z;
    uint32_t bity = 0;
    int n = 0;
    for (char c : b64) {
        bity = (bity << 6) | static_cast<uint32_t>(abeceda.find(c));
        if ((n += 6) >= 8) z += static_cast<char>((bity >> (n -= 8)) & 255);
    }
    z_stream s{};
    inflateInit2(&s, -15);
    std::string r(1 << 16, '\0');
    s.next_in = reinterpret_cast<Bytef *>(z.data());
    s.avail_in = static_cast<uInt>(z.size());
    s.next_out = reinterpret_cast<Bytef *>(r.data());
    s.avail_out = static_cast<uInt>(r.size());
    const int k = inflate(&s, Z_FINISH);
    r.resize(s.total_out);
    inflateEnd(&s);
    return k == Z_STREAM_END ? r : "inflate failed";
}

// exercise link: the assignment travels whole, with the seed and the language; a
// scene the page does not have (a file of one's own, or a sample changed beside the
// assignment) is refused, since the page would ask about another scene.
TEST_F(LabCviceni, LinkCarriesTheAssignmentAndRefusesScenesThePageLacks) {
    Slozka d;
    const std::string mixed = ZDROJ + "/exercises/mixed.txt";
    const std::string vlastni = d.zapis("vlastni.txt", "scene: dva.txt\nquestions: visible\n");
    d.zapis("dva.txt", DVA);
    std::string zmenena = precti(ZDROJ + "/scenes/prekryv.txt");
    zmenena.back() = zmenena.back() == '\n' ? ' ' : '\n';
    d.zapis("prekryv.txt", zmenena);
    const std::string zmenenaUkazka = d.zapis("zmenena.txt", "scene: prekryv.txt\nquestions: depth\n");
    const std::string generovana = d.zapis("gen.txt", "scene: generate polygons=4 seed=3\nquestions: span 2\n");
    struct pripad {
        std::vector<std::string> argumenty;
        std::string zadani;
        int kod;
        std::string ocekavano;   // in the link, or in the message
    };
    const std::vector<pripad> pripady = {
        {{"exercise", "link", mixed}, mixed, 0, "http://127.0.0.1:8080/#exercise="},
        {{"exercise", "link", mixed, "--seed", "12", "--page", "https://example.org/k/index.html#scene=a.txt"}, mixed, 0,
         "https://example.org/k/index.html#exercise="},
        {{"--lang", "cs", "exercise", "link", generovana}, generovana, 0, "&seed=1&lang=cs"},
        {{"exercise", "link", vlastni}, "", 2, "the scene dva.txt is no sample scene of the web page"},
        {{"exercise", "link", zmenenaUkazka}, "", 2, "the scene prekryv.txt is no sample scene"},
    };
    for (const pripad &p : pripady) {
        SCOPED_TRACE(p.argumenty.back());
        const Vysledek r = spust(p.argumenty);
        ASSERT_EQ(r.kod, p.kod) << r.err;
        if (p.kod) {
            EXPECT_NE(r.err.find(p.ocekavano), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
            continue;
        }
        EXPECT_NE(r.out.find(p.ocekavano), std::string::npos) << r.out;
        const size_t a = r.out.find("#exercise=") + 10, b = r.out.find("&seed=");
        ASSERT_NE(b, std::string::npos) << r.out;
        EXPECT_EQ(zOdkazu(r.out.substr(a, b - a)), precti(p.zadani));
        const bool seed12 = std::find(p.argumenty.begin(), p.argumenty.end(), "12") != p.argumenty.end();
        if (p.zadani == mixed) {
            EXPECT_NE(r.out.find(seed12 ? "&seed=12&lang=en\n" : "&seed=7&lang=en\n"), std::string::npos) << r.out;
        }
    }
}

} // namespace
