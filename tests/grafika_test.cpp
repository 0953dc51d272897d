// The graphics layer: framebuffer and viewport, driver detection order and error
// texts, the terminal's answer to the start-up query, and the picture encoders
// against golden outputs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/fronta_klaves.h"
#include "platform/graf_ovladac.h"
#include "platform/graf_terminal_dotaz.h"
#include "platform/graf_terminal_kodery.h"
#include "platform/grafika.h"
#include "platform/konz_terminal.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "podpora.h"

namespace {

// The upper half block in UTF-8.
const std::string B = "\xe2\x96\x80";

TEST(Bloky, SestnactBarevAPosledniLichyRadek) {
    // Rows: [1 4] [1 0] [15 9]; the odd last row is paired with black.
    const unsigned char pix[] = {1, 4, 1, 0, 15, 9};
    std::string cekane = "\x1b[1;1H\x1b[34;44m" + B + "\x1b[31;40m" + B + "\x1b[2;1H\x1b[97m" + B +
                         "\x1b[94m" + B + "\x1b[0m";
    EXPECT_EQ(kodujBloky(pix, 2, 3, 0, 0, 0), cekane);
    // Placed elsewhere: each row starts at the given cell.
    std::string jinde = cekane;
    jinde.replace(jinde.find("\x1b[1;1H"), 6, "\x1b[3;8H");
    jinde.replace(jinde.find("\x1b[2;1H"), 6, "\x1b[4;8H");
    EXPECT_EQ(kodujBloky(pix, 2, 3, 0, 7, 2), jinde);
}

TEST(Bloky, VsechBarevSgrKody) {
    // Each colour over itself: foreground and background codes of the whole palette.
    const int kody[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int c = 0; c < 16; c++) {
        const unsigned char pix[] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c)};
        std::string cekane = "\x1b[1;1H\x1b[" + std::to_string(kody[c]) + ";" +
                             std::to_string(kody[c] + 10) + "m" + B + "\x1b[0m";
        EXPECT_EQ(kodujBloky(pix, 1, 2, 0, 0, 0), cekane) << "colour " << c;
    }
}

TEST(Bloky, TrueColorPaletaPresne) {
    // Rows [6 6] [8 14]: the second cell keeps its foreground, only the background changes.
    const unsigned char pix[] = {6, 6, 8, 14};
    std::string cekane = "\x1b[1;1H\x1b[38;2;170;85;0;48;2;85;85;85m" + B + "\x1b[48;2;255;255;85m" + B +
                         "\x1b[0m";
    EXPECT_EQ(kodujBloky(pix, 2, 2, 1, 0, 0), cekane);
}

// Half blocks keep the screen's proportions whatever the terminal's shape, centred:
// a circle stays round.
TEST(Bloky, RozvrhDrziPomerStran) {
    struct Pripad {
        int sloupcu, radku, bunka_s, bunka_v;
        rozvrh_bloku cekany;
    } pripady[] = {
        {80, 25, 0, 0, {6, 0, 67, 25}},      // cells twice as high as wide when not told
        {200, 50, 0, 0, {33, 0, 133, 50}},
        {100, 30, 0, 0, {10, 0, 80, 30}},
        {40, 50, 0, 0, {0, 17, 40, 15}},     // a narrow terminal: the width limits
        {80, 25, 8, 16, {6, 0, 67, 25}},
        {80, 25, 10, 16, {13, 0, 53, 25}},   // wider cells: fewer of them across
        {1, 1, 0, 0, {0, 0, 1, 1}},
    };
    for (const Pripad &p : pripady) {
        rozvrh_bloku b = rozvrhniBloky(640, 480, p.sloupcu, p.radku, p.bunka_s, p.bunka_v);
        EXPECT_EQ((std::vector<int>{b.sloupec, b.radek, b.sloupcu, b.radku}),
                  (std::vector<int>{p.cekany.sloupec, p.cekany.radek, p.cekany.sloupcu, p.cekany.radku}))
            << p.sloupcu << "x" << p.radku << " cells of " << p.bunka_s << "x" << p.bunka_v;
    }
}

const std::string SIXEL_PALETA =
    "#0;2;0;0;0#1;2;0;0;67#2;2;0;67;0#3;2;0;67;67#4;2;67;0;0#5;2;67;0;67#6;2;67;33;0"
    "#7;2;67;67;67#8;2;33;33;33#9;2;33;33;100#10;2;33;100;33#11;2;33;100;100"
    "#12;2;100;33;33#13;2;100;33;100#14;2;100;100;33#15;2;100;100;100";

TEST(Sixel, ZlateVystupy) {
    struct Pripad {
        const char *nazev;
        std::vector<unsigned char> pix;
        int sirka, vyska, cs, cv;
        std::string telo;   // after the palette
    } pripady[] = {
        // Six rows to a band, the top row in bit 0; a colour's empty tail is left out.
        {"two rows, two colours", {0, 2, 2, 0, 2, 0}, 3, 2, 3, 2, "#0B?A$#2?B@"},
        {"a run of five", {3, 3, 3, 3, 3}, 5, 1, 5, 1, "#3!5@"},
        {"scaled up twice by nearest neighbour", {1, 2}, 2, 1, 4, 1, "#1@@$#2??@@"},
        {"seven rows: a second band", {5, 5, 5, 5, 5, 5, 7}, 1, 7, 1, 7, "#5~-#7@"},
        {"scaled down to half", {1, 1, 2, 2, 1, 1, 2, 2}, 4, 2, 2, 1, "#1@$#2?@"},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.nazev);
        std::string cekane = "\x1b[H\x1bP0;0;0q\"1;1;" + std::to_string(p.cs) + ";" +
                             std::to_string(p.cv) + SIXEL_PALETA + p.telo + "\x1b\\";
        EXPECT_EQ(kodujSixel(p.pix.data(), p.sirka, p.vyska, p.cs, p.cv), cekane);
    }
}

TEST(Kitty, ZlateVystupy) {
    const unsigned char pix[] = {4, 15};   // AA0000 FFFFFF
    EXPECT_EQ(kodujKitty(pix, 1, 2, 0, 0), "\x1b[H\x1b_Ga=T,f=24,s=1,v=2,C=1,q=2,m=0;qgAA////\x1b\\");
    EXPECT_EQ(kodujKitty(pix, 2, 1, 0, 3), "\x1b[H\x1b_Ga=T,f=24,s=2,v=1,r=3,C=1,q=2,m=0;qgAA////\x1b\\");
    const unsigned char jeden[] = {9};    // 5555FF: one pixel, padded
    EXPECT_EQ(kodujKitty(jeden, 1, 1, 0, 0), "\x1b[H\x1b_Ga=T,f=24,s=1,v=1,C=1,q=2,m=0;VVX/\x1b\\");
}

TEST(Kitty, DlouhaDataPoKusech) {
    // 32x33 pixels are 3168 bytes, 4224 base64 characters: a chunk of 4096, then 128.
    std::vector<unsigned char> pix(32 * 33, 0);
    std::string s = kodujKitty(pix.data(), 32, 33, 0, 0);
    std::string prvni = "\x1b[H\x1b_Ga=T,f=24,s=32,v=33,C=1,q=2,m=1;";
    ASSERT_EQ(s.substr(0, prvni.size()), prvni);
    size_t konec1 = s.find("\x1b\\");
    EXPECT_EQ(konec1 - prvni.size(), 4096u);
    std::string druhy = s.substr(konec1 + 2);
    EXPECT_EQ(druhy, "\x1b_Gm=0;" + std::string(128, 'A') + "\x1b\\");
}

TEST(Dotaz, CoTerminalUmiZOdpovedi) {
    // What the terminal can show from its answers, and the bytes that are no answer
    // (keys typed meanwhile, an answer cut short) kept in order.
    struct Pripad {
        const char *odpoved;
        int druh, bunka_s, bunka_v;
        const char *klavesy;
    } pripady[] = {
        {"\x1b[?62;4;22c", obrazSixel, 0, 0, ""},
        {"\x1b[?64;1;2;6;9;15;4c", obrazSixel, 0, 0, ""},
        {"\x1b[?1;2c", obrazBloky, 0, 0, ""},
        {"\x1b[?4;2c", obrazBloky, 0, 0, ""},        // the first parameter is the device class
        {"\x1b[?62;44c", obrazBloky, 0, 0, ""},
        {"\x1b[>1;4c", obrazBloky, 0, 0, ""},        // secondary attributes list no extensions
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;c", obrazKitty, 0, 0, ""},
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", obrazKitty, 0, 0, ""},
        {"\x1b[?62;4c\x1b_Gi=31;OK\x07", obrazKitty, 0, 0, ""},   // kitty first, in any order
        {"\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62;4c", obrazSixel, 0, 0, ""},
        {"x\x1b[6;16;8t\x1b[?62;4;22c", obrazSixel, 8, 16, "x"},
        {"\x1b[4;600;800t\x1b[?1c", obrazBloky, 0, 0, ""},   // the window's size, not a cell's
        {"", obrazBloky, 0, 0, ""},
        {"\x1b[?62;4", obrazBloky, 0, 0, "\x1b[?62;4"},        // cut short: given back
        {"a\x1b_Gi=31;OK\x1b\\b\x1b[6;16;8t\x1b[A\x1b[?62;4cq", obrazKitty, 8, 16, "ab\x1b[Aq"},
        {"\x1b", obrazBloky, 0, 0, "\x1b"},
        {"\x1b\x1b[?1;4c", obrazSixel, 0, 0, "\x1b"},            // Escape typed before the answer
    };
    for (const Pripad &p : pripady) {
        std::string o = p.odpoved;
        SCOPED_TRACE("answer: " + o.substr(o.empty() ? 0 : 1));
        std::string klavesy = "stale";
        terminal_obraz t = terminalRozeberOdpoved(o.data(), o.size(), &klavesy);
        EXPECT_EQ(t.druh, p.druh);
        EXPECT_EQ(t.bunka_s, p.bunka_s);
        EXPECT_EQ(t.bunka_v, p.bunka_v);
        EXPECT_EQ(klavesy, p.klavesy);
    }
}

// A driver that records what it was given.
std::vector<unsigned char> videno;
int videno_s = 0, videno_v = 0, zavreno = 0, klavesa_kod = -1;
const graf_ovladac zaznam = {
    "zaznam",
    [](int *s, int *v) {
        *s = 4;
        *v = 3;
        return static_cast<int>(grOk);
    },
    [](const unsigned char *p, int s, int v) {
        videno.assign(p, p + s * v);
        videno_s = s;
        videno_v = v;
    },
    [] { return klavesa_kod; },
    [] { zavreno++; }};
const graf_ovladac nejde1 = {"a", [](int *, int *) { grafDuvod("first missing"); return static_cast<int>(grNotDetected); },
                             [](const unsigned char *, int, int) {}, nullptr, [] {}};
const graf_ovladac nejde2 = {"b", [](int *, int *) { grafDuvod("second missing"); return static_cast<int>(grNotDetected); },
                             [](const unsigned char *, int, int) {}, nullptr, [] {}};
const graf_ovladac nerekne = {"c", [](int *, int *) { return static_cast<int>(grNotDetected); },
                              [](const unsigned char *, int, int) {}, nullptr, [] {}};

struct Grafika : ::testing::Test {
    void TearDown() override {
        closegraph();
        nastavGrafiku(nullptr, 0);
    }
};

TEST_F(Grafika, PrvniOvladacKteryOtevre) {
    const graf_ovladac *const seznam[] = {&nejde1, &zaznam, &nejde2};
    nastavGrafiku(seznam, 3);
    int drv = 0, mode = 7;
    initgraph(&drv, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(grafOtevrena(), 1);
    EXPECT_EQ(getmaxx(), 3);
    EXPECT_EQ(getmaxy(), 2);
    putpixel(1, 2, 12);
    putpixel(-1, 0, 1);    // off the screen
    putpixel(4, 0, 1);
    putpixel(0, 3, 1);
    putpixel(3, 0, 0x1f);  // only the palette index is kept
    zobrazGrafiku();
    EXPECT_EQ(videno_s, 4);
    EXPECT_EQ(videno_v, 3);
    EXPECT_EQ(videno, (std::vector<unsigned char>{0, 0, 0, 15, 0, 0, 0, 0, 0, 12, 0, 0}));
    klavesa_kod = 'x';
    EXPECT_EQ(grafKlavesa(), 'x');
    zavreno = 0;
    closegraph();
    EXPECT_EQ(zavreno, 1);
    EXPECT_EQ(grafOtevrena(), 0);
    EXPECT_EQ(grafKlavesa(), -1);
    int s, v;
    EXPECT_EQ(grafSnimek(&s, &v), nullptr);
}

TEST_F(Grafika, ViewportPosouvaAOrezava) {
    const graf_ovladac *const seznam[] = {&zaznam};
    nastavGrafiku(seznam, 1);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
    setviewport(1, 1, 2, 2, 1);
    putpixel(0, 0, 3);   // screen (1, 1)
    putpixel(1, 1, 4);   // screen (2, 2)
    putpixel(2, 0, 5);   // screen (3, 1): outside the viewport, clipped
    setviewport(1, 1, 2, 2, 0);
    putpixel(2, 1, 6);   // clipping off: screen (3, 2)
    putpixel(5, 5, 7);   // but never off the screen
    int s, v;
    const unsigned char *p = grafSnimek(&s, &v);
    std::vector<unsigned char> obraz(p, p + s * v);
    EXPECT_EQ(obraz, (std::vector<unsigned char>{0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 6}));

    // A viewport partly off the screen: its origin may lie outside, its pixels not.
    setviewport(-2, -1, 1, 0, 1);
    putpixel(2, 1, 8);   // screen (0, 0)
    putpixel(3, 1, 9);   // screen (1, 0)
    putpixel(4, 1, 9);   // screen (2, 0): beyond the viewport's right edge
    putpixel(1, 1, 9);   // screen (-1, 0): off the screen
    setviewport(-2, -1, 1, 0, 0);
    putpixel(4, 1, 10);  // clipping off: screen (2, 0)
    putpixel(2, 0, 10);  // screen (0, -1): off the screen
    // A viewport with no pixels draws nothing, whatever the point.
    setviewport(2, 2, 1, 1, 1);
    for (int y = -3; y <= 3; y++)
        for (int x = -3; x <= 3; x++) putpixel(x, y, 11);
    p = grafSnimek(&s, &v);
    obraz.assign(p, p + s * v);
    EXPECT_EQ(obraz, (std::vector<unsigned char>{8, 9, 10, 0, 0, 3, 0, 0, 0, 0, 4, 6}));
}

TEST_F(Grafika, CelyRadekJenPriCeleObrazovce) {
    const graf_ovladac *const seznam[] = {&zaznam};
    nastavGrafiku(seznam, 1);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
    // After initgraph the viewport is the whole screen with clipping on.
    unsigned char *r = grafCelyRadek(1);
    ASSERT_NE(r, nullptr);
    for (int x = 0; x < 4; x++) r[x] = static_cast<unsigned char>(x + 1);
    EXPECT_EQ(grafCelyRadek(2) - r, 4) << "rows follow at the screen's width";
    int s, v;
    const unsigned char *p = grafSnimek(&s, &v);
    EXPECT_EQ(std::vector<unsigned char>(p, p + s * v),
              (std::vector<unsigned char>{0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0}));
    EXPECT_EQ(grafCelyRadek(-1), nullptr);
    EXPECT_EQ(grafCelyRadek(3), nullptr);
    setviewport(0, 0, 3, 1, 1);
    EXPECT_EQ(grafCelyRadek(0), nullptr) << "a smaller viewport";
    setviewport(0, 0, 3, 2, 0);
    EXPECT_EQ(grafCelyRadek(0), nullptr) << "clipping off";
    setviewport(0, 0, 3, 2, 1);
    EXPECT_NE(grafCelyRadek(0), nullptr);
    closegraph();
    EXPECT_EQ(grafCelyRadek(0), nullptr);
    putpixel(0, 0, 1);   // closed: nowhere to draw, and no fault
}

TEST_F(Grafika, ZadnyOvladacChybaRikaCoChybi) {
    // Every driver tried is named with why it failed, in the order tried; one that
    // gave no reason is named by its name and code.
    const graf_ovladac *const seznam[] = {&nejde1, &nerekne, &nejde2};
    nastavGrafiku(seznam, 3);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
    EXPECT_NE(graphresult(), grOk);
    EXPECT_EQ(grafOtevrena(), 0);
    EXPECT_STREQ(grapherrormsg(graphresult()),
                 "No graphics screen: first missing; c: it did not open (code -2); second missing");
    // The next attempt tells only its own reasons.
    nastavGrafiku(seznam + 2, 1);
    initgraph(&drv, &mode, "");
    EXPECT_STREQ(grapherrormsg(graphresult()), "No graphics screen: second missing");
    // The other codes say plainly what happened.
    EXPECT_STREQ(grapherrormsg(grOk), "No error");
    EXPECT_STREQ(grapherrormsg(grNoLoadMem), "No graphics screen: not enough memory for its framebuffer");
    EXPECT_STREQ(grapherrormsg(-99), "No graphics screen: unknown error code -99");
}

// Environment variables set for one test and put back after it.
struct Prostredi {
    std::vector<std::pair<std::string, std::string>> puvodni;
    std::vector<std::string> nebylo;
    void nastav(const char *jmeno, const char *hodnota) {
        const char *p = getenv(jmeno);
        if (p)
            puvodni.emplace_back(jmeno, p);
        else
            nebylo.emplace_back(jmeno);
        if (hodnota)
            setenv(jmeno, hodnota, 1);
        else
            unsetenv(jmeno);
    }
    ~Prostredi() {
        for (auto &[j, h] : puvodni) setenv(j.c_str(), h.c_str(), 1);
        for (auto &j : nebylo) unsetenv(j.c_str());
    }
};

TEST_F(Grafika, VychoziOvladaceBezDispleje) {
    if (isatty(1)) GTEST_SKIP() << "output to a terminal: the terminal driver would open";
    Prostredi env;
    env.nastav("DISPLAY", nullptr);
    env.nastav("WAYLAND_DISPLAY", nullptr);
    env.nastav("SDL_VIDEODRIVER", nullptr);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
    EXPECT_EQ(graphresult(), grNotDetected);
    EXPECT_STREQ(grapherrormsg(graphresult()),
                 "No graphics screen: window: no display, neither DISPLAY nor WAYLAND_DISPLAY is set; "
                 "terminal: standard output is not a terminal");
}

TEST_F(Grafika, OknoOffscreenNeniDisplej) {
    // A display that cannot be reached: SDL would fall back on its offscreen driver,
    // which is no display. The reason names the display.
    Prostredi env;
    env.nastav("DISPLAY", ":32767");
    env.nastav("WAYLAND_DISPLAY", nullptr);
    env.nastav("SDL_VIDEODRIVER", nullptr);
    const graf_ovladac *const seznam[] = {&graf_okno};
    nastavGrafiku(seznam, 1);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
    EXPECT_EQ(graphresult(), grNotDetected);
    std::string zprava = grapherrormsg(graphresult());
    EXPECT_EQ(zprava.rfind("No graphics screen: window: the display :32767 cannot be opened", 0), 0u) << zprava;
}

TEST_F(Grafika, OknoOffscreenKdyzSiHoUzivatelVybral) {
    Prostredi env;
    env.nastav("DISPLAY", nullptr);
    env.nastav("SDL_VIDEODRIVER", "offscreen");
    const graf_ovladac *const seznam[] = {&graf_okno};
    nastavGrafiku(seznam, 1);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
    ASSERT_EQ(graphresult(), grOk) << grapherrormsg(graphresult());
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    putpixel(10, 10, 14);
    zobrazGrafiku();
    EXPECT_EQ(grafKlavesa(), -1);
    closegraph();
}

// SDL's video start fails now and then on a busy display: a display that is there
// is tried again a few times before another driver is used, and when one is, the
// user is told why at the end. The display here is SDL's offscreen driver, chosen
// by the user; the failures are put in front of its start.
int startu_videa = 0, selhani_videa = 0;
int startJenPoSelhanich() {
    startu_videa++;
    return startu_videa <= selhani_videa ? -1 : oknoStartVidea();
}

TEST_F(Grafika, OknoZkousiZaneprazdnenyDisplejZnovu) {
    Prostredi env;
    env.nastav("DISPLAY", nullptr);
    env.nastav("SDL_VIDEODRIVER", "offscreen");
    const graf_ovladac *const seznam[] = {&graf_okno, &zaznam};
    struct Pripad {
        int selhani;
        int startu;            // video starts tried
        const char *ovladac;   // the driver that opened
    } pripady[] = {
        {2, 3, "window"},
        {100, 5, "zaznam"},    // a few tries only, then the next driver
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.selhani);
        nastavGrafiku(seznam, 2);
        nastavStartVidea(startJenPoSelhanich);
        startu_videa = 0;
        selhani_videa = p.selhani;
        int drv = 0, mode = 0;
        initgraph(&drv, &mode, "");
        ASSERT_EQ(graphresult(), grOk) << grapherrormsg(graphresult());
        EXPECT_EQ(startu_videa, p.startu);
        EXPECT_EQ(getmaxx(), std::string(p.ovladac) == "window" ? 639 : 3);
        std::string ohlaseni = grafOhlaseni();
        if (std::string(p.ovladac) == "window") {
            EXPECT_EQ(ohlaseni, "");
        } else {
            EXPECT_EQ(ohlaseni, "The pictures were shown by the zaznam driver instead: "
                                "window: SDL's video driver offscreen cannot start\n");
        }
        closegraph();
    }
    nastavStartVidea(nullptr);
}

// The reason reaches the user when the process ends, once, after what the program
// wrote there itself.
TEST_F(Grafika, OhlaseniNaKonciProcesu) {
    static const graf_ovladac vadny = {
        "vadny", [](int *, int *) { grafDuvodKOhlaseni("window: busy"); return static_cast<int>(grNotDetected); },
        [](const unsigned char *, int, int) {}, nullptr, [] {}};
    const graf_ovladac *const seznam[] = {&vadny, &zaznam};
    nastavGrafiku(seznam, 2);
    zachytavejKonec();
    nullKonzole("");
    for (int i = 0; i < 2; i++) {
        int drv = 0, mode = 0;
        initgraph(&drv, &mode, "");
        closegraph();
    }
    try {
        ukonci(0);
    } catch (const KonecProcesu &) {
    }
    EXPECT_EQ(nullChyby(), "The pictures were shown by the zaznam driver instead: window: busy\n");
    nastavKonec(nullptr);
    realnaKonzole();
}

// A terminal for the terminal driver: a pseudo-terminal whose other side a thread
// reads, answering each query ESC [ c with the given bytes (only the first one when
// jen_jednou is set), as a terminal answers what a program asks.
struct FalesnyTerminal {
    int master = -1, slave = -1;
    std::string odpoved;
    bool jen_jednou = false;
    std::atomic<bool> konec{false};
    std::atomic<int> dotazu{0};
    std::mutex zamek;
    std::string videno;   // everything the program wrote
    std::thread vlakno;

    FalesnyTerminal(const std::string &odp, bool jednou) : odpoved(odp), jen_jednou(jednou) {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) abort();
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        if (slave < 0) abort();
        // Raw from the start, so that no answer is echoed or held for a line.
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        velikost(80, 25, 0, 0);
        vlakno = std::thread([this] { obsluhuj(); });
    }
    ~FalesnyTerminal() {
        konec = true;
        vlakno.join();
        close(slave);
        close(master);
    }
    // Cells, and the screen in pixels as the kernel tells it (0: not told).
    void velikost(int sloupcu, int radku, int px_s, int px_v) {
        winsize w{};
        w.ws_col = static_cast<unsigned short>(sloupcu);
        w.ws_row = static_cast<unsigned short>(radku);
        w.ws_xpixel = static_cast<unsigned short>(px_s);
        w.ws_ypixel = static_cast<unsigned short>(px_v);
        ioctl(slave, TIOCSWINSZ, &w);
    }
    void obsluhuj() {
        size_t hledat_od = 0;
        while (!konec) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char b[4096];
            ssize_t n = read(master, b, sizeof b);
            if (n <= 0) continue;
            std::lock_guard<std::mutex> z(zamek);
            videno.append(b, static_cast<size_t>(n));
            size_t i;
            while ((i = videno.find("\x1b[c", hledat_od)) != std::string::npos) {
                hledat_od = i + 3;
                if (++dotazu == 1 || !jen_jednou)
                    if (write(master, odpoved.data(), odpoved.size()) < 0) abort();
            }
        }
    }
    // What the program wrote, once nothing more has come for a while.
    std::string vystup() {
        size_t bylo = static_cast<size_t>(-1);
        for (;;) {
            usleep(50000);
            std::lock_guard<std::mutex> z(zamek);
            if (videno.size() == bylo) return videno;
            bylo = videno.size();
        }
    }
};

struct Otevreni {
    int vysledek = -1, maxx = -1, maxy = -1;
    std::string zprava;
};

// Opens the terminal driver alone, with keys from vstup and standard output on
// vystup, fills the screen yellow, shows it, and closes. When mezi is given, it is
// called after the picture is shown and the picture is shown again. Nothing is
// checked here: the test's own output would go into the terminal.
Otevreni otevriTerminal(int vstup, int vystup, const std::function<void()> &mezi = nullptr) {
    Otevreni o;
    konzoleVstup(vstup);
    fflush(stdout);
    int puvodni = dup(STDOUT_FILENO);
    dup2(vystup, STDOUT_FILENO);
    const graf_ovladac *const seznam[] = {&graf_terminal};
    nastavGrafiku(seznam, 1);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
    o.vysledek = graphresult();
    o.zprava = grapherrormsg(o.vysledek);
    if (o.vysledek == grOk) {
        o.maxx = getmaxx();
        o.maxy = getmaxy();
        for (int y = 0; y <= o.maxy; y++)
            for (int x = 0; x <= o.maxx; x++) putpixel(x, y, 14);
        zobrazGrafiku();
        if (mezi) {
            mezi();
            zobrazGrafiku();
        }
        closegraph();
    }
    nastavGrafiku(nullptr, 0);
    fflush(stdout);
    dup2(puvodni, STDOUT_FILENO);
    close(puvodni);
    konzoleVstup(STDIN_FILENO);
    return o;
}

TEST_F(Grafika, TerminalVolbaObrazuPodleOdpovedi) {
    Prostredi env;
    env.nastav("COLORTERM", nullptr);
    struct Pripad {
        const char *nazev;
        std::string odpoved;
        int px_s, px_v;      // the screen in pixels from the kernel, 0 = not told
        const char *znacka;  // what the frame starts with
    } pripady[] = {
        {"sixel, cell size unknown: an 8x16 guess could scroll, so half blocks", "\x1b[?62;4c", 0, 0,
         "\x1b[1;7H\x1b[93;103m\xe2\x96\x80"},
        {"sixel, cell size from the answer", "\x1b[6;16;8t\x1b[?62;4c", 0, 0, "\x1bP0;0;0q\"1;1;512;384"},
        {"sixel, cell size from the kernel", "\x1b[?62;4c", 640, 400, "\x1bP0;0;0q\"1;1;512;384"},
        {"kitty, cell size unknown: scaled to the rows", "\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", 0, 0,
         "\x1b_Ga=T,f=24,s=640,v=480,r=24,"},
        {"neither", "\x1b[?1;2c", 0, 0, "\x1b[1;7H\x1b[93;103m\xe2\x96\x80"},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.nazev);
        terminalZapomenOdpoved();
        FalesnyTerminal t(p.odpoved, false);
        t.velikost(80, 25, p.px_s, p.px_v);
        Otevreni o = otevriTerminal(t.slave, t.slave);
        std::string vystup = t.vystup();
        ASSERT_EQ(o.vysledek, grOk) << o.zprava;
        // One screen size for drawing, whatever shows it.
        EXPECT_EQ(o.maxx, 639);
        EXPECT_EQ(o.maxy, 479);
        EXPECT_EQ(t.dotazu, 1);
        EXPECT_NE(vystup.find(p.znacka), std::string::npos);
    }
    terminalZapomenOdpoved();
}

TEST_F(Grafika, TerminalSePtaJenJednouZaBeh) {
    Prostredi env;
    env.nastav("COLORTERM", nullptr);
    {
        // The terminal answers only the first query: what it told (sixel, 8x16 cells)
        // serves the second drawing too, and nothing is asked again.
        terminalZapomenOdpoved();
        FalesnyTerminal t("\x1b[6;16;8t\x1b[?62;4c", true);
        Otevreni prvni = otevriTerminal(t.slave, t.slave);
        Otevreni druhe = otevriTerminal(t.slave, t.slave);
        std::string vystup = t.vystup();
        EXPECT_EQ(prvni.maxx, 639);
        EXPECT_EQ(druhe.maxx, 639);
        EXPECT_EQ(druhe.maxy, 479);
        EXPECT_EQ(t.dotazu, 1);
        EXPECT_NE(vystup.rfind("\x1bP0;0;0q\"1;1;512;384"), vystup.find("\x1bP0;0;0q\"1;1;512;384"))
            << "two sixel frames";
    }
    {
        // The screen stays 640x480 when the terminal's size changes between drawings.
        terminalZapomenOdpoved();
        FalesnyTerminal t("\x1b[?1;2c", true);
        otevriTerminal(t.slave, t.slave);
        t.velikost(100, 30, 0, 0);
        Otevreni druhe = otevriTerminal(t.slave, t.slave);
        EXPECT_EQ(druhe.maxx, 639);
        EXPECT_EQ(druhe.maxy, 479);
        EXPECT_EQ(t.dotazu, 1);
    }
    terminalZapomenOdpoved();
}

TEST_F(Grafika, TerminalBezVstupuZTerminaluKresliBezDotazu) {
    // Keys from a pipe, the picture to a terminal: drawn in half blocks, 24-bit as
    // COLORTERM says, and nothing asked, as the answer could not be read.
    Prostredi env;
    env.nastav("COLORTERM", "truecolor");
    terminalZapomenOdpoved();
    FalesnyTerminal t("\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", false);
    int roura[2];
    ASSERT_EQ(pipe(roura), 0);
    Otevreni o = otevriTerminal(roura[0], t.slave);
    close(roura[0]);
    close(roura[1]);
    std::string vystup = t.vystup();
    ASSERT_EQ(o.vysledek, grOk) << o.zprava;
    EXPECT_EQ(o.maxx, 639);
    EXPECT_EQ(o.maxy, 479);
    EXPECT_EQ(t.dotazu, 0);
    EXPECT_NE(vystup.find("\x1b[1;7H\x1b[38;2;255;255;85;48;2;255;255;85m\xe2\x96\x80"), std::string::npos);
}

TEST_F(Grafika, TerminalBezVystupuDoTerminaluNeotevre) {
    // Keys from a terminal, but standard output goes elsewhere: nothing to draw in.
    terminalZapomenOdpoved();
    FalesnyTerminal t("\x1b[?62;4c", false);
    int nic = open("/dev/null", O_WRONLY);
    ASSERT_GE(nic, 0);
    Otevreni o = otevriTerminal(t.slave, nic);
    close(nic);
    EXPECT_EQ(o.vysledek, grNotDetected);
    EXPECT_NE(o.zprava.find("terminal: standard output is not a terminal"), std::string::npos) << o.zprava;
    EXPECT_EQ(t.dotazu, 0);
}

TEST_F(Grafika, TerminalKazdeZobrazeniCteVelikost) {
    // Each presentation fits the picture to the terminal as it is then: shown again
    // after a resize, at the new size, over a cleared screen (a kitty image shown
    // before is deleted first).
    Prostredi env;
    env.nastav("COLORTERM", nullptr);
    struct Pripad {
        const char *nazev;
        std::string odpoved;
        std::string pred, po;   // the frame at 80x25, the next one at 100x30 starts with
    } pripady[] = {
        {"half blocks", "\x1b[?1;2c", "\x1b[1;7H", "\x1b[0m\x1b[2J\x1b[1;11H"},
        {"sixel", "\x1b[6;16;8t\x1b[?62;4c", "\x1b[H\x1bP0;0;0q\"1;1;512;384",
         "\x1b[0m\x1b[2J\x1b[H\x1bP0;0;0q\"1;1;618;464"},
        {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", "\x1b[H\x1b_Ga=T,f=24,s=640,v=480,r=24,",
         "\x1b_Ga=d,d=A,q=2\x1b\\\x1b[0m\x1b[2J\x1b[H\x1b_Ga=T,f=24,s=640,v=480,r=29,"},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.nazev);
        terminalZapomenOdpoved();
        FalesnyTerminal t(p.odpoved, false);
        std::string prvni;
        Otevreni o = otevriTerminal(t.slave, t.slave, [&] {
            prvni = t.vystup();
            t.velikost(100, 30, 0, 0);
        });
        ASSERT_EQ(o.vysledek, grOk) << o.zprava;
        std::string druhy = t.vystup().substr(prvni.size());
        EXPECT_NE(prvni.find(p.pred), std::string::npos);
        EXPECT_EQ(druhy.rfind(p.po, 0), 0u) << druhy.substr(0, 80);
        if (std::string(p.nazev) == "half blocks") {
            // The last row: 80 cells from column 11, the picture's 4:3 in 100x30
            // cells, yellow as the colours were set before it.
            EXPECT_EQ(prvni.find("\x1b[26;"), std::string::npos);
            size_t r30 = druhy.find("\x1b[30;11H");
            ASSERT_NE(r30, std::string::npos);
            std::string radek = druhy.substr(r30 + 8, druhy.find("\x1b[0m", r30) - r30 - 8);
            std::string cely;
            for (int i = 0; i < 80; i++) cely += B;
            EXPECT_EQ(radek, cely);
        }
    }
    terminalZapomenOdpoved();
}

TEST(Bunky, VzorekZeStreduPulBunky) {
    // Each half cell shows the screen's pixel at its centre.
    struct Pripad {
        int sirka, vyska, sloupcu, radku;
    } pripady[] = {
        {640, 480, 80, 25}, {640, 480, 100, 30}, {640, 480, 1, 1}, {3, 4, 3, 2}, {640, 480, 700, 300}, {5, 3, 2, 1},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(std::to_string(p.sirka) + "x" + std::to_string(p.vyska) + " in " + std::to_string(p.sloupcu) +
                     "x" + std::to_string(p.radku) + " cells");
        std::vector<unsigned char> pix(static_cast<size_t>(p.sirka * p.vyska));
        for (int y = 0; y < p.vyska; y++)
            for (int x = 0; x < p.sirka; x++) pix[static_cast<size_t>(y * p.sirka + x)] = static_cast<unsigned char>((x * 7 + y * 3) & 15);
        std::vector<unsigned char> b = vzorkujNaBunky(pix.data(), p.sirka, p.vyska, p.sloupcu, p.radku);
        ASSERT_EQ(b.size(), static_cast<size_t>(p.sloupcu * 2 * p.radku));
        for (int k = 0; k < 2 * p.radku; k++)
            for (int c = 0; c < p.sloupcu; c++) {
                int x = static_cast<int>((c + 0.5) * p.sirka / p.sloupcu);
                int y = static_cast<int>((k + 0.5) * p.vyska / (2 * p.radku));
                ASSERT_EQ(b[static_cast<size_t>(k * p.sloupcu + c)], pix[static_cast<size_t>(y * p.sirka + x)])
                    << "half cell " << c << ", " << k;
            }
    }
}

TEST(FrontaKlaves, RozsirenaKlavesaCelaNeboVubec) {
    // A queue with room for one code: an extended key (0, scan code) does not go in
    // by half, so the next key read is never a stray scan code.
    fronta_klaves f;
    int zaplneno = 0;
    for (int kod = 'a'; frontaVloz(&f, &kod, 1); kod = 'a' + (++zaplneno % 26)) {}
    EXPECT_EQ(zaplneno, fronta_klaves::MISTA - 1);
    EXPECT_EQ(frontaVyber(&f), 'a');   // one place free now
    const int nahoru[2] = {0, 72};
    EXPECT_EQ(frontaVloz(&f, nahoru, 2), 0) << "no room for the whole key";
    for (int i = 1; i < zaplneno; i++) EXPECT_EQ(frontaVyber(&f), 'a' + i % 26);
    EXPECT_EQ(frontaVyber(&f), -1) << "nothing of the lost key";
    EXPECT_EQ(frontaVloz(&f, nahoru, 2), 1);
    EXPECT_EQ(frontaVyber(&f), 0);
    EXPECT_EQ(frontaVyber(&f), 72);
    EXPECT_EQ(frontaVyber(&f), -1);
}

} // namespace
