// The built program in an 80x25 pseudo-terminal, read back as a person sees it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <unistd.h>

#include "pty_harness.h"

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

// The help pages as they stand on the screen, row by row.
const std::vector<std::string> STRANA1 = {
    "**********************************KRESLOSTROJ**********************************",
    "",
    "Program slouzi k promitani rovinnych mnohouhelniku v prostoru do roviny 0xy.",
    "K zobrazeni je pouzita perspektiva s pozorovatelem v nekonecnu kladne osy z.",
    "Pri tomto promitani jsou vykresleny jen viditelne casti mnohouhelniku.",
    "",
    "",
    "Ovladani",
    "",
    "V menu lze vybrat jednu z polozek pomoci klavesy uvedene u dane volby.",
    "<S> - je pozadovano jmeno souboru. Z tohoto souboru jsou nacteny souradnice.",
    "<Z>, <V> - pokud byl zadan soubor se souradnicemi, jsou vykresleny mnoho-",
    "uhelniky pomoci prislusneho algoritmu (viz. algoritmy vypoctu).",
    "Po vykresleni se stiskem libovolne klavesy lze vratit do menu.",
    "<C> - pokud jiz bylo provedeno vykresleni, jsou zobrazeny casy potrebne pro",
    "vypocet a nasledne vykresleni.",
    "",
    "",
    "",
    "<A> - algoritmy vypoctu",
    "<M> - mnohouhelniky (omezeni, zpusob zadavani)",
    "<ENTER> - konec napovedy",
};
const std::vector<std::string> STRANA2 = {
    "ALGORITMY VYPOCTU",
    "",
    "Pro vypocet lze pouzit jeden ze dvou algoritmu:",
    "Modifikace z-bufferu: modifikace algoritmu spociva vjeho y-nasobnem pouziti",
    "      (kde y je pocet radku obrazovky). Pro kazdy radek je pouzit buffer,",
    "      do ktereho jsou ukladany hodnoty z-tove souradnice a barva. Pro",
    "      vsechny mnohouhelniky jsou urcene pixely radku, do kterych se mnoho-",
    "      uhelniky zobrazi a podle hodnoty z-tove souradnice je pripadne",
    "      modifikavana barva daneho pixelu. Nasledne je radek vykreslen",
    "      a algoritmus se opakuje.",
    "      Nevyhoda algoritmu: pro buffer je potreba alokovat x*6 bytu pameti ",
    "      (kde x je pocet pixelu na radku).",
    "Vypocet po jednotlivych pixelech: postupne jsou pro kazdy pixel prochazeny",
    "      vsechny mnohouhelniky. Pokud se ma mnohouhelnik promitnout do daneho",
    "      pixelu je jeho z-souradnice porovnana se z-souradnicemi ostatnich",
    "      takovychto mnohouhelniku. Pixel je nasledne vykreslen barvou prislusnou",
    "      mnohouhelniku s nejvetsi z-tovou souradnici.",
    "      Nevohoda algoritmu: algoritmus je znacne pomalejsi nez drive popsany.",
    "",
    "<N> - popis programu a ovladani",
    "<M> - mnohouhelniky (omezeni, zpusob zadavani)",
    "<ENTER> - konec napovedy",
};
const std::vector<std::string> STRANA3 = {
    "MNOHOUHELNIKY",
    "",
    "Program zobrazuje maximalne 15 mnohouhelniku. Ty jsou zadavany pomoci souboru.",
    "Pocet vrcholu mnohouhelnika neni omezen, ale vsechny musi lezet v jedne rovi-",
    "ne. Mnohouhelnik musi byt konvexni (vsechny vnitrni uhly musi byt ostre).",
    "Zobrazeny nemohou byt mnohouhelniky lezici v rovine kolme na rovinu 0xy,",
    "protoze nani definovana tloustka roviny. Kazdemu mnohouhelniku je prirazena",
    "barva, kterou je vykreslen.",
    "",
    "",
    "Format souboru",
    "",
    "Soubor se souradnicemi musi byt textovy. Privni radek obsahuje pocet vrcholu",
    "prvniho mnohouhelnika. Na dalsich radcich jsou potom souradnice bodu. Na",
    "kazdem radku jsou ulozeny vsechny 3 souradnice daneho vrcholu. Vrcholy ulozene",
    "v radcich pod sebou musi mit spolecnou hranu. Na dalsim radku po vsech sourad-",
    "nicich vrcholu je pocet vrcholu dalsiho mnohouhelnika. Toto se opakuje pro vse-",
    "chny mnohouhelniky.",
    "",
    "",
    "<N> - popis programu a ovladani",
    "<A> - algoritmy vypoctu",
    "<ENTER> - konec napovedy",
};

const std::vector<std::string> CASY_NIC = {
    "Vypocet modifikovanym algoritmem z-buffer dosud nebyl proveden!",
    "",
    "Vypocet po jednotlivych pixelech dosud nebyl proveden!",
    "",
    "",
    "",
    "Stiskni cokoliv pro navrat do menu.",
};

const std::vector<std::string> BEZ_SCENY = {
    "Nebyl zadan zadny soubor se souradnicemi.",
    "Stiskni cokoliv.",
};

const std::string VYZVA = "Zadej jmeno souboru se souradnicemi (<*> - zpet do menu):";

spusteni vFixtures() {
    spusteni s;
    s.cwd = FIXTURES;
    s.prostredi = {"DISPLAY", "WAYLAND_DISPLAY"};
    return s;
}

bool jsouRadky(const pty_terminal &t, const std::vector<std::string> &radky) {
    for (int r = 0; r < t.radku; r++) {
        std::string cekany = r < static_cast<int>(radky.size()) ? radky[static_cast<size_t>(r)] : "";
        if (t.radek(r) != cekany) return false;
    }
    return true;
}

// Waits until the screen holds exactly these rows (the rest empty).
::testing::AssertionResult cekejNaRadky(pty_terminal &t, const std::vector<std::string> &radky,
                                        int ms = 5000) {
    for (int i = 0; i < ms / 20; i++) {
        if (jsouRadky(t, radky)) return ::testing::AssertionSuccess();
        t.cti(20);
    }
    t.cekejNaKlid();
    if (jsouRadky(t, radky)) return ::testing::AssertionSuccess();
    auto chyba = ::testing::AssertionFailure() << "screen differs:" << vypisObrazovky(t) << "expected:";
    for (size_t r = 0; r < radky.size(); r++) chyba << "\n" << r + 1 << "|" << radky[r] << "|";
    return chyba;
}

pty_terminal spustVMenu(spusteni s = vFixtures()) {
    pty_terminal t = spust(s);
    EXPECT_TRUE(cekejNaRadky(t, MENU));
    return t;
}

// The menu shows again and a key typed now is read in key mode.
void cekejNaMenu(pty_terminal &t) {
    EXPECT_TRUE(cekejNaRadky(t, MENU));
    t.cekejNaKlid(100);
}

bool stejneNastaveni(const termios &a, const termios &b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag && memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Signals whose default action ends the process.
const int SIGNALY_KONCE[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGPIPE, SIGALRM, SIGUSR1,
                             SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// The program inherits ignored signals from the test: while this lives, none of
// SIGNALY_KONCE is ignored here (a test runner may ignore SIGPIPE, for one).
struct VychoziSignaly {
    struct sigaction stare[NSIG] = {};
    VychoziSignaly() {
        for (int sig : SIGNALY_KONCE) {
            struct sigaction sa{};
            sa.sa_handler = SIG_DFL;
            sigemptyset(&sa.sa_mask);
            sigaction(sig, nullptr, &stare[sig]);
            if (!(stare[sig].sa_flags & SA_SIGINFO) && stare[sig].sa_handler == SIG_IGN) sigaction(sig, &sa, nullptr);
        }
    }
    ~VychoziSignaly() {
        for (int sig : SIGNALY_KONCE) sigaction(sig, &stare[sig], nullptr);
    }
};

// A signal mask line of /proc/<pid>/status ("SigIgn", "SigCgt") as bits.
unsigned long long maskaSignalu(pid_t pid, const std::string &pole) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string r; std::getline(f, r);)
        if (r.compare(0, pole.size() + 1, pole + ":") == 0) return std::stoull(r.substr(pole.size() + 1), nullptr, 16);
    ADD_FAILURE() << "no " << pole << " for process " << pid;
    return 0;
}
bool maSignal(unsigned long long maska, int sig) { return (maska >> (sig - 1)) & 1; }

// A scratch folder for the files a test's shell writes, removed with them.
struct Adresar {
    std::string cesta;
    Adresar() {
        char sablona[] = "/tmp/kreslo-e2e-XXXXXX";
        if (mkdtemp(sablona)) cesta = sablona;
        EXPECT_FALSE(cesta.empty());
    }
    ~Adresar() {
        if (!cesta.empty()) std::filesystem::remove_all(cesta);
    }
};

std::string obsah(const std::string &cesta) {
    std::ifstream f(cesta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TEST(E2eMenu, MenuAKonecSNulou) {
    pty_terminal t = spustVMenu();
    int r, s;
    t.kurzor(&r, &s);
    EXPECT_EQ(r, 9);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(t.nastaveni().c_lflag & (ICANON | ECHO), 0u) << "keys are read without echo";
    t.posli("K");
    EXPECT_EQ(t.cekejNaKonec(), 0);
    EXPECT_TRUE(jsouRadky(t, MENU)) << "K leaves the menu on the screen" << vypisObrazovky(t);
    EXPECT_TRUE(stejneNastaveni(t.nastaveni(), t.na_zacatku));
}

TEST(E2eMenu, SttyStejnePredAPo) {
    Adresar docasny;
    const std::string &adr = docasny.cesta;
    spusteni s = vFixtures();
    s.argv = {"/bin/sh", "-c", "stty -g >\"$1/pred\"; \"$0\"; echo $? >\"$1/kod\"; stty -g >\"$1/po\"",
              KRESLO_BIN, adr};
    pty_terminal t = spustVMenu(s);
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
    EXPECT_EQ(obsah(adr + "/kod"), "0\n");
    std::string pred = obsah(adr + "/pred");
    EXPECT_FALSE(pred.empty());
    EXPECT_EQ(obsah(adr + "/po"), pred);
}

TEST(E2eMenu, NapovedaStranuPoStrane) {
    pty_terminal t = spustVMenu();
    t.posli("N");
    ASSERT_TRUE(cekejNaRadky(t, STRANA1));
    t.posli("A");
    ASSERT_TRUE(cekejNaRadky(t, STRANA2));
    t.posli("M");
    ASSERT_TRUE(cekejNaRadky(t, STRANA3));
    t.posli("N");
    ASSERT_TRUE(cekejNaRadky(t, STRANA1));
    t.posli("\r");
    cekejNaMenu(t);
    t.posli("K");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST(E2eMenu, MalaPismenaAKurzoroveKlavesy) {
    pty_terminal t = spustVMenu();
    // Right arrow ends in 'C': it must not show the timing report, or the 'n' after
    // it would only end the report. What such keys do on each screen is held
    // in-process (menu_test); here they pass through a real terminal.
    t.posli("\x1b[C");
    t.posli("n");
    ASSERT_TRUE(cekejNaRadky(t, STRANA1));
    // Up ends in 'A', F4 in 'S', Ctrl-Right in 'C'. (A lone Escape would take the
    // 'm' typed at once after it as Alt-m.)
    t.posli("\x1b[A\x1bOS\x1b[1;5C");
    t.posli("m");
    ASSERT_TRUE(cekejNaRadky(t, STRANA3));
    t.posli("a");
    ASSERT_TRUE(cekejNaRadky(t, STRANA2));
    t.posli("\r");
    cekejNaMenu(t);
    t.posli("c");
    ASSERT_TRUE(cekejNaRadky(t, CASY_NIC));
    int r, s;
    t.kurzor(&r, &s);
    EXPECT_EQ(r, 6);
    EXPECT_EQ(s, 35);
    t.posli("\x1b[6~");  // PgDn ends the report
    cekejNaMenu(t);
    t.posli("z");
    ASSERT_TRUE(cekejNaRadky(t, BEZ_SCENY));
    t.posli("x");
    cekejNaMenu(t);
    t.posli("V");
    ASSERT_TRUE(cekejNaRadky(t, BEZ_SCENY));
    t.posli("\x1bOP");  // F1
    cekejNaMenu(t);
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST(E2eMenu, ChybejiciSouborEnterAHvezdicka) {
    pty_terminal t = spustVMenu();
    t.posli("S");
    ASSERT_TRUE(cekejNaRadky(t, {VYZVA}));
    t.posli("neni.txt");
    ASSERT_TRUE(cekejNaRadky(t, {VYZVA, "neni.txt"})) << "the name is echoed as typed";
    t.posli("\r");
    ASSERT_TRUE(cekejNaRadky(t, {"Soubor \"neni.txt\" nelze otevrit.", "<Q> - navrat do menu",
                                 "<ENTER> - zadat nove jmeno"}));
    t.posli("x\x1b[B");  // ignored: the Enter after them asks for a new name
    t.posli("\r");
    ASSERT_TRUE(cekejNaRadky(t, {VYZVA}));
    t.posli("*\r");
    cekejNaMenu(t);
    // The rest of the line went with the '*': the next prompt waits for a new name.
    // Had it read an empty name, the '*' below would meet the failure screen and
    // the menu would not come back.
    t.posli("S");
    ASSERT_TRUE(cekejNaRadky(t, {VYZVA}));
    t.posli("*\r");
    cekejNaMenu(t);
    t.posli("K");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST(E2eMenu, DobrySouborTiseAChybnySHlasenim) {
    pty_terminal t = spustVMenu();
    t.posli("S");
    ASSERT_TRUE(cekejNaRadky(t, {VYZVA}));
    t.posli("pet.txt\r");
    cekejNaMenu(t);  // no message at all
    t.posli("C");
    ASSERT_TRUE(cekejNaRadky(t, CASY_NIC));
    t.posli(" ");
    cekejNaMenu(t);

    t.posli("s");
    ASSERT_TRUE(cekejNaRadky(t, {VYZVA}));
    t.posli("spatne.txt\r");
    ASSERT_TRUE(t.cekejNaText("Spravne nactenych mnohouhelniku: 2")) << vypisObrazovky(t);
    t.cekejNaKlid();
    std::string obr = t.obrazovka();
    EXPECT_NE(obr.find("Zadane souradnice nedefinuji konvexni rovinny mnohouhelnik."), std::string::npos)
        << vypisObrazovky(t);
    EXPECT_NE(obr.find("Spravne nactenych mnohouhelniku: 2\nStiskni cokoliv."), std::string::npos)
        << vypisObrazovky(t);
    EXPECT_LT(obr.find("konvexni"), obr.find("Spravne nactenych")) << "the count comes below the reports";
    t.posli("\r");
    cekejNaMenu(t);

    t.posli("S");
    ASSERT_TRUE(cekejNaRadky(t, {VYZVA}));
    t.posli("nic.txt\r");
    ASSERT_TRUE(t.cekejNaText("V danem souboru neni zadny spravne zadany zobrazitelny mnohouhelnik."))
        << vypisObrazovky(t);
    t.posli("q");
    cekejNaMenu(t);
    t.posli("K");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST(E2eMenu, KlavesyZRouryKonciNaKonciVstupu) {
    // Keys and names from a pipe, in order; the program ends as on K at the end of
    // the input, with the screen it was waiting on.
    const struct {
        const char *vstup;
        const std::vector<std::string> &obrazovka;
        const char *co;
    } pripady[] = {
        // Help, a failed name, Enter, a good load, then the report: the input ends
        // in the report's key wait.
        {"NA\rSneni.txt\n\rpet.txt\nC", CASY_NIC, "ends in the report"},
        // CRLF line ends: the LF goes with the name's CR, so the failure screen takes
        // 'q' and the rest are keys at the menu.
        {"Sneni.txt\r\nq\r\n", MENU, "CRLF"},
        {"", MENU, "no input at all"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        spusteni s = vFixtures();
        s.vstup_z_roury = true;
        s.vstup = p.vstup;
        pty_terminal t = spust(s);
        EXPECT_EQ(t.cekejNaKonec(), 0);
        EXPECT_TRUE(jsouRadky(t, p.obrazovka)) << vypisObrazovky(t);
    }
}

TEST(E2eMenu, SignalyVraciTerminal) {
    VychoziSignaly vychozi;
    for (int sig : SIGNALY_KONCE) {
        pty_terminal t = spustVMenu();
        ASSERT_EQ(t.nastaveni().c_lflag & ICANON, 0u);
        t.zabij(sig);
        EXPECT_EQ(t.cekejNaKonec(), 128 + sig) << "dies of the signal as before";
        EXPECT_TRUE(stejneNastaveni(t.nastaveni(), t.na_zacatku)) << "signal " << sig;
    }
    // A crash signal: the terminal is given back, then the process dies as it would
    // have (by the signal, or through a sanitizer's report).
    for (int sig : {SIGSEGV, SIGABRT}) {
        pty_terminal t = spustVMenu();
        t.zabij(sig);
        EXPECT_NE(t.cekejNaKonec(), 0);
        EXPECT_NE(t.kod, -1);
        EXPECT_TRUE(stejneNastaveni(t.nastaveni(), t.na_zacatku)) << "signal " << sig;
    }
    // Ctrl-C typed at the prompt, in the middle of a line.
    pty_terminal t = spustVMenu();
    t.posli("S");
    ASSERT_TRUE(cekejNaRadky(t, {VYZVA}));
    t.posli("abc\x03");
    EXPECT_EQ(t.cekejNaKonec(), 128 + SIGINT);
    EXPECT_TRUE(stejneNastaveni(t.nastaveni(), t.na_zacatku));
}

// Signals ignored by whoever started the program (nohup) stay ignored: they neither
// end it nor give the terminal back; the others are caught.
TEST(E2eMenu, IgnorovaneSignalyZustanouIgnorovane) {
    VychoziSignaly vychozi;
    spusteni s = vFixtures();
    s.argv = {"/bin/sh", "-c", "trap '' HUP USR1 PIPE; exec \"$0\"", KRESLO_BIN};
    pty_terminal t = spustVMenu(s);
    unsigned long long ign = maskaSignalu(t.pid, "SigIgn"), cgt = maskaSignalu(t.pid, "SigCgt");
    for (int sig : {SIGHUP, SIGUSR1, SIGPIPE}) EXPECT_TRUE(maSignal(ign, sig) && !maSignal(cgt, sig)) << "signal " << sig;
    for (int sig : {SIGTERM, SIGALRM, SIGUSR2, SIGXFSZ}) EXPECT_TRUE(maSignal(cgt, sig)) << "signal " << sig;
    t.zabij(SIGHUP);
    t.zabij(SIGUSR1);
    EXPECT_EQ(t.cekejNaKonec(300), -1) << "an ignored signal ended the program";
    EXPECT_EQ(t.nastaveni().c_lflag & (ICANON | ECHO), 0u) << "still in the key wait";
    t.posli("n");
    EXPECT_TRUE(cekejNaRadky(t, STRANA1));
    t.posli("\rk");
    EXPECT_EQ(t.cekejNaKonec(), 0);
    EXPECT_TRUE(stejneNastaveni(t.nastaveni(), t.na_zacatku));
}

// Output into a pipe that its reader has closed, keys from the terminal: the program
// dies of SIGPIPE as before, but gives the terminal back first.
TEST(E2eMenu, ZavrenaRouraNaVystupuVraciTerminal) {
    VychoziSignaly vychozi;
    Adresar docasny;
    const std::string &adr = docasny.cesta;
    spusteni s = vFixtures();
    // The reader starts only once the test says the program waits for a key, takes
    // 20 bytes and goes; the next key then makes the program write into nothing.
    s.argv = {"/bin/sh", "-c",
              "stty -g >\"$1/pred\"; { \"$0\"; echo $? >\"$1/kod\"; } | "
              "{ while [ ! -e \"$1/cti\" ]; do sleep 0.02; done; head -c 20 >/dev/null; : >\"$1/precteno\"; }; "
              "stty -g >\"$1/po\"",
              KRESLO_BIN, adr};
    pty_terminal t = spust(s);
    for (int i = 0; i < 250 && (obsah(adr + "/pred").empty() || (t.nastaveni().c_lflag & ICANON)); i++) t.cti(20);
    ASSERT_EQ(t.nastaveni().c_lflag & ICANON, 0u) << "the program never waited for a key";
    { std::ofstream cti(adr + "/cti"); }
    for (int i = 0; i < 250 && access((adr + "/precteno").c_str(), F_OK) != 0; i++) t.cti(20);
    t.cti(100);
    t.posli("x");  // redraws the menu
    EXPECT_EQ(t.cekejNaKonec(), 0);
    EXPECT_EQ(obsah(adr + "/kod"), std::to_string(128 + SIGPIPE) + "\n");
    std::string pred = obsah(adr + "/pred");
    EXPECT_FALSE(pred.empty());
    EXPECT_EQ(obsah(adr + "/po"), pred) << "the terminal was left in key mode";
}

// A terminal's answers arriving late (a slow link) are no keys: the kitty graphics
// reply holds a 'K', the device attributes end in 'c'.
TEST(E2eMenu, PozdniOdpovediTerminaluNejsouKlavesy) {
    pty_terminal t = spustVMenu();
    // Had the 'K' quit or the 'c' shown the timing report, the 'N' after them
    // would show no help page.
    t.posli("\x1b_Gi=31;OK\x1b\\\x1b[?62;22c\x1b[6;16;8t");
    t.posli("N");
    ASSERT_TRUE(cekejNaRadky(t, STRANA1)) << "an answer counted as a key";
    t.posli("\x1b[?62;22c\x1b]11;rgb:0000/0000/0000\x07");
    t.posli("a");
    ASSERT_TRUE(cekejNaRadky(t, STRANA2));
    t.posli("\rK");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST(E2eMenu, KresleniAPakCasy) {
    pty_terminal t = spustVMenu();
    t.posli("S");
    ASSERT_TRUE(cekejNaRadky(t, {VYZVA}));
    t.posli("pet.txt\r");
    cekejNaMenu(t);
    t.posli("Z");
    EXPECT_TRUE(t.cekejNaText("\xe2\x96\x80", 10000)) << "a picture is shown" << vypisObrazovky(t);
    t.posli("\x1b[D");  // an extended key ends the picture
    cekejNaMenu(t);
    t.posli("C");
    ASSERT_TRUE(t.cekejNaText("Cas potrebny pro vypocet modifikovanym algoritmem z-buffer: "));
    std::string r = t.radek(0);
    EXPECT_TRUE(r.size() >= 70 && r.compare(r.size() - 2, 2, " s") == 0 && r[r.size() - 9] == '.') << r;
    EXPECT_EQ(t.radek(2), "Vypocet po jednotlivych pixelech dosud nebyl proveden!");
    t.posli("x");
    cekejNaMenu(t);
    t.posli("v");
    EXPECT_TRUE(t.cekejNaText("\xe2\x96\x80", 10000)) << "a picture is shown" << vypisObrazovky(t);
    t.posli("q");
    cekejNaMenu(t);
    t.posli("c");
    ASSERT_TRUE(t.cekejNaText("Cas potrebny pro vypocet po jednotlivych pixelech: "));
    t.posli("k");  // ends the report only
    cekejNaMenu(t);
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
    EXPECT_TRUE(stejneNastaveni(t.nastaveni(), t.na_zacatku));
}

// A shell with job control runs the program as its foreground job, as a login shell
// would: Ctrl-Z stops it, the shell records the terminal and writes on the screen,
// fg continues it. The screen the program was on is drawn again, at the menu, on a
// help page and at the prompt.
TEST(E2eMenu, ZastaveniAPokracovani) {
    const struct {
        const char *klavesy;                   // to reach the screen
        const std::vector<std::string> &obrazovka;
        const char *dale;                      // back to the menu afterwards
    } mista[] = {
        {"", MENU, ""},
        {"NA", STRANA2, "\r"},
        {"S", {VYZVA}, "*\r"},
    };
    for (const auto &m : mista) {
        SCOPED_TRACE(m.klavesy);
        Adresar docasny;
        const std::string &adr = docasny.cesta;
        spusteni s = vFixtures();
        s.argv = {"/bin/sh", "-c",
                  "set -m; stty -g >\"$1/pred\"; \"$0\"; stty -g >\"$1/stop\"; echo; echo ZASTAVENO; "
                  "fg >/dev/null; echo $? >\"$1/kod\"",
                  KRESLO_BIN, adr};
        pty_terminal t = spustVMenu(s);
        t.posli(m.klavesy);
        ASSERT_TRUE(cekejNaRadky(t, m.obrazovka));
        t.cekejNaKlid(100);
        t.posli("\x1a");  // Ctrl-Z
        for (int i = 0; i < 100 && obsah(adr + "/stop").empty(); i++) t.cti(20);
        EXPECT_EQ(obsah(adr + "/stop"), obsah(adr + "/pred")) << "restored while stopped";
        EXPECT_TRUE(cekejNaRadky(t, m.obrazovka)) << "drawn again when continued";
        EXPECT_EQ(t.obrazovka().find("ZASTAVENO"), std::string::npos);
        if (m.obrazovka != MENU) {
            t.posli(m.dale);
            cekejNaMenu(t);
        }
        EXPECT_EQ(t.nastaveni().c_lflag & (ICANON | ECHO), 0u) << "set up again when continued";
        t.posli("n");
        EXPECT_TRUE(cekejNaRadky(t, STRANA1));
        t.posli("\rk");
        EXPECT_EQ(t.cekejNaKonec(), 0);
        EXPECT_EQ(obsah(adr + "/kod"), "0\n");
    }
}

// A resize loses what the terminal showed beyond the smaller size; the screen is
// drawn again at each resize.
TEST(E2eMenu, ZmenaVelikostiKresliZnovu) {
    pty_terminal t = spustVMenu();
    t.posli("N");
    ASSERT_TRUE(cekejNaRadky(t, STRANA1));
    t.zmenVelikost(40, 12);
    t.cekejNaKlid();
    t.zmenVelikost(80, 25);
    EXPECT_TRUE(cekejNaRadky(t, STRANA1));
    t.posli("\r");
    cekejNaMenu(t);
    t.zmenVelikost(30, 25);
    t.cekejNaKlid();
    t.zmenVelikost(80, 25);
    EXPECT_TRUE(cekejNaRadky(t, MENU));
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

// A name that opens a terminal is a file that cannot be opened: reading it would
// take the keys meant for the program.
TEST(E2eMenu, TerminalJakoSouborNelzeOtevrit) {
    pty_terminal t = spustVMenu();
    for (const char *jmeno : {"/dev/tty", "/dev/stdin", "/proc/self/fd/0"}) {
        SCOPED_TRACE(jmeno);
        t.posli("S");
        ASSERT_TRUE(cekejNaRadky(t, {VYZVA}));
        t.posli(std::string(jmeno) + "\r");
        ASSERT_TRUE(cekejNaRadky(t, {"Soubor \"" + std::string(jmeno) + "\" nelze otevrit.", "<Q> - navrat do menu",
                                     "<ENTER> - zadat nove jmeno"}));
        t.posli("q");
        cekejNaMenu(t);
    }
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

namespace {

const std::vector<std::string> MENU_EN = {
    "**********************************KRESLOSTROJ**********************************",
    "",
    "<S> - load a new file",
    "<C> - compare the computation times",
    "<Z> - draw the polygons with the modified z-buffer algorithm",
    "<V> - draw the polygons by a computation for every pixel",
    "<N> - help",
    "<K> - end the program",
    "",
};

spusteni vAnglictine() {
    spusteni s = vFixtures();
    s.argv = {KRESLO_BIN, "--lang", "en"};
    return s;
}

} // namespace

// The same session in English: the menu, a help page, a load with reports, a drawing
// and its time; the keys are the Czech screens' letters.
TEST(E2eMenu, AnglickySeStejnymiKlavesami) {
    pty_terminal t = spust(vAnglictine());
    ASSERT_TRUE(cekejNaRadky(t, MENU_EN));
    t.posli("n");
    ASSERT_TRUE(t.cekejNaText("<ENTER> - end of help")) << vypisObrazovky(t);
    t.cekejNaKlid();
    EXPECT_EQ(t.radek(0), STRANA1[0]);
    EXPECT_EQ(t.radek(7), "Controls");
    EXPECT_EQ(t.radek(19), "<A> - computation algorithms");
    EXPECT_EQ(t.radek(22), "");
    t.posli("M");
    ASSERT_TRUE(t.cekejNaText("File format")) << vypisObrazovky(t);
    EXPECT_EQ(t.radek(0), "POLYGONS");
    t.posli("\r");
    ASSERT_TRUE(cekejNaRadky(t, MENU_EN));

    t.posli("S");
    ASSERT_TRUE(cekejNaRadky(t, {"Type the name of the file of coordinates (<*> - back to the menu):"}));
    t.posli("spatne.txt\r");
    ASSERT_TRUE(cekejNaRadky(t, {"Polygon 2 is badly given!",
                                 "(The coordinates given do not define a convex planar polygon.)", "",
                                 "Polygon 3 is badly given!", "(A polygon must have at least three vertices!)",
                                 "", "Polygons read correctly: 2", "Press any key."}));
    t.posli(" ");
    ASSERT_TRUE(cekejNaRadky(t, MENU_EN));
    t.posli("z");
    // Without a display the picture comes in half-block cells, on a screen of its own.
    ASSERT_TRUE(t.cekejNaText("\xe2\x96\x80")) << "no picture" << vypisObrazovky(t);
    EXPECT_FALSE(jsouRadky(t, MENU_EN)) << "the menu under the picture" << vypisObrazovky(t);
    t.posli(" ");
    ASSERT_TRUE(cekejNaRadky(t, MENU_EN));
    t.posli("C");
    ASSERT_TRUE(t.cekejNaText("Time needed for the computation by the modified z-buffer: ")) << vypisObrazovky(t);
    t.cekejNaKlid();
    std::string r = t.radek(0);
    EXPECT_TRUE(r.compare(r.size() - 2, 2, " s") == 0 && r[r.size() - 9] == '.') << r;
    EXPECT_EQ(t.radek(2), "The computation pixel by pixel has not been done yet!");
    EXPECT_EQ(t.radek(6), "Press any key to return to the menu.");
    t.posli("x");
    ASSERT_TRUE(cekejNaRadky(t, MENU_EN));
    t.posli("K");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

// Which language a start gives: the option wins over its variable, LANG switches
// nothing, and an unknown language is a usage error that names the option.
TEST(E2eMenu, VolbaJazyka) {
    const struct {
        std::vector<std::string> argumenty, prostredi;
        const std::vector<std::string> *menu;  // nullptr: exit 2
    } pripady[] = {
        {{}, {"KRESLOSTROJ_LANG=en"}, &MENU_EN},
        {{"--lang", "cs"}, {"KRESLOSTROJ_LANG=en"}, &MENU},
        {{"--lang=en"}, {"KRESLOSTROJ_LANG=cs"}, &MENU_EN},
        {{}, {"LANG=en_US.UTF-8", "LC_ALL=en_US.UTF-8", "KRESLOSTROJ_LANG="}, &MENU},
        {{"--lang", "de"}, {}, nullptr},
        {{}, {"KRESLOSTROJ_LANG=english"}, nullptr},
    };
    for (const auto &p : pripady) {
        spusteni s = vFixtures();
        s.argv = {KRESLO_BIN};
        s.argv.insert(s.argv.end(), p.argumenty.begin(), p.argumenty.end());
        s.prostredi.insert(s.prostredi.end(), p.prostredi.begin(), p.prostredi.end());
        std::string co;
        for (const std::string &x : s.argv) co += x + " ";
        for (const std::string &x : p.prostredi) co += x + " ";
        SCOPED_TRACE(co);
        pty_terminal t = spust(s);
        if (!p.menu) {
            EXPECT_EQ(t.cekejNaKonec(), 2);
            t.cti(50);
            EXPECT_NE(t.obrazovka().find("--lang"), std::string::npos) << vypisObrazovky(t);
            continue;
        }
        EXPECT_TRUE(cekejNaRadky(t, *p.menu));
        t.posli("k");
        EXPECT_EQ(t.cekejNaKonec(), 0);
    }
}

// The README's English example, typed as written in the checkout's root: the steps
// of its first session load prekryv.txt by its short name. Only the program's path
// is the build's own, wherever the build tree is.
TEST(E2eMenu, AnglickyPrikladZReadme) {
    std::ifstream f(std::string(KRESLO_ZDROJ) + "/README.md");
    std::vector<std::string> prikazy;
    bool v_oddilu = false;
    for (std::string r; std::getline(f, r);) {
        if (r.rfind("### ", 0) == 0 || r.rfind("## ", 0) == 0) v_oddilu = r == "### In English";
        if (v_oddilu && r.rfind("    ", 0) == 0 && r.find("--lang en") != std::string::npos) prikazy.push_back(r.substr(4));
    }
    ASSERT_EQ(1u, prikazy.size()) << "the example with --lang en under ### In English";
    std::string prikaz = prikazy[0];
    const std::string program = "build/kreslostroj";
    size_t i = prikaz.find(program);
    ASSERT_NE(std::string::npos, i) << prikaz;
    size_t od = i;
    while (od >= 3 && prikaz.compare(od - 3, 3, "../") == 0) od -= 3;
    prikaz.replace(od, i + program.size() - od, KRESLO_BIN);

    spusteni s;
    s.cwd = KRESLO_ZDROJ;
    s.prostredi = {"DISPLAY", "WAYLAND_DISPLAY", "KRESLOSTROJ_LANG"};
    s.argv = {"/bin/sh", "-c", prikaz};
    pty_terminal t = spust(s);
    ASSERT_TRUE(cekejNaRadky(t, MENU_EN)) << prikaz;
    t.posli("S");
    ASSERT_TRUE(cekejNaRadky(t, {"Type the name of the file of coordinates (<*> - back to the menu):"}));
    t.posli("prekryv.txt\r");
    // Every polygon is good: the menu is back at once, with no report.
    EXPECT_TRUE(cekejNaRadky(t, MENU_EN)) << prikaz;
    t.posli("K");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}
