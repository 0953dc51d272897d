// The real console's key input, fed through a pipe or a pseudo-terminal: escape
// sequences to the PC keyboard's scan codes, terminal answers thrown away, line
// reading, the terminal's modes and their restoring.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "platform/konzole.h"
#include "platform/klavesy.h"
#include "platform/konzole_ovladac.h"
#include "platform/system.h"
#include "platform/terminal.h"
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

// Every code getch gives for these bytes, up to the end of the input.
std::vector<int> klavesyZ(const std::string &bajty) {
    zachytavejKonec();
    Roura r;
    r.pis(bajty);
    r.zavri();
    std::vector<int> kody;
    try {
        for (;;) {
            while (!kbhit()) {
            }
            kody.push_back(getch());
        }
    } catch (const KonecProcesu &) {
    }
    nastavKonec(nullptr);
    return kody;
}

std::string popis(const std::vector<int> &v) {
    std::string s;
    for (int k : v) s += std::to_string(k) + " ";
    return s;
}

} // namespace

TEST(Klavesy, SekvenceDavajiScanKody) {
    const std::string dlouha(100, '1');  // longer than any parameter buffer
    struct Pripad {
        std::string bajty;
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
        {"\x1b[" + dlouha + "~K", {0, 0, 'K'}},
        {"\x1b[" + dlouha + ";" + dlouha + "AK", {0, 72, 'K'}},
        {"\x1b[5;" + dlouha + "Px", {0, 59, 'x'}},
        {"\x1b[<0;3;4MK", {0, 0, 'K'}},
        {"\x1bOxK", {0, 0, 'K'}},
        {"\x1bsK", {0, 0, 'K'}},
        {"\x1bP", {0, 0}},  // Alt-P: nothing follows within the wait
        // A terminal's answers arriving late are no keys at all.
        {"\x1b[?62;22cK", {'K'}},
        {"\x1b[>1;10;0cK", {'K'}},
        {"\x1b[6;16;8tK", {'K'}},
        {"\x1b[8;25;80tK", {'K'}},
        {"\x1b[?" + dlouha + ";4cK", {'K'}},
        {"\x1b[?12;40RK", {'K'}},
        {"\x1b_Gi=31;OK\x1b\\K", {'K'}},
        {"\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62;22cK", {'K'}},
        {"\x1bP!|00000000\x1b\\K", {'K'}},
        {"\x1bP1$r0m\x1b\\K", {'K'}},
        {"\x1b]11;rgb:0000/0000/0000\x07K", {'K'}},
        {"\x1b]10;rgb:ffff/ffff/ffff\x1b\\K", {'K'}},
        {"\x1b^pm\x1b\\K", {'K'}},
        {"\x1bXsos\x1b\\K", {'K'}},
        {"\x1b_G" + std::string(300, 'A') + "\x1b\\K", {'K'}},
        {"\x1b_Gi=31;OK\x1b[AK", {0, 72, 'K'}},  // an Escape ends a string without ST
        {"\x1b", {27}},
        {"\x1b\x1b[A", {27, 0, 72}},
        {"x\x1b[Ay", {'x', 0, 72, 'y'}},
    };
    for (const auto &p : pripady) {
        auto dostal = klavesyZ(p.bajty);
        EXPECT_EQ(dostal, p.kody) << "bytes " << testing::PrintToString(p.bajty) << " gave "
                                  << popis(dostal);
    }
    // NUL is an extended key too, so a key wait reads exactly two codes.
    std::string nul("\0", 1);
    EXPECT_EQ(klavesyZ(nul + "k"), (std::vector<int>{0, 3, 'k'}));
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
    zahodZbytekRadku();  // a CR ends the line as well, the LF after it with it
    EXPECT_EQ(getch(), 'q');
    EXPECT_EQ(ctiZnakRadku(), -1);
}

// Lines ended by CR, LF or CR LF in a key script, each followed by key waits: an LF
// right after a CR belongs to that line end; every other line end byte is a key.
TEST(Klavesy, KonceRadkuVeSkriptu) {
    struct Krok {
        const char *radek;  // a line read up to its end, or nullptr: a key
        int kod;
    };
    struct Pripad {
        const char *bajty;
        std::vector<Krok> kroky;
    } pripady[] = {
        {"nic.txt\r\nq\r\n", {{"nic.txt", 0}, {nullptr, 'q'}, {nullptr, 13}, {nullptr, 13}}},
        {"nic.txt\rq", {{"nic.txt", 0}, {nullptr, 'q'}}},
        {"nic.txt\nq", {{"nic.txt", 0}, {nullptr, 'q'}}},
        {"nic.txt\n\nq", {{"nic.txt", 0}, {nullptr, 13}, {nullptr, 'q'}}},
        {"nic.txt\n\r\nq", {{"nic.txt", 0}, {nullptr, 13}, {nullptr, 13}, {nullptr, 'q'}}},
        {"a\r\r\nq", {{"a", 0}, {nullptr, 13}, {nullptr, 13}, {nullptr, 'q'}}},
        {"a\r\nb\r\nq", {{"a", 0}, {"b", 0}, {nullptr, 'q'}}},
        {"a\r\n", {{"a", 0}, {nullptr, -1}}},
    };
    zachytavejKonec();
    for (const auto &p : pripady) {
        Roura r;
        r.pis(p.bajty);
        r.zavri();
        std::string dostal, cekany;
        for (const auto &k : p.kroky) {
            if (k.radek) {
                cekany += std::string("line ") + k.radek + "; ";
                dostal += "line ";
                for (int c; (c = ctiZnakRadku()) != '\n' && c != -1;) dostal += static_cast<char>(c);
                dostal += "; ";
            } else {
                cekany += "key " + std::to_string(k.kod) + "; ";
                int kod = -1;
                try {
                    while (!kbhit()) {
                    }
                    kod = getch();
                } catch (const KonecProcesu &) {
                }
                dostal += "key " + std::to_string(kod) + "; ";
            }
        }
        EXPECT_EQ(dostal, cekany) << "bytes " << testing::PrintToString(std::string(p.bajty));
    }
    nastavKonec(nullptr);

    // The LF may come a moment after its CR (a script written in pieces).
    Roura r;
    r.pis("nic.txt\r");
    std::thread pozde([&r] {
        usleep(10000);
        r.pis("\nq");
    });
    std::string radek;
    for (int c; (c = ctiZnakRadku()) != '\n';) radek += static_cast<char>(c);
    pozde.join();
    EXPECT_EQ(radek, "nic.txt");
    EXPECT_EQ(getch(), 'q');
}

// Answers that come in pieces or alone neither give a key nor make a poll report one.
TEST(Klavesy, OdpovedTerminaluPoCastech) {
    Roura r;
    r.pis("\x1b[?62;22c");
    EXPECT_EQ(kbhit(), 0);
    r.pis("\x1b_Gi=31;");
    usleep(100000);  // a slow link splits the answer
    r.pis("OK\x1b");
    usleep(100000);
    r.pis("\\");
    EXPECT_EQ(kbhit(), 0);
    r.pis("\x1b[?1;");
    usleep(100000);
    r.pis("2cK");
    EXPECT_EQ(getch(), 'K');
    EXPECT_EQ(kbhit(), 0);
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
