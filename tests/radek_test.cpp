// The prompt's line editor without a console: keys applied to a line state, the
// history, and completion over fixed folder listings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "platform/bez_obrazovky.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "platform/radek.h"
#include "podpora.h"

using namespace std::string_literals;

namespace {

// Keys written as getch gives them: an extended key is 0 and its scan code.
const std::string VLEVO = "\0K"s, VPRAVO = "\0M"s, HOME = "\0G"s, END = "\0O"s, DELETE = "\0S"s,
                  NAHORU = "\0H"s, DOLU = "\0P"s, F1 = "\0;"s;
const std::string BS = "\b", TAB = "\t", ENTER = "\r", CTRL_A = "\x01", CTRL_E = "\x05", CTRL_K = "\x0b",
                  CTRL_U = "\x15";

// Applies the keys; the result of the last one.
radek_vysledek stiskni(radek_stav *s, const std::string &klavesy) {
    radek_vysledek v = RK_NIC;
    for (size_t i = 0; i < klavesy.size(); i++) {
        int kod = static_cast<unsigned char>(klavesy[i]);
        int scan = 0;
        if (kod == 0 && i + 1 < klavesy.size()) scan = static_cast<unsigned char>(klavesy[++i]);
        v = radekKlavesa(s, kod, scan);
    }
    return v;
}

// The line with '|' where the cursor stands.
std::string sKurzorem(const radek_stav &s) {
    return s.text.substr(0, s.kurzor) + "|" + s.text.substr(s.kurzor);
}

std::string popis(const std::string &klavesy) { return "keys " + testing::PrintToString(klavesy); }

TEST(Radek, Upravy) {
    struct {
        std::string klavesy;
        std::string cekany;  // text with '|' at the cursor
    } pripady[] = {
        {"abc", "abc|"},
        {"abc" + VLEVO, "ab|c"},
        {"abc" + VLEVO + VLEVO + "x", "ax|bc"},
        {"abc" + VLEVO + VPRAVO + VPRAVO, "abc|"},      // Right stops at the end
        {"ab" + VLEVO + VLEVO + VLEVO, "|ab"},          // Left stops at the start
        {"abc" + HOME + "x", "x|abc"},
        {"abc" + HOME + END + "x", "abcx|"},
        {"abc" + CTRL_A + "x" + CTRL_E + "y", "xabcy|"},
        {"abc" + BS, "ab|"},
        {"abc" + VLEVO + BS, "a|c"},
        {"abc" + HOME + BS, "|abc"},
        {"abc" + HOME + DELETE, "|bc"},
        {"abc" + VLEVO + DELETE, "ab|"},
        {"abc" + DELETE, "abc|"},
        {"abcd" + VLEVO + VLEVO + CTRL_U, "|cd"},
        {"abcd" + VLEVO + VLEVO + CTRL_K, "ab|"},
        {"abcd" + CTRL_U + "x", "x|"},
        // A name typed with the cursor keys in the middle of it.
        {"prekryv.tx" + VLEVO + VPRAVO + "t", "prekryv.txt|"},
        // Control codes, Escape, DEL and keys that edit nothing never become text.
        {"a\x1b\x02\x7f\x0e\x1f" + F1 + "\0\0"s + "\0R"s + "b", "ab|"},
        // Bytes from 128 on are part of a name.
        {"\xe9\xfa", "\xe9\xfa|"},
        // A UTF-8 letter is one character: the cursor steps over it, Backspace and
        // Delete remove all of it.
        {"p\xc5\x99\xc3\xadli\xc5\xa1" + BS, "p\xc5\x99\xc3\xadli|"},
        {"\xc4\x8dtverec" + HOME + VPRAVO + "X", "\xc4\x8dX|tverec"},
        {"a\xc4\x8d" + VLEVO + "x", "ax|\xc4\x8d"},
        {"a\xc4\x8d" + HOME + VPRAVO + DELETE, "a|"},
        {"\xf0\x9f\x98\x80" + VLEVO + "x" + END + BS, "x|"},
        // Bytes that make no character are kept as typed, one character each.
        {"\xc4" "a", "\xc4" "a|"},
        {"\x8d\x8d" + BS, "\x8d|"},
        {"\xc4" + VLEVO, "|\xc4"},
        {"\x9b" "2J", "\x9b" "2J|"},
        {"\xe0\x80\x80", "\xe0\x80\x80|"},
        // Deleting the byte between a letter's two halves joins them: the cursor
        // goes to its end.
        {"\xc4x\x8d" + VLEVO + BS, "\xc4\x8d|"},
        // So does typing a byte that completes a letter with the bytes around the
        // cursor: E0 A0 80 is U+0800.
        {"\xe0\x80" + VLEVO + "\xa0", "\xe0\xa0\x80|"},
        {"a\xf0\x80\x80" + VLEVO + VLEVO + "\x9f" + "b", "a\xf0\x9f\x80\x80" "b|"},
        // Up and Down without a history do nothing.
        {"ab" + NAHORU + DOLU, "ab|"},
    };
    for (const auto &p : pripady) {
        radek_stav s;
        radekZacni(&s, nullptr, nullptr);
        stiskni(&s, p.klavesy);
        EXPECT_EQ(sKurzorem(s), p.cekany) << popis(p.klavesy);
    }
}

TEST(Radek, NejvyseMaxZnaku) {
    radek_stav s;
    radekZacni(&s, nullptr, nullptr);
    stiskni(&s, std::string(RADEK_MAX, 'a') + "bc");
    EXPECT_EQ(s.text, std::string(RADEK_MAX, 'a'));
    stiskni(&s, HOME + "x");
    EXPECT_EQ(s.text, std::string(RADEK_MAX, 'a')) << "a full line takes nothing in the middle either";
    EXPECT_EQ(s.kurzor, 0u);
    stiskni(&s, DELETE + "x");
    EXPECT_EQ(sKurzorem(s), "x|" + std::string(RADEK_MAX - 1, 'a'));
    // A letter that does not fit whole does not go in at all.
    radekZacni(&s, nullptr, nullptr);
    stiskni(&s, std::string(RADEK_MAX - 1, 'a') + "\xc4\x8d");
    EXPECT_EQ(s.text, std::string(RADEK_MAX - 1, 'a'));
    // The first bytes of a letter that another key cuts short are bytes of their own:
    // as many go in as fit.
    radekZacni(&s, nullptr, nullptr);
    stiskni(&s, std::string(RADEK_MAX - 1, 'a') + "\xf0\x9f\x98" + "x");
    EXPECT_EQ(s.text, std::string(RADEK_MAX - 1, 'a') + "\xf0");
    radekZacni(&s, nullptr, nullptr);
    stiskni(&s, std::string(RADEK_MAX - 2, 'a') + "\xf0\x9f\x98" + END);
    EXPECT_EQ(s.text, std::string(RADEK_MAX - 2, 'a') + "\xf0\x9f");
}

TEST(Radek, Historie) {
    struct {
        std::string klavesy;
        std::string cekany;
    } pripady[] = {
        {NAHORU, "b.txt|"},
        {NAHORU + NAHORU, "a.txt|"},
        {NAHORU + NAHORU + NAHORU, "a.txt|"},             // the oldest stays
        {NAHORU + NAHORU + DOLU, "b.txt|"},
        {"ne" + VLEVO + NAHORU + DOLU, "ne|"},            // the new line comes back
        {"ne" + NAHORU + BS + BS + DOLU, "ne|"},          // an older line edited is not kept
        {NAHORU + VLEVO + "x", "b.txx|t"},               // a recalled line edits as typed
        {"ne" + DOLU, "ne|"},
    };
    for (const auto &p : pripady) {
        radek_historie h{{"a.txt", "b.txt"}};
        radek_stav s;
        radekZacni(&s, &h, nullptr);
        stiskni(&s, p.klavesy);
        EXPECT_EQ(sKurzorem(s), p.cekany) << popis(p.klavesy);
        EXPECT_EQ(h.radky, (std::vector<std::string>{"a.txt", "b.txt"})) << "browsing changes no entry";
    }
}

TEST(Radek, EnterPridavaDoHistorie) {
    radek_historie h;
    radek_stav s;
    // Empty lines and a repeat of the newest line are not added.
    for (const char *radek : {"a.txt", "", "b.txt", "b.txt", "a.txt"}) {
        radekZacni(&s, &h, nullptr);
        EXPECT_EQ(stiskni(&s, radek + ENTER), RK_HOTOVO) << radek;
        EXPECT_EQ(s.text, radek);
    }
    EXPECT_EQ(h.radky, (std::vector<std::string>{"a.txt", "b.txt", "a.txt"}));
    radekZacni(&s, &h, nullptr);
    stiskni(&s, NAHORU + NAHORU);
    EXPECT_EQ(s.text, "b.txt");

    for (size_t i = 0; i < RADEK_HISTORIE_MAX + 5; i++) radekDoHistorie(&h, std::to_string(i));
    ASSERT_EQ(h.radky.size(), RADEK_HISTORIE_MAX) << "the oldest lines go";
    EXPECT_EQ(h.radky.front(), "5");
    EXPECT_EQ(h.radky.back(), std::to_string(RADEK_HISTORIE_MAX + 4));
}

// A fixed file system: the current folder and its subfolder "sub/".
std::vector<radek_polozka> pevnaSlozka(const std::string &slozka) {
    if (slozka.empty())
        return {{"prekryv2.txt", false}, {"pet.txt", false}, {"prekryv.txt", false}, {"sub", true},
                {".skryty", false},      {".", true},        {"..", true},           {"zlo\x1b[2J", false},
                {"sada", true},          {"sada.txt", false}};
    if (slozka == "sub/") return {{"vnitrni.txt", false}, {"hloub", true}};
    if (slozka == "../") return {{"radek", true}};
    if (slozka == "cz/") return {{"\xc4\x8d" "aj", false}, {"\xc4\x87" "ep", false}};
    return {};
}

TEST(Radek, Doplneni) {
    struct {
        std::string klavesy;
        std::string cekany;
        radek_vysledek posledni;  // what the last key did
        std::vector<std::string> nabidka;
    } pripady[] = {
        {"pe" + TAB, "pet.txt|", RK_ZMENA, {}},
        // Several: the shared part first, the second Tab lists them.
        {"pr" + TAB, "prekryv|", RK_ZMENA, {}},
        {"pr" + TAB + TAB, "prekryv|", RK_NABIDKA, {"prekryv.txt", "prekryv2.txt"}},
        {"pr" + TAB + TAB + TAB, "prekryv|", RK_NABIDKA, {"prekryv.txt", "prekryv2.txt"}},
        {"p" + TAB, "p|", RK_NIC, {}},
        {"p" + TAB + TAB, "p|", RK_NABIDKA, {"pet.txt", "prekryv.txt", "prekryv2.txt"}},
        // Another key between two Tabs starts the count again.
        {"p" + TAB + "x" + BS + TAB, "p|", RK_NIC, {}},
        // A folder gets its '/', and completion goes on inside it.
        {"su" + TAB, "sub/|", RK_ZMENA, {}},
        {"su" + TAB + "v" + TAB, "sub/vnitrni.txt|", RK_ZMENA, {}},
        {"sub/" + TAB + TAB, "sub/|", RK_NABIDKA, {"hloub/", "vnitrni.txt"}},
        {"../r" + TAB, "../radek/|", RK_ZMENA, {}},
        // A folder and a file sharing the whole typed part: both listed, folder marked.
        {"sad" + TAB, "sada|", RK_ZMENA, {}},
        {"sada" + TAB + TAB, "sada|", RK_NABIDKA, {"sada/", "sada.txt"}},
        // None, or a folder that lists nothing: nothing happens.
        {"x" + TAB + TAB, "x|", RK_NIC, {}},
        {"nic/" + TAB + TAB, "nic/|", RK_NIC, {}},
        // Hidden entries only for a typed dot; ".", ".." and names with control bytes never.
        {TAB + TAB, "|", RK_NABIDKA, {"pet.txt", "prekryv.txt", "prekryv2.txt", "sada/", "sada.txt", "sub/"}},
        {"." + TAB, ".skryty|", RK_ZMENA, {}},
        {"z" + TAB + TAB, "z|", RK_NIC, {}},
        // The part before the cursor is completed; the rest of the line stays.
        {"pe!" + VLEVO + TAB, "pet.txt|!", RK_ZMENA, {}},
        // Names that differ inside a letter share none of it.
        {"cz/" + TAB, "cz/|", RK_NIC, {}},
        {"cz/" + TAB + TAB, "cz/|", RK_NABIDKA, {"\xc4\x87" "ep", "\xc4\x8d" "aj"}},
        // A complete name completes no further.
        {"pet.txt" + TAB, "pet.txt|", RK_NIC, {}},
    };
    for (const auto &p : pripady) {
        radek_stav s;
        radekZacni(&s, nullptr, pevnaSlozka);
        radek_vysledek v = stiskni(&s, p.klavesy);
        EXPECT_EQ(sKurzorem(s), p.cekany) << popis(p.klavesy);
        EXPECT_EQ(v, p.posledni) << popis(p.klavesy);
        if (v == RK_NABIDKA) {
            EXPECT_EQ(s.nabidka, p.nabidka) << popis(p.klavesy);
        }
    }
}

TEST(Radek, DoplneniNejvyseMaxZnaku) {
    radek_stav s;
    radekZacni(&s, nullptr, pevnaSlozka);
    stiskni(&s, std::string(RADEK_MAX - 5, 'x') + HOME + "pe");
    stiskni(&s, TAB);
    EXPECT_EQ(s.text.size(), RADEK_MAX);
    EXPECT_EQ(s.text.substr(0, 5), "pet.t") << "what does not fit is left off";
}

// ------------------------------------------------- the reader, null console ----

// The lines a script types, as ctiZnakRadku hands them out ('\n' kept), up to -1.
std::string radkyZ(const std::string &skript) {
    nullKonzole(skript);
    std::string v;
    for (int c; (c = ctiZnakRadku()) != -1;) v += static_cast<char>(c);
    return v;
}

std::vector<std::string> obrazovka() {
    std::vector<std::string> v;
    for (int r = 0; r < KONZ_RADKU; r++) v.push_back(konzoleRadek(r));
    while (!v.empty() && v.back().empty()) v.pop_back();
    return v;
}

struct VeSlozce {
    char puvodni[4096];
    explicit VeSlozce(const std::string &slozka) {
        EXPECT_NE(getcwd(puvodni, sizeof puvodni), nullptr);
        EXPECT_EQ(chdir(slozka.c_str()), 0);
    }
    ~VeSlozce() { EXPECT_EQ(chdir(puvodni), 0); }
};

// The same editing with keys from the null console's script: the line on the screen
// (echoed into the cells only, the transcript keeps what the program wrote), the
// line handed out, the cursor left below it.
TEST(RadekNaKonzoli, UpravyNaObrazovce) {
    struct {
        std::string skript;
        std::string radky;                 // what ctiZnakRadku hands out
        std::vector<std::string> obrazovka;
        int kurzor_s, kurzor_r;
    } pripady[] = {
        {"ab" + VLEVO + "x" + END + "c\n", "axbc\n", {"axbc"}, 0, 1},
        // CR LF is one line end; the second line starts below the first.
        {"ab\r\ncd\n", "ab\ncd\n", {"ab", "cd"}, 0, 2},
        {"\n", "\n", {}, 0, 1},
        // A long line wraps; a shorter one drawn over it leaves nothing behind.
        {std::string(85, 'x') + CTRL_U + "kratky\n", "kratky\n", {"kratky"}, 0, 1},
        {std::string(80, 'y') + "\n", std::string(80, 'y') + "\n", {std::string(80, 'y')}, 0, 1},
        // A line that wraps at the bottom scrolls the screen and is still edited in
        // place; its Enter scrolls once more.
        {std::string(24, '\n') + std::string(100, 'z') + HOME + "a\n",
         std::string(24, '\n') + "a" + std::string(100, 'z') + "\n",
         []() {
             std::vector<std::string> v(22);
             std::string prvni(80, 'z');
             prvni[0] = 'a';
             v.push_back(prvni);
             v.push_back(std::string(21, 'z'));
             return v;
         }(),
         0, 24},
        // UTF-8 letters take a cell each; a C1 byte shows as a mark, never raw.
        {"p\xc5\x99\xc3\xadli\xc5\xa1.txt\n", "p\xc5\x99\xc3\xadli\xc5\xa1.txt\n", {"p\xc5\x99\xc3\xadli\xc5\xa1.txt"}, 0, 1},
        {"a\xc5\x99" + BS + "b\n", "ab\n", {"ab"}, 0, 1},
        {"\xc4\x8dtverec" + HOME + VPRAVO + "X\n", "\xc4\x8dXtverec\n", {"\xc4\x8dXtverec"}, 0, 1},
        {"\x9b" "2J\xff\n", "\x9b" "2J\xff\n", {"?2J?"}, 0, 1},
        {std::string(79, 'x') + "\xc5\x99y\n", std::string(79, 'x') + "\xc5\x99y\n",
         {std::string(79, 'x') + "\xc5\x99", "y"}, 0, 2},
        // The input ends in the line: the line without a line end, then -1.
        {"abc", "abc", {"abc"}, 0, 1},
        {"", "", {}, 0, 0},
    };
    for (const auto &p : pripady) {
        EXPECT_EQ(radkyZ(p.skript), p.radky) << popis(p.skript);
        EXPECT_EQ(obrazovka(), p.obrazovka) << popis(p.skript);
        int s, r;
        kpoziceCti(&s, &r);
        EXPECT_EQ(s, p.kurzor_s) << popis(p.skript);
        EXPECT_EQ(r, p.kurzor_r) << popis(p.skript);
        EXPECT_EQ(nullPrepis(), "") << popis(p.skript);
    }
    realnaKonzole();
}

TEST(RadekNaKonzoli, ZbytekRadkuZahozen) {
    nullKonzole("a*b\nc\n");
    EXPECT_EQ(ctiZnakRadku(), 'a');
    EXPECT_EQ(ctiZnakRadku(), '*');
    zahodZbytekRadku();
    EXPECT_EQ(ctiZnakRadku(), 'c');
    EXPECT_EQ(ctiZnakRadku(), '\n');
    // A new console forgets the rest of a line read from the old one.
    nullKonzole("a*b\n");
    EXPECT_EQ(ctiZnakRadku(), 'a');
    nullKonzole("c\n");
    EXPECT_EQ(ctiZnakRadku(), 'c');
    realnaKonzole();
}

// Up recalls the lines of earlier prompts in the run.
TEST(RadekNaKonzoli, HistorieBehu) {
    EXPECT_EQ(radkyZ("prvni.txt\ndruhy.txt\n" + NAHORU + NAHORU + "\n" + NAHORU + BS + "X\n"),
              "prvni.txt\ndruhy.txt\nprvni.txt\nprvni.txX\n");
    realnaKonzole();
}

// Tab in a folder of files: the second Tab lists the candidates under the line
// and the line is drawn again below the list.
TEST(RadekNaKonzoli, TabVypisPodRadkem) {
    VeSlozce v(std::string(KRESLO_ZDROJ) + "/tests/fixtures/radek");
    EXPECT_EQ(radkyZ("p" + TAB + TAB + "e" + TAB + "\n"), "petice.txt\n");
    EXPECT_EQ(obrazovka(), (std::vector<std::string>{"p", "petice.txt    prekryv.txt   prekryv2.txt", "petice.txt"}));
    realnaKonzole();
}

// A folder of more names than are listed without asking: the second Tab asks first,
// y lists them in columns, n lists nothing; the line comes back below either way.
TEST(RadekNaKonzoli, TabMnohoJmenSeNejdrivZepta) {
    char vzor[] = "/tmp/radek_mnoho_XXXXXX";
    ASSERT_NE(mkdtemp(vzor), nullptr);
    for (int i = 0; i < 101; i++) {
        char jmeno[32];
        snprintf(jmeno, sizeof jmeno, "%s/f%03d", vzor, i);
        FILE *f = fopen(jmeno, "w");
        ASSERT_NE(f, nullptr);
        fclose(f);
    }
    {
        VeSlozce v(vzor);
        const std::string otazka = "Display all 101 possibilities? (y or n)";
        EXPECT_EQ(radkyZ("f" + TAB + TAB + "xn\n"), "f\n");
        EXPECT_EQ(obrazovka(), (std::vector<std::string>{"f", otazka, "f"}));
        EXPECT_EQ(radkyZ("f" + TAB + TAB + "y\n"), "f\n");
        std::vector<std::string> o = obrazovka();
        ASSERT_EQ(o.size(), 3u + 8u) << "101 names of 6 cells in 13 columns";
        EXPECT_EQ(o[1], otazka);
        EXPECT_EQ(o[2].substr(0, 12), "f000  f008  ");
        EXPECT_EQ(o.back(), "f");
        EXPECT_EQ(radkyZ("f" + TAB + TAB), "f") << "the input ends at the question";
        // A hundred are listed at once.
        remove("f100");
        EXPECT_EQ(radkyZ("f0" + TAB + TAB + "\n"), "f0\n");
        EXPECT_EQ(obrazovka().size(), 2u + 8u);
    }
    for (int i = 0; i < 100; i++) {
        char jmeno[48];
        snprintf(jmeno, sizeof jmeno, "%s/f%03d", vzor, i);
        remove(jmeno);
    }
    rmdir(vzor);
    realnaKonzole();
}

} // namespace
