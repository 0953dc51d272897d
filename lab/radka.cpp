// The command line's shared pieces: see radka.h.
#include "lab/radka.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/konzole.h"

void skonciPrikaz(int kod) {
    if (kod != OK) throw CLI::RuntimeError(kod);
}

void zprava(const std::string &t) { std::fprintf(stderr, "kreslostroj-lab: %s\n", t.c_str()); }

// ------------------------------------------------------------- options ----

namespace {

// A decimal number at *p: an optional minus sign, digits, an optional fraction after
// a point and an optional exponent; *p moves past it. Neither hexadecimal, nor an
// infinity, nor a space.
bool prectiDesetinne(const char **p, double *v) {
    const char *c = *p;
    if (*c == '-') c++;
    const char *cislice = c;
    while (*c >= '0' && *c <= '9') c++;
    if (*c == '.') {
        c++;
        while (*c >= '0' && *c <= '9') c++;
    }
    if (c == cislice || (c == cislice + 1 && *cislice == '.')) return false;
    if (*c == 'e' || *c == 'E') {
        const char *e = c + 1;
        if (*e == '-' || *e == '+') e++;
        if (*e < '0' || *e > '9') return false;
        while (*e >= '0' && *e <= '9') e++;
        c = e;
    }
    const std::string text(*p, c);
    const double x = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(x)) return false;
    *v = x;
    *p = c;
    return true;
}

// "WxH" in plain digits, each side at most NEJVIC: a size by its form, 0 and 1 too.
bool rozmery(const std::string &t, int *w, int *h) {
    const char *p = t.c_str();
    return prectiCislo(&p, NEJVIC, w) && *p++ == 'x' && prectiCislo(&p, NEJVIC, h) && !*p;
}

std::string chybaVelikosti(const std::string &jmeno, const std::string &t) {
    int w = 0, h = 0;
    if (rozmery(t, &w, &h)) return sestav(textyLabu().bez_pixelu, jmeno.c_str(), t.c_str());
    return sestav(textyLabu().neni_velikost, jmeno.c_str(), t.c_str(), NEJVIC);
}

std::vector<std::string> rozdelCarkami(const std::string &t) {
    std::vector<std::string> v;
    size_t od = 0;
    for (;;) {
        size_t c = t.find(',', od);
        v.push_back(t.substr(od, c == std::string::npos ? std::string::npos : c - od));
        if (c == std::string::npos) return v;
        od = c + 1;
    }
}

// The option's name as messages give it: its long form.
std::string jmenoVolby(const std::string &jmena) {
    size_t c = jmena.rfind(',');
    return c == std::string::npos ? jmena : jmena.substr(c + 1);
}

velikost velikostVolby(const std::string &jmeno, const std::string &t) {
    velikost v;
    if (!prectiVelikost(t, &v)) throw CLI::ValidationError(chybaVelikosti(jmeno, t));
    return v;
}

// "YAW,PITCH" in degrees.
bool prectiOtoceni(const std::string &t, otoceni *o) {
    const char *p = t.c_str();
    double a = 0, b = 0;
    if (!prectiDesetinne(&p, &a) || *p++ != ',' || !prectiDesetinne(&p, &b) || *p) return false;
    *o = {a, b};
    return true;
}

} // namespace

bool prectiVelikost(const std::string &t, velikost *v) {
    int w = 0, h = 0;
    if (!rozmery(t, &w, &h)) return false;
    // The renderers draw W-1 columns and H-1 rows: a side of 1 leaves no pixel.
    if (w < 2 || h < 2) return false;
    *v = {w, h};
    return true;
}

bool prectiRozsah(const std::string &t, int nejmin, int nejvic, std::vector<int> *v) {
    const char *p = t.c_str();
    int a = 0, b = 0;
    if (!prectiCislo(&p, nejvic, &a)) return false;
    b = a;
    if (std::strncmp(p, "..", 2) == 0) {
        p += 2;
        if (!prectiCislo(&p, nejvic, &b)) return false;
    }
    if (*p || a < nejmin || a > b) return false;
    v->clear();
    if (b - a < 16) {
        for (int i = a; i <= b; i++) v->push_back(i);
        return true;
    }
    for (int i = 0; i < 12; i++) {
        int x = static_cast<int>(std::lround(a * std::pow(static_cast<double>(b) / a, i / 11.0)));
        if (v->empty() || x > v->back()) v->push_back(x);
    }
    return true;
}

CLI::Option *volbaVelikosti(CLI::App *a, const std::string &jmena, velikost *v, const std::string &popis) {
    const std::string jmeno = jmenoVolby(jmena);
    return a->add_option_function<std::string>(
                jmena, [v, jmeno](const std::string &t) { *v = velikostVolby(jmeno, t); }, popis)
        ->type_name("WxH")
        ->default_str(std::to_string(v->w) + "x" + std::to_string(v->h));
}

CLI::Option *volbaVelikosti(CLI::App *a, const std::string &jmena, std::vector<velikost> *v,
                            const std::string &popis) {
    const std::string jmeno = jmenoVolby(jmena);
    return a->add_option_function<std::vector<std::string>>(
                jmena,
                [v, jmeno](const std::vector<std::string> &texty) {
                    v->clear();
                    for (const std::string &t : texty) v->push_back(velikostVolby(jmeno, t));
                },
                popis)
        ->type_name("WxH");
}

CLI::Option *volbaSeznamuVelikosti(CLI::App *a, const std::string &jmena, std::vector<velikost> *v,
                                   const std::string &popis) {
    std::string vychozi;
    for (const velikost &x : *v)
        vychozi += (vychozi.empty() ? "" : ",") + std::to_string(x.w) + "x" + std::to_string(x.h);
    const std::string jmeno = jmenoVolby(jmena);
    return a->add_option_function<std::string>(
                jmena,
                [v, jmeno](const std::string &t) {
                    v->clear();
                    for (const std::string &k : rozdelCarkami(t)) v->push_back(velikostVolby(jmeno, k));
                },
                popis)
        ->type_name("WxH,WxH,...")
        ->default_str(vychozi);
}

namespace {

template <typename T>
CLI::Option *volbaCelehoCisla(CLI::App *a, const std::string &jmena, T *v, long long nejmin, long long nejvic,
                              const std::string &popis) {
    const std::string jmeno = jmenoVolby(jmena);
    return a->add_option_function<std::string>(
                jmena,
                [v, jmeno, nejmin, nejvic](const std::string &t) {
                    long long x = 0;
                    if (!prectiCele(t, nejmin, nejvic, &x))
                        throw CLI::ValidationError(sestav(textyLabu().neni_cislo, jmeno.c_str(), t.c_str(),
                                                          std::to_string(nejmin).c_str(),
                                                          std::to_string(nejvic).c_str()));
                    *v = static_cast<T>(x);
                },
                popis)
        ->type_name("INT")
        ->default_str(std::to_string(*v));
}

} // namespace

CLI::Option *volbaCisla(CLI::App *a, const std::string &jmena, int *v, int nejmin, int nejvic,
                        const std::string &popis) {
    return volbaCelehoCisla(a, jmena, v, nejmin, nejvic, popis);
}

CLI::Option *volbaCisla(CLI::App *a, const std::string &jmena, uint32_t *v, const std::string &popis) {
    return volbaCelehoCisla(a, jmena, v, 0, UINT32_MAX, popis);
}

CLI::Option *volbaRozsahu(CLI::App *a, const std::string &jmena, int nejmin, int nejvic, std::vector<int> *v,
                          const std::string &popis) {
    // Read as the option's check, which CLI11 runs on each text before it counts how
    // many were given: a text that is no range is named even when the option comes
    // twice. The check's failure comes out as "--name: " and the message.
    return a->add_option(jmena, popis)
        ->type_name("TEXT")
        ->check(CLI::Validator(
            [nejmin, nejvic, v](std::string &t) {
                if (!prectiRozsah(t, nejmin, nejvic, v))
                    throw CLI::ValidationError(sestav(textyLabu().neni_rozsah, t.c_str(), nejmin, nejvic));
                return std::string();
            },
            "A..B"));
}

void volbaTurn(CLI::App *a, otoceni *turn, bool *dano) {
    a->add_option_function<std::string>(
         "--turn",
         [turn, dano](const std::string &t) {
             if (!prectiOtoceni(t, turn))
                 throw CLI::ValidationError(sestav(textyLabu().neni_otoceni, t.c_str()));
             *dano = true;
         },
         "Turn the scene about the centre of its bounds before drawing: yaw about the "
         "vertical axis, then pitch about the horizontal one, in degrees. Polygons seen "
         "edge-on at that angle are left out with a note on stderr.")
        ->type_name("YAW,PITCH");
}

void volbaVlaken(CLI::App *a, int *vlaken) {
    *vlaken = vlakenLabu();
    volbaCisla(a, "--threads", vlaken, 1, NEJVIC_VLAKEN,
               "Threads to draw the rows on, the same pixels with any number (default: every processor the "
               "lab may use; 1: one thread)");
}

void volbaFormy(CLI::App *a, formy *f, bool s_both) {
    std::vector<std::string> mozne = {"lecture", "fast"};
    if (s_both) mozne.push_back("both");
    a->add_option_function<std::string>(
         "--form",
         [f](const std::string &t) {
             f->prednaska = t != "fast";
             f->rychla = t != "lecture";
         },
         s_both ? "The renderers' form: lecture (as the lesson writes them), fast (engineered, "
                  "the same pictures) or both side by side"
                : "The renderer's form: lecture (as the lesson writes it) or fast (engineered, "
                  "the same picture)")
        ->check(CLI::IsMember(mozne))
        ->default_str("lecture");
}

void volbaPrekryti(CLI::App *a, prekryti *p, std::string *jmeno) {
    a->add_option_function<std::string>(
         "--overlap",
         [p, jmeno](const std::string &t) {
             *jmeno = t;
             *p = t == "interpenetrate" ? PREKRYTI_PRONIKA : t == "stack" ? PREKRYTI_VRSTVY : PREKRYTI_NAHODNE;
         },
         "How the polygons overlap: interpenetrate (planes that cut each other), stack (layers "
         "apart) or random")
        ->check(CLI::IsMember({"interpenetrate", "stack", "random"}))
        ->default_str("random");
}

// ------------------------------------------------------------- scenes ----

int kNakresleni(const scena_lab &s) {
    for (const std::string &p : s.poznamky) zprava(s.jmeno + ": " + p);
    if (s.poc == 0) {
        zprava(sestav(textyLabu().nic_ke_kresleni, s.jmeno.c_str()));
        return NE;
    }
    return OK;
}

int nactiKreslenou(const std::string &cesta, const otoceni *turn, scena_lab *s) {
    std::string chyba;
    if (!nactiScenuLab(cesta, turn, s, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    if (s->vysledek <= 0) zprava(sestav(textyLabu().hlaseni_ctecky, cesta.c_str(), s->hlaseni.c_str()));
    return kNakresleni(*s);
}

bool scenyKPrecteni(const std::vector<std::string> &cesty) {
    int vstupu = 0;
    for (const std::string &c : cesty) {
        if (c == "-") {
            if (++vstupu > 1) {
                zprava(textyLabu().vstup_jednou);
                return false;
            }
            continue;
        }
        // A FIFO is read once, when its scene is measured: opening it here would take
        // bytes that its writer sends once. Everything else is opened as a scene file
        // is, so a terminal or a directory is refused before anything is drawn.
        struct stat st{};
        if (stat(c.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) continue;
        std::string chyba;
        FILE *f = otevriScenu(c, &chyba);
        if (!f) {
            zprava(chyba);
            return false;
        }
        std::fclose(f);
    }
    return true;
}

// ------------------------------------------------------------- outputs ----

namespace {

// Whether the output at cesta can be written, as zapisCely writes it: a new file or
// a replaced one needs a folder it may write into; a file with other links is
// written in place; a named pipe is opened now (none reading it is an error); a
// device is opened when written.
bool lzeZapsat(const std::string &cesta, std::string *chyba) {
    if (cesta == "-") return true;
    struct stat st {};
    if (stat(cesta.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            *chyba = nelzeZapsat(cesta, std::strerror(EISDIR));
            return false;
        }
        if (!S_ISREG(st.st_mode)) return otevriRouru(cesta, chyba);
        if (st.st_nlink > 1) {
            if (access(cesta.c_str(), W_OK) == 0) return true;
            *chyba = nelzeZapsat(cesta, std::strerror(errno));
            return false;
        }
    }
    std::string kam;
    if (!cilZapisu(cesta, &kam)) {
        *chyba = nelzeZapsat(cesta, std::strerror(errno));
        return false;
    }
    std::error_code e;
    std::filesystem::path cil = std::filesystem::weakly_canonical(kam, e);
    if (e) cil = kam;
    std::filesystem::path slozka = cil.parent_path();
    if (slozka.empty()) slozka = ".";
    int e2 = 0;
    if (stat(slozka.c_str(), &st) != 0) e2 = errno;
    else if (!S_ISDIR(st.st_mode)) e2 = ENOTDIR;
    else if (access(slozka.c_str(), W_OK | X_OK) != 0) e2 = errno;
    if (e2) *chyba = nelzeZapsat(cesta, std::strerror(e2));
    return e2 == 0;
}

// Whether two outputs name the same file: both standard output, the same existing
// file, or the same path once links (a dangling one to where it leads) and dots are
// resolved.
bool tentyz(const std::string &a, const std::string &b) {
    if (a == "-" || b == "-") return a == b;
    struct stat sa {}, sb {};
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::string ka = a, kb = b;
    cilZapisu(a, &ka);
    cilZapisu(b, &kb);
    std::error_code e1, e2;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(ka), e1) ==
               std::filesystem::weakly_canonical(std::filesystem::absolute(kb), e2) &&
           !e1 && !e2;
}

} // namespace

bool vystupyKZapsani(const std::vector<std::string> &cesty) {
    for (size_t i = 0; i < cesty.size(); i++) {
        if (cesty[i].empty()) continue;
        std::string chyba;
        if (!lzeZapsat(cesty[i], &chyba)) {
            zprava(chyba);
            return false;
        }
        for (size_t j = 0; j < i; j++)
            if (!cesty[j].empty() && tentyz(cesty[i], cesty[j])) {
                zprava(sestav(textyLabu().tentyz_soubor, cesty[j].c_str(), cesty[i].c_str()));
                return false;
            }
    }
    return true;
}

bool zapisText(const std::string &cesta, const std::string &text) {
    std::string chyba;
    bool ok = zapisCely(
        cesta,
        [&text](FILE *f, std::string *proc) {
            bool zapsano = std::fwrite(text.data(), 1, text.size(), f) == text.size();
            if (!zapsano) *proc = textyLabu().kratky_zapis;
            return zapsano;
        },
        &chyba);
    if (!ok) zprava(chyba);
    return ok;
}

namespace {

// Whether zapisCely writes cesta in place, with no file put there by a rename:
// standard output, a pipe, a device, a file with other hard links.
bool zapisujeNaMiste(const std::string &cesta) {
    struct stat st {};
    if (cesta == "-") return true;
    if (stat(cesta.c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode) ? st.st_nlink > 1 : !S_ISDIR(st.st_mode);
}

} // namespace

bool zapisOba(const std::string &cesta1, const std::string &text1, const std::string &cesta2,
              const std::string &text2) {
    // The outer write's file is put in place last: it should be the one a rename
    // puts there, since what is written in place cannot be taken back.
    const bool prohodit = zapisujeNaMiste(cesta1) && !zapisujeNaMiste(cesta2);
    const std::string &vnejsi = prohodit ? cesta2 : cesta1, &vnitrni = prohodit ? cesta1 : cesta2;
    const std::string &text_vnejsi = prohodit ? text2 : text1, &text_vnitrni = prohodit ? text1 : text2;
    bool vnitrni_selhal = false;
    std::string chyba;
    bool ok = zapisCely(
        vnejsi,
        [&](FILE *f, std::string *proc) {
            // Flushed first, so that a full disk stops the outer file before the inner
            // one is written.
            errno = 0;
            if (std::fwrite(text_vnejsi.data(), 1, text_vnejsi.size(), f) != text_vnejsi.size() ||
                std::fflush(f) != 0) {
                *proc = errno ? std::strerror(errno) : textyLabu().kratky_zapis;
                return false;
            }
            vnitrni_selhal = !zapisText(vnitrni, text_vnitrni);
            return !vnitrni_selhal;
        },
        &chyba);
    if (!ok && !vnitrni_selhal) zprava(chyba);
    return ok;
}

bool zapisObraz(const std::string &cesta, const std::vector<unsigned char> &pix, int w, int h,
                int meritko, const std::vector<unsigned int> &paleta) {
    std::string chyba;
    bool ok = zapisCely(
        cesta, [&](FILE *f, std::string *proc) { return zapisPng(f, pix.data(), w, h, meritko, paleta, proc); },
        &chyba);
    if (!ok) zprava(chyba);
    return ok;
}

void vypis(const std::string &text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// ------------------------------------------------------------ progress ----

postup::postup() : zacatek(hodiny()) {}

std::string textPostupu(long hotovo, long celkem) {
    const long podil = celkem > 0 ? std::min(hotovo, celkem) * 1000 / celkem : 1000;   // in tenths of a per cent
    const size_t plno = static_cast<size_t>(podil * 40 / 1000);
    return sestav("[%-40s] %3ld%% %ld/%ld %s", std::string(plno, '#').c_str(), podil / 10, hotovo, celkem,
                  textyLabu().kresleni);
}

void postup::krok() {
    hotovo++;
    if (!isatty(STDERR_FILENO)) return;
    const int64_t ted = hodiny();
    const double s = static_cast<double>(ted - zacatek) / tikuZaSekundu();
    if (!ukazan && s < 1) return;
    // Redrawn ten times a second at most, and at the end.
    if (ukazan && static_cast<double>(ted - naposled) / tikuZaSekundu() < 0.1 && hotovo < celkem) return;
    ukazan = true;
    naposled = ted;
    std::fprintf(stderr, "\r%s", textPostupu(hotovo, celkem).c_str());
    std::fflush(stderr);
}

void postup::smaz() {
    if (!ukazan) return;
    // Back to the line's start, the line cleared, so what follows starts there.
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    ukazan = false;
}

// -------------------------------------------------------------- the run ----

void zalozLab(CLI::App &app, const std::string &verze) {
    nastavJazykLabu("");
    app.set_version_flag("--version", verze);
    // One --lang for the whole lab: given before the command or among its options
    // (fallthrough hands a command's unknown options to the app). It takes effect as
    // soon as it is read, so the messages of the other options come out in it too.
    app.add_option_function<std::string>(
           "--lang", [](const std::string &t) { nastavJazykLabu(t); },
           "Language of the tables, plots, maps and messages: en or cs (default: cs when LANG starts "
           "with cs, else en). Commands, options, CSV columns and JSON keys stay English.")
        ->check(CLI::IsMember({"en", "cs"}))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->trigger_on_parse();
    app.fallthrough();
    app.require_subcommand(1);
    app.footer("Sizes are WxH of the screen (default 640x480); the renderers draw columns 0..W-2 "
               "and rows 0..H-2, as the program does, and every count of pixels is of those (W-1)x(H-1). "
               "A SCENE of - is standard input, an output "
               "of - standard output.\n"
               "Example: kreslostroj-lab diff scenes/prekryv.txt -o prekryv.png\n"
               "Run 'kreslostroj-lab COMMAND --help' for a command's options; --lang goes before the command "
               "or among its options.");
}

namespace {

// Standard output as the run leaves it: everything written, or a message naming it.
int zkontrolujVystup(int kod) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // A command that wrote stdout as a file of its own has said so already.
        int e = errno;
        if (kod == OK) zprava(nelzeZapsat("-", std::strerror(e ? e : EIO)));
        return CHYBA;
    }
    return kod;
}

bool znamyPrikaz(CLI::App &app, const std::string &jmeno) {
    for (CLI::App *p : app.get_subcommands({}))
        if (p->check_name(jmeno)) return true;
    return false;
}

} // namespace

int spustLab(CLI::App &app, int argc, char **argv) {
    // The first word that is no option names the command; a --lang before it counts
    // for the message already.
    int w = 1;
    for (; w + 1 < argc && std::strcmp(argv[w], "--lang") == 0; w += 2)
        if (std::strcmp(argv[w + 1], "en") == 0 || std::strcmp(argv[w + 1], "cs") == 0) nastavJazykLabu(argv[w + 1]);
    if (w < argc && argv[w][0] != '-' && !znamyPrikaz(app, argv[w])) {
        std::string prikazy;
        for (const CLI::App *p : app.get_subcommands({})) prikazy += (prikazy.empty() ? "" : ", ") + p->get_name();
        zprava(sestav(textyLabu().neznamy_prikaz, argv[w], prikazy.c_str()));
        return CHYBA;
    }
    int kod = OK;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        // Help and version are answers (exit 0); a command's own code comes as a
        // RuntimeError; any other error is a usage error.
        int k = app.exit(e);
        kod = k == 0 ? OK : e.get_name() == "RuntimeError" ? k : CHYBA;
    }
    return zkontrolujVystup(kod);
}
