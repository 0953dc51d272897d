// The work the lecture forms report: counts on small scenes worked out by hand.
//
// Both scenes have the bounds x 1..21, y 0..8; drawn with maxx 22 and maxy 10 they
// get krok 1, Ox 0 and Oy 9, so column j is the scene x = j and row i is y = 9 - i.
// Rows y = 0..8 (nine of the ten) lie within the polygons' y bounds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/grafika.h"
#include "render/pozorovani.h"
#include "render/render.h"
#include "vzor.h"

namespace {

std::vector<bod3d> obdelnik(float x1, float y1, float x2, float y2, float z) {
    return {{x1, y1, z}, {x2, y1, z}, {x2, y2, z}, {x1, y2, z}};
}

struct Pripad {
    const char *co;
    std::vector<std::vector<bod3d>> plochy;
    prace_zbuf z;
    prace_vid2 v;
};

} // namespace

TEST(Prace, PoctyNaMalychScenach) {
    const Pripad pripady[] = {
        // A rectangle over the whole box, then a nearer one and a farther one inside
        // it. zbuf: the big one's span is x = 1..21 on each of its nine rows (21 cells,
        // all written: the first offer always wins); the nearer one walks 5 cells on
        // each of three rows and wins them all; the farther one walks 3 and wins none.
        // vid2: every pixel meets all three polygons (220 x 3 pairs); a pixel inside a
        // rectangle's x bounds passes all four half-planes (the rectangles have integer
        // sides), one outside them tests none.
        {"three rectangles",
         {obdelnik(1, 0, 21, 8, 0), obdelnik(5, 2, 9, 4, 1), obdelnik(12, 2, 14, 4, -1)},
         {10, 9 + 3 + 3, 189 + 15 + 9, 189 + 15 + 9, 189 + 15, 220},
         {660, (9 * 21 + 3 * 5 + 3 * 3) * 4, 189 + 15 + 9, 220}},
        // The right triangle (1,0) (21,0) (1,8): its hypotenuse 2x + 5y = 42 crosses
        // row y at x = 21 - 2.5y. zbuf: on row 0 the span is the bottom side 1..21
        // (21 cells), on row 8 the single vertex, between them 1 .. 21 - 2.5y:
        // 21 + 18 + 16 + 13 + 11 + 8 + 6 + 3 + 1 = 97 cells. vid2: of the 9 x 21 pixels
        // within the bounds the same 97 lie inside and test all three edges (bottom,
        // hypotenuse, left side); the other 92 fail at the hypotenuse, the second
        // test, and the test stops there.
        {"a right triangle",
         {{{1, 0, 0}, {21, 0, 0}, {1, 8, 0}}},
         {10, 9, 97, 97, 97, 220},
         {220, 97 * 3 + 92 * 2, 97, 220}},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.co);
        Vzor s;
        for (size_t k = 0; k < p.plochy.size(); k++)
            ASSERT_TRUE(pridejPlochu(&s, p.plochy[k], static_cast<int>(k) + 1));
        otevriPametovouObrazovku(23, 11);
        prace_zbuf z;
        EXPECT_EQ(zbufPrace(s.mn, s.poc, 22, 10, &z), 1);
        prace_vid2 v;
        vid2Prace(s.mn, s.poc, 22, 10, &v);
        closegraph();
        EXPECT_EQ(z.radku, p.z.radku);
        EXPECT_EQ(z.rozpeti, p.z.rozpeti);
        EXPECT_EQ(z.bunek_prosle, p.z.bunek_prosle);
        EXPECT_EQ(z.deleni, p.z.deleni);
        EXPECT_EQ(z.bunek_zapsane, p.z.bunek_zapsane);
        EXPECT_EQ(z.pixelu, p.z.pixelu);
        EXPECT_EQ(v.paru, p.v.paru);
        EXPECT_EQ(v.polorovin, p.v.polorovin);
        EXPECT_EQ(v.hloubek, p.v.hloubek);
        EXPECT_EQ(v.pixelu, p.v.pixelu);
    }
    vychoziGrafika();
}

TEST(Prace, KrokyMimoBufferSeProchazejiBezDeleni) {
    // A span that starts left of the buffer: its steps there move the running x
    // without a depth, and are walked cells all the same. Ox 0, krok 1, the span
    // x = -3 .. 2 on a buffer of 4 cells: cells -3, -2, -1 walked outside, 0, 1, 2
    // walked with a depth each.
    Vzor s;
    ASSERT_TRUE(pridejPlochu(&s, obdelnik(-3, 0, 2, 4, 0), 1));
    std::vector<pol_buf> buffer(4, pol_buf{-100, 0});
    pocitadlo_prace pocitadlo;
    EXPECT_EQ(vyplnBuffer(buffer.data(), 4, s.mn[0], 2, 0, 1, pocitadlo), 1);
    const prace_zbuf z = pocitadlo.zbuf(4);
    EXPECT_EQ(z.rozpeti, 1);
    EXPECT_EQ(z.bunek_prosle, 6);
    EXPECT_EQ(z.deleni, 3);
    EXPECT_EQ(z.bunek_zapsane, 3);
}

TEST(Prace, SnimekBezPixeluNicNestoji) {
    // A frame with no column or no row draws nothing, so nothing is counted: the
    // counts that follow from the frame's size must not come out of it regardless.
    Vzor s;
    ASSERT_TRUE(pridejPlochu(&s, obdelnik(1, 0, 21, 8, 0), 1));
    const struct {
        int32_t maxx, maxy;
    } snimky[] = {{0, 10}, {22, 0}, {-1, 10}, {22, -1}};
    otevriPametovouObrazovku(23, 11);
    for (const auto &f : snimky) {
        SCOPED_TRACE(testing::Message() << f.maxx << "x" << f.maxy);
        prace_zbuf z;
        EXPECT_EQ(zbufPrace(s.mn, s.poc, f.maxx, f.maxy, &z), 1);
        prace_vid2 v;
        vid2Prace(s.mn, s.poc, f.maxx, f.maxy, &v);
        EXPECT_EQ(z.radku + z.rozpeti + z.bunek_prosle + z.deleni + z.bunek_zapsane + z.pixelu, 0);
        EXPECT_EQ(v.paru, 0);
        EXPECT_EQ(v.polorovin, 0);
        EXPECT_EQ(v.hloubek, 0);
        EXPECT_EQ(v.pixelu, 0);
    }
    closegraph();
    vychoziGrafika();
}
