// Pictures end to end: the built program in an 80x25 pseudo-terminal without a
// display draws its 640x480 screen with half blocks, 4:3 and centred (67x25 cells);
// the cells are read back as pixels and compared with the renderer's 640x480
// picture, drawn in this process, at the centres of the half cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole.h"
#include "platform/graf_terminal_kodery.h"
#include "render/render.h"
#include "scene/scena.h"
#include "pty_harness.h"
#include "vzor.h"

namespace {

// True when the text after the label is a "%8.6f s" time: blanks, digits, a point,
// six digits, " s".
bool maCas(const std::string &obrazovka, const std::string &popisek) {
    size_t i = obrazovka.find(popisek);
    if (i == std::string::npos) return false;
    i += popisek.size();
    auto cislice = [&](size_t k) { return k < obrazovka.size() && isdigit(static_cast<unsigned char>(obrazovka[k])); };
    size_t zacatek = i;
    while (i < obrazovka.size() && obrazovka[i] == ' ') i++;
    size_t cele = i;
    while (cislice(i)) i++;
    if (i == cele || i >= obrazovka.size() || obrazovka[i] != '.') return false;
    i++;
    for (int k = 0; k < 6; k++, i++)
        if (!cislice(i)) return false;
    return i - zacatek >= 8 && obrazovka.compare(i, 2, " s") == 0;
}

const std::string MENU = "<K> - konec programu";
const std::string HORNI_PUL = "\xe2\x96\x80";

// The terminal's colour index (SGR 30-37 as 0-7, 90-97 as 8-15) as a palette index.
int zAnsi(int i) {
    static const int tabulka[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    return i >= 0 && i < 16 ? tabulka[i] : -1;
}

// Where the picture stands on the terminal: the pseudo-terminal tells no pixel size,
// so its cells are taken as twice as high as wide.
rozvrh_bloku rozvrh(const pty_terminal &t) { return rozvrhniBloky(640, 480, t.sloupcu, t.radku, 0, 0); }

// The renderer's 640x480 picture drawn in this process, as the terminal shows it in
// the picture's cells: each half cell is the pixel at its centre.
std::vector<int> vProcesu(const Vzor &v, bool zbufem, const rozvrh_bloku &b) {
    std::vector<unsigned char> p = nakresliVPameti(v, zbufem, 640, 480);
    std::vector<int> bunky;
    for (int k = 0; k < 2 * b.radku; k++)
        for (int c = 0; c < b.sloupcu; c++) {
            int x = static_cast<int>((c + 0.5) * 640.0 / b.sloupcu);
            int y = static_cast<int>((k + 0.5) * 480.0 / (2 * b.radku));
            bunky.push_back(p[static_cast<size_t>(y * 640 + x)]);
        }
    return bunky;
}

// The half-block picture on the terminal as pixels: the upper pixel is the cell's
// foreground, the lower one its background, from the terminal's colour indices or,
// with rgb, from its 24-bit colours. -1 where a cell is not a half block.
int zRgb(uint8_t r, uint8_t g, uint8_t b) {
    unsigned int c = (unsigned{r} << 16) | (unsigned{g} << 8) | b;
    for (int i = 0; i < 16; i++)
        if (graf_paleta[i] == c) return i;
    return -1;
}
std::vector<int> zTerminalu(const pty_terminal &t, bool rgb) {
    const rozvrh_bloku r0 = rozvrh(t);
    std::vector<int> obraz(static_cast<size_t>(r0.sloupcu * r0.radku * 2), -1);
    for (int r = 0; r < r0.radku; r++)
        for (int s = 0; s < r0.sloupcu; s++) {
            pty_bunka b = t.bunka(r0.radek + r, r0.sloupec + s);
            if (b.znak != HORNI_PUL) continue;
            obraz[static_cast<size_t>((2 * r) * r0.sloupcu + s)] = rgb ? zRgb(b.r, b.g, b.b) : zAnsi(b.popredi);
            obraz[static_cast<size_t>((2 * r + 1) * r0.sloupcu + s)] = rgb ? zRgb(b.pr, b.pg, b.pb) : zAnsi(b.pozadi);
        }
    return obraz;
}

std::string nakresli(const std::vector<int> &p, int sirka) {
    std::string s;
    for (size_t i = 0; i < p.size(); i++) {
        s += p[i] < 0 ? '?' : p[i] == 0 ? '.' : "0123456789abcdef"[p[i]];
        if ((i + 1) % static_cast<size_t>(sirka) == 0) s += '\n';
    }
    return s;
}

// The picture on the terminal is the renderer's, read as the terminal's colour
// indices or, with rgb, as 24-bit colours.
void porovnejObraz(const pty_terminal &t, const Vzor &vzor, bool zbufem, bool rgb = false) {
    const rozvrh_bloku b = rozvrh(t);
    std::vector<int> cekane = vProcesu(vzor, zbufem, b);
    std::vector<int> videne = zTerminalu(t, rgb);
    EXPECT_EQ(videne, cekane) << "seen:\n" << nakresli(videne, b.sloupcu) << "expected:\n"
                              << nakresli(cekane, b.sloupcu);
    // Nothing but the picture: the cells around it are blank.
    for (int r = 0; r < t.radku; r++)
        for (int s = 0; s < t.sloupcu; s++)
            if (r < b.radek || r >= b.radek + b.radku || s < b.sloupec || s >= b.sloupec + b.sloupcu) {
                ASSERT_NE(t.bunka(r, s).znak, HORNI_PUL) << "cell " << r << ", " << s;
            }
}

spusteni bezDispleje() {
    spusteni s;
    s.cwd = KRESLO_ZDROJ "/scenes";
    s.prostredi = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "COLORTERM"};
    return s;
}

// From the menu: S, the scene's path, Enter, and the menu is back.
void nactiVTerminalu(pty_terminal &t, const Vzor &vzor) {
    ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
    t.posli("s");
    ASSERT_TRUE(t.cekejNaText("Zadej jmeno souboru")) << vypisObrazovky(t);
    t.posli(vzor.jmeno + "\r");
    ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
}

// Waits until the picture is complete: every cell of it a half block and the screen
// calm.
bool cekejNaObraz(pty_terminal &t) {
    for (int pokus = 0; pokus < 50; pokus++) {
        t.cekejNaKlid(150, 2000);
        const rozvrh_bloku b = rozvrh(t);
        bool cely = true;
        for (int r = b.radek; r < b.radek + b.radku && cely; r++)
            for (int s = b.sloupec; s < b.sloupec + b.sloupcu && cely; s++) cely = t.bunka(r, s).znak == HORNI_PUL;
        if (cely) return true;
    }
    return false;
}

// From the menu: the scene loaded, the key that draws it, and the picture complete.
void nactiAUkaz(pty_terminal &t, const Vzor &vzor, char klavesa) {
    ASSERT_NO_FATAL_FAILURE(nactiVTerminalu(t, vzor));
    t.posli(std::string(1, klavesa));
    ASSERT_TRUE(cekejNaObraz(t)) << vypisObrazovky(t);
}

// Without options the lecture forms draw, with --fast the engineered ones: the same
// pictures either way.
class ObrazVTerminaluForma : public ::testing::TestWithParam<const char *> {};
INSTANTIATE_TEST_SUITE_P(Formy, ObrazVTerminaluForma, ::testing::Values("", "--fast"));

TEST_P(ObrazVTerminaluForma, ZaVaCUkazujiObrazACasy) {
    Vzor vzor;
    ASSERT_TRUE(nactiVzorovouScenu(&vzor)) << "no sample scene in scenes/";
    spusteni sp = bezDispleje();
    if (*GetParam()) sp.argv = {KRESLO_BIN, GetParam()};
    pty_terminal t = spust(sp);
    ASSERT_NO_FATAL_FAILURE(nactiVTerminalu(t, vzor));

    for (char klavesa : {'z', 'v'}) {
        SCOPED_TRACE(std::string("key ") + klavesa);
        t.posli(std::string(1, klavesa));
        ASSERT_TRUE(cekejNaObraz(t)) << vypisObrazovky(t);
        porovnejObraz(t, vzor, klavesa == 'z');
        t.posli("x");
        ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
    }

    t.posli("c");
    ASSERT_TRUE(t.cekejNaText("Stiskni cokoliv pro navrat do menu.")) << vypisObrazovky(t);
    std::string o = t.obrazovka();
    EXPECT_TRUE(maCas(o, "z-buffer: ")) << o;
    EXPECT_TRUE(maCas(o, "pixelech: ")) << o;
    t.posli("x");
    ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST(ObrazVTerminalu, PoZmeneVelikostiObrazZnovuPodleVelikosti) {
    // The terminal is resized while a picture is shown: the picture is shown again,
    // fitted to the new size, larger and then smaller.
    Vzor vzor;
    ASSERT_TRUE(nactiVzorovouScenu(&vzor)) << "no sample scene in scenes/";
    pty_terminal t = spust(bezDispleje());
    ASSERT_NO_FATAL_FAILURE(nactiAUkaz(t, vzor, 'v'));
    for (auto [sloupcu, radku] : {std::pair{100, 30}, std::pair{61, 17}}) {
        SCOPED_TRACE(std::to_string(sloupcu) + "x" + std::to_string(radku));
        t.zmenVelikost(sloupcu, radku);
        ASSERT_TRUE(cekejNaObraz(t)) << vypisObrazovky(t);
        porovnejObraz(t, vzor, false);
    }
    t.posli("x");
    ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST(ObrazVTerminalu, TrueColorPaletaPresne) {
    Vzor vzor;
    ASSERT_TRUE(nactiVzorovouScenu(&vzor)) << "no sample scene";
    spusteni sp = bezDispleje();
    sp.prostredi.back() = "COLORTERM=truecolor";
    pty_terminal t = spust(sp);
    ASSERT_NO_FATAL_FAILURE(nactiAUkaz(t, vzor, 'v'));
    porovnejObraz(t, vzor, false, true);
    t.posli("x");
    ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST(ObrazVTerminalu, SignalBehemObrazuVraciTextovouObrazovku) {
    Vzor vzor;
    ASSERT_TRUE(nactiVzorovouScenu(&vzor)) << "no sample scene in scenes/";
    pty_terminal t = spust(bezDispleje());

    // A stop that is not carried out (the program's process group has no shell to
    // continue it): the text screen comes back for the stop, then the picture again.
    ASSERT_NO_FATAL_FAILURE(nactiAUkaz(t, vzor, 'z'));
    t.zabij(SIGTSTP);
    ASSERT_TRUE(cekejNaObraz(t)) << "the picture is shown again" << vypisObrazovky(t);

    // Killed during the picture: the menu's text screen is back, not the picture.
    t.zabij(SIGTERM);
    EXPECT_EQ(t.cekejNaKonec(), 128 + SIGTERM);
    t.cti(100);
    EXPECT_NE(t.obrazovka().find(MENU), std::string::npos) << vypisObrazovky(t);
    EXPECT_EQ(t.obrazovka().find(HORNI_PUL), std::string::npos) << vypisObrazovky(t);
    EXPECT_TRUE(t.nastaveni().c_lflag & ICANON) << "line mode as found";
}

TEST(ObrazVTerminalu, BezDisplejeATerminaluKonciChybou) {
    Vzor vzor;
    ASSERT_TRUE(nactiVzorovouScenu(&vzor)) << "no sample scene in scenes/";
    // Keys from a pipe and standard output thrown away: there is no terminal to draw
    // in. The error stream stays on the terminal, so the message is read back.
    spusteni s = bezDispleje();
    s.vstup_z_roury = true;
    s.vstup = "s" + vzor.jmeno + "\nz";
    s.argv = {"/bin/sh", "-c", "exec \"$0\" >/dev/null", KRESLO_BIN};
    pty_terminal t = spust(s);
    int kod = t.cekejNaKonec(10000);
    t.cti(100);
    EXPECT_NE(kod, 0);
    EXPECT_NE(kod, -1) << "still running";
    std::string o = t.obrazovka();
    // The message is longer than a row: it wraps, so the rows are read joined.
    std::string spojene = o;
    spojene.erase(std::remove(spojene.begin(), spojene.end(), '\n'), spojene.end());
    EXPECT_NE(spojene.find("No graphics screen: window: no display, neither DISPLAY nor WAYLAND_DISPLAY is set; "
                           "terminal: standard output is not a terminal"),
              std::string::npos)
        << o;
    // The message ends its line, so a shell's prompt starts on a line of its own.
    int r = -1, c = -1;
    t.kurzor(&r, &c);
    EXPECT_EQ(c, 0) << o;
}

TEST(ObrazVTerminalu, KlavesyZRouryObrazDoTerminalu) {
    Vzor vzor;
    ASSERT_TRUE(nactiVzorovouScenu(&vzor)) << "no sample scene in scenes/";
    // A scripted session: keys come through a pipe, the picture goes to the
    // terminal. It is drawn in half blocks without a query to the terminal.
    // The next key goes into the pipe only once the picture has been seen.
    spusteni s = bezDispleje();
    s.vstup_z_roury = true;
    s.roura_otevrena = true;
    s.vstup = "s" + vzor.jmeno + "\nz";
    pty_terminal t = spust(s);
    ASSERT_TRUE(cekejNaObraz(t)) << vypisObrazovky(t);
    porovnejObraz(t, vzor, true);
    t.posliDoRoury("x");
    ASSERT_TRUE(t.cekejNaText(MENU, 10000)) << vypisObrazovky(t);
    t.posliDoRoury("k");
    EXPECT_EQ(t.cekejNaKonec(10000), 0);
}

// --animate: the picture grows from the top, row by row, over the blank screen; a key
// shows the finished picture at once, the next closes it. Read as half cells: the
// rows above the one being drawn are the renderer's, all below it still colour 0.
TEST(ObrazVTerminalu, AnimaceCastecnyObrazPakPoKlaveseCely) {
    Vzor vzor;
    ASSERT_TRUE(nactiVzorovouScenu(&vzor)) << "no sample scene in scenes/";
    spusteni sp = bezDispleje();
    sp.argv = {KRESLO_BIN, "--animate=40"};   // about 19 s a drawing: long enough to be seen half done
    pty_terminal t = spust(sp);
    ASSERT_NO_FATAL_FAILURE(nactiVTerminalu(t, vzor));

    for (char klavesa : {'z', 'v'}) {
        SCOPED_TRACE(std::string("key ") + klavesa);
        t.posli(std::string(1, klavesa));
        const rozvrh_bloku b = rozvrh(t);
        const std::vector<int> cekane = vProcesu(vzor, klavesa == 'z', b);
        // Waits until the half rows drawn hold colour, while some are still to come.
        std::vector<int> videne;
        size_t hotovych = 0;   // leading half rows as the finished picture has them
        bool s_barvou = false, zbyva = false;
        for (int pokus = 0; pokus < 100 && !(s_barvou && zbyva); pokus++) {
            t.cti(100);
            videne = zTerminalu(t, false);
            const size_t sl = static_cast<size_t>(b.sloupcu);
            hotovych = 0;
            while (hotovych < videne.size() / sl &&
                   std::equal(videne.begin() + static_cast<long>(hotovych * sl),
                              videne.begin() + static_cast<long>((hotovych + 1) * sl),
                              cekane.begin() + static_cast<long>(hotovych * sl)))
                hotovych++;
            s_barvou = std::any_of(cekane.begin(), cekane.begin() + static_cast<long>(hotovych * sl),
                                   [](int c) { return c != 0; });
            zbyva = hotovych < videne.size() / sl;
        }
        ASSERT_TRUE(s_barvou && zbyva) << "seen:\n" << nakresli(videne, b.sloupcu) << vypisObrazovky(t);
        // Below the rows drawn: the half row being drawn may be done up to a pixel
        // row of its own; every one after it is still blank.
        const size_t sl = static_cast<size_t>(b.sloupcu);
        for (size_t i = (hotovych + 1) * sl; i < videne.size(); i++)
            ASSERT_EQ(videne[i], 0) << "half row " << i / sl << ":\n" << nakresli(videne, b.sloupcu);

        t.posli("x");
        ASSERT_TRUE(cekejNaObraz(t)) << vypisObrazovky(t);
        porovnejObraz(t, vzor, klavesa == 'z');
        t.posli("x");
        ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
    }
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

} // namespace
