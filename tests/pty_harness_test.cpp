// The pseudo-terminal harness itself: colours as a person sees them, answers to
// terminal queries, exit status and signals.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "pty_harness.h"

namespace {
spusteni prikaz(const std::string &skript) {
    spusteni s;
    s.argv = {"/bin/sh", "-c", skript};
    return s;
}
} // namespace

TEST(Harness, BarvyBunekIndexemIRgb) {
    pty_terminal t = spust(prikaz("printf 'a\\033[91mb\\033[31mc\\033[0;44md\\033[0m\\033[38;2;1;2;3me'; sleep 5"));
    ASSERT_TRUE(t.cekejNaText("abcde")) << vypisObrazovky(t);
    pty_bunka a = t.bunka(0, 0), b = t.bunka(0, 1), c = t.bunka(0, 2), d = t.bunka(0, 3), e = t.bunka(0, 4);
    EXPECT_EQ(a.znak, "a");
    EXPECT_EQ(a.popredi, -1);
    EXPECT_EQ(a.pozadi, -1);
    EXPECT_EQ(b.popredi, 9) << "bright red stays apart from red";
    EXPECT_FALSE(b.tucne);
    EXPECT_EQ(c.popredi, 1);
    EXPECT_NE(b.r, c.r);
    EXPECT_EQ(d.pozadi, 4);
    EXPECT_EQ(d.popredi, -1);
    EXPECT_EQ(e.popredi, -1) << "a direct colour has no index";
    EXPECT_EQ(e.r, 1);
    EXPECT_EQ(e.g, 2);
    EXPECT_EQ(e.b, 3);
    EXPECT_EQ(t.bunka(0, 5).znak, "");
    t.zabij(SIGTERM);
    EXPECT_EQ(t.cekejNaKonec(), 128 + SIGTERM);
}

TEST(Harness, EmulatorOdpovidaNaDotaz) {
    char jmeno[] = "/tmp/kreslo-harness-XXXXXX";
    int fd = mkstemp(jmeno);
    ASSERT_GE(fd, 0);
    close(fd);
    pty_terminal t = spust(prikaz(std::string("stty -icanon -echo; printf '\\033[c'; head -c 3 >") + jmeno +
                                  "; echo hotovo"));
    EXPECT_TRUE(t.cekejNaText("hotovo")) << vypisObrazovky(t);
    EXPECT_EQ(t.cekejNaKonec(), 0);
    std::ifstream f(jmeno);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "\x1b[?");
    unlink(jmeno);
}

TEST(Harness, VelikostAProstredi) {
    spusteni s = prikaz("stty size; echo \"[$KRESLO_X][${HOME-bez}]\"; sleep 5");
    s.sloupcu = 100;
    s.radku = 30;
    s.prostredi = {"KRESLO_X=1", "HOME"};
    pty_terminal t = spust(s);
    ASSERT_TRUE(t.cekejNaText("[1][bez]")) << vypisObrazovky(t);
    EXPECT_EQ(t.radek(0), "30 100");
    EXPECT_EQ(t.cekejNaKonec(100), -1) << "still running";
}

TEST(Harness, RouraNaPozadaniAZmenaVelikosti) {
    spusteni s = prikaz("read a; echo \"[$a]\"; read b; echo \"[$b]\"; read c || echo konec; "
                        "trap 'stty size </dev/tty; exit 3' WINCH; while :; do sleep 0.05; done");
    s.vstup_z_roury = true;
    s.roura_otevrena = true;
    s.vstup = "x\n";
    pty_terminal t = spust(s);
    ASSERT_TRUE(t.cekejNaText("[x]")) << vypisObrazovky(t);
    t.cti(100);
    EXPECT_EQ(t.obrazovka().find("[y]"), std::string::npos) << "waits for the pipe";
    t.posliDoRoury("y\n");
    ASSERT_TRUE(t.cekejNaText("[y]")) << vypisObrazovky(t);
    t.zavriRouru();
    ASSERT_TRUE(t.cekejNaText("konec")) << vypisObrazovky(t);
    t.cti(100);
    t.zmenVelikost(100, 30);
    EXPECT_EQ(t.cekejNaKonec(), 3);
    EXPECT_NE(t.obrazovka().find("30 100"), std::string::npos) << vypisObrazovky(t);
}
