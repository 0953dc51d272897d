// The real console's key input, fed through a pipe or a pseudo-terminal: escape
// sequences to the PC keyboard's scan codes, terminal answers thrown away, line
// reading, the terminal's modes and their restoring.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/bez_obrazovky.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/hodiny.h"
#include "platform/klavesy.h"
#include "platform/konz_terminal.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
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
    Roura r;
    r.pis(bajty);
    r.zavri();
    std::vector<int> kody;
    for (;;) {
        while (!kbhit()) {
        }
        int k = getch();
        if (k == KL_KONEC_VSTUPU) break;
        kody.push_back(k);
    }
    return kody;
}

std::string popis(const std::vector<int> &v) {
    std::string s;
    for (int k : v) s += std::to_string(k) + " ";
    return s;
}

// A clock the test moves: waits take no real time. Bytes planned for a moment are
// written into the pipe when a wait reaches that moment, so a pause between two
// pieces of input is exactly as long as planned.
struct Planovane {
    int64_t kdy;
    std::string bajty;
};
int64_t ted = 0;
int plan_fd = -1;
std::vector<Planovane> plan;
int64_t testMs() { return ted; }
int64_t testTiky() { return ted + 1; }
int testCekej(int fd, int cekej_ms) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) > 0) return 1;
        if (!plan.empty() && (cekej_ms < 0 || plan.front().kdy <= ted + cekej_ms)) {
            int64_t kdy = plan.front().kdy;
            std::string b = plan.front().bajty;
            plan.erase(plan.begin());
            cekej_ms = cekej_ms < 0 ? -1 : static_cast<int>(std::max<int64_t>(0, cekej_ms - (kdy - ted)));
            ted = std::max(ted, kdy);
            if (write(plan_fd, b.data(), b.size()) != static_cast<ssize_t>(b.size())) abort();
            continue;
        }
        if (cekej_ms < 0) return 0;  // nothing will come: the caller sees its wait end
        ted += cekej_ms;
        return 0;
    }
}
const hodiny_ovladac hodiny_test = {"test", testTiky, 1000.0, testMs, testCekej};

// A pipe whose bytes come at planned moments of the test clock (ms after the start).
struct CasovanaRoura : Roura {
    explicit CasovanaRoura(std::vector<Planovane> p) {
        ted = 0;
        plan = std::move(p);
        plan_fd = fd[1];
        nastavHodiny(&hodiny_test);
    }
    ~CasovanaRoura() {
        nastavHodiny(nullptr);
        plan.clear();
    }
};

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
        // A sequence broken off by a byte that cannot be in it: that byte is a key of
        // its own, an Enter above all.
        {"ab\x1b[1\rcd\r", {'a', 'b', 0, 0, 13, 'c', 'd', 13}},
        {"\x1bO\rx", {0, 0, 13, 'x'}},
        {"\x1b[[\rx", {0, 0, 13, 'x'}},
        {"\x1b[1\xc3\xa9", {0, 0, 0xc3, 0xa9}},
        {"\x1b[\x9b", {0, 0, 0x9b}},
        {"\x1b[[\x1b[A", {0, 0, 0, 72}},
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

// Every code getch gives for bytes that come at planned moments, up to the end.
std::vector<int> klavesyVCase(std::vector<Planovane> p) {
    std::vector<int> kody;
    CasovanaRoura r(std::move(p));
    r.pis("");
    while (!plan.empty() || kody.size() < 64) {
        if (plan.empty() && r.fd[1] >= 0) r.zavri();
        while (!kbhit()) {
        }
        int k = getch();
        if (k == KL_KONEC_VSTUPU) break;
        kody.push_back(k);
    }
    return kody;
}

// The waits inside a key: a lone Escape is one nothing follows within 50 ms; a
// sequence or an answer that has begun waits 250 ms for each further byte.
TEST(Klavesy, CekaniUvnitrKlavesy) {
    struct Pripad {
        std::vector<Planovane> plan;
        std::vector<int> kody;
    } pripady[] = {
        {{{0, "\x1b"}, {60, "[B"}}, {27, '[', 'B'}},
        {{{0, "\x1b"}, {40, "[B"}}, {0, 80}},
        {{{0, "\x1b["}, {60, "B"}}, {0, 0, 'B'}},  // Alt-[
        {{{0, "\x1b[1"}, {240, ";5A"}}, {0, 72}},
        {{{0, "\x1b[1"}, {260, ";5A"}}, {0, 0, ';', '5', 'A'}},
        // A slow link splits an answer: no key, however many pieces.
        {{{0, "\x1b_Gi=31;"}, {200, "OK\x1b"}, {400, "\\"}, {420, "\x1b[?1;"}, {620, "2cK"}}, {'K'}},
        {{{0, "\x1b[?62;22c"}, {0, "\x1bP1$r"}, {100, "0m\x1b\\K"}}, {'K'}},
        // A pause longer than the wait breaks it off: what comes later is keys.
        {{{0, "\x1b[?1;"}, {300, "2cK"}}, {0, 0, '2', 'c', 'K'}},
        {{{0, "\x1b_Gi=31;"}, {300, "OK"}}, {'O', 'K'}},
        // A string that never ends is given up after a second, however busy the link.
        {{{0, "\x1b]11;"}, {200, "a"}, {400, "b"}, {600, "c"}, {800, "d"}, {1000, "e"}, {1200, "K"}}, {'K'}},
    };
    for (const auto &p : pripady) {
        std::string co;
        for (const auto &k : p.plan) co += std::to_string(k.kdy) + " ms: " + testing::PrintToString(k.bajty) + "; ";
        auto dostal = klavesyVCase(p.plan);
        EXPECT_EQ(dostal, p.kody) << co << "gave " << popis(dostal);
    }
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

// The end of the input is no key and ends nothing here: every wait after it gives
// KL_KONEC_VSTUPU at once, for the menu to end the run.
TEST(Klavesy, KonecVstupuJeUdalost) {
    zachytavejKonec();
    Roura r;
    r.pis("a");
    r.zavri();
    EXPECT_EQ(konecVstupu(), 0);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(kbhit(), 1);  // the poll loop must not spin
    try {
        EXPECT_EQ(getch(), KL_KONEC_VSTUPU);
        EXPECT_EQ(cekejNaStisk(), KL_KONEC_VSTUPU);
        EXPECT_EQ(ctiZnakRadku(), -1);
    } catch (const KonecProcesu &) {
        ADD_FAILURE() << "the end of the input ended the process inside the console";
    }
    EXPECT_EQ(konecVstupu(), 1);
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
// right after a CR belongs to that line end or Enter; every other line end byte is
// an Enter of its own.
TEST(Klavesy, KonceRadkuVeSkriptu) {
    struct Krok {
        const char *radek;  // a line read up to its end, or nullptr: a key
        int kod;
    };
    struct Pripad {
        const char *bajty;
        std::vector<Krok> kroky;
    } pripady[] = {
        {"nic.txt\r\nq\r\n", {{"nic.txt", 0}, {nullptr, 'q'}, {nullptr, 13}, {nullptr, -1}}},
        {"nic.txt\rq", {{"nic.txt", 0}, {nullptr, 'q'}}},
        {"nic.txt\nq", {{"nic.txt", 0}, {nullptr, 'q'}}},
        {"nic.txt\n\nq", {{"nic.txt", 0}, {nullptr, 13}, {nullptr, 'q'}}},
        {"nic.txt\n\r\nq", {{"nic.txt", 0}, {nullptr, 13}, {nullptr, 'q'}}},
        {"a\r\r\nq", {{"a", 0}, {nullptr, 13}, {nullptr, 'q'}}},
        {"a\n\n\r\r\nq", {{"a", 0}, {nullptr, 13}, {nullptr, 13}, {nullptr, 13}, {nullptr, 'q'}}},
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
                while (!kbhit()) {
                }
                dostal += "key " + std::to_string(getch()) + "; ";
            }
        }
        EXPECT_EQ(dostal, cekany) << "bytes " << testing::PrintToString(std::string(p.bajty));
    }
    nastavKonec(nullptr);

    // The LF may come any time after its CR (a script written in pieces).
    CasovanaRoura r({{0, "nic.txt\r"}, {10000, "\nq"}});
    r.pis("");
    std::string radek;
    for (int c; (c = ctiZnakRadku()) != '\n';) radek += static_cast<char>(c);
    EXPECT_EQ(radek, "nic.txt");
    EXPECT_EQ(getch(), 'q');
}

// Answers alone neither give a key nor make a poll report one.
TEST(Klavesy, OdpovedBezKlavesyNehlasiKlavesu) {
    CasovanaRoura r({{0, "\x1b[?62;22c"}, {100, "\x1b_Gi=31;OK\x1b\\"}, {1000, "K"}});
    r.pis("");
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(getch(), 'K');
    EXPECT_EQ(ted, 1000);
}

TEST(Klavesy, VraceneBajtyJdouPrvni) {
    Roura r;
    r.pis("b");
    EXPECT_EQ(konzoleCtiBajt(100), 'b');
    EXPECT_EQ(konzoleCtiBajt(10), -1);
    konzoleVratBajty("\x1b[Ax", 4);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(konzoleCtiBajt(0), 'x');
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

    // A prompt's line is edited by the console, the terminal staying in key mode.
    ASSERT_EQ(write(master, "ab\x7f" "c\r", 5), 5);
    std::string radek;
    for (int c; (c = ctiZnakRadku()) != '\n';) radek += static_cast<char>(c);
    EXPECT_EQ(radek, "ac");
    tcgetattr(slave, &k);
    EXPECT_EQ(k.c_lflag & (ICANON | ECHO), 0u);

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

// ------------------------------------------------------------ text screen ----

namespace {
std::vector<std::string> radkyObrazovky() {
    std::vector<std::string> v;
    for (int r = 0; r < KONZ_RADKU; r++) v.push_back(konzoleRadek(r));
    while (!v.empty() && v.back().empty()) v.pop_back();
    return v;
}
} // namespace

// What is written lands in the cells as on a text console: line feeds, the wrap
// after the last column, scrolling at the bottom, the cursor primitives.
TEST(Obrazovka, ZapisKurzorZalomeniRolovani) {
    struct Pripad {
        const char *co;
        void (*zapis)();
        std::vector<std::string> radky;
        int sloupec, radek;
    } pripady[] = {
        {"a line", [] { kprintf("abc\n"); }, {"abc"}, 0, 1},
        {"puts", [] { kputs("abc"); kputs(""); kputs("d"); }, {"abc", "", "d"}, 0, 3},
        {"wrap", [] { kprintf("%s", std::string(85, 'x').c_str()); }, {std::string(80, 'x'), "xxxxx"}, 5, 1},
        {"80 then a line feed", [] { kprintf("%s\n", std::string(80, 'x').c_str()); }, {std::string(80, 'x')}, 0, 2},
        {"scroll", [] { for (int i = 0; i < 26; i++) kprintf("L%d\n", i); },
         {"L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11", "L12", "L13", "L14", "L15", "L16",
          "L17", "L18", "L19", "L20", "L21", "L22", "L23", "L24", "L25"}, 0, 24},
        {"written blanks stay", [] { kprintf("a  b\nab  "); }, {"a  b", "ab  "}, 4, 1},
        {"CR and BS", [] { kprintf("abc\rX\nabc\b\bY"); }, {"Xbc", "aYc"}, 2, 1},
        {"control bytes shown, never sent", [] { kprintf("a\x1b[Ab\x01"); }, {"a?[Ab?"}, 6, 0},
        // C1 controls, raw or in UTF-8, and bytes of no character take a mark each;
        // a UTF-8 letter takes one cell.
        {"C1 and broken UTF-8", [] { kprintf("a\x9b" "2J\xc2\x9b" "b\xc4\xff\xc5\x99"); }, {"a?2J?b??\xc5\x99"}, 9, 0},
        {"tab", [] { kprintf("a\tb"); }, {"a       b"}, 9, 0},
        {"clear to the end", [] { kprintf("0123456789\n0123456789\n"); kpozice(3, 0); kvymazDoKonce(); },
         {"012"}, 3, 0},
        {"position and write", [] { kprintf("abcdef"); kpozice(2, 0); kprintf("XY"); }, {"abXYef"}, 4, 0},
        {"position clamped", [] { kpozice(-3, 99); kprintf("z"); }, {"", "", "", "", "", "", "", "", "", "", "",
          "", "", "", "", "", "", "", "", "", "", "", "", "", "z"}, 1, 24},
        {"clrscr", [] { kprintf("abc\ndef"); clrscr(); kprintf("g"); }, {"g"}, 1, 0},
    };
    for (const auto &p : pripady) {
        nullKonzole("");
        p.zapis();
        EXPECT_EQ(radkyObrazovky(), p.radky) << p.co;
        int s = -1, r = -1;
        kpoziceCti(&s, &r);
        EXPECT_EQ(s, p.sloupec) << p.co;
        EXPECT_EQ(r, p.radek) << p.co;
    }
    EXPECT_EQ(konzoleBunka(0, 0).barva, KONZ_BARVA);
    realnaKonzole();
}

namespace {
// What the program writes to standard output while f runs (stdout is a pipe then).
template <typename F> std::string vystupZ(F &&f) {
    int p[2];
    EXPECT_EQ(pipe(p), 0);
    fflush(stdout);
    int puvodni = dup(STDOUT_FILENO);
    dup2(p[1], STDOUT_FILENO);
    f();
    fflush(stdout);
    dup2(puvodni, STDOUT_FILENO);
    close(puvodni);
    close(p[1]);
    std::string s;
    char b[4096];
    for (ssize_t n; (n = read(p[0], b, sizeof b)) > 0;) s.append(b, static_cast<size_t>(n));
    close(p[0]);
    return s;
}
} // namespace

// The terminal is drawn whole the first time, then only the cells that changed:
// the span of a changed row, an erase for its erased end, the cursor.
TEST(Obrazovka, TerminalDostavaJenZmeny) {
    Roura r;
    r.pis("abc");
    std::string prvni = vystupZ([] {
        clrscr();
        kprintf("prvni radek\ndruhy radek\ntreti\n");
        getch();
    });
    EXPECT_EQ(prvni, "\x1b[?7l\x1b[0m\x1b[H\x1b[2J\x1b[1;1Hprvni radek\x1b[2;1Hdruhy radek\x1b[3;1Htreti"
                     "\x1b[4;1H\x1b[?7h");
    std::string druhy = vystupZ([] {
        clrscr();
        kprintf("prvni radek\ndruhy RADEK\n");
        getch();
    });
    EXPECT_EQ(druhy, "\x1b[?7l\x1b[2;7HRADEK\x1b[3;1H\x1b[K\x1b[3;1H\x1b[?7h");
    std::string treti = vystupZ([] { getch(); });
    EXPECT_EQ(treti, "") << "nothing written, nothing shown";
}

namespace {
// A console whose input first reports that the device's screen was lost, then a key.
int celych = 0;
int zmena_pak_klavesa(int) {
    static int krok = 0;
    return krok++ % 2 == 0 ? BAJT_ZMENA : 'k';
}
void pocitejCele(const konzole_obrazovka *, int cele) { celych += cele; }
void nicNepis(const char *, size_t) {}
const konzole_ovladac konzole_se_zmenou = {"zmena", konzoleBezPrepisu, pocitejCele, nicNepis, zmena_pak_klavesa, 0,
                                            konzoleBezRezimu};
int obrazu = 0;
int pam_otevri(int *s, int *v) { *s = 8; *v = 8; return grOk; }
void pocitejObraz(const unsigned char *, int, int) { obrazu++; }
void pam_zavri() {}
const graf_ovladac graf_pocitany = {"pocitany", pam_otevri, pocitejObraz, nullptr, pam_zavri};
} // namespace

// After a resize or a continue the key wait shows the screen again: the picture
// while graphics is open, else the whole text screen.
TEST(Obrazovka, PoZmeneZobraziZnovu) {
    nastavKonzoli(&konzole_se_zmenou);
    clrscr();
    kprintf("menu");
    celych = 0;
    EXPECT_EQ(getch(), 'k');
    EXPECT_EQ(celych, 2) << "once as the wait begins (a new console), once after the change";

    const graf_ovladac *const seznam[] = {&graf_pocitany};
    nastavGrafiku(seznam, 1);
    int d = 0, m = 0;
    initgraph(&d, &m, "");
    ASSERT_EQ(graphresult(), grOk);
    obrazu = 0;
    celych = 0;
    EXPECT_EQ(getch(), 'k');
    EXPECT_EQ(obrazu, 1);
    EXPECT_EQ(celych, 0) << "the text screen stays under the picture";
    closegraph();
    nastavGrafiku(nullptr, 0);
    realnaKonzole();
}

// A text left on the error stream without its line end (a graphics failure's) gets
// one when the process ends, so that a shell's prompt does not follow it on its line.
TEST(Chyby, KonecProcesuDokonciRadek) {
    struct {
        const char *text;
        const char *cekane;
    } pripady[] = {
        {"No graphics screen: none", "No graphics screen: none\n"},
        {"a whole line\n", "a whole line\n"},
        {"", ""},
    };
    zachytavejKonec();
    for (const auto &p : pripady) {
        nullKonzole("");
        if (*p.text) kchyba("%s", p.text);
        try {
            ukonci(1);
        } catch (const KonecProcesu &) {
        }
        EXPECT_EQ(nullChyby(), p.cekane) << p.text;
    }
    nastavKonec(nullptr);
    realnaKonzole();
}

// A terminal is no scene file: opening one would read the keys meant for the program.
TEST(Soubory, TerminalNelzeOtevrit) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const char *jmeno = ttyname(slave);
    ASSERT_NE(jmeno, nullptr);
    EXPECT_EQ(otevriSoubor(jmeno), nullptr) << jmeno;
    FILE *f = otevriSoubor((std::string(KRESLO_ZDROJ) + "/tests/fixtures/menu/tri.txt").c_str());
    EXPECT_NE(f, nullptr);
    if (f) fclose(f);
    EXPECT_EQ(otevriSoubor("/neni/takovy/soubor"), nullptr);
    close(master);
    close(slave);
}

// A FIFO is opened without waiting: with no writer it cannot be opened (the open
// would wait for one for ever); with a writer it is read as a pipe, its bytes from
// the first on. A directory cannot be opened either.
TEST(Soubory, FifoBezPisarNelzeOtevrit) {
    char slozka[] = "/tmp/soubory_fifo_XXXXXX";
    ASSERT_NE(mkdtemp(slozka), nullptr);
    const std::string fifo = std::string(slozka) + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    // Run in a thread, so that an open that blocks fails the test instead of hanging it.
    auto otevri = [&fifo]() -> FILE * {
        auto vysledek = std::async(std::launch::async, [&fifo] { return otevriSoubor(fifo.c_str()); });
        if (vysledek.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            ADD_FAILURE() << "the open of a FIFO blocked";
            std::thread([v = std::move(vysledek)]() mutable { v.get(); }).detach();
            return nullptr;
        }
        return vysledek.get();
    };
    EXPECT_EQ(otevri(), nullptr) << "no writer";

    // A writer that has written already, and one that writes later.
    for (bool hned : {true, false}) {
        // A reader of our own lets the writer open without waiting; it reads nothing.
        int ctenar = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        int pisar = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(pisar, 0);
        if (hned) {
            ASSERT_EQ(write(pisar, "3\n", 2), 2);
        }
        FILE *f = otevri();
        ASSERT_NE(f, nullptr) << (hned ? "bytes written" : "a writer, no bytes yet");
        if (!hned) {
            ASSERT_EQ(write(pisar, "3\n", 2), 2);
        }
        close(pisar);
        EXPECT_EQ(getc(f), '3');
        EXPECT_EQ(getc(f), '\n');
        EXPECT_EQ(getc(f), EOF);
        fclose(f);
        close(ctenar);
    }
    EXPECT_EQ(otevriSoubor(slozka), nullptr) << "a directory";
    unlink(fifo.c_str());
    rmdir(slozka);
}

// ------------------------------------------------------------ answer grammar ----

TEST(Odpovedi, Gramatika) {
    struct Pripad {
        std::string b;
        int vysledek;
        size_t delka;  // for ODP_CELA
    } pripady[] = {
        {"", ODP_NEUPLNA, 0},
        {"a", ODP_NENI, 0},
        {"\x1b", ODP_NEUPLNA, 0},
        {"\x1b[", ODP_NEUPLNA, 0},
        {"\x1b[?62;2", ODP_NEUPLNA, 0},
        {"\x1b[?62;22c", ODP_CELA, 9},
        {"\x1b[?62;22cK", ODP_CELA, 9},
        {"\x1b[>1;10;0c", ODP_CELA, 10},
        {"\x1b[c", ODP_NENI, 0},       // without a prefix: a request, not an answer
        {"\x1b[6;16;8t", ODP_CELA, 9},
        {"\x1b[8;25;80t", ODP_CELA, 10},
        {"\x1b[?12;40R", ODP_CELA, 9},
        {"\x1b[12;40R", ODP_NENI, 0},  // Shift-F3's form
        {"\x1b[A", ODP_NENI, 0},
        {"\x1b[1;5A", ODP_NENI, 0},
        {"\x1bOP", ODP_NENI, 0},
        {"\x1bx", ODP_NENI, 0},
        {"\x1b_", ODP_NEUPLNA, 0},
        {"\x1b_Gi=31;OK", ODP_NEUPLNA, 0},
        {"\x1b_Gi=31;OK\x1b", ODP_NEUPLNA, 0},
        {"\x1b_Gi=31;OK\x1b\\", ODP_CELA, 12},
        {"\x1b_Gi=31;OK\x1b\\\x1b[A", ODP_CELA, 12},
        {"\x1b_Gi=31;OK\x1b[A", ODP_CELA, 10},  // cut short by the next Escape
        {"\x1bP1$r0m\x1b\\", ODP_CELA, 9},
        {"\x1b]11;rgb:0000/0000/0000\x07", ODP_CELA, 24},
        {"\x1b^pm\x1b\\", ODP_CELA, 6},
        {"\x1bXsos\x1b\\", ODP_CELA, 7},
    };
    for (const auto &p : pripady) {
        size_t delka = 12345;
        int v = odpovedTerminalu(p.b.data(), p.b.size(), &delka);
        EXPECT_EQ(v, p.vysledek) << testing::PrintToString(p.b);
        if (p.vysledek == ODP_CELA) EXPECT_EQ(delka, p.delka) << testing::PrintToString(p.b);
        else EXPECT_EQ(delka, 12345u) << "written only for a whole answer: " << testing::PrintToString(p.b);
    }
}
