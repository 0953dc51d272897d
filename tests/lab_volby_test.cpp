// kreslostroj-lab's options and outputs as a teacher reads them: every number an
// option takes is checked, standard input that cannot be read says so, time's table
// fits the terminal, "pixels" counts the pixels drawn, and a sweep over generated
// scenes keeps one view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "lab_podpora.h"

namespace {

const std::string SCENY = std::string(KRESLO_ZDROJ) + "/scenes/";

std::string spojene(const std::vector<std::string> &a) {
    std::string t;
    for (const std::string &x : a) t += x + " ";
    return t;
}

} // namespace

// ------------------------------------------------------------- numbers ----

TEST(LabVolby, CislaVolebJsouKontrolovana) {
    const std::string scena = SCENY + "prekryv.txt";
    Slozka d;
    const std::string svg = d / "r.svg";
    struct {
        std::vector<std::string> argumenty;
        const char *v_chybach;   // the option named, and what was given
    } pripady[] = {
        // Beyond int: no wrapping into a small number.
        {{"explain", scena, "--pixel", "4294967296,5"}, "--pixel: '4294967296,5'"},
        {{"explain", scena, "--pixel", "5,4294967301"}, "--pixel: '5,4294967301'"},
        {{"explain", scena, "--row", "4294967296", "-o", svg}, "--row: '4294967296'"},
        {{"time", scena, "-n", "99999999999"}, "-n: '99999999999'"},
        {{"generate", "--seed", "4294967296"}, "--seed: '4294967296'"},
        // Nothing, a sign, spaces, hexadecimal, exponents, fractions: no number.
        {{"explain", scena, "--row", "", "-o", svg}, "--row: ''"},
        {{"explain", scena, "--row", "0x10", "-o", svg}, "--row: '0x10'"},
        {{"explain", scena, "--pixel", " 5,6"}, "--pixel: ' 5,6'"},
        {{"explain", scena, "--pixel", "5,+6"}, "--pixel: '5,+6'"},
        {{"explain", scena, "--pixel", "-1,6"}, "--pixel: '-1,6'"},
        {{"generate", "--seed", ""}, "--seed: ''"},
        {{"generate", "--seed", "-1"}, "--seed: '-1'"},
        {{"generate", "--polygons", "0x3"}, "--polygons: '0x3'"},
        {{"generate", "--vertices", "1e1"}, "--vertices: '1e1'"},
        {{"time", scena, "-n", "1.5"}, "-n: '1.5'"},
        {{"render", scena, "--scale", "", "-o", d / "o.png"}, "--scale: ''"},
        {{"sweep", "--polygons", "1..0x3", "-o", svg}, "--polygons: '1..0x3'"},
        {{"sweep", "--seed", "1e3", "--polygons", "1..2", "-o", svg}, "--seed: '1e3'"},
        {{"render", scena, "-s", "0x10x480", "-o", d / "o.png"}, "--size: '0x10x480'"},
        {{"time", scena, "--turn", "0x10,0"}, "--turn: '0x10,0'"},
        {{"time", scena, "--turn", "inf,0"}, "--turn: 'inf,0'"},
        // Out of the option's range: the range is named.
        {{"time", scena, "-n", "0"}, "1..100000"},
        {{"render", scena, "--scale", "17", "-o", d / "o.png"}, "1..16"},
        {{"generate", "--polygons", "16"}, "1..15"},
        {{"generate", "--vertices", "2"}, "3..300"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(spojene(p.argumenty));
        Vysledek v = spust(p.argumenty);
        EXPECT_EQ(2, v.kod) << v.err;
        EXPECT_NE(std::string::npos, v.err.find(p.v_chybach)) << v.err;
        EXPECT_EQ("", v.out);
        EXPECT_FALSE(std::filesystem::exists(svg));
    }
    // The numbers at the ends of each range are taken.
    EXPECT_EQ(0, spust({"explain", scena, "-s", "40x30", "--pixel", "38,28"}).kod);
    EXPECT_EQ(0, spust({"generate", "--seed", "4294967295", "--polygons", "15", "--vertices", "3"}).kod);
    EXPECT_EQ(0, spust({"generate", "--seed", "0", "--polygons", "1", "--vertices", "300"}).kod);
    EXPECT_EQ(0, spust({"time", scena, "-s", "8x6", "-n", "1", "--turn", "-30.5,1e1"}).kod);
}
