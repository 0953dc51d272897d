// The file-name prompt's line editing, in the built program in an 80x25
// pseudo-terminal: cursor keys, deleting, the history of a run and Tab completion in
// a folder of scene files that share the starts of their names.
//
// Each scene file there has one badly given polygon after its good ones, so the
// load's report names how many were read and thereby which file was opened:
// prekryv.txt 1, prekryv2.txt 2, petice.txt 3, slozka/vnitrni.txt 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_harness.h"

namespace {

const std::string FIXTURES = std::string(KRESLO_ZDROJ) + "/tests/fixtures/radek";
const std::string VYZVA = "Zadej jmeno souboru se souradnicemi (<*> - zpet do menu):";
const std::string MENU_KONEC = "<K> - konec programu";

// Keys as a terminal sends them.
const std::string VLEVO = "\x1b[D", VPRAVO = "\x1b[C", HOME = "\x1b[H", END = "\x1b[F", DELETE = "\x1b[3~",
                  NAHORU = "\x1b[A", DOLU = "\x1b[B", BS = "\x7f", TAB = "\t", ENTER = "\r",
                  CTRL_A = "\x01", CTRL_E = "\x05", CTRL_K = "\x0b", CTRL_U = "\x15";

std::string krat(const std::string &s, int n) {
    std::string v;
    for (int i = 0; i < n; i++) v += s;
    return v;
}

std::string nacteno(int pocet) { return "Spravne nactenych mnohouhelniku: " + std::to_string(pocet); }

pty_terminal spustVeSlozce() {
    spusteni s;
    s.cwd = FIXTURES;
    s.prostredi = {"DISPLAY", "WAYLAND_DISPLAY"};
    pty_terminal t = spust(s);
    EXPECT_TRUE(t.cekejNaText(MENU_KONEC)) << vypisObrazovky(t);
    return t;
}

// Waits until the rows from `od` on read as given (the rows below them empty).
::testing::AssertionResult cekejNaRadky(pty_terminal &t, int od, const std::vector<std::string> &radky) {
    auto sedi = [&] {
        for (int r = od; r < t.radku; r++) {
            size_t i = static_cast<size_t>(r - od);
            if (t.radek(r) != (i < radky.size() ? radky[i] : "")) return false;
        }
        return true;
    };
    for (int i = 0; i < 100 && !sedi(); i++) t.cti(20);
    if (sedi()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << vypisObrazovky(t);
}

// S at the menu, then the prompt on a clear screen.
void kVyzve(pty_terminal &t) {
    t.posli("S");
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, ""}));
}

// Enter: the report of the file with this many good polygons, then back to the menu.
void nacti(pty_terminal &t, int pocet) {
    t.posli(ENTER);
    ASSERT_TRUE(t.cekejNaText(nacteno(pocet))) << vypisObrazovky(t);
    t.posli(" ");
    ASSERT_TRUE(t.cekejNaText(MENU_KONEC)) << vypisObrazovky(t);
}

void kurzorJe(const pty_terminal &t, int radek, int sloupec) {
    int r = -1, s = -1;
    t.kurzor(&r, &s);
    EXPECT_EQ(r, radek) << vypisObrazovky(t);
    EXPECT_EQ(s, sloupec) << vypisObrazovky(t);
}

TEST(E2eRadek, UpravyUprostredJmena) {
    const struct {
        std::string klavesy;
        std::vector<std::string> radky;  // the line's rows below the prompt
        int kurzor_r, kurzor_s;
        int pocet;                       // the file it names, by its count
    } pripady[] = {
        {"prkryv2.txt" + HOME + VPRAVO + VPRAVO + "e", {"prekryv2.txt"}, 1, 3, 2},
        {"prekryvX2.txt" + krat(VLEVO, 5) + BS, {"prekryv2.txt"}, 1, 7, 2},
        {"Xprekryv.txt" + HOME + DELETE, {"prekryv.txt"}, 1, 0, 1},
        {"etice.txt" + CTRL_A + "p" + CTRL_E, {"petice.txt"}, 1, 10, 3},
        {"petice.txt" + HOME + "nesmysl/" + CTRL_U, {"petice.txt"}, 1, 0, 3},
        {"petice.txtabc" + krat(VLEVO, 3) + CTRL_K + END, {"petice.txt"}, 1, 10, 3},
        // A long line wraps; Left goes back over the row's start.
        {krat("x", 85) + krat(VLEVO, 6), {std::string(80, 'x'), "xxxxx"}, 1, 79, -1},
        // UTF-8 letters take a cell and a cursor step each; Backspace removes a whole
        // one. A C1 byte shows as a mark, never reaching the terminal raw.
        {"p\xc5\x99\xc3\xadli\xc5\xa1.txt" + BS, {"p\xc5\x99\xc3\xadli\xc5\xa1.tx"}, 1, 9, -1},
        {"\xc4\x8dtverec" + HOME + VPRAVO + "X", {"\xc4\x8dXtverec"}, 1, 2, -1},
        {"a\x9b" "2Jb", {"a?2Jb"}, 1, 5, -1},
    };
    pty_terminal t = spustVeSlozce();
    for (const auto &p : pripady) {
        SCOPED_TRACE(testing::PrintToString(p.klavesy));
        kVyzve(t);
        t.posli(p.klavesy);
        std::vector<std::string> radky = {VYZVA};
        radky.insert(radky.end(), p.radky.begin(), p.radky.end());
        ASSERT_TRUE(cekejNaRadky(t, 0, radky));
        kurzorJe(t, p.kurzor_r, p.kurzor_s);
        if (p.pocet > 0) {
            nacti(t, p.pocet);
        } else {
            t.posli(CTRL_E + CTRL_U);  // the whole line goes, both rows
            ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA}));
            kurzorJe(t, 1, 0);
            t.posli("*\r");
            ASSERT_TRUE(t.cekejNaText(MENU_KONEC)) << vypisObrazovky(t);
        }
    }
    t.posli("K");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST(E2eRadek, HistorieNahoruADolu) {
    pty_terminal t = spustVeSlozce();
    kVyzve(t);
    t.posli("prekryv.txt");
    nacti(t, 1);
    kVyzve(t);
    t.posli("petice.txt");
    nacti(t, 3);

    kVyzve(t);
    t.posli("rozepsane" + NAHORU);
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, "petice.txt"}));
    kurzorJe(t, 1, 10);
    t.posli(NAHORU);
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, "prekryv.txt"}));
    t.posli(NAHORU);  // the oldest stays
    t.posli(DOLU + DOLU);
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, "rozepsane"})) << "the line being typed comes back";
    t.posli(NAHORU + NAHORU);
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, "prekryv.txt"}));
    nacti(t, 1);
    t.posli("K");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST(E2eRadek, TabDoplniJedinePojmenujeVice) {
    pty_terminal t = spustVeSlozce();
    kVyzve(t);
    t.posli("pe" + TAB);
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, "petice.txt"}));
    nacti(t, 3);

    // Several: the shared part, then the second Tab lists them under the line and
    // shows the line again below the list.
    kVyzve(t);
    t.posli("pr" + TAB);
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, "prekryv"}));
    t.posli(TAB);
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, "prekryv", "prekryv.txt   prekryv2.txt", "prekryv"}));
    kurzorJe(t, 3, 7);
    t.posli("2.txt");
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, "prekryv", "prekryv.txt   prekryv2.txt", "prekryv2.txt"}));
    nacti(t, 2);

    // A folder gets its '/', and the next Tab goes on inside it.
    kVyzve(t);
    t.posli("sl" + TAB);
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, "slozka/"}));
    t.posli(TAB);
    ASSERT_TRUE(cekejNaRadky(t, 0, {VYZVA, "slozka/vnitrni.txt"}));
    nacti(t, 4);

    // No name starts so: nothing happens.
    kVyzve(t);
    t.posli("q" + TAB + TAB + "*\r");
    ASSERT_TRUE(t.cekejNaText(MENU_KONEC)) << vypisObrazovky(t);
    t.posli("K");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

// Escape sequences in a piped line are keys of the editor, never part of the name;
// a pipe's line ends as it did (CR LF as one line end).
TEST(E2eRadek, RouraSKurzorovymiKlavesami) {
    const struct {
        const char *vstup;
        int pocet;
    } pripady[] = {
        {"Sprekryv.tx\033[D\033[Ct\n", 1},
        {"Sprekryv2.txt\033[3~\033OH\033[1;5A\033[200~\r\n", 2},
        {"Spet\t\r\n", 3},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(testing::PrintToString(std::string(p.vstup)));
        spusteni s;
        s.cwd = FIXTURES;
        s.prostredi = {"DISPLAY", "WAYLAND_DISPLAY"};
        s.vstup_z_roury = true;
        s.vstup = p.vstup;
        pty_terminal t = spust(s);
        EXPECT_EQ(t.cekejNaKonec(), 0);  // the input ends in the report's key wait
        EXPECT_TRUE(t.cekejNaText(nacteno(p.pocet), 0)) << vypisObrazovky(t);
    }
}

} // namespace
