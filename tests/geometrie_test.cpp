// Vectors, planes, half-planes, the convexity test, the polygon construction and
// the point test, on small hand-made polygons whose answers are known exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/geometrie.h"
#include "platform/bez_obrazovky.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "podpora.h"

namespace {

std::string txt(bod3d b) {
    std::ostringstream s;
    s.precision(9);
    s << "(" << b.x << ", " << b.y << ", " << b.z << ")";
    return s.str();
}

std::string txt(const std::vector<bod3d> &body) {
    std::string s;
    for (const bod3d &b : body) s += txt(b) + " ";
    return s;
}

void stejne(bod3d ocekavano, bod3d skutecne, const std::string &kde) {
    EXPECT_FLOAT_EQ(ocekavano.x, skutecne.x) << kde;
    EXPECT_FLOAT_EQ(ocekavano.y, skutecne.y) << kde;
    EXPECT_FLOAT_EQ(ocekavano.z, skutecne.z) << kde;
}

const std::vector<bod3d> CTVEREC = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

// The corners of a regular polygon of n vertices and radius r in the plane z.
std::vector<bod3d> pravidelny(int n, double r, double z = 0) {
    std::vector<bod3d> body;
    for (int i = 0; i < n; i++) {
        double t = 2 * std::numbers::pi * i / n;
        body.push_back({static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t)),
                        static_cast<float>(z)});
    }
    return body;
}

} // namespace

TEST(Vektory, RozdilSoucinyDelka) {
    stejne({2, 3, 4}, bod3d{3, 4, 5} - bod3d{1, 1, 1}, "difference, first minus second");
    stejne({0, 0, 1}, bod3d{1, 0, 0} * bod3d{0, 1, 0}, "x cross y");
    stejne({0, 0, -1}, bod3d{0, 1, 0} * bod3d{1, 0, 0}, "y cross x");
    stejne({-3, 6, -3}, bod3d{1, 2, 3} * bod3d{4, 5, 6}, "general cross product");
    EXPECT_FLOAT_EQ(32, skalSouc({1, 2, 3}, {4, 5, 6}));
    EXPECT_FLOAT_EQ(13, norma({3, 4, 12}));
}

TEST(Vektory, UhelVektoru) {
    const float pi = std::numbers::pi_v<float>;
    struct {
        bod3d A, B, C;
        float uhel;
    } pripady[] = {
        {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, pi / 2},
        {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, pi},  // B between A and C
        {{1, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0},    // B outside
        {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}, pi / 2},  // measured in space
        {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}, pi / 2},
        // Nearly straight: the cosine may round past -1 and is clamped.
        {{-1e4f, 1e-3f, 0}, {0, 0, 0}, {1e4f, -1e-3f, 0}, pi},
    };
    for (const auto &p : pripady) {
        EXPECT_NEAR(p.uhel, uhelVekt(p.A, p.B, p.C), 1e-6)
            << txt(p.A) << " " << txt(p.B) << " " << txt(p.C);
    }
    // A zero-length segment has no angle; the answer is a number, never NaN.
    EXPECT_EQ(0.0f, uhelVekt({1, 1, 1}, {1, 1, 1}, {2, 0, 0}));
    EXPECT_EQ(0.0f, uhelVekt({2, 0, 0}, {1, 1, 1}, {1, 1, 1}));
}

TEST(Roviny, RovinaTremiBody) {
    struct {
        bod3d A, B, C;
        bod3d u, v, n;
        float d;
    } pripady[] = {
        {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, -5},
        {{0, 0, 5}, {0, 1, 5}, {1, 0, 5}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 5},
        // Three points on one line: zero normal, d = 0, nothing detected here.
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, 0},
        // Not normalised: the normal is twice the triangle's area long.
        {{1, 2, 3}, {11, 2, 3}, {1, 12, 3}, {10, 0, 0}, {0, 10, 0}, {0, 0, 100}, -300},
    };
    for (const auto &p : pripady) {
        std::string kde = txt(p.A) + " " + txt(p.B) + " " + txt(p.C);
        rovina r = bodyRna(p.A, p.B, p.C);
        stejne(p.A, r.A, kde + " A");
        stejne(p.u, r.u, kde + " u");
        stejne(p.v, r.v, kde + " v");
        stejne(p.n, r.n, kde + " n");
        EXPECT_FLOAT_EQ(p.d, r.d) << kde;
    }
}

TEST(Poloroviny, KoeficientyOrientaceTolerance) {
    const float tesne = std::nextafter(odchylka, 0.0f);  // just below the tolerance
    struct {
        bod3d A, B, C;
        int vysledek;
        polorovina pol;  // expected when vysledek is 1
    } pripady[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, {0, 1, 0}},    // y >= 0
        {{0, 0, 0}, {1, 0, 0}, {0, -1, 0}, 1, {0, -1, 0}},  // y <= 0
        {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 1, {0, 1, 0}},    // either order of A and B
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 7}, 0, {}},           // on the line; z plays no part
        // Raw magnitudes: (0, -10, 0) before orientation, vysl = -30, then (0, 10, 0).
        {{0, 0, 0}, {10, 0, 0}, {5, 3, 0}, 1, {0, 10, 0}},
        {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, 1, {10, -10, 0}},
        {{2, 3, 0}, {2, 3, 9}, {5, 5, 0}, 0, {}},  // A = B in x and y: every C fails
        // The boundary: |vysl| exactly odchylka passes, anything smaller fails.
        {{0, 0, 0}, {1, 0, 0}, {0, odchylka, 0}, 1, {0, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {0, -odchylka, 0}, 1, {0, -1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {0, tesne, 0}, 0, {}},
        {{0, 0, 0}, {1, 0, 0}, {0, -tesne, 0}, 0, {}},
        // The tolerance is on distance times edge length: the same distance 5e-7
        // passes beside a long edge and fails beside a short one.
        {{0, 0, 0}, {1000, 0, 0}, {500, 5e-7f, 0}, 1, {0, 1000, 0}},
        {{0, 0, 0}, {1, 0, 0}, {0.5f, 5e-7f, 0}, 0, {}},
    };
    for (const auto &p : pripady) {
        std::string kde = txt(p.A) + " " + txt(p.B) + " " + txt(p.C);
        polorovina pol{-7, -7, -7};
        ASSERT_EQ(p.vysledek, bodyPolorna(p.A, p.B, p.C, &pol)) << kde;
        if (p.vysledek) {
            EXPECT_FLOAT_EQ(p.pol.a, pol.a) << kde;
            EXPECT_FLOAT_EQ(p.pol.b, pol.b) << kde;
            EXPECT_FLOAT_EQ(p.pol.c, pol.c) << kde;
            EXPECT_GE(pol.a * p.C.x + pol.b * p.C.y + pol.c, 0) << kde << ": C inside";
        } else {
            EXPECT_EQ(-7, pol.a) << kde << ": target untouched";
            EXPECT_EQ(-7, pol.b) << kde;
            EXPECT_EQ(-7, pol.c) << kde;
        }
    }
}

TEST(Kontrola, PrikladyKonvexnichAnekonvexnich) {
    std::vector<bod3d> hvezda;  // every second corner of a regular pentagon
    std::vector<bod3d> petiuhelnik = pravidelny(5, 10);
    for (int i = 0; i < 5; i++) hvezda.push_back(petiuhelnik[(2 * i) % 5]);
    struct {
        const char *co;
        std::vector<bod3d> body;
        int vysledek;
    } pripady[] = {
        {"square", CTVEREC, 1},
        {"square at z 5, other way round", {{0, 0, 5}, {0, 10, 5}, {10, 10, 5}, {10, 0, 5}}, 1},
        {"reflex pentagon", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 3, 0}, {0, 10, 0}}, 0},
        {"crossed quadrilateral", {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, 0},
        {"pentagram", hvezda, 0},
        {"corner raised by 1", {{0, 0, 0}, {10, 0, 0}, {10, 10, 1}, {0, 10, 0}}, 0},
        {"corner raised by 0.01", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0.01f}, {0, 10, 0}}, 1},
        {"vertex in mid-edge", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1},
        {"collinear points", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 1},
        {"square on its edge", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1},
        {"triangle", {{-2.5f, -0.5f, 1.9f}, {3.7f, -0.5f, -1.2f}, {0.5f, 4.2f, 0}}, 1},
        // Its smallest angle, 1.7e-4, is lost to rounding in a float sum.
        {"thin triangle", {{0, 0, 0}, {10, 0, 0}, {0, 0.0017f, 0}}, 1},
        // A repeated vertex has no angle at either end of its null edge: defined 0.
        {"zero-length edge", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 0},
        {"all vertices equal", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 0},
    };
    for (const auto &p : pripady) {
        EXPECT_EQ(p.vysledek, kontrola(p.body.data(), static_cast<int>(p.body.size())))
            << p.co << ": " << txt(p.body);
    }
}

TEST(Kontrola, PravidelneMnohouhelnikySMnohaVrcholy) {
    // A float sum of the angles drifts past odchylka from about 55 vertices on;
    // every one of these is convex and planar and must pass.
    for (int n : {3, 4, 55, 56, 100, 200, 360, 1000}) {
        for (double r : {10.0, 100.0, 1000.0}) {
            std::vector<bod3d> body = pravidelny(n, r, 7);
            EXPECT_EQ(1, kontrola(body.data(), n)) << n << " vertices, radius " << r;
        }
    }
    // The same polygon with one vertex pulled inwards (reflex) fails.
    std::vector<bod3d> body = pravidelny(300, 500);
    body[10].x *= 0.9f;
    body[10].y *= 0.9f;
    EXPECT_EQ(0, kontrola(body.data(), 300));
}

TEST(Utvor, CtverecVObouSmerech) {
    TestovaHalda pamet;
    std::vector<bod3d> body = CTVEREC;
    mnohouhelnik m{};
    ASSERT_EQ(1, utvorMnohouhelnik(body.data(), 4, &m));
    EXPECT_EQ(4, m.pocet_bodu);
    EXPECT_EQ(10, m.max);
    EXPECT_EQ(0, m.mix);
    EXPECT_EQ(10, m.may);
    EXPECT_EQ(0, m.miy);
    EXPECT_EQ(0, m.miz);
    EXPECT_EQ(body.data(), m.body) << "the vertex array is kept, not copied";
    const polorovina hrany[4] = {{0, 10, 0}, {-10, 0, 100}, {0, -10, 100}, {10, 0, 0}};
    for (int i = 0; i < 4; i++) {
        // Zero coefficients may carry either sign.
        EXPECT_FLOAT_EQ(hrany[i].a, m.pol[i].a + 0.0f) << "edge " << i;
        EXPECT_FLOAT_EQ(hrany[i].b, m.pol[i].b + 0.0f) << "edge " << i;
        EXPECT_FLOAT_EQ(hrany[i].c, m.pol[i].c + 0.0f) << "edge " << i;
    }
    stejne({0, 0, 0}, m.plocha.A, "A");
    stejne({10, 0, 0}, m.plocha.u, "u");
    stejne({10, 10, 0}, m.plocha.v, "v");
    stejne({0, 0, 100}, m.plocha.n, "n");
    EXPECT_FLOAT_EQ(0, m.plocha.d);
    uvolni(m.pol);
    EXPECT_EQ(1, pamet.pridelu);

    // Listed the other way round at z = 5: the same half-planes in another order.
    std::vector<bod3d> obracene = {{0, 0, 5}, {0, 10, 5}, {10, 10, 5}, {10, 0, 5}};
    ASSERT_EQ(1, utvorMnohouhelnik(obracene.data(), 4, &m));
    EXPECT_EQ(5, m.miz);
    const polorovina obracene_hrany[4] = {{10, 0, 0}, {0, -10, 100}, {-10, 0, 100}, {0, 10, 0}};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(obracene_hrany[i].a, m.pol[i].a + 0.0f) << "edge " << i;
        EXPECT_FLOAT_EQ(obracene_hrany[i].b, m.pol[i].b + 0.0f) << "edge " << i;
        EXPECT_FLOAT_EQ(obracene_hrany[i].c, m.pol[i].c + 0.0f) << "edge " << i;
    }
    stejne({0, 0, -100}, m.plocha.n, "n");
    EXPECT_FLOAT_EQ(500, m.plocha.d);
    uvolni(m.pol);
}

TEST(Utvor, VrcholUprostredHranyARovinaZDalsihoBodu) {
    std::vector<bod3d> body = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    mnohouhelnik m{};
    ASSERT_EQ(1, utvorMnohouhelnik(body.data(), 5, &m));
    // Edge 0 refuses (10, 0, 0), which lies on its line, and is oriented by
    // (10, 10, 0): y >= 0 with the edge's own length 5.
    EXPECT_FLOAT_EQ(0, m.pol[0].a + 0.0f);
    EXPECT_FLOAT_EQ(5, m.pol[0].b);
    EXPECT_FLOAT_EQ(0, m.pol[0].c + 0.0f);
    // The plane search refuses k = 2 (zero normal) and stops at k = 3.
    stejne({5, 0, 0}, m.plocha.u, "u");
    stejne({10, 10, 0}, m.plocha.v, "v");
    stejne({0, 0, 50}, m.plocha.n, "n");
    uvolni(m.pol);
}

TEST(Utvor, OrezaneMeze) {
    struct {
        std::vector<bod3d> body;
        int max, mix, may, miy, miz;
    } pripady[] = {
        {{{-2.5f, -0.5f, 1.9f}, {3.7f, -0.5f, -1.2f}, {0.5f, 4.2f, 0}}, 3, -2, 4, 0, -1},
        {{{0, 0, 0}, {3.7f, 0, 0}, {0, 3.7f, 0}}, 3, 0, 3, 0, 0},
        {{{-9.9f, -9.9f, -9.9f}, {-0.5f, -9.9f, -3}, {-5, -0.1f, 4}}, 0, -9, 0, -9, -9},
        // The extremes of the 16-bit fields themselves.
        {{{-32768.9f, -32768.9f, -32768.9f}, {32767.9f, -32768.9f, 0}, {0, 32767.9f, 0}},
         32767, -32768, 32767, -32768, -32768},
    };
    for (auto &p : pripady) {
        mnohouhelnik m{};
        ASSERT_EQ(1, utvorMnohouhelnik(p.body.data(), static_cast<int>(p.body.size()), &m))
            << txt(p.body);
        EXPECT_EQ(p.max, m.max) << txt(p.body);
        EXPECT_EQ(p.mix, m.mix) << txt(p.body);
        EXPECT_EQ(p.may, m.may) << txt(p.body);
        EXPECT_EQ(p.miy, m.miy) << txt(p.body);
        EXPECT_EQ(p.miz, m.miz) << txt(p.body);
        uvolni(m.pol);
    }
}

TEST(Utvor, DegenerovanyPrumetNicNedrzi) {
    // Each of these passes kontrola (or is near it) but projects onto 0xy as
    // a segment or a point, or has an edge of equal ends.
    struct {
        const char *co;
        std::vector<bod3d> body;
    } pripady[] = {
        {"collinear points", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}},
        {"square on its edge", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}},
        {"triangle seen edge-on", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}},
        {"zero-length edge", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        // The edge pass finds every third point off its line only by rounding
        // (c cancels at these offsets), while the plane's normal through the same
        // three points stays below odchylka: the plane search finds nothing and
        // must fail without reading past the three vertices.
        {"plane search finds nothing",
         {{-22555.5938f, -24339.9863f, 0}, {-22555.5586f, -24339.9746f, 0},
          {-22555.6328f, -24340.002f, 0}}},
    };
    for (auto &p : pripady) {
        TestovaHalda pamet;
        mnohouhelnik m{};
        m.pocet_bodu = -1;
        m.barva = 42;
        EXPECT_EQ(0, utvorMnohouhelnik(p.body.data(), static_cast<int>(p.body.size()), &m)) << p.co;
        EXPECT_EQ(-1, m.pocet_bodu) << p.co << ": record untouched";
        EXPECT_EQ(nullptr, m.pol) << p.co;
        EXPECT_EQ(pamet.pridelu, pamet.uvolneno) << p.co << ": half-planes given back";
    }
}

TEST(Utvor, BezPametiKonciSChybou) {
    zachytavejKonec();
    nullKonzole("");
    TestovaHalda pamet;
    pamet.zbyva = 0;
    std::vector<bod3d> body = CTVEREC;
    mnohouhelnik m{};
    int kod = -1;
    try {
        utvorMnohouhelnik(body.data(), 4, &m);
    } catch (const KonecProcesu &k) {
        kod = k.kod;
    }
    EXPECT_EQ(1, kod) << "no memory is a failure, not a normal end";
    EXPECT_EQ("Malo pameti pro beh programu!\n", nullChyby());
    realnaKonzole();
}

TEST(PatriPlose, HranyAMeze) {
    std::vector<bod3d> ctverec = CTVEREC;
    std::vector<bod3d> trojuhelnik = {{0, 0, 0}, {3.7f, 0, 0}, {0, 3.7f, 0}};
    mnohouhelnik c{}, t{};
    ASSERT_EQ(1, utvorMnohouhelnik(ctverec.data(), 4, &c));
    ASSERT_EQ(1, utvorMnohouhelnik(trojuhelnik.data(), 3, &t));
    struct {
        const mnohouhelnik *m;
        float x, y;
        int vysledek;
    } pripady[] = {
        {&c, 10, 5, 1},     // on an edge's line and at max
        {&c, 10.5f, 5, 0},  // beyond max
        {&c, 5, 10, 1},     // on the top edge
        {&c, 5, 10.5f, 0},  // refused by the half-plane of edge 2
        {&c, 0, 0, 1},      // a corner
        {&c, 5, -0.001f, 0},
        {&c, -0.001f, 5, 0},
        {&c, 5, 5, 1},
        {&t, 1, 1, 1},
        {&t, 3.2f, 0.2f, 0},  // inside the triangle, but 3.2 > max = 3
        {&t, 3, 0.5f, 1},     // at max
        {&t, 2, 2, 0},        // beyond the hypotenuse
    };
    for (const auto &p : pripady) {
        for (float z : {0.0f, -1000.0f, 1e30f}) {  // z plays no part
            EXPECT_EQ(p.vysledek, patriPlose(*p.m, {p.x, p.y, z}))
                << (p.m == &c ? "square" : "triangle") << " at " << p.x << ", " << p.y
                << ", z " << z;
        }
    }
    uvolni(c.pol);
    uvolni(t.pol);
}
