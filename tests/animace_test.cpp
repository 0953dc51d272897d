// Z and V shown as they happen (--animate), run in-process: keys come at planned
// moments of a clock the test moves, and a screen that keeps every showing it is
// handed (when, which rows changed, the whole picture) stands in for the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/hodiny.h"
#include "platform/klavesy.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "podpora.h"
#include "render/render.h"
#include "ui/animace.h"
#include "ui/menu.h"

namespace {

const std::string SCENA = std::string(KRESLO_ZDROJ) + "/tests/fixtures/menu/tri.txt";
constexpr int SIRKA = 64, VYSKA = 48;   // rows 0..46 are drawn

// --- the clock: milliseconds that only the waits move; a drawing takes no time.
int64_t ted = 0;
int64_t tikyTest() { return ted + 1; }
int64_t msTest() { return ted; }
const hodiny_ovladac hodiny_test = {"test", tikyTest, 1000.0, msTest, nullptr};

// --- the console: key codes planned at moments of the clock. A read waits by moving
// the clock, up to the next key or to the end of its wait.
struct Klavesa {
    int64_t kdy;
    std::string kody;
};
std::vector<std::pair<int64_t, unsigned char>> plan;
size_t plan_pos = 0;
std::string prepis;

void casText(const char *t, size_t n) { prepis.append(t, n); }
void casZobraz(const konzole_obrazovka *, int) {}
void casChyba(const char *, size_t) {}
int casCti(int cekej_ms) {
    if (plan_pos >= plan.size()) return BAJT_KONEC;
    const int64_t kdy = plan[plan_pos].first;
    if (kdy > ted) {
        if (cekej_ms >= 0 && kdy > ted + cekej_ms) {
            ted += cekej_ms;
            return BAJT_NIC;
        }
        ted = kdy;
    }
    return plan[plan_pos++].second;
}
const konzole_ovladac konzole_casovana = {"timed", casText, casZobraz, casChyba, casCti, 1, konzoleBezRezimu};

// --- the screen: every showing, kept.
struct Ukazani {
    int64_t kdy;
    int od, po;                        // the rows it changed, as the driver is told
    std::vector<unsigned char> obraz;  // the whole screen then
};
std::vector<Ukazani> ukazani;
int zazOtevri(int *s, int *v) {
    *s = SIRKA;
    *v = VYSKA;
    return grOk;
}
void zazZobraz(const unsigned char *pix, int s, int v) {
    int od, po;
    grafZmeneneRadky(&od, &po);
    ukazani.push_back({ted, od, po, std::vector<unsigned char>(pix, pix + static_cast<size_t>(s) * v)});
}
void zazZavri() {}
const graf_ovladac graf_zaznam = {"record", zazOtevri, zazZobraz, nullptr, zazZavri};
const graf_ovladac *const jen_zaznam[] = {&graf_zaznam};

bool radekJe(const std::vector<unsigned char> &obraz, int y, const std::vector<unsigned char> &vzor) {
    for (int x = 0; x < SIRKA; x++)
        if (obraz[static_cast<size_t>(y) * SIRKA + x] != vzor[static_cast<size_t>(y) * SIRKA + x]) return false;
    return true;
}
bool radekCerny(const std::vector<unsigned char> &obraz, int y) {
    for (int x = 0; x < SIRKA; x++)
        if (obraz[static_cast<size_t>(y) * SIRKA + x] != 0) return false;
    return true;
}

struct AnimaceTest : testing::Test {
    stav_menu st{};
    std::optional<TestovaHalda> halda;   // frees the scenes each case loads
    void SetUp() override {
        halda.emplace();
        ted = 0;
        plan.clear();
        plan_pos = 0;
        prepis.clear();
        ukazani.clear();
        zachytavejKonec();
        nastavHodiny(&hodiny_test);
        nastavGrafiku(jen_zaznam, 1);
        nastavKonzoli(&konzole_casovana);
    }
    void TearDown() override {
        if (st.s) fclose(st.s);
        st.s = nullptr;
        halda.reset();
        nastavKonzoli(nullptr);
        nastavGrafiku(nullptr, 0);
        nastavHodiny(nullptr);
        nastavKonec(nullptr);
    }
    void naplanuj(const std::vector<Klavesa> &klavesy) {
        for (const Klavesa &k : klavesy)
            for (char c : k.kody) plan.push_back({k.kdy, static_cast<unsigned char>(c)});
    }
    // The scene loaded at 0, then the menu's steps; false when the process would end.
    bool kroky(int kolik) {
        try {
            for (int i = 0; i < kolik; i++) menuKrok(&st);
        } catch (const KonecProcesu &) {
            return false;
        }
        return true;
    }
};

} // namespace

// Every row is shown once it is complete, in order, one every step; a key shows the
// finished picture at once and is no command of the menu (K would quit); the next
// key closes the picture. The same for both algorithms, whichever forms the timed
// drawing had, and for an extended key, whose second code goes with it.
TEST_F(AnimaceTest, RadkyPoKrocichKlavesaUkazeHotovyDalsiZavre) {
    struct Pripad {
        kresba k;
        const renderery *formy;
        std::string klavesa;   // during the animation, at 1050 ms; "" none
        int radku;             // rows shown one by one before the finished picture
    } pripady[] = {
        {kresba::zbuf, &renderery_vyklad, "K", 11},
        {kresba::vid2, &renderery_vyklad, "K", 11},
        {kresba::zbuf, &renderery_rychle, std::string("\0H", 2), 11},
        {kresba::vid2, &renderery_rychle, "K", 11},
        {kresba::zbuf, &renderery_vyklad, "", VYSKA - 1},
        {kresba::vid2, &renderery_rychle, "", VYSKA - 1},
    };
    constexpr int KROK = 100;
    for (const Pripad &p : pripady) {
        SetUp();
        st = stav_menu{};
        st.kresli = p.formy;
        st.animace = KROK;
        const char *klic = p.k == kresba::zbuf ? "Z" : "V";
        std::vector<Klavesa> klavesy = {{0, "S" + SCENA + "\n" + klic}, {20000, "K"}};
        if (!p.klavesa.empty()) klavesy.insert(klavesy.begin() + 1, {1050, p.klavesa});
        naplanuj(klavesy);
        const std::string co = std::string(klic) + " " + p.formy->jmeno + " key '" + p.klavesa + "'";
        ASSERT_TRUE(kroky(2)) << co << ": a key during the animation reached the menu";
        EXPECT_EQ(plan_pos, plan.size()) << co << ": each key was read once";
        EXPECT_EQ(grafOtevrena(), 0) << co;

        // The blank screen, the rows one by one, then the finished picture: once at
        // the key (if any) and once more as every drawing is shown before its wait.
        const size_t celych = p.klavesa.empty() ? 1 : 2;
        ASSERT_EQ(ukazani.size(), 1 + static_cast<size_t>(p.radku) + celych) << co;
        const std::vector<unsigned char> &hotovo = ukazani.back().obraz;
        int barevnych = 0;
        for (unsigned char b : hotovo) barevnych += b != 0;
        ASSERT_GT(barevnych, 0) << co << ": the scene draws something";

        EXPECT_EQ(ukazani[0].od, 0) << co;
        EXPECT_EQ(ukazani[0].po, VYSKA) << co;
        for (int y = 0; y < VYSKA; y++) EXPECT_TRUE(radekCerny(ukazani[0].obraz, y)) << co << " row " << y;
        for (int i = 0; i < p.radku; i++) {
            const Ukazani &u = ukazani[1 + static_cast<size_t>(i)];
            EXPECT_EQ(u.kdy, static_cast<int64_t>(i) * KROK) << co << " row " << i;
            EXPECT_EQ(u.od, i) << co;
            EXPECT_EQ(u.po, i + 1) << co;
            for (int y = 0; y < VYSKA; y++) {
                const bool je = y <= i ? radekJe(u.obraz, y, hotovo) : radekCerny(u.obraz, y);
                EXPECT_TRUE(je) << co << " showing " << i << " row " << y << (y <= i ? " drawn" : " not yet");
            }
        }
        for (size_t j = 1 + static_cast<size_t>(p.radku); j < ukazani.size(); j++) {
            const Ukazani &u = ukazani[j];
            EXPECT_EQ(u.od, 0) << co;
            EXPECT_EQ(u.po, VYSKA) << co;
            EXPECT_EQ(u.obraz, hotovo) << co;
            EXPECT_EQ(u.kdy, p.klavesa.empty() ? static_cast<int64_t>(VYSKA - 2) * KROK : 1050) << co;
        }
        TearDown();
    }
}

// The report's times are the timed drawing's, taken before the animation: the
// seconds of waiting between the rows are in neither reading.
TEST_F(AnimaceTest, CasyBezCekani) {
    st.animace = 100;
    naplanuj({{0, "S" + SCENA + "\nZ"}, {9000, "xV"}, {20000, "x"}, {30000, "C"}, {40000, "x"}});
    ASSERT_TRUE(kroky(4));
    EXPECT_GE(ted, 30000);
    EXPECT_EQ(st.end1 - st.start1, 0) << "the drawing itself takes no time on this clock";
    EXPECT_EQ(st.end2 - st.start2, 0);
    EXPECT_EQ(st.start1, 1);
    EXPECT_EQ(st.start2, 9001) << "V began when Z's picture was closed";
    EXPECT_NE(prepis.find("z-buffer: 0.000000 s"), std::string::npos) << prepis;
    EXPECT_NE(prepis.find("pixelech: 0.000000 s"), std::string::npos) << prepis;
}

// Without MS a drawing lasts about 10 s, whatever the screen's height; MS is taken
// as it is.
TEST(AnimaceKrok, VychoziAsiDesetSekund) {
    for (int radku : {1, 47, 479, 1000, 9999, 20001, 100000}) {
        const int krok = animaceKrokMs(ANIMACE_10S, radku);
        EXPECT_GE(krok, 1) << radku;
        if (radku <= 10000) {
            EXPECT_LE(std::abs(static_cast<long>(krok) * radku - 10000), radku / 2) << radku;
        }
    }
    EXPECT_EQ(animaceKrokMs(ANIMACE_10S, 479), 21);
    EXPECT_EQ(animaceKrokMs(50, 479), 50);
}
