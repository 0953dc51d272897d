// The prompt's line editor without a console: keys applied to a line state, the
// history, and completion over fixed folder listings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/radek.h"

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

} // namespace
