// What the README and the manual page say of the lab's output, held against the
// output itself: the work columns of time's CSV and the keys of its JSON.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lab_podpora.h"

namespace {

// The words "zbuf_..." and "vid2_..." of a text (lower-case letters and underscores
// after the prefix), in order.
std::vector<std::string> jmenaPrace(const std::string &t) {
    std::vector<std::string> v;
    for (size_t i = 0; i + 5 < t.size(); i++) {
        const bool zacatek = (t.compare(i, 5, "zbuf_") == 0 || t.compare(i, 5, "vid2_") == 0) &&
                             (i == 0 || !(std::islower(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '_'));
        if (!zacatek) continue;
        size_t k = i + 5;
        while (k < t.size() && (std::islower(static_cast<unsigned char>(t[k])) || t[k] == '_')) k++;
        if (k > i + 5) v.push_back(t.substr(i, k - i));
        i = k - 1;
    }
    return v;
}

const std::string ZDROJ = KRESLO_ZDROJ;

// The text of a document from the first line holding od to the first later line
// holding po, both included.
std::string odstavec(const std::string &dokument, const std::string &od, const std::string &po) {
    std::istringstream s(precti(ZDROJ + "/" + dokument));
    std::string t, radek;
    bool uvnitr = false;
    while (std::getline(s, radek)) {
        if (!uvnitr && radek.find(od) != std::string::npos) uvnitr = true;
        if (!uvnitr) continue;
        t += radek + "\n";
        if (t.size() > radek.size() + 1 && radek.find(po) != std::string::npos) break;
    }
    return t;
}

// Every name of a work count that a document gives for time's CSV is a column of the
// CSV, and without its prefix a key of the renderer's work object in the JSON.
TEST(LabDokumentace, SloupcePraceJakoVystupTime) {
    const std::string scena = ZDROJ + "/scenes/prekryv.txt";
    Vysledek csv = spust({"time", scena, "-n", "1", "--csv"});
    Vysledek json = spust({"time", scena, "-n", "1", "--json"});
    ASSERT_EQ(0, csv.kod) << csv.err;
    ASSERT_EQ(0, json.kod) << json.err;
    std::set<std::string> sloupce;
    {
        std::istringstream hlavicka(csv.out.substr(0, csv.out.find('\n')));
        for (std::string s; std::getline(hlavicka, s, ',');) sloupce.insert(s);
    }
    struct {
        const char *dokument, *od, *po;
    } mista[] = {
        {"README.md", "`time` prints, beside the times", "`sweep --measure work`"},
        {"man/kreslostroj-lab.1", "The CSV names them", "vid2_pixels"},
    };
    for (const auto &m : mista) {
        SCOPED_TRACE(m.dokument);
        const std::string t = odstavec(m.dokument, m.od, m.po);
        int jmen = 0;
        for (const std::string &j : jmenaPrace(t)) {
            jmen++;
            EXPECT_TRUE(sloupce.count(j)) << j << " is no column of time --csv:\n" << csv.out;
            std::string klic = "\"", algoritmus = "\"";
            klic.append(j, 5).append("\":");
            algoritmus.append(j, 0, 4).append("\": {");
            const size_t prace = json.out.find(algoritmus);
            ASSERT_NE(std::string::npos, prace) << json.out;
            EXPECT_NE(std::string::npos, json.out.find(klic, json.out.find("\"work\"", prace)))
                << klic << " is no key of the JSON's work:\n" << json.out;
        }
        // Both renderers' counts, zbuf six and vid2 four of them.
        EXPECT_EQ(10, jmen) << t;
    }
}

} // namespace
