// The language tables: every text in every language, English screens laid out as
// the Czech ones, and the choice of the active table.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "podpora.h"
#include "scene/scena.h"
#include "texty/texty.h"
#include "ui/menu.h"
#include "ui/napoveda_casy.h"

namespace {

const std::string FIXTURES = std::string(KRESLO_ZDROJ) + "/tests/fixtures/menu";

// A table is nothing but text fields, so its keys can be walked in order.
static_assert(std::is_standard_layout_v<texty> && sizeof(texty) % sizeof(const char *) == 0);
constexpr size_t KLICU = sizeof(texty) / sizeof(const char *);

std::array<const char *, KLICU> klice(const texty &t) {
    std::array<const char *, KLICU> a;
    std::memcpy(a.data(), &t, sizeof t);
    return a;
}

// The conversions of a format in order ("%d", "%8.6f", "%s"; "%%" is none).
std::vector<std::string> konverze(const std::string &s) {
    std::vector<std::string> v;
    for (size_t i = s.find('%'); i != std::string::npos; i = s.find('%', i + 1)) {
        size_t j = s.find_first_of("diouxXeEfFgGaAcspn%", i + 1);
        if (j == std::string::npos) break;
        if (s[j] != '%') v.push_back(s.substr(i, j - i + 1));
        i = j;
    }
    return v;
}

// The keys a text names, "<S>", "<ENTER>", in order.
std::vector<std::string> klavesy(const std::string &s) {
    std::vector<std::string> v;
    for (size_t i = s.find('<'); i != std::string::npos; i = s.find('<', i + 1)) {
        size_t j = s.find('>', i);
        if (j == std::string::npos) break;
        v.push_back(s.substr(i, j - i + 1));
    }
    return v;
}

std::vector<std::string> radky(const std::string &s) {
    std::vector<std::string> v(1);
    for (char c : s) {
        if (c == '\n') v.emplace_back();
        else v.back() += c;
    }
    return v;
}

// Every key is set in every language; another language's text has the Czech text's
// line breaks, conversions and keys, is plain printable ASCII and has no row wider
// than 79 columns (80 would wrap on the console).
TEST(Texty, KazdyKlicVKazdemJazyce) {
    const auto cs = klice(texty_cs);
    for (int j = 0; j < pocet_jazyku; j++) {
        const auto t = klice(*jazyky[j].t);
        for (size_t k = 0; k < KLICU; k++) {
            SCOPED_TRACE(std::string(jazyky[j].kod) + ", key " + std::to_string(k) + ", Czech: " +
                         (cs[k] ? cs[k] : "(none)"));
            ASSERT_NE(nullptr, cs[k]);
            ASSERT_NE(nullptr, t[k]);
            const std::string c = cs[k], s = t[k];
            EXPECT_EQ(radky(c).size(), radky(s).size()) << s;
            EXPECT_EQ(konverze(c), konverze(s)) << s;
            EXPECT_EQ(klavesy(c), klavesy(s)) << s;
            for (char z : s) EXPECT_TRUE(z == '\n' || (z >= 32 && z <= 126)) << s;
            for (const std::string &r : radky(s)) EXPECT_LE(r.size(), 79u) << r;
        }
    }
}

// The rows of each screen a run wrote: the transcript cut at every clear and every
// line break.
std::vector<std::vector<std::string>> obrazovky(const std::string &prepis) {
    std::vector<std::vector<std::string>> v;
    size_t od = prepis.find('\f');
    while (od != std::string::npos) {
        size_t f = prepis.find('\f', od + 1);
        v.push_back(radky(prepis.substr(od + 1, f == std::string::npos ? f : f - od - 1)));
        od = f;
    }
    return v;
}

// One key at the menu and its command, from a fresh state; the scene stream it may
// open is closed again.
void menuJednouKlavesou() {
    stav_menu st{};
    menuKrok(&st);
    if (st.s) fclose(st.s);
}

// Runs f with the keys of skript in the language t, on the null console. The heap is
// the tests' own, so the arrays of a scene the menu keeps are given back after it.
std::vector<std::vector<std::string>> beh(const texty *t, const std::string &skript,
                                          const std::function<void()> &f) {
    TestovaHalda halda;
    zachytavejKonec();
    nullKonzole(skript);
    nastavJazyk(t);
    try {
        f();
    } catch (const KonecProcesu &) {
    }
    nastavJazyk(nullptr);
    std::vector<std::vector<std::string>> o = obrazovky(nullPrepis());
    nastavKonec(nullptr);
    realnaKonzole();
    return o;
}

std::string vypis(const std::vector<std::vector<std::string>> &o) {
    std::string s;
    for (const auto &obr : o) {
        s += "\n---";
        for (const std::string &r : obr) s += "\n|" + r + "|";
    }
    return s;
}

// Each screen in another language takes the rows of its Czech screen: as many, the
// empty ones at the same places, none wider than 79 columns. And it is another
// screen: the texts come from the language's table.
TEST(Texty, ObrazovkyJakoCeske) {
    const std::string spatne = FIXTURES + "/spatne.txt", nic = FIXTURES + "/nic.txt";
    struct pripad {
        const char *co;
        std::string skript;
        std::function<void()> f;
    } pripady[] = {
        {"menu", "x", menuJednouKlavesou},
        {"help pages", "AMN\r", [] { napoveda(); }},
        {"times not yet", " ", [] { casy(0, 0, 0, 0); }},
        {"times", " ", [] { casy(1, 3, 1, 201); }},
        {"no scene", "Z ", menuJednouKlavesou},
        {"prompt, a name that cannot be opened", "neni.txt\n\r*\n",
         [] { FILE *s = nullptr; novySoubor(&s); }},
        {"load with reports", "S" + spatne + "\n ",
         menuJednouKlavesou},
        {"load of nothing usable", "S" + nic + "\n ",
         menuJednouKlavesou},
    };
    for (const pripad &p : pripady) {
        const auto cs = beh(nullptr, p.skript, p.f);
        ASSERT_FALSE(cs.empty()) << p.co;
        for (int j = 1; j < pocet_jazyku; j++) {
            SCOPED_TRACE(std::string(p.co) + ", " + jazyky[j].kod + vypis(cs));
            const auto t = beh(jazyky[j].t, p.skript, p.f);
            ASSERT_EQ(cs.size(), t.size()) << vypis(t);
            for (size_t o = 0; o < cs.size(); o++) {
                EXPECT_NE(cs[o], t[o]) << "a screen left in Czech" << vypis(t);
                ASSERT_EQ(cs[o].size(), t[o].size()) << vypis(t);
                for (size_t r = 0; r < cs[o].size(); r++) {
                    EXPECT_EQ(cs[o][r].empty(), t[o][r].empty()) << "row " << r + 1 << vypis(t);
                    EXPECT_LE(t[o][r].size(), 79u) << t[o][r];
                }
            }
        }
    }
}

// The reader reports in the active language.
TEST(Texty, CtenarVAktivnimJazyce) {
    const std::string spatne = FIXTURES + "/spatne.txt";
    const auto en = beh(&texty_en, "S" + spatne + "\n ", menuJednouKlavesou);
    ASSERT_GE(en.size(), 3u) << vypis(en);
    const auto &hlaseni = en[2];  // after the menu and the prompt
    EXPECT_EQ("Polygon 2 is badly given!", hlaseni.at(0)) << vypis(en);
    std::string duvod = "(";
    duvod += texty_en.hlasky[3];
    duvod += ")";
    EXPECT_EQ(duvod, hlaseni.at(1)) << vypis(en);
    EXPECT_NE(std::string::npos, vypis(en).find("|Polygons read correctly: 2|\n|Press any key.|"))
        << vypis(en);
}

TEST(Texty, VolbaJazyka) {
    EXPECT_EQ(&texty_cs, &zneni()) << "Czech is the default";
    EXPECT_STREQ("cs", jazyky[0].kod);
    EXPECT_EQ(&texty_en, najdiJazyk("en"));
    EXPECT_EQ(&texty_cs, najdiJazyk("cs"));
    EXPECT_EQ(nullptr, najdiJazyk("de"));
    EXPECT_EQ(nullptr, najdiJazyk(""));
    nastavJazyk(&texty_en);
    EXPECT_EQ(&texty_en, &zneni());
    nastavJazyk(nullptr);
    EXPECT_EQ(&texty_cs, &zneni());
}

} // namespace
