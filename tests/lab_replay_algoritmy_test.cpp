// The replay of every algorithm of the table (lab/prehravani.h), the five that report
// the generic steps above all: the finished screen is render's picture, the work at
// the end is the counted work, the positions row:R and pixel:X,Y mean what they say,
// the decisive step shows the pixel's polygon, stepping through windows gives the
// states a jump gives, and the command's PNG, JSON, panel and GIF.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/prehravani.h"
#include "lab_podpora.h"
#include "render/algoritmy.h"

namespace {

const std::string SCENY = std::string(KRESLO_ZDROJ) + "/scenes/";

struct Scena {
    std::string jmeno, text;   // text "": the sample of that name
};
// The painter's cycle and the cuts through each other, the overlap, and a generated
// scene of many polygons over one another.
std::vector<Scena> sceny() {
    parametry_sceny ps;
    ps.polygonu = 12;
    ps.vrcholu = 6;
    ps.seed = 17;
    ps.prekryv = PREKRYTI_VRSTVY;
    std::string text, chyba;
    EXPECT_TRUE(generujScenu(ps, &text, &chyba)) << chyba;
    return {{"cyklus.txt", ""}, {"protnuti.txt", ""}, {"prekryv.txt", ""}, {"gen_vrstvy", text}};
}

bool nacti(const Scena &p, scena_lab *s) {
    std::string chyba;
    if (p.text.empty()) return nactiScenuLab(SCENY + p.jmeno, nullptr, s, &chyba);
    return nactiScenuZTextu(p.jmeno, p.text, nullptr, s, &chyba);
}

// The number after "key": in a JSON text, from position od.
long long cislo(const std::string &json, const std::string &klic, size_t od = 0) {
    const size_t i = json.find("\"" + klic + "\": ", od);
    if (i == std::string::npos) return -1;
    return std::atoll(json.c_str() + i + klic.size() + 4);
}

// Every field the other algorithms' states hold, for "the same state".
void stejne(const stav_behu &a, const stav_behu &b, const std::string &kde) {
    SCOPED_TRACE(kde);
    EXPECT_EQ(a.krok, b.krok);
    ASSERT_EQ(a.konec, b.konec);
    if (!a.konec) {
        EXPECT_EQ(a.dalsi.druh, b.dalsi.druh);
        EXPECT_EQ(a.dalsi.ano, b.dalsi.ano);
        EXPECT_EQ(a.dalsi.sloupec2, b.dalsi.sloupec2);
        EXPECT_EQ(a.dalsi.radek2, b.dalsi.radek2);
        EXPECT_EQ(a.dalsi.klic, b.dalsi.klic);
        EXPECT_EQ(a.dalsi.n, b.dalsi.n);
        EXPECT_EQ(a.dalsi.barva, b.dalsi.barva);
        EXPECT_EQ(a.dalsi.z, b.dalsi.z);
        EXPECT_EQ(a.dalsi.dz, b.dalsi.dz);
        EXPECT_EQ(a.dalsi.uroven, b.dalsi.uroven);
        EXPECT_EQ(a.dalsi.rozhodnuti, b.dalsi.rozhodnuti);
    }
    EXPECT_EQ(a.radek, b.radek);
    EXPECT_EQ(a.sloupec, b.sloupec);
    EXPECT_EQ(a.mnohouhelnik, b.mnohouhelnik);
    EXPECT_EQ(a.polozeno, b.polozeno);
    EXPECT_EQ(a.obrazovka, b.obrazovka);
    EXPECT_EQ(a.pocty, b.pocty);
    EXPECT_EQ(a.hloubka_m, b.hloubka_m);
    EXPECT_EQ(a.hloubka_j, b.hloubka_j);
    EXPECT_EQ(a.hloubka_i, b.hloubka_i);
    EXPECT_EQ(a.hloubka_z, b.hloubka_z);
    EXPECT_EQ(a.hloubka_vzata, b.hloubka_vzata);
    EXPECT_EQ(a.usek_m, b.usek_m);
    EXPECT_EQ(a.usek_i, b.usek_i);
    EXPECT_EQ(a.usek_j1, b.usek_j1);
    EXPECT_EQ(a.usek_j2, b.usek_j2);
    EXPECT_EQ(a.usek_z1, b.usek_z1);
    EXPECT_EQ(a.okno_j0, b.okno_j0);
    EXPECT_EQ(a.okno_i1, b.okno_i1);
    EXPECT_EQ(a.okno_rozhodnuti, b.okno_rozhodnuti);
    EXPECT_EQ(a.vzal_m, b.vzal_m);
    EXPECT_EQ(a.posledni_radek, b.posledni_radek);
}

std::vector<algoritmus> obecne() {
    std::vector<algoritmus> v;
    for (int k = 0; k < pocet_algoritmu_zakryti; k++)
        if (k != ALG_ZBUF && k != ALG_VID2) v.push_back(static_cast<algoritmus>(k));
    return v;
}

} // namespace

// Every algorithm on a few scenes at two small sizes: the end is render's picture and
// the counted work (time's keys, and the operations for the five); row:R is before
// the first step on row R, pixel:X,Y before the pixel's last put; the decisive step's
// polygon is the one whose colour the pixel shows; positions the run has not are
// refused naming its range.
TEST(PrehravaniAlgoritmu, KonecPolohyARozhodujiciKrok) {
    ASSERT_EQ(7, pocet_algoritmu_zakryti);
    for (const Scena &p : sceny())
        for (auto [W, H] : {std::pair{37, 29}, std::pair{64, 41}}) {
            scena_lab s;
            ASSERT_TRUE(nacti(p, &s)) << p.jmeno;
            for (int a = 0; a < pocet_algoritmu_zakryti; a++) {
                const algoritmus alg = static_cast<algoritmus>(a);
                const algoritmus_zakryti &z = algoritmy_zakryti[a];
                SCOPED_TRACE(p.jmeno + " " + std::to_string(W) + "x" + std::to_string(H) + " " + z.jmeno);
                std::string chyba;
                std::vector<unsigned char> obraz;
                ASSERT_TRUE(nakresli(s, alg, W, H, &obraz, &chyba)) << chyba;
                beh_prehravani b;
                ASSERT_TRUE(pripravBeh(s, alg, W, H, &b, &chyba)) << chyba;
                EXPECT_EQ(obraz, b.obraz);

                stav_behu st;
                ASSERT_TRUE(stavBehu(b, b.pocet, &st, &chyba)) << chyba;
                EXPECT_TRUE(st.konec);
                std::vector<unsigned char> o;
                obrazovkaStavu(b, st, &o);
                EXPECT_EQ(obraz, o);
                int64_t pocty[MAX_CITACU];
                ASSERT_TRUE(spoctiPraciAlgoritmu(s, alg, W, H, pocty, &chyba)) << chyba;
                const std::string json = jsonStavu(b, st);
                const size_t prace = json.find("\"work\"");
                ASSERT_NE(std::string::npos, prace);
                for (int c = 0; c < z.pocet_citacu; c++) EXPECT_EQ(pocty[c], cislo(json, z.citace[c].klic, prace)) << z.citace[c].klic;
                if (b.obecny()) {
                    EXPECT_EQ(operaci(z, pocty), cislo(json, "operations", prace));
                }

                for (int R = 0; R < H - 1; R += 5) {
                    int64_t k = -1;
                    ASSERT_TRUE(najdiPolohu(b, "row:" + std::to_string(R), &k, &chyba)) << chyba;
                    ASSERT_TRUE(stavBehu(b, k, &st, &chyba));
                    EXPECT_EQ(R, st.dalsi.radek) << "row " << R;
                    obrazovkaStavu(b, st, &o);
                    EXPECT_TRUE(std::all_of(o.begin() + static_cast<std::ptrdiff_t>(R) * W,
                                            o.begin() + static_cast<std::ptrdiff_t>(R + 1) * W,
                                            [](unsigned char c) { return c == 0; }))
                        << "nothing is put on row " << R << " before its first step";
                    if (b.obecny()) {
                        EXPECT_TRUE(krokNaRadku(st.dalsi));
                    }

                    const int X = (R * 13 + 3) % (W - 1);
                    const size_t bod = static_cast<size_t>(R) * W + static_cast<size_t>(X);
                    ASSERT_TRUE(najdiPolohu(b, "pixel:" + std::to_string(X) + "," + std::to_string(R), &k, &chyba));
                    ASSERT_TRUE(stavBehu(b, k, &st, &chyba));
                    EXPECT_EQ(KROK_PIXEL, st.dalsi.druh);
                    EXPECT_EQ(X, st.dalsi.sloupec);
                    EXPECT_EQ(R, st.dalsi.radek);
                    EXPECT_EQ(obraz[bod], st.dalsi.barva);
                    // The last put: no step after it puts the pixel again.
                    int putu = 0;
                    ASSERT_TRUE(projdiBeh(b, k, b.pocet, [&](const stav_behu &, const krok_behu &u) {
                        putu += u.druh == KROK_PIXEL && u.sloupec == X && u.radek == R;
                    }, &chyba));
                    EXPECT_EQ(1, putu) << "pixel " << X << "," << R;

                    const int64_t d = rozhodujiciKrok(b, X, R);
                    if (obraz[bod] == 0) {
                        EXPECT_EQ(-1, d) << "no polygon decides the background at " << X << "," << R;
                        continue;
                    }
                    ASSERT_GE(d, 0) << X << "," << R;
                    ASSERT_TRUE(stavBehu(b, d, &st, &chyba));
                    ASSERT_GE(st.dalsi.mnohouhelnik, 0);
                    EXPECT_EQ(obraz[bod], s.mn[st.dalsi.mnohouhelnik].barva) << "decisive step at " << X << "," << R;
                    EXPECT_EQ(R, st.dalsi.radek);
                    if (b.obecny()) {
                        const bool pixel = st.dalsi.druh == KROK_HLOUBKA_PIXELU && st.dalsi.ano && st.dalsi.sloupec == X;
                        const bool usek = st.dalsi.druh == KROK_USEK && st.dalsi.sloupec <= X && X <= st.dalsi.sloupec2;
                        EXPECT_TRUE(pixel || usek) << jmenoKroku(st.dalsi.druh);
                    }
                }

                const std::string rozsah = "0.." + std::to_string(b.pocet) + ", row:0.." + std::to_string(H - 2) +
                                           ", pixel:0.." + std::to_string(W - 2) + ",0.." + std::to_string(H - 2) + ", end";
                for (const std::string &t : {std::to_string(b.pocet + 1), "row:" + std::to_string(H - 1),
                                             "pixel:" + std::to_string(W - 1) + ",0", "pixel:0," + std::to_string(H - 1),
                                             std::string("row:x")}) {
                    int64_t k = -2;
                    chyba.clear();
                    EXPECT_FALSE(najdiPolohu(b, t, &k, &chyba)) << t;
                    EXPECT_NE(std::string::npos, chyba.find(rozsah)) << chyba;
                    EXPECT_NE(std::string::npos, chyba.find("'" + t + "'")) << chyba;
                }
            }
        }
}

// The five: every position of a small run reached by stepping through windows forward
// (the steps applied one by one), by a jump, and back within a window is the same
// state; the turns to another row, found forward and back, are the positions where
// prechodRadku holds.
TEST(PrehravaniAlgoritmu, OknaJakoSkokAPrechodyRadku) {
    constexpr int W = 19, H = 13;
    scena_lab s;
    ASSERT_TRUE(nacti({"cyklus.txt", ""}, &s));
    for (algoritmus a : obecne()) {
        SCOPED_TRACE(jmenoAlgoritmu(a));
        beh_prehravani b;
        std::string chyba;
        ASSERT_TRUE(pripravBeh(s, a, W, H, &b, &chyba)) << chyba;
        ASSERT_GT(b.pocet, 0);
        std::vector<stav_behu> vpred;
        okno_behu o;
        stav_behu st;
        ASSERT_TRUE(oknoBehu(b, 0, 50, &o, &chyba));
        st = o.zacatek;
        vpred.push_back(st);
        while (!st.konec) {
            const int64_t k = st.krok;
            if (k >= o.konec()) {
                ASSERT_TRUE(oknoBehu(b, k, 50, &o, &chyba));
                EXPECT_TRUE(o.kroky.size() == 50 || o.konec() == b.pocet)
                    << "a window of the five ends at its bound or at the end, not at a row";
                stejne(o.zacatek, st, "the next window's start at " + std::to_string(k));
            }
            const size_t i = static_cast<size_t>(k - o.zacatek.krok);
            proved(b, &st, o.kroky[i], i + 1 < o.kroky.size() ? &o.kroky[i + 1] : &o.za);
            vpred.push_back(st);
        }
        ASSERT_EQ(static_cast<size_t>(b.pocet) + 1, vpred.size());
        for (int64_t k = b.pocet; k >= 0; k -= 7) {
            ASSERT_TRUE(stavBehu(b, k, &st, &chyba));
            stejne(vpred[static_cast<size_t>(k)], st, "jump to " + std::to_string(k));
        }
        ASSERT_TRUE(oknoBehu(b, b.pocet / 2, OKNO_NEJVIC, &o, &chyba));
        EXPECT_EQ(b.pocet, o.konec());
        for (int64_t k = o.konec(); k >= o.zacatek.krok; k -= 3) {
            stavVOkne(b, o, k, &st);
            stejne(vpred[static_cast<size_t>(k)], st, "back in a window to " + std::to_string(k));
        }

        std::vector<int64_t> prechody;
        for (size_t k = 0; k < vpred.size(); k++)
            if (prechodRadku(b, vpred[k])) prechody.push_back(static_cast<int64_t>(k));
        ASSERT_FALSE(prechody.empty());
        std::vector<int64_t> vpredu, vzad;
        for (int64_t k = sousedniRadek(b, 0, 1); k < b.pocet; k = sousedniRadek(b, k, 1)) vpredu.push_back(k);
        for (int64_t k = sousedniRadek(b, b.pocet, -1); k > 0; k = sousedniRadek(b, k, -1)) vzad.insert(vzad.begin(), k);
        std::vector<int64_t> bez_nuly = prechody;
        if (bez_nuly.front() == 0) bez_nuly.erase(bez_nuly.begin());
        EXPECT_EQ(bez_nuly, vpredu);
        EXPECT_EQ(bez_nuly, vzad);
    }
}

namespace {

int snimkuGif(const std::string &cesta, std::vector<unsigned char> *posledni) {
    int kod = 0;
    GifFileType *f = DGifOpenFileName(cesta.c_str(), &kod);
    if (!f) return -1;
    if (DGifSlurp(f) != GIF_OK) {
        DGifCloseFile(f, &kod);
        return -1;
    }
    std::vector<unsigned char> plocha(static_cast<size_t>(f->SWidth) * static_cast<size_t>(f->SHeight), 0);
    for (int k = 0; k < f->ImageCount; k++) {
        const SavedImage &s = f->SavedImages[k];
        const GifImageDesc &d = s.ImageDesc;
        for (int y = 0; y < d.Height; y++)
            for (int x = 0; x < d.Width; x++)
                plocha[static_cast<size_t>(d.Top + y) * static_cast<size_t>(f->SWidth) + static_cast<size_t>(d.Left + x)] =
                    s.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(d.Width) + static_cast<size_t>(x)];
    }
    const int n = f->ImageCount;
    DGifCloseFile(f, &kod);
    *posledni = plocha;
    return n;
}

} // namespace

// The command for the five: the PNG at the end is render's, the JSON's work is time
// --json's, the panel is written in either language, and a GIF a pixel put has a
// frame for each put (the painter's painted over ones among them) ending on the
// picture; --every row ends on it too; --every span is zbuf's alone.
TEST(ReplayAlgoritmu, ObrazJsonPanelAnimace) {
    Slozka d;
    const std::string s = SCENY + "cyklus.txt";
    for (algoritmus a : obecne()) {
        const std::string jm = jmenoAlgoritmu(a);
        SCOPED_TRACE(jm);
        Vysledek r = spust({"render", s, "-a", jm, "-s", "90x70", "-o", d / "render.png"});
        ASSERT_EQ(0, r.kod) << r.err;
        r = spust({"replay", s, "-a", jm, "-s", "90x70", "-o", d / "konec.png", "--json", "--panel", d / "p.svg"});
        ASSERT_EQ(0, r.kod) << r.err;
        EXPECT_EQ(precti(d / "render.png"), precti(d / "konec.png"));
        Vysledek t = spust({"time", s, "-a", jm, "-s", "90x70", "-n", "1", "--json"});
        ASSERT_EQ(0, t.kod) << t.err;
        const size_t u = t.out.find("\"work\": {");
        ASSERT_NE(std::string::npos, u) << t.out;
        const std::string prace = t.out.substr(u, t.out.find('}', u) - u + 1);
        EXPECT_NE(std::string::npos, r.out.find(prace)) << r.out << "\n" << prace;
        EXPECT_NE(std::string::npos, precti(d / "p.svg").find("work so far"));
        r = spust({"replay", s, "-a", jm, "-s", "90x70", "--at", "row:30", "-o", d / "r.png", "--panel", d / "p.svg",
                   "--lang", "cs"});
        ASSERT_EQ(0, r.kod) << r.err;
        EXPECT_NE(std::string::npos, precti(d / "p.svg").find("prace dosud"));

        scena_lab sc;
        std::string chyba;
        ASSERT_TRUE(nactiScenuLab(s, nullptr, &sc, &chyba));
        beh_prehravani b;
        ASSERT_TRUE(pripravBeh(sc, a, 40, 30, &b, &chyba));
        // A frame a put, and the end's own when work is counted after the last put.
        int64_t putu = 0;
        bool pixel_posledni = false;
        ASSERT_TRUE(projdiBeh(b, 0, b.pocet, [&](const stav_behu &, const krok_behu &k) {
            putu += k.druh == KROK_PIXEL;
            pixel_posledni = k.druh == KROK_PIXEL;
        }, &chyba));
        std::vector<unsigned char> posledni;
        r = spust({"replay", s, "-a", jm, "-s", "40x30", "--every", "pixel", "-o", d / "a.gif"});
        ASSERT_EQ(0, r.kod) << r.err;
        EXPECT_EQ(putu + !pixel_posledni, snimkuGif(d / "a.gif", &posledni));
        EXPECT_EQ(b.obraz, posledni);
        r = spust({"replay", s, "-a", jm, "-s", "40x30", "--every", "row", "-o", d / "r.gif"});
        ASSERT_EQ(0, r.kod) << r.err;
        EXPECT_GT(snimkuGif(d / "r.gif", &posledni), 1);
        EXPECT_EQ(b.obraz, posledni);
        r = spust({"replay", s, "-a", jm, "-s", "40x30", "--every", "100", "--panel", "-o", d / "p.gif"});
        ASSERT_EQ(0, r.kod) << r.err;
        EXPECT_EQ((b.pocet + 99) / 100, snimkuGif(d / "p.gif", &posledni));
        r = spust({"replay", s, "-a", jm, "-s", "40x30", "--every", "span", "-o", d / "s.gif"});
        EXPECT_EQ(2, r.kod);
        EXPECT_NE(std::string::npos, r.err.find("only zbuf has spans")) << r.err;
    }
}
