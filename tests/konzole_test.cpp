// The real console's key input, fed through a pipe or a pseudo-terminal: escape
// sequences to DOS codes, line reading, the terminal's modes and their restoring.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "platform/konzole.h"
#include "podpora.h"

namespace {

// Stdin replaced by a pipe that the test writes.
struct Roura {
    int fd[2] = {-1, -1};
    Roura() {
        EXPECT_EQ(pipe(fd), 0);
        konzoleVstup(fd[0]);
    }
    ~Roura() {
        konzoleVstup(STDIN_FILENO);
        if (fd[0] >= 0) close(fd[0]);
        if (fd[1] >= 0) close(fd[1]);
    }
    void pis(const std::string &s) { ASSERT_EQ(write(fd[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    void zavri() { close(fd[1]); fd[1] = -1; }
};

std::vector<int> klavesyZ(const std::string &bajty, size_t kolik) {
    Roura r;
    r.pis(bajty);
    r.zavri();
    std::vector<int> kody;
    for (size_t i = 0; i < kolik; i++) {
        while (!kbhit()) {
        }
        kody.push_back(getch());
    }
    return kody;
}

std::string popis(const std::vector<int> &v) {
    std::string s;
    for (int k : v) s += std::to_string(k) + " ";
    return s;
}

} // namespace

TEST(Klavesy, SekvenceDavajiKodyDos) {
    struct Pripad {
        const char *bajty;
        std::vector<int> kody;
    } pripady[] = {
        {"a", {'a'}},
        {"\r", {13}},
        {"\n", {13}},
        {"\x7f", {8}},
        {"\x08", {8}},
        {"\x1b[A", {0, 72}},
        {"\x1b[B", {0, 80}},
        {"\x1b[C", {0, 77}},
        {"\x1b[D", {0, 75}},
        {"\x1bOA", {0, 72}},
        {"\x1b[1;5A", {0, 72}},
        {"\x1b[H", {0, 71}},
        {"\x1b[F", {0, 79}},
        {"\x1bOH", {0, 71}},
        {"\x1b[1~", {0, 71}},
        {"\x1b[4~", {0, 79}},
        {"\x1b[2~", {0, 82}},
        {"\x1b[3~", {0, 83}},
        {"\x1b[3;2~", {0, 83}},
        {"\x1b[5~", {0, 73}},
        {"\x1b[6~", {0, 81}},
        {"\x1bOP", {0, 59}},
        {"\x1bOS", {0, 62}},
        {"\x1b[1;2P", {0, 59}},
        {"\x1b[[A", {0, 59}},
        {"\x1b[[E", {0, 63}},
        {"\x1b[15~", {0, 63}},
        {"\x1b[17~", {0, 64}},
        {"\x1b[21~", {0, 68}},
        {"\x1b[23~", {0, 133}},
        {"\x1b[24~", {0, 134}},
        {"\x1b[15;5~", {0, 63}},
        // Unknown sequences are one extended key each, never letters.
        {"\x1b[200~K", {0, 0, 'K'}},
        {"\x1b[?62;22cK", {0, 0, 'K'}},
        {"\x1b[<0;3;4MK", {0, 0, 'K'}},
        {"\x1bOxK", {0, 0, 'K'}},
        {"\x1bsK", {0, 0, 'K'}},
        {"\x1b", {27}},
        {"\x1b\x1b[A", {27, 0, 72}},
        {"x\x1b[Ay", {'x', 0, 72, 'y'}},
    };
    for (const auto &p : pripady) {
        auto dostal = klavesyZ(p.bajty, p.kody.size());
        EXPECT_EQ(dostal, p.kody) << "bytes " << testing::PrintToString(std::string(p.bajty)) << " gave "
                                  << popis(dostal);
    }
    // NUL is an extended key too, so a key wait reads exactly two codes.
    std::string nul("\0", 1);
    EXPECT_EQ(klavesyZ(nul + "k", 3), (std::vector<int>{0, 3, 'k'}));
}

TEST(Klavesy, OsamoceneEscapeAzPoKratkemCekani) {
    Roura r;
    r.pis("\x1b");  // the pipe stays open: nothing more comes
    while (!kbhit()) {
    }
    EXPECT_EQ(getch(), 27);
    r.pis("[B");    // a later '[' is a key of its own
    EXPECT_EQ(getch(), '[');
    EXPECT_EQ(getch(), 'B');
}

TEST(Klavesy, KbhitCekaKratceANekonzumuje) {
    Roura r;
    EXPECT_EQ(kbhit(), 0);
    r.pis("z");
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 'z');
    EXPECT_EQ(kbhit(), 0);
}

TEST(Klavesy, KonecVstupuKoncijakoKonec) {
    zachytavejKonec();
    Roura r;
    r.pis("a");
    r.zavri();
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(kbhit(), 1);  // the poll loop must not spin: getch then ends
    try {
        getch();
        ADD_FAILURE() << "getch returned at the end of the input";
    } catch (const KonecProcesu &k) {
        EXPECT_EQ(k.kod, 0);
    }
    nastavKonec(nullptr);
}

TEST(Klavesy, RadkyAKlavesyZJednohoProudu) {
    Roura r;
    r.pis("Sjmeno.txt\nZ\x1b[A*zbytek\r\nq");
    r.zavri();
    EXPECT_EQ(getch(), 'S');
    std::string radek;
    for (int c; (c = ctiZnakRadku()) != '\n';) radek += static_cast<char>(c);
    EXPECT_EQ(radek, "jmeno.txt");
    EXPECT_EQ(getch(), 'Z');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(ctiZnakRadku(), '*');
    zahodZbytekRadku();  // a CR ends the line as well
    EXPECT_EQ(getch(), 13);  // the LF after it is a key of its own
    EXPECT_EQ(getch(), 'q');
    EXPECT_EQ(ctiZnakRadku(), -1);
}

TEST(Klavesy, VraceneBajtyJdouPrvni) {
    Roura r;
    r.pis("b");
    EXPECT_EQ(terminalCtiBajt(100), 'b');
    EXPECT_EQ(terminalCtiBajt(10), -1);
    terminalVratBajty("\x1b[Ax", 4);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(terminalCtiBajt(0), 'x');
}

TEST(Terminal, RezimyAObnoveni) {
    int master = -1, slave = -1;
    termios t{};
    cfmakeraw(&t);
    t.c_iflag |= ICRNL | IXON;
    t.c_oflag |= OPOST | ONLCR;
    t.c_lflag |= ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    t.c_cflag |= CS8 | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VINTR] = 3;
    t.c_cc[VERASE] = 127;
    ASSERT_EQ(openpty(&master, &slave, nullptr, &t, nullptr), 0);
    termios pred{};
    ASSERT_EQ(tcgetattr(slave, &pred), 0);
    konzoleVstup(slave);
    zachytavejKonec();

    // A key typed before the key wait is kept by the switch into key mode.
    ASSERT_EQ(write(master, "x", 1), 1);
    usleep(20000);
    EXPECT_EQ(getch(), 'x');
    termios k{};
    tcgetattr(slave, &k);
    EXPECT_EQ(k.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(k.c_iflag & ICRNL, 0u);
    EXPECT_NE(k.c_lflag & ISIG, 0u);
    ASSERT_EQ(write(master, "\r", 1), 1);
    EXPECT_EQ(getch(), 13);

    // Line mode for a prompt: echo and editing by the terminal.
    pripravRadek();
    ASSERT_EQ(write(master, "ab\x7f" "c\r", 5), 5);
    std::string radek;
    for (int c; (c = ctiZnakRadku()) != '\n';) radek += static_cast<char>(c);
    EXPECT_EQ(radek, "ac");
    tcgetattr(slave, &k);
    EXPECT_NE(k.c_lflag & ICANON, 0u);
    EXPECT_NE(k.c_lflag & ECHO, 0u);

    EXPECT_EQ(kbhit(), 0);
    try {
        ukonci(0);
    } catch (const KonecProcesu &e) {
        EXPECT_EQ(e.kod, 0);
    }
    termios po{};
    tcgetattr(slave, &po);
    EXPECT_EQ(memcmp(&pred, &po, sizeof pred), 0) << "the terminal settings were not given back";
    nastavKonec(nullptr);
    konzoleVstup(STDIN_FILENO);
    close(master);
    close(slave);
}

TEST(Hodiny, MonotonniNikdyNula) {
    int64_t a = hodiny();
    int64_t b = hodiny();
    EXPECT_NE(a, 0);
    EXPECT_LE(a, b);
    EXPECT_GE(tikuZaSekundu(), 1e6);
}
