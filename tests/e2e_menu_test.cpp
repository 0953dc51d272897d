// The built program in an 80x25 pseudo-terminal, read back as a person sees it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "terminal.h"

namespace {

const std::string FIXTURES = std::string(KRESLO_ZDROJ) + "/tests/fixtures/menu";

const std::vector<std::string> MENU = {
    "**********************************KRESLOSTROJ**********************************",
    "",
    "<S> - nacist novy soubor",
    "<C> - porovnani casu vypoctu",
    "<Z> - zobrazit mnohouhelniky pomoci modifikace algoritmu z-buffer",
    "<V> - zobrazit mnohouhelniky pomoci vypoctu pro kazdy pixel",
    "<N> - napoveda",
    "<K> - konec programu",
    "",
};

pty_terminal spustVMenu() {
    spusteni s;
    s.cwd = FIXTURES;
    pty_terminal t = spust(s);
    EXPECT_TRUE(t.cekejNaText("<K> - konec programu")) << vypisObrazovky(t);
    t.cekejNaKlid();
    return t;
}

void ocekavejRadky(const pty_terminal &t, const std::vector<std::string> &radky) {
    for (size_t r = 0; r < radky.size(); r++)
        EXPECT_EQ(t.radek(static_cast<int>(r)), radky[r]) << "row " << r + 1 << vypisObrazovky(t);
    for (int r = static_cast<int>(radky.size()); r < t.radku; r++)
        EXPECT_EQ(t.radek(r), "") << "row " << r + 1 << vypisObrazovky(t);
}

} // namespace

TEST(E2eMenu, MenuAKonecSNulou) {
    pty_terminal t = spustVMenu();
    ocekavejRadky(t, MENU);
    int r, s;
    t.kurzor(&r, &s);
    EXPECT_EQ(r, 9);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(t.nastaveni().c_lflag & (ICANON | ECHO), 0u) << "keys are read without echo";
    t.posli("K");
    EXPECT_EQ(t.cekejNaKonec(), 0);
    ocekavejRadky(t, MENU);  // K leaves the menu on the screen
    termios po = t.nastaveni();
    EXPECT_EQ(po.c_iflag, t.na_zacatku.c_iflag);
    EXPECT_EQ(po.c_oflag, t.na_zacatku.c_oflag);
    EXPECT_EQ(po.c_lflag, t.na_zacatku.c_lflag);
    EXPECT_EQ(memcmp(po.c_cc, t.na_zacatku.c_cc, sizeof po.c_cc), 0);
}
