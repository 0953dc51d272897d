// The lab's one contact with the core: the reader on the null console, the turn of a
// scene, and the renderers on the memory screen. Everything else in lab/ works on
// what these functions give back; only this file uses the platform's driver hooks.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "platform/system.h"
#include "render/render.h"

namespace {

// A fatal error inside the core (no memory for a polygon's arrays) ends the process
// through ukonci; its text went to the null console's error stream, so it is passed
// on to the real one. Any such end is a failure of the lab: code 2.
[[noreturn]] void konecLabu(int kod) {
    std::string chyby = nullChyby();
    if (!chyby.empty()) {
        std::fputs("kreslostroj-lab: ", stderr);
        std::fputs(chyby.c_str(), stderr);
        if (chyby.back() != '\n') std::fputc('\n', stderr);
    }
    std::fflush(stdout);
    std::exit(kod == 0 ? 0 : 2);
}

const graf_ovladac *const jen_pamet[] = {&graf_pamet};

bool konecSouboru(FILE *f) { return std::feof(f) || std::ferror(f); }

// A polygon of the file with its vertices as written, and whether the reader keeps it
// as the file stands (it drops a polygon seen edge-on without a word).
struct kandidat {
    int poradi;
    std::vector<bod3d> body;
    bool ulozen;
};

bool propustVrchol(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == 0;
}

// The vertices of one polygon from its text, for a polygon the reader read without a
// fault but could not prepare (its projection is a segment: seen edge-on). Such a
// polygon has a count line and then only lines of three numbers or of none, so the
// reader's line filter and conversion are all it takes.
bool vrcholyZTextu(const std::string &text, std::vector<bod3d> *body) {
    long pocet = -1;
    size_t od = 0;
    while (od <= text.size()) {
        size_t konec = text.find('\n', od);
        if (konec == std::string::npos) konec = text.size();
        std::string radek = text.substr(od, konec - od);
        od = konec + 1;
        if (pocet < 0) {
            size_t i = radek.find_first_of("0123456789");
            if (i == std::string::npos) continue;
            pocet = 0;
            for (; i < radek.size() && radek[i] >= '0' && radek[i] <= '9'; i++)
                pocet = pocet * 10 + (radek[i] - '0');
            continue;
        }
        for (char &c : radek)
            if (!propustVrchol(c)) c = ' ';
        float x, y, z;
        int n = std::sscanf(radek.c_str(), "%f %f %f", &x, &y, &z);
        if (n == 3) body->push_back(bod3d{x, y, z});
        else if (n > 0) return false;
        if (pocet >= 0 && static_cast<long>(body->size()) == pocet) return true;
    }
    return false;
}

// Every polygon that the reader reads without a fault (codes 4 and 5), in file order,
// up to where the reader stops after its fourth format error. The reader itself reads
// them, call by call as nactiSoubor does, so the ordinals are the ones it reports.
std::vector<kandidat> kandidati(FILE *f) {
    std::vector<kandidat> v;
    int j = 1, formatu = 0, ulozenych = 0;
    while (!konecSouboru(f)) {
        long od = std::ftell(f);
        mnohouhelnik m;
        int k = nactiPlochu(f, &m);
        if (k == 5) {
            float nz = m.plocha.n.z;
            bool vidi = nz > odchylka || nz < -odchylka;
            v.push_back({j, std::vector<bod3d>(m.body, m.body + m.pocet_bodu),
                         vidi && ulozenych < MAX_MNOHOUHELNIKU});
            if (vidi) ulozenych++;
            uvolni(m.body);
            uvolni(m.pol);
        } else if (k == 4) {
            // The reader gave the vertex array back; the polygon's text is read again.
            long po = std::ftell(f);
            if (od >= 0 && po > od && std::fseek(f, od, SEEK_SET) == 0) {
                std::string text(static_cast<size_t>(po - od), '\0');
                size_t n = std::fread(text.data(), 1, text.size(), f);
                std::vector<bod3d> body;
                if (n == text.size() && vrcholyZTextu(text, &body)) v.push_back({j, body, false});
                // Back where the reader stopped. Should the polygon have ended the file,
                // the end-of-file indicator is now clear; the next call of the reader
                // finds the end at once and gives no polygon, so nothing changes.
                std::fseek(f, po, SEEK_SET);
            }
        } else if (k == 0 && ++formatu > 3) {
            break;
        }
        j++;
    }
    return v;
}

// A coordinate a record can hold: its truncation fits the 16-bit bounds.
bool vRozsahu(float f) { return std::isfinite(f) && f > -32769.0f && f < 32768.0f; }

// Turns every vertex about the centre of the bounding box of all of them: yaw about
// the vertical axis, then pitch about the horizontal one. In double, so that a turn
// of 0,0 gives every coordinate back unchanged.
void otoc(std::vector<kandidat> *v, const otoceni &o) {
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const kandidat &k : *v)
        for (const bod3d &b : k.body) {
            double p[3] = {b.x, b.y, b.z};
            for (int i = 0; i < 3; i++) {
                if (p[i] < lo[i]) lo[i] = p[i];
                if (p[i] > hi[i]) hi[i] = p[i];
            }
        }
    double c[3];
    for (int i = 0; i < 3; i++) c[i] = (lo[i] + hi[i]) / 2;
    const double rad = std::acos(-1.0) / 180;
    double cy = std::cos(o.yaw * rad), sy = std::sin(o.yaw * rad);
    double cp = std::cos(o.pitch * rad), sp = std::sin(o.pitch * rad);
    for (kandidat &k : *v)
        for (bod3d &b : k.body) {
            double x = b.x - c[0], y = b.y - c[1], z = b.z - c[2];
            double x1 = x * cy + z * sy, z1 = -x * sy + z * cy;     // yaw: near side to the right
            double y2 = y * cp - z1 * sp, z2 = y * sp + z1 * cp;    // pitch: top toward the viewer
            b = bod3d{static_cast<float>(x1 + c[0]), static_cast<float>(y2 + c[1]),
                      static_cast<float>(z2 + c[2])};
        }
}

// Prepares the turned polygons as the reader would those of a file written so: in
// order, up to 15, each coloured by its place among those kept.
void priprav(const std::vector<kandidat> &v, scena_lab *s) {
    for (const kandidat &k : v) {
        if (s->poc == MAX_MNOHOUHELNIKU) break;
        bool rozsah = true;
        for (const bod3d &b : k.body) rozsah = rozsah && vRozsahu(b.x) && vRozsahu(b.y) && vRozsahu(b.z);
        if (!rozsah) {
            s->poznamky.push_back("polygon " + std::to_string(k.poradi) +
                                  " reaches beyond the coordinate range at this turn and is left out");
            continue;
        }
        const size_t n = k.body.size();
        bod3d *body = static_cast<bod3d *>(pridel(n, sizeof(bod3d)));
        if (!body) {
            kchyba("Malo pameti pro beh programu!\n");
            ukonci(1);
        }
        std::copy(k.body.begin(), k.body.end(), body);
        mnohouhelnik m;
        bool vidi = utvorMnohouhelnik(body, static_cast<int>(n), &m) == 1;
        if (!vidi) {
            uvolni(body);
        } else if (!(m.plocha.n.z > odchylka || m.plocha.n.z < -odchylka)) {
            uvolni(m.body);
            uvolni(m.pol);
            vidi = false;
        }
        if (!vidi) {
            s->poznamky.push_back("polygon " + std::to_string(k.poradi) +
                                  " is seen edge-on at this turn and is left out");
            continue;
        }
        m.barva = static_cast<int16_t>(s->poc + 1);
        s->poradi[s->poc] = k.poradi;
        s->mn[s->poc++] = m;
    }
}

void uvolniZaznamy(scena_lab *s) {
    for (int i = 0; i < s->poc; i++) {
        uvolni(s->mn[i].body);
        uvolni(s->mn[i].pol);
    }
    s->poc = 0;
}

// Opens the memory screen at W x H as the drawing command opens graphics: the whole
// screen is the viewport, clipping on.
bool otevriPamet(int W, int H, std::string *chyba) {
    nastavGrafiku(jen_pamet, 1);
    grafPametVelikost(W, H);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
    if (graphresult() != grOk) {
        *chyba = "no memory for a " + std::to_string(W) + "x" + std::to_string(H) + " screen";
        return false;
    }
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    return true;
}

// One drawing. The row z-buffer waits for a key when it gets no row buffer, and then
// the drawing stops: one key in the null console's script is enough for a series.
// Before the first drawing the null console is given that key: nullKonzole(" ").
std::string bezRadkovehoBufferu() {
    return "no memory for the row buffer of a " + std::to_string(getmaxx() + 1) + " pixels wide screen";
}

const renderery &rendereryFormy(forma f) { return f == FORMA_RYCHLA ? renderery_rychle : renderery_vyklad; }

bool kresliJednou(const scena_lab &s, algoritmus a, forma f, std::string *chyba) {
    if (a == ALG_ZBUF) {
        if (rendereryFormy(f).zbuf(s.mn, s.poc, getmaxx(), getmaxy()) != 1) {
            *chyba = bezRadkovehoBufferu();
            return false;
        }
    } else {
        rendereryFormy(f).vid2(s.mn, s.poc, getmaxx(), getmaxy());
    }
    return true;
}

} // namespace

void labZacni() {
    nullKonzole("");
    nastavKonec(konecLabu);
    nastavGrafiku(jen_pamet, 1);
}

std::vector<unsigned int> paleta16() { return std::vector<unsigned int>(graf_paleta, graf_paleta + 16); }

const char *jmenoAlgoritmu(algoritmus a) { return a == ALG_ZBUF ? "zbuf" : "vid2"; }

scena_lab::~scena_lab() { uvolniZaznamy(this); }

namespace {

// The read itself, from a stream that can seek (a file or a string in memory).
void nactiZProudu(FILE *f, const otoceni *turn, scena_lab *s) {
    // The reader's reports and the load command's lines below them, as the screen
    // shows them; the lab waits for no key, so the "Stiskni cokoliv." lines are left out.
    nullKonzole("");
    int n = nactiSoubor(f, s->mn);
    s->vysledek = n;
    s->poc = n < 0 ? -n : n;
    s->hlaseni = nullObrazovka();
    char radek[80];
    if (n < 0) {
        std::snprintf(radek, sizeof radek, "Spravne nactenych mnohouhelniku: %d\n", -n);
        s->hlaseni += radek;
    }
    if (n == 0) s->hlaseni += "V danem souboru neni zadny spravne zadany zobrazitelny mnohouhelnik.\n";

    std::rewind(f);
    std::vector<kandidat> v = kandidati(f);
    if (turn == nullptr) {
        int i = 0;
        for (const kandidat &k : v)
            if (k.ulozen && i < s->poc) s->poradi[i++] = k.poradi;
        return;
    }
    uvolniZaznamy(s);
    otoc(&v, *turn);
    priprav(v, s);
}

} // namespace

bool nactiScenuLab(const std::string &cesta, const otoceni *turn, scena_lab *s,
                   std::string *chyba) {
    uvolniZaznamy(s);
    s->jmeno = cesta;
    s->poznamky.clear();
    FILE *f = std::fopen(cesta.c_str(), "r");
    // A directory opens, and its first read fails: it cannot be read either.
    if (f && std::getc(f) == EOF && std::ferror(f)) {
        int e = errno;
        std::fclose(f);
        f = nullptr;
        errno = e;
    }
    if (!f) {
        *chyba = cesta + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::rewind(f);
    nactiZProudu(f, turn, s);
    std::fclose(f);
    return true;
}

void nactiScenuZTextu(const std::string &jmeno, const std::string &text, const otoceni *turn,
                      scena_lab *s) {
    uvolniZaznamy(s);
    s->jmeno = jmeno;
    s->poznamky.clear();
    std::string kopie = text;
    FILE *f = fmemopen(kopie.data(), kopie.size(), "r");
    if (!f) {
        s->hlaseni.clear();
        s->vysledek = 0;
        return;
    }
    nactiZProudu(f, turn, s);
    std::fclose(f);
}

const char *jmenoFormy(forma f) { return rendereryFormy(f).jmeno; }

bool nakresli(const scena_lab &s, algoritmus a, forma f, int W, int H,
              std::vector<unsigned char> *obraz, std::string *chyba) {
    if (!otevriPamet(W, H, chyba)) return false;
    nullKonzole(" ");
    bool ok = s.poc == 0 || kresliJednou(s, a, f, chyba);
    if (ok) {
        int w = 0, h = 0;
        const unsigned char *p = grafSnimek(&w, &h);
        obraz->assign(p, p + static_cast<size_t>(w) * static_cast<size_t>(h));
    }
    closegraph();
    return ok;
}

bool casujKresleni(const scena_lab &s, algoritmus a, forma f, int W, int H, int n,
                   std::vector<double> *ns, std::string *chyba,
                   const std::function<void()> &krok) {
    ns->clear();
    if (s.poc == 0) {
        *chyba = s.jmeno + ": no polygon to draw";
        return false;
    }
    if (!otevriPamet(W, H, chyba)) return false;
    nullKonzole(" ");
    bool ok = kresliJednou(s, a, f, chyba);   // the warm-up, not counted
    if (krok) krok();
    for (int i = 0; ok && i < n; i++) {
        int64_t t0 = hodiny();
        ok = kresliJednou(s, a, f, chyba);
        int64_t t1 = hodiny();
        ns->push_back(static_cast<double>(t1 - t0) * 1e9 / tikuZaSekundu());
        if (krok) krok();
    }
    closegraph();
    return ok;
}

bool spoctiPraci(const scena_lab &s, int W, int H, prace_kresleni *p, std::string *chyba,
                 const std::function<void()> &krok) {
    *p = {};
    if (s.poc == 0) return true;
    if (!otevriPamet(W, H, chyba)) return false;
    nullKonzole(" ");
    bool ok = zbufPrace(s.mn, s.poc, getmaxx(), getmaxy(), &p->zbuf) == 1;
    if (!ok) *chyba = bezRadkovehoBufferu();
    if (krok) krok();
    if (ok) vid2Prace(s.mn, s.poc, getmaxx(), getmaxy(), &p->vid2);
    if (krok) krok();
    closegraph();
    return ok;
}
