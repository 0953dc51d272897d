// The menu, its commands, the help pages, the timing report and the file prompt,
// run in-process on the null console: keys from a script, the screen as text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/hodiny.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "podpora.h"
#include "scene/scena.h"
#include "texty/texty.h"
#include "ui/menu.h"
#include "ui/napoveda_casy.h"
#include "vzor.h"

using namespace std::string_literals;

namespace {

const std::string FIXTURES = std::string(KRESLO_ZDROJ) + "/tests/fixtures/menu";

const std::string MENU =
    "**********************************KRESLOSTROJ**********************************\n\n"
    "<S> - nacist novy soubor\n<C> - porovnani casu vypoctu\n"
    "<Z> - zobrazit mnohouhelniky pomoci modifikace algoritmu z-buffer\n"
    "<V> - zobrazit mnohouhelniky pomoci vypoctu pro kazdy pixel\n<N> - napoveda\n"
    "<K> - konec programu\n\n";
const std::string BEZ_SCENY = "Nebyl zadan zadny soubor se souradnicemi.\nStiskni cokoliv.\n";
const std::string VYZVA = "Zadej jmeno souboru se souradnicemi (<*> - zpet do menu):\n";
const std::string CASY_NIC =
    "Vypocet modifikovanym algoritmem z-buffer dosud nebyl proveden!\n\n"
    "Vypocet po jednotlivych pixelech dosud nebyl proveden!\n\n\n\n"
    "Stiskni cokoliv pro navrat do menu.";

// The screens shown one after another (each clrscr starts one), and how it ended.
struct Beh {
    std::vector<std::string> obrazovky;
    int kod = -1;       // exit code, -1 when the code under test returned
    size_t zbylo = 0;   // script bytes left unread
};

std::vector<std::string> rozdel(const std::string &prepis) {
    std::vector<std::string> v;
    size_t od = 0;
    for (;;) {
        size_t f = prepis.find('\f', od);
        v.push_back(prepis.substr(od, f == std::string::npos ? std::string::npos : f - od));
        if (f == std::string::npos) break;
        od = f + 1;
    }
    v.erase(v.begin());  // before the first clrscr
    return v;
}

// Script bytes left: read them with getch up to the script's end.
size_t zbyvajici() {
    size_t n = 0;
    while (getch() != KL_KONEC_VSTUPU) n++;
    return n;
}

// Runs f with the script as key codes or, with terminal set, as a terminal's bytes.
template <typename F> Beh spust(const std::string &skript, F &&f, bool terminal = false) {
    zachytavejKonec();
    if (terminal)
        nullTerminal(skript);
    else
        nullKonzole(skript);
    Beh b;
    try {
        f();
    } catch (const KonecProcesu &k) {
        b.kod = k.kod;
    }
    b.obrazovky = rozdel(nullPrepis());
    if (b.kod == -1) b.zbylo = zbyvajici();
    return b;
}

std::string popis(const Beh &b) {
    std::string s = "\nexit " + std::to_string(b.kod) + ", screens:";
    for (const auto &o : b.obrazovky) s += "\n---\n" + o;
    return s;
}

// A clock that a test sets: each reading takes the next value of a list.
std::vector<int64_t> cteni;
size_t cteni_pos = 0;
int64_t dalsiCteni() { return cteni_pos < cteni.size() ? cteni[cteni_pos++] : 1; }
const hodiny_ovladac hodiny_test = {"test", dalsiCteni, 1000.0, nullptr, nullptr};  // waits stay real

struct Prostredi : testing::Test {
    std::optional<TestovaHalda> halda;   // the program's heap during the test
    void SetUp() override {
        jenPametovaObrazovka(64, 48);
        halda.emplace();
        cteni.clear();
        cteni_pos = 0;
        nastavHodiny(&hodiny_test);
    }
    void TearDown() override {
        halda.reset();
        nastavHodiny(nullptr);
        vychoziGrafika();
        nastavKonec(nullptr);
        realnaKonzole();
    }
};

// The menu's own state for the command tests; closes the scene stream at the end.
struct StavTest : Prostredi {
    stav_menu st{};
    void TearDown() override {
        if (st.s) fclose(st.s);
        Prostredi::TearDown();
    }
    Beh kroky(const std::string &skript, int kolik) {
        return spust(skript, [&] {
            for (int i = 0; i < kolik; i++) menuKrok(&st);
        });
    }
};

std::string soubor(const char *jmeno) { return FIXTURES + "/" + jmeno; }

// Keys of a load of the fixture, then more keys.
std::string nactiPak(const char *jmeno, const std::string &dale) {
    std::string s = "S";
    s += soubor(jmeno);
    s += '\n';
    s += dale;
    return s;
}

} // namespace

// ------------------------------------------------------------------- menu ----

using MenuTest = Prostredi;

TEST_F(MenuTest, TabulkaKlaves) {
    struct Pripad {
        std::string skript;
        std::vector<std::string> obrazovky;  // after the first menu; "" = not checked
        int kod;
    } pripady[] = {
        {"C!", {CASY_NIC, MENU}, 0},
        {"c!", {CASY_NIC, MENU}, 0},
        {"Z!", {BEZ_SCENY, MENU}, 0},
        {"z!", {BEZ_SCENY, MENU}, 0},
        {"V!", {BEZ_SCENY, MENU}, 0},
        {"v!", {BEZ_SCENY, MENU}, 0},
        {"S*\n", {VYZVA, MENU}, 0},
        {"s*\n", {VYZVA, MENU}, 0},
        {"N\r", {"", MENU}, 0},
        {"n\r", {"", MENU}, 0},
        {"KC!", {}, 0},
        {"kC!", {}, 0},
        // Not in the table: only the menu again.
        {"x", {MENU}, 0},
        {"1", {MENU}, 0},
        {"\r", {MENU}, 0},
        {"\x1b", {MENU}, 0},
        {" ", {MENU}, 0},
        {"q", {MENU}, 0},
        // An extended key takes both codes: 'Z' here is a scan code, not a command.
        {"\0Z"s, {MENU}, 0},
        {"\0H\0;"s, {MENU, MENU}, 0},
        // Keys after the command's own key wait.
        {"Z\0HC!"s, {BEZ_SCENY, MENU, CASY_NIC, MENU}, 0},
    };
    for (const auto &p : pripady) {
        Beh b = spust(p.skript, [] { menu(&renderery_vyklad); });
        std::string co = testing::PrintToString(p.skript) + popis(b);
        EXPECT_EQ(b.kod, p.kod) << co;
        ASSERT_EQ(b.obrazovky.size(), p.obrazovky.size() + 1) << co;
        EXPECT_EQ(b.obrazovky[0], MENU) << co;
        for (size_t i = 0; i < p.obrazovky.size(); i++)
            if (!p.obrazovky[i].empty()) {
                EXPECT_EQ(b.obrazovky[i + 1], p.obrazovky[i]) << co;
            }
    }
}

TEST_F(MenuTest, KKonciHnedANechavaMenu) {
    Beh b = spust("KS", [] { menu(&renderery_vyklad); });
    EXPECT_EQ(b.kod, 0);
    ASSERT_EQ(b.obrazovky.size(), 1u);
    EXPECT_EQ(nullObrazovka(), MENU);
}

// ------------------------------------------------------------------- help ----

namespace {
int stranka(const std::string &obrazovka) {
    if (obrazovka.rfind("**********************************KRESLOSTROJ", 0) == 0 &&
        obrazovka.find("Ovladani") != std::string::npos)
        return 1;
    if (obrazovka.rfind("ALGORITMY VYPOCTU\n\n", 0) == 0) return 2;
    if (obrazovka.rfind("MNOHOUHELNIKY\n\n", 0) == 0) return 3;
    return 0;
}
} // namespace

TEST_F(MenuTest, NapovedaNavigace) {
    struct Pripad {
        std::string klavesy;       // ENTER is added at the end
        std::vector<int> stranky;  // the page drawn after each screen
    } pripady[] = {
        {"", {1}},
        {"N", {1, 1}},
        {"n", {1, 1}},
        {"A", {1, 2}},
        {"a", {1, 2}},
        {"M", {1, 3}},
        {"m", {1, 3}},
        {"AA", {1, 2, 2}},
        {"MM", {1, 3, 3}},
        {"AMN", {1, 2, 3, 1}},
        {"mAn", {1, 3, 2, 1}},
        {"A\x1b", {1, 2, 2}},
        {"M5x", {1, 3, 3, 3}},
        {"A\0M"s, {1, 2, 2}},   // scan code 'M' is not page 3
        {"M\0\x1c"s, {1, 3, 3}},
        {"\0\r"s, {1, 1}},            // scan code 13 does not leave
        {"Aq k", {1, 2, 2, 2, 2}},
    };
    for (const auto &p : pripady) {
        Beh b = spust(p.klavesy + "\rX", [] { napoveda(); });
        std::string co = testing::PrintToString(p.klavesy) + popis(b);
        EXPECT_EQ(b.kod, -1) << co;  // ENTER returned from the help
        EXPECT_EQ(b.zbylo, 1u) << co;  // and read nothing after it
        std::vector<int> dostal;
        for (const auto &o : b.obrazovky) dostal.push_back(stranka(o));
        EXPECT_EQ(dostal, p.stranky) << co;
    }
}

// A terminal's sequences and late answers are never commands: letters inside them
// (Right ends in 'C', Up in 'A', F4 in 'S', an answer in 'c' or 'K') change no screen;
// a key's sequence only redraws the screen, an answer not even that.
TEST_F(MenuTest, SekvenceTerminaluNejsouPrikazy) {
    struct Pripad {
        std::string bajty;
        bool v_menu;                // menu() or napoveda()
        std::vector<int> stranky;   // the help page of each screen, 0 for another
    } pripady[] = {
        {"\x1b[C", true, {0, 0}},
        {"\x1b[A\x1bOS\x1b[1;5C\x1b", false, {1, 1, 1, 1, 1}},
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c\x1b[6;16;8t", true, {0}},
        {"\x1b[?62;22c\x1b]11;rgb:0000/0000/0000\x07", false, {1}},
    };
    for (const auto &p : pripady) {
        Beh b = spust(p.bajty, [&] { p.v_menu ? menu(&renderery_vyklad) : napoveda(); }, true);
        std::string co = testing::PrintToString(p.bajty) + popis(b);
        std::vector<int> dostal;
        for (const auto &o : b.obrazovky) {
            dostal.push_back(stranka(o));
            if (p.v_menu) {
                EXPECT_EQ(o, MENU) << co;
            }
        }
        EXPECT_EQ(dostal, p.stranky) << co;
        EXPECT_EQ(b.kod, 0) << "the run ends at the end of the input, not earlier: " << co;
    }
}

TEST_F(MenuTest, NapovedaVzdyZacinaNaPrvniStrane) {
    Beh b = spust("NA\rNM\r", [] { menu(&renderery_vyklad); });
    std::vector<int> dostal;
    for (const auto &o : b.obrazovky) dostal.push_back(stranka(o));
    EXPECT_EQ(dostal, (std::vector<int>{0, 1, 2, 0, 1, 3, 0})) << popis(b);
}

TEST_F(MenuTest, NapovedaTextyStranDvaATri) {
    Beh b = spust("AM\r", [] { napoveda(); });
    ASSERT_EQ(b.obrazovky.size(), 3u);
    // Page 2 line 10 keeps its trailing blank, the indented lines their six blanks.
    EXPECT_NE(b.obrazovky[1].find("\n      Nevyhoda algoritmu: pro buffer je potreba alokovat x*6 bytu pameti \n"),
              std::string::npos);
    EXPECT_NE(b.obrazovky[1].find("nez drive popsany.\n\n<N> - popis programu a ovladani\n"), std::string::npos);
    EXPECT_NE(b.obrazovky[2].find("chny mnohouhelniky.\n\n\n<N> - popis"), std::string::npos);
}

// ------------------------------------------------------------ time report ----

TEST_F(MenuTest, CasyCtyriKombinace) {
    // The test clock counts milliseconds.
    struct Pripad {
        int64_t s1, e1, s2, e2;
        std::string text;
    } pripady[] = {
        {0, 0, 0, 0, CASY_NIC},
        {0, 777, 0, 999, CASY_NIC},  // only the start readings decide
        {1000, 3500, 0, 0,
         "Cas potrebny pro vypocet modifikovanym algoritmem z-buffer: 2.500000 s\n\n"
         "Vypocet po jednotlivych pixelech dosud nebyl proveden!\n\n\n\n"
         "Stiskni cokoliv pro navrat do menu."},
        {0, 0, 40, 52,
         "Vypocet modifikovanym algoritmem z-buffer dosud nebyl proveden!\n\n"
         "Cas potrebny pro vypocet po jednotlivych pixelech: 0.012000 s\n\n\n\n"
         "Stiskni cokoliv pro navrat do menu."},
        {5, 5, 100, 12100,  // a drawing shorter than one tick; ten seconds and more widen the field
         "Cas potrebny pro vypocet modifikovanym algoritmem z-buffer: 0.000000 s\n\n"
         "Cas potrebny pro vypocet po jednotlivych pixelech: 12.000000 s\n\n\n\n"
         "Stiskni cokoliv pro navrat do menu."},
    };
    for (const auto &p : pripady) {
        Beh b = spust("\0HX"s, [&] { casy(p.s1, p.e1, p.s2, p.e2); });
        ASSERT_EQ(b.obrazovky.size(), 1u);
        EXPECT_EQ(b.obrazovky[0], p.text);
        EXPECT_EQ(b.zbylo, 1u) << "an extended key ends the report with both its codes";
    }
}

// ----------------------------------------------------------------- prompt ----

namespace {

// A scene stream whose closing the test sees.
int zavreno = 0;
FILE *sledovanyProud() {
    cookie_io_functions_t f{};
    f.close = [](void *) -> int {
        zavreno++;
        return 0;
    };
    return fopencookie(nullptr, "r", f);
}

// A path to a fixture padded with slashes to exactly delka characters.
std::string cestaDelky(size_t delka, const char *jmeno) {
    std::string zacatek = FIXTURES, konec = std::string("/") + jmeno;
    return zacatek + std::string(delka - zacatek.size() - konec.size(), '/') + konec;
}

} // namespace

using VyzvaTest = Prostredi;

TEST_F(VyzvaTest, HranicniPripady) {
    const std::string dobry = soubor("tri.txt");
    const std::string nelze = "Soubor \"%s\" nelze otevrit.\n<Q> - navrat do menu\n<ENTER> - zadat nove jmeno\n";
    auto selhani = [&](const std::string &jmeno) {
        std::string s = nelze;
        return s.replace(s.find("%s"), 2, jmeno);
    };
    struct Pripad {
        std::string skript;               // one more byte 'X' follows, which must stay unread
        int vysledek;
        std::vector<std::string> obrazovky;
    } pripady[] = {
        {"*\n", 0, {VYZVA}},
        {"*zbytek radku\n", 0, {VYZVA}},
        {"a*b\n", 0, {VYZVA}},
        {dobry + "\n", 1, {VYZVA}},
        {"\nq", 0, {VYZVA, selhani("")}},
        {"\nQ", 0, {VYZVA, selhani("")}},
        // Every key but Enter, q and Q is ignored, extended keys with both codes.
        {"nic.tx\nx\0H\0;\0\x10\x1b q"s, 0, {VYZVA, selhani("nic.tx")}},
        {"nic.tx\n\r*\n", 0, {VYZVA, selhani("nic.tx"), VYZVA}},
        {"nic.tx\n\r" + dobry + "\n", 1, {VYZVA, selhani("nic.tx"), VYZVA}},
        {" " + dobry + "\nq", 0, {VYZVA, selhani(" " + dobry)}},  // used as typed
        {FIXTURES + "\nq", 0, {VYZVA, selhani(FIXTURES)}},       // a directory
        // 511 characters are the name; the 512th and the rest of the line go.
        {cestaDelky(511, "tri.txt") + "*zbytek\n", 1, {VYZVA}},
        {cestaDelky(511, "tri.txt") + "\n", 1, {VYZVA}},
        {cestaDelky(510, "tri.txt") + "*\n", 0, {VYZVA}},
        {cestaDelky(512, "tri.txt") + "\nq", 0, {VYZVA, selhani(cestaDelky(512, "tri.txt").substr(0, 511))}},
    };
    for (const auto &p : pripady) {
        FILE *s = nullptr;
        int16_t v = -1;
        Beh b = spust(p.skript + "X", [&] { v = novySoubor(&s); });
        std::string co = testing::PrintToString(p.skript.substr(0, 80)) + popis(b);
        EXPECT_EQ(b.kod, -1) << co;
        EXPECT_EQ(v, p.vysledek) << co;
        EXPECT_EQ(s != nullptr, p.vysledek == 1) << co;
        EXPECT_EQ(b.zbylo, 1u) << co;
        EXPECT_EQ(b.obrazovky, p.obrazovky) << co;
        if (s) {
            EXPECT_EQ(getc(s), '3') << "the stream stands at the start of the file";
            fclose(s);
        }
    }
}

TEST_F(VyzvaTest, StaryProudZavrenJenPoUspechu) {
    FILE *s = sledovanyProud();
    ASSERT_NE(s, nullptr);
    FILE *puvodni = s;
    zavreno = 0;
    for (const char *skript : {"*\n", "nic.tx\nq", "nic.tx\n\r*\n"}) {
        Beh b = spust(skript, [&] { novySoubor(&s); });
        EXPECT_EQ(s, puvodni);
        EXPECT_EQ(zavreno, 0) << skript;
    }
    int16_t v = 0;
    spust(soubor("tri.txt") + "\n", [&] { v = novySoubor(&s); });
    EXPECT_EQ(v, 1);
    EXPECT_EQ(zavreno, 1);
    EXPECT_NE(s, puvodni);
    if (s && s != puvodni) fclose(s);
}

// The end of the input at the prompt or on its failure screen: the prompt returns 0
// without ending the process, and the menu's load command then ends the run as on
// quit, the prompt's screen left as it is.
TEST_F(VyzvaTest, KonecVstupuVraciNulu) {
    for (const char *skript : {"", "nic.txt\n"}) {
        FILE *s = nullptr;
        int16_t v = -1;
        Beh b = spust(skript, [&] { v = novySoubor(&s); });
        EXPECT_EQ(b.kod, -1) << skript;
        EXPECT_EQ(v, 0) << skript;
        EXPECT_EQ(s, nullptr) << skript;

        stav_menu st{};
        b = spust(skript, [&] { nactiScenu(&st); });
        EXPECT_EQ(b.kod, 0) << skript;
        ASSERT_FALSE(b.obrazovky.empty());
        EXPECT_NE(b.obrazovky.back().find(*skript ? "nelze otevrit" : "Zadej jmeno"), std::string::npos)
            << popis(b);
    }
}

// ------------------------------------------------------------------ loads ----

using NacteniTest = StavTest;

TEST_F(NacteniTest, TriNacteniUvolnujiKazdePoleJednou) {
    std::vector<std::set<void *>> pole;  // the arrays of each load's scene
    const char *soubory[] = {"pet.txt", "tri.txt", "sedm.txt"};
    const int pocty[] = {5, 3, 7};
    for (int k = 0; k < 3; k++) {
        Beh b = kroky(nactiPak(soubory[k], ""), 1);
        ASSERT_EQ(b.kod, -1) << popis(b);
        // No report, so no message: the reader's screen is the last one.
        EXPECT_EQ(b.obrazovky.size(), 3u) << popis(b);
        ASSERT_EQ(st.poc, pocty[k]);
        EXPECT_EQ(st.nacteny_data, 1);
        std::set<void *> tato;
        for (int j = 0; j < st.poc; j++) {
            EXPECT_EQ(st.mn[j].barva, j + 1);
            EXPECT_EQ(st.mn[j].body, st.mn2[j].body);
            tato.insert(st.mn[j].body);
            tato.insert(st.mn[j].pol);
        }
        EXPECT_EQ(tato.size(), static_cast<size_t>(2 * pocty[k]));
        pole.push_back(tato);
        // Freed so far: the arrays of the scenes replaced, each once; none of the active.
        for (int z = 0; z < k; z++)
            for (void *p : pole[z]) EXPECT_EQ(halda->vracene.count(p), 1u) << "load " << k + 1 << ", scene " << z + 1;
        for (void *p : tato) EXPECT_EQ(halda->vracene.count(p), 0u) << "load " << k + 1;
        // A block freed twice fails the test in the heap itself.
    }
}

TEST_F(NacteniTest, NeuspesneNacteniNechavaScenuICasy) {
    cteni = {1000, 1250};
    Beh b = kroky(nactiPak("pet.txt", "Z!"), 2);
    ASSERT_EQ(st.poc, 5);
    EXPECT_EQ(st.start1, 1000);
    EXPECT_EQ(st.end1, 1250);
    mnohouhelnik pred[MAX_MNOHOUHELNIKU];
    memcpy(pred, st.mn, sizeof pred);

    b = kroky(nactiPak("nic.txt", "!C!"), 2);
    EXPECT_EQ(st.poc, 5);
    EXPECT_EQ(st.nacteny_data, 1);
    EXPECT_EQ(memcmp(pred, st.mn, sizeof pred), 0);
    for (int j = 0; j < 5; j++) {  // the reader frees only its rejected polygons' arrays
        EXPECT_EQ(halda->vracene.count(pred[j].body), 0u);
        EXPECT_EQ(halda->vracene.count(pred[j].pol), 0u);
    }
    ASSERT_GE(b.obrazovky.size(), 5u) << popis(b);
    const std::string &cteni_obr = b.obrazovky[2];
    EXPECT_NE(cteni_obr.find("V danem souboru neni zadny spravne zadany zobrazitelny mnohouhelnik.\n"
                             "Stiskni cokoliv.\n"),
              std::string::npos)
        << popis(b);
    EXPECT_EQ(cteni_obr.find("Spravne nactenych"), std::string::npos);
    EXPECT_EQ(b.obrazovky[4].rfind("Cas potrebny pro vypocet modifikovanym algoritmem z-buffer: 0.250000 s\n\nVy", 0),
              0u)
        << popis(b);

    // A good load after it clears the readings.
    kroky(nactiPak("tri.txt", ""), 1);
    EXPECT_EQ(st.poc, 3);
    EXPECT_EQ(st.start1, 0);
    EXPECT_EQ(st.end1, 0);
    for (int j = 0; j < 5; j++) {
        EXPECT_EQ(halda->vracene.count(pred[j].body), 1u);
        EXPECT_EQ(halda->vracene.count(pred[j].pol), 1u);
    }
}

TEST_F(NacteniTest, ChybnePolygonyHlaseniAPocet) {
    Beh b = kroky(nactiPak("spatne.txt", "!"), 1);
    ASSERT_EQ(b.obrazovky.size(), 3u) << popis(b);
    const std::string &o = b.obrazovky[2];
    const std::string konec = "Spravne nactenych mnohouhelniku: 2\nStiskni cokoliv.\n";
    ASSERT_GE(o.size(), konec.size());
    EXPECT_EQ(o.substr(o.size() - konec.size()), konec) << o;
    EXPECT_NE(o.find(texty_cs.hlasky[3]), std::string::npos) << o;  // the report is above the count
    EXPECT_EQ(st.poc, 2);
    EXPECT_EQ(b.zbylo, 0u);
}

TEST_F(NacteniTest, NejvyssePatnactMnohouhelniku) {
    kroky(nactiPak("sestnact.txt", "!"), 1);
    EXPECT_EQ(st.poc, 15);
}

TEST_F(NacteniTest, ZrusenaVyzvaNicNemeni) {
    kroky(nactiPak("pet.txt", ""), 1);
    FILE *s = st.s;
    Beh b = kroky("S*\nSneni.txt\nq", 2);
    EXPECT_EQ(st.s, s);
    EXPECT_EQ(st.poc, 5);
    EXPECT_EQ(st.novy_soub, 0);
    EXPECT_TRUE(halda->vracene.empty());
}

// ---------------------------------------------------------------- drawing ----

using KresleniTest = StavTest;

TEST_F(KresleniTest, CasyZDruhehoKresleniAObouAlgoritmu) {
    cteni = {100, 300, 1000, 1600, 2000, 2003};
    Beh b = kroky(nactiPak("tri.txt", "Z!Z\0HV!C!"s), 5);
    ASSERT_EQ(b.kod, -1) << popis(b);
    EXPECT_EQ(b.zbylo, 0u) << "each picture waits for exactly one key";
    EXPECT_EQ(st.start1, 1000);
    EXPECT_EQ(st.end1, 1600);
    EXPECT_EQ(st.start2, 2000);
    EXPECT_EQ(st.end2, 2003);
    EXPECT_EQ(b.obrazovky.back().rfind("Cas potrebny pro vypocet modifikovanym algoritmem z-buffer: 0.600000 s\n\nCa", 0),
              0u)
        << popis(b);
    EXPECT_NE(b.obrazovky.back().find("pixelech: 0.003000 s\n"), std::string::npos);
    EXPECT_EQ(grafOtevrena(), 0);
    EXPECT_EQ(st.maxx, 63);
    EXPECT_EQ(st.maxy, 47);
}

TEST_F(KresleniTest, BezScenyNeotviraGrafiku) {
    Beh b = kroky("Z!V!", 2);
    EXPECT_EQ(st.start1, 0);
    EXPECT_EQ(st.start2, 0);
    ASSERT_EQ(b.obrazovky.size(), 4u) << popis(b);
    EXPECT_EQ(b.obrazovky[1], BEZ_SCENY);
    EXPECT_EQ(b.obrazovky[3], BEZ_SCENY);
}

TEST_F(KresleniTest, ZbufBezPametiNechavaPredchoziCasy) {
    cteni = {100, 300, 1000, 1600};
    kroky(nactiPak("tri.txt", "Z!"), 2);
    ASSERT_EQ(st.start1, 100);
    halda->zbyva = 0;  // the row buffer cannot be had
    Beh b = kroky("Z!C!", 2);
    halda->zbyva = -1;
    EXPECT_EQ(b.zbylo, 0u) << "only the renderer's own key wait" << popis(b);
    EXPECT_EQ(st.start1, 100);
    EXPECT_EQ(st.end1, 300);
    EXPECT_EQ(grafOtevrena(), 0);
}
