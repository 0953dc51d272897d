// The lab's reading and drawing: the reader on the null console, the turn of a scene,
// and the renderers on the memory screen. The rest of lab/ works on what these
// functions give back, except the explanations' observation (vyklad_pozorovani.cpp):
// it calls the lecture forms of the renderers with an observer, and urciKoef for the
// view, itself.
// Only this file runs the core without a screen (platform/bez_obrazovky.h).
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lab/lab.h"
#include "platform/bez_obrazovky.h"
#include "platform/grafika.h"
#include "platform/konzole.h"
#include "render/algoritmy.h"
#include "render/pravidla.h"
#include "render/render.h"
#include "render/rychle.h"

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

// A polygon of the file that the reader reads without a fault (codes 4 and 5): its
// ordinal, its vertices as written and the colour the reader gave it (0: not stored,
// as one seen edge-on or one after the 15th).
struct kandidat {
    int poradi;
    std::vector<bod3d> body;
    int16_t barva;
};

// What the lab keeps of a read: the ordinals of the stored records, and with a turn
// the polygons to turn.
struct cteni_labu {
    scena_lab *s;
    std::vector<kandidat> *kandidati;  // nullptr without a turn
};

// The reader's observer for the lab: the reports as the program prints them, the
// ordinals, the polygons it drops without a word, the polygons to turn.
// The whole file is read: check names the polygons after the 15th stored one, and
// with a turn (kandidati given) they may come into view when others turn edge-on.
bool zaznamenej(const plocha_souboru &p, void *kontext) {
    cteni_labu *c = static_cast<cteni_labu *>(kontext);
    vypisHlaseni(p, nullptr);
    if (p.nahlasena && p.kod == 0 && p.mimo.vrchol >= 0) c->s->mimo_rozsah.emplace_back(p.poradi, p.mimo);
    if (p.barva > 0) c->s->poradi[p.barva - 1] = p.poradi;
    // Code 4 (no area seen from above), or 5 with no colour (a plane within the
    // tolerance of vertical): seen edge-on. After the 15th, nothing is stored.
    if (p.za_koncem && p.kod == 5) c->s->za_patnactym.push_back(p.poradi);
    else if (!p.za_koncem && (p.kod == 4 || (p.kod == 5 && p.barva == 0)))
        c->s->z_boku.push_back({p.poradi, p.pocet_bodu});
    if (c->kandidati && (p.kod == 4 || p.kod == 5))
        c->kandidati->push_back({p.poradi, std::vector<bod3d>(p.body, p.body + p.pocet_bodu), p.barva});
    return true;
}

// A turn about a centre: yaw about the vertical axis, then pitch about the horizontal
// one. In double, so that a turn of 0,0 gives every coordinate back unchanged.
struct otacec {
    double c[3];
    double cy, sy, cp, sp;
};

// The turn about the centre of the bounding box of every candidate's vertices.
otacec otacecSceny(const std::vector<kandidat> &v, const otoceni &o) {
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const kandidat &k : v)
        for (const bod3d &b : k.body) {
            double p[3] = {b.x, b.y, b.z};
            for (int i = 0; i < 3; i++) {
                if (p[i] < lo[i]) lo[i] = p[i];
                if (p[i] > hi[i]) hi[i] = p[i];
            }
        }
    otacec t;
    for (int i = 0; i < 3; i++) t.c[i] = (lo[i] + hi[i]) / 2;
    const double rad = std::acos(-1.0) / 180;
    t.cy = std::cos(o.yaw * rad);
    t.sy = std::sin(o.yaw * rad);
    t.cp = std::cos(o.pitch * rad);
    t.sp = std::sin(o.pitch * rad);
    return t;
}

// The turn of a free vector (no centre), in double.
void otoc(const otacec &t, double x, double y, double z, double *r) {
    double x1 = x * t.cy + z * t.sy, z1 = -x * t.sy + z * t.cy;    // yaw: near side to the right
    r[0] = x1;
    r[1] = y * t.cp - z1 * t.sp;                                   // pitch: top toward the viewer
    r[2] = y * t.sp + z1 * t.cp;
}

// A free vector turned, rounded to single precision.
bod3d otocVektor(const otacec &t, const bod3d &v) {
    double r[3];
    otoc(t, v.x, v.y, v.z, r);
    return bod3d{static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2])};
}

// A point turned about the centre; rounded once, after the centre is added back.
bod3d otocBod(const otacec &t, const bod3d &b) {
    double r[3];
    otoc(t, b.x - t.c[0], b.y - t.c[1], b.z - t.c[2], r);
    return bod3d{static_cast<float>(r[0] + t.c[0]), static_cast<float>(r[1] + t.c[1]),
                 static_cast<float>(r[2] + t.c[2])};
}

// The plane turned with its polygon: the point A as the vertices, the vectors u, v
// and n as free vectors (a turn keeps n = u x v), and d = -(n . A) again. Found anew
// from the turned vertices instead, the plane could come from three vertices that
// were in a line and now lie off it by rounding, with a normal of rounding alone.
rovina otocRovinu(const otacec &t, const rovina &r) {
    rovina o;
    o.A = otocBod(t, r.A);
    o.u = otocVektor(t, r.u);
    o.v = otocVektor(t, r.v);
    o.n = otocVektor(t, r.n);
    o.d = -skalSouc(o.n, o.A);
    return o;
}

// Prepares the turned polygons as the reader would those of a file written so: in
// order, up to 15 that can be drawn, with the reader's preparation. Each keeps the
// colour it has without the turn; one seen only at the turn takes the next colour
// after the last one used (posledni), passing over those held in this view and
// going round from 15 to 1 (at most 15 are kept, so one is always free). Those
// edge-on at the turn and those after the 15th kept are listed in s.
void priprav(const std::vector<kandidat> &v, const otoceni &o, int posledni, scena_lab *s) {
    const otacec t = otacecSceny(v, o);
    int16_t barvy[MAX_MNOHOUHELNIKU] = {};  // each kept record's colour without the turn
    for (const kandidat &k : v) {
        if (s->poc == MAX_MNOHOUHELNIKU) {
            s->za_patnactym.push_back(k.poradi);
            continue;
        }
        const int16_t n = static_cast<int16_t>(k.body.size());
        rovina r;
        // No plane: every vertex on one line, edge-on at every turn.
        bool rovinny = rovinaMnohouhelniku(k.body.data(), n, &r) == 1;
        std::vector<bod3d> body;
        bool rozsah = true;
        for (const bod3d &b : k.body) {
            body.push_back(otocBod(t, b));
            rozsah = rozsah && vRozsahu(body.back());
        }
        if (!rozsah) {
            s->poznamky.push_back(sestav(textyLabu().mimo_rozsah, k.poradi));
            continue;
        }
        mnohouhelnik m;
        const rovina rt = rovinny ? otocRovinu(t, r) : rovina{};
        int16_t kod = rovinny ? pripravPlochu(body.data(), n, &m, &rt) : 4;
        if (kod == 5 && !zobrazitelna(m)) {
            uvolni(m.body);
            uvolni(m.pol);
            kod = 4;
        }
        if (kod == 3) {
            s->poznamky.push_back(sestav(textyLabu().nekonvexni, k.poradi));
            continue;
        }
        if (kod != 5) {
            s->poznamky.push_back(sestav(textyLabu().z_boku, k.poradi));
            s->z_boku.push_back({k.poradi, n});
            continue;
        }
        barvy[s->poc] = k.barva;
        s->poradi[s->poc] = k.poradi;
        s->mn[s->poc++] = m;
    }
    bool drzena[MAX_MNOHOUHELNIKU + 1] = {};
    for (int i = 0; i < s->poc; i++)
        if (barvy[i] > 0) drzena[barvy[i]] = true;
    for (int i = 0; i < s->poc; i++) {
        if (barvy[i] == 0) {
            do posledni = posledni % MAX_MNOHOUHELNIKU + 1;
            while (drzena[posledni]);
            drzena[posledni] = true;
            barvy[i] = static_cast<int16_t>(posledni);
        }
        s->mn[i].barva = barvy[i];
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
    pametovaObrazovka(W, H);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
    if (graphresult() != grOk) {
        *chyba = sestav(textyLabu().pamet_obrazovky, W, H);
        return false;
    }
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    return true;
}

const renderery &rendereryFormy(forma f) { return f == FORMA_RYCHLA ? renderery_rychle : renderery_vyklad; }

// One drawing. The row z-buffer waits for a key when it gets no row buffer, and then
// the drawing stops: one key in the null console's script is enough for a series.
// Before the first drawing the null console is given that key: nullKonzole(" ").
bool kresliJednou(const scena_lab &s, const algoritmus_zakryti &alg, forma f, std::string *chyba) {
    int (*kresli)(const mnohouhelnik *, int, int32_t, int32_t) =
        f == FORMA_RYCHLA && alg.kresliRychle ? alg.kresliRychle : alg.kresli;
    if (kresli(s.mn, s.poc, getmaxx(), getmaxy()) != 1) {
        *chyba = bezBufferu(static_cast<algoritmus>(najdiAlgoritmus(alg.jmeno)), getmaxx() + 1, getmaxy() + 1);
        return false;
    }
    return true;
}
bool kresliJednou(const scena_lab &s, algoritmus a, forma f, std::string *chyba) {
    return kresliJednou(s, algoritmy_zakryti[a], f, chyba);
}

// The same drawing split into bands of rows over vlaken threads, when the algorithm
// draws bands (render/algoritmy.h) and there is more than one row to share; else
// kresliJednou. Each band writes its own rows of the memory screen, and nothing else
// is shared: the screen's state is only read while they draw. A band without its
// buffers says nothing; the texts and the key wait of a failed drawing then come
// once, here, as the whole drawing gives them.
bool kresliPoPasech(const scena_lab &s, const algoritmus_zakryti &alg, forma f, int vlaken, std::string *chyba) {
    int (*kresli)(const mnohouhelnik *, int, int32_t, int32_t, int32_t, int32_t) =
        f == FORMA_RYCHLA && alg.kresliRychle ? alg.kresliRadkyRychle : alg.kresliRadky;
    const int32_t maxx = getmaxx(), maxy = getmaxy();
    const std::vector<pas_radku> pasy = pasyRadku(maxy, vlaken);
    if (kresli == nullptr || pasy.size() < 2) return kresliJednou(s, alg, f, chyba);
    if (f == FORMA_RYCHLA) vektoryRychlych();   // the vector path chosen before the threads ask
    const bool ok = naVlaknech(vlaken, static_cast<int>(pasy.size()), [&](int k) {
        return kresli(s.mn, s.poc, maxx, maxy, pasy[static_cast<size_t>(k)].od, pasy[static_cast<size_t>(k)].po) == 1;
    });
    if (!ok) {
        nedostatekPametiProRadek();
        *chyba = bezBufferu(static_cast<algoritmus>(najdiAlgoritmus(alg.jmeno)), maxx + 1, maxy + 1);
    }
    return ok;
}

} // namespace

int vlakenLabu() {
    // The processors this process may run on (a CPU set narrows them); the machine's
    // count when the set cannot be read.
    cpu_set_t mnozina;
    CPU_ZERO(&mnozina);
    if (sched_getaffinity(0, sizeof mnozina, &mnozina) == 0 && CPU_COUNT(&mnozina) > 0) return CPU_COUNT(&mnozina);
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

std::vector<pas_radku> pasyRadku(int32_t radku, int vlaken) {
    std::vector<pas_radku> pasy;
    if (radku <= 0) return pasy;
    if (vlaken <= 1) return {{0, radku}};
    // Four bands a thread, taken by the threads as they come free, so that rows that
    // cost more (where the scene is) do not hold one thread alone. A band longer than
    // 16 rows is a whole number of 16-row groups, as the engineered row z-buffer walks
    // the rows.
    const int64_t pasu = static_cast<int64_t>(vlaken) * 4;
    int64_t delka = (radku + pasu - 1) / pasu;
    if (delka > 16) delka = (delka + 15) / 16 * 16;
    for (int64_t od = 0; od < radku; od += delka)
        pasy.push_back({static_cast<int32_t>(od), static_cast<int32_t>(std::min<int64_t>(od + delka, radku))});
    return pasy;
}

bool naVlaknech(int vlaken, int uloh, const std::function<bool(int)> &uloha) {
    std::atomic<int> dalsi{0};
    std::atomic<bool> ok{true};
    const auto pracuj = [&] {
        for (int k; (k = dalsi.fetch_add(1)) < uloh;)
            if (!uloha(k)) ok = false;
    };
    const int pomocniku = std::max(0, std::min(vlaken, uloh) - 1);
    std::vector<std::thread> vlakna;
    vlakna.reserve(static_cast<size_t>(pomocniku));
    for (int i = 0; i < pomocniku; i++) vlakna.emplace_back(pracuj);
    pracuj();
    for (std::thread &t : vlakna) t.join();
    return ok;
}

void labZacni() {
    nullKonzole("");
    nastavKonec(konecLabu);
    pametovaObrazovka(640, 480);
}

std::vector<unsigned int> paleta16() { return std::vector<unsigned int>(graf_paleta, graf_paleta + 16); }

const char *jmenoAlgoritmu(algoritmus a) { return algoritmy_zakryti[a].jmeno; }

std::vector<std::string> jmenaAlgoritmu() {
    std::vector<std::string> v;
    for (int k = 0; k < pocet_algoritmu_zakryti; k++) v.push_back(algoritmy_zakryti[k].jmeno);
    return v;
}

algoritmus referenceAlgoritmu(algoritmus a) {
    if (a == ALG_ZBUF) return ALG_VID2;
    if (a == ALG_VID2) return ALG_ZBUF;
    return algoritmy_zakryti[a].vzorkuje == VZORKY_ZBUF ? ALG_ZBUF : ALG_VID2;
}

long pixeluKreslenych(int W, int H) { return W > 1 && H > 1 ? static_cast<long>(W - 1) * (H - 1) : 0; }

std::string bezRadkovehoBufferu(int W) { return sestav(textyLabu().pamet_radku, W); }

std::string bezBufferu(algoritmus a, int W, int H) {
    return a == ALG_ZBUF ? bezRadkovehoBufferu(W) : sestav(textyLabu().pamet_bufferu, jmenoAlgoritmu(a), W, H);
}

scena_lab::~scena_lab() { uvolniZaznamy(this); }

namespace {

// The read itself, once through the stream as it comes (a file, a pipe, a string in
// memory): nothing is read again, so a stream that cannot seek gives the same.
void nactiZProudu(FILE *f, const otoceni *turn, scena_lab *s) {
    // The reader's reports and the load command's lines below them, as the screen
    // shows them; the lab waits for no key, so the "Stiskni cokoliv." lines are left out.
    nullKonzole("");
    s->mimo_rozsah.clear();
    s->z_boku.clear();
    s->za_patnactym.clear();
    std::vector<kandidat> v;
    cteni_labu c{s, turn ? &v : nullptr};
    int n = sberPloch(f, s->mn, zaznamenej, &c);
    s->vysledek = n;
    s->poc = n < 0 ? -n : n;
    if (n < 0) vypisNacteni(static_cast<int16_t>(-n));
    if (n == 0) vypisZadny();
    s->hlaseni = nullObrazovka();
    if (turn == nullptr) return;
    const int posledni = s->poc;  // the colours 1..poc are given
    uvolniZaznamy(s);
    // The turn decides anew which polygons are edge-on and which come after the 15th.
    s->z_boku.clear();
    s->za_patnactym.clear();
    priprav(v, *turn, posledni, s);
}

} // namespace

namespace {

// A FIFO read as cat reads one: the open waits until a writer opens it (Ctrl-C,
// whose default action ends the process, ends the wait), and the stream then reads
// what the writer writes, to its close. errno of the call that failed, in *e.
FILE *otevriFifo(const std::string &cesta, int *e) {
    int fd;
    do fd = open(cesta.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        *e = errno;
        return nullptr;
    }
    FILE *f = fdopen(fd, "r");
    if (!f) {
        *e = errno;
        close(fd);
    }
    return f;
}

} // namespace

FILE *otevriScenu(const std::string &cesta, std::string *chyba) {
    // The program's prompt refuses a FIFO that nothing writes to, so that it never
    // hangs; the lab runs in scripts, which feed it as they feed cat.
    struct stat st{};
    int e = 0;
    FILE *f = nullptr;
    if (stat(cesta.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
        f = otevriFifo(cesta, &e);
    } else {
        errno = 0;
        f = otevriSoubor(cesta.c_str());
        e = errno;
    }
    if (!f) *chyba = sestav(textyLabu().nelze_cist, cesta.c_str(), e ? std::strerror(e) : textyLabu().je_terminal);
    return f;
}

bool nactiScenuLab(const std::string &cesta, const otoceni *turn, scena_lab *s,
                   std::string *chyba) {
    uvolniZaznamy(s);
    s->jmeno = cesta;
    s->poznamky.clear();
    // "-" is standard input, as command-line tools take it; it is not closed.
    const bool vstup = cesta == "-";
    const char *jmeno = vstup ? textyLabu().standardni_vstup : cesta.c_str();
    // Standard input that is closed or a folder cannot be read: said so, rather
    // than read as an empty file.
    struct stat st {};
    int e = 0;
    if (vstup && fstat(STDIN_FILENO, &st) != 0) e = errno;
    else if (vstup && S_ISDIR(st.st_mode)) e = EISDIR;
    if (e) {
        *chyba = sestav(textyLabu().nelze_cist, jmeno, std::strerror(e));
        return false;
    }
    FILE *f = vstup ? stdin : otevriScenu(cesta, chyba);
    if (!f) return false;
    errno = 0;
    nactiZProudu(f, turn, s);
    // The reader stops at an error as at the end: a read that failed is no scene.
    const bool chyba_cteni = std::ferror(f) != 0;
    e = errno;
    if (!vstup) std::fclose(f);
    if (chyba_cteni) {
        *chyba = sestav(textyLabu().nelze_cist, jmeno, std::strerror(e ? e : EIO));
        return false;
    }
    return true;
}

bool nactiScenuZTextu(const std::string &jmeno, const std::string &text, const otoceni *turn,
                      scena_lab *s, std::string *chyba) {
    uvolniZaznamy(s);
    s->jmeno = jmeno;
    s->poznamky.clear();
    s->hlaseni.clear();
    s->vysledek = 0;
    std::string kopie = text;
    FILE *f = fmemopen(kopie.data(), kopie.size(), "r");
    if (!f) {
        if (chyba) *chyba = sestav(textyLabu().nelze_cist_z_pameti, jmeno.c_str(), std::strerror(errno));
        return false;
    }
    nactiZProudu(f, turn, s);
    std::fclose(f);
    return true;
}

const char *jmenoFormy(forma f) { return rendereryFormy(f).jmeno; }

bool nakresli(const scena_lab &s, algoritmus a, forma f, int W, int H,
              std::vector<unsigned char> *obraz, std::string *chyba, int vlaken) {
    return nakresli(s, algoritmy_zakryti[a], f, W, H, obraz, chyba, vlaken);
}

bool nakresli(const scena_lab &s, const algoritmus_zakryti &alg, forma f, int W, int H,
              std::vector<unsigned char> *obraz, std::string *chyba, int vlaken) {
    if (!otevriPamet(W, H, chyba)) return false;
    nullKonzole(" ");
    bool ok = s.poc == 0 || kresliPoPasech(s, alg, f, vlaken, chyba);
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
        *chyba = sestav(textyLabu().nic_ke_kresleni, s.jmeno.c_str());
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
    if (!ok) *chyba = bezRadkovehoBufferu(getmaxx() + 1);
    if (krok) krok();
    if (ok) vid2Prace(s.mn, s.poc, getmaxx(), getmaxy(), &p->vid2);
    if (krok) krok();
    closegraph();
    return ok;
}

bool spoctiPraciAlgoritmu(const scena_lab &s, algoritmus a, int W, int H, int64_t *pocty, std::string *chyba) {
    for (int k = 0; k < MAX_CITACU; k++) pocty[k] = 0;
    if (s.poc == 0) return true;
    if (!otevriPamet(W, H, chyba)) return false;
    nullKonzole(" ");
    const bool ok = algoritmy_zakryti[a].spocti(s.mn, s.poc, getmaxx(), getmaxy(), pocty) == 1;
    if (!ok) *chyba = bezBufferu(a, W, H);
    closegraph();
    return ok;
}
