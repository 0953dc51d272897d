// What the lab writes: files written whole or not at all, SVG line plots, and the
// pieces of text its files are made of (XML and JSON strings, numbers, an axis's
// steps). The indexed PNG pictures are in obrazy_png.cpp, the one file that needs
// libpng.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lab/lab.h"

// ------------------------------------------------------------ whole files ----

std::string nelzeZapsat(const std::string &cesta, const std::string &proc) {
    return sestav(textyLabu().nelze_zapsat, cesta == "-" ? textyLabu().standardni_vystup : cesta.c_str(),
                  proc.c_str());
}

namespace {

// Pipes opened before the work (otevriRouru), by path, until they are written.
std::vector<std::pair<std::string, int>> roury;

// Opens a named pipe without waiting: with no process reading it the open fails at
// once (ENXIO) instead of blocking for ever. -1 with *proc then.
int otevriRouruHned(const std::string &cesta, std::string *proc) {
    for (auto i = roury.begin(); i != roury.end(); ++i)
        if (i->first == cesta) {
            int fd = i->second;
            roury.erase(i);
            return fd;
        }
    int fd = open(cesta.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) {
        *proc = errno == ENXIO ? textyLabu().nikdo_necte : std::strerror(errno);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Opens a target that is written in place.
FILE *otevriNaMiste(const std::string &cesta, std::string *proc) {
    if (cesta == "-") return stdout;
    struct stat st {};
    if (stat(cesta.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
        int fd = otevriRouruHned(cesta, proc);
        if (fd < 0) return nullptr;
        FILE *f = fdopen(fd, "wb");
        if (!f) {
            *proc = std::strerror(errno);
            close(fd);
        }
        return f;
    }
    FILE *f = std::fopen(cesta.c_str(), "wb");
    if (!f) *proc = std::strerror(errno);
    return f;
}

// Into a target that is no file of its own (a pipe, a terminal, a device as
// /dev/stdout is, standard output, a file with other hard links): a rename would put
// a new file in its place, so the content is made whole in memory first and only
// then written to it.
bool zapisNaMiste(const std::string &cesta, const std::function<bool(FILE *, std::string *)> &zapis,
                  std::string *chyba) {
    char *data = nullptr;
    size_t delka = 0;
    FILE *pamet = open_memstream(&data, &delka);
    if (!pamet) {
        *chyba = nelzeZapsat(cesta, std::strerror(errno));
        return false;
    }
    std::string proc;
    bool ok = zapis(pamet, &proc);
    if (std::fclose(pamet) != 0 && ok) {
        ok = false;
        proc = std::strerror(errno);
    }
    if (ok) {
        FILE *f = otevriNaMiste(cesta, &proc);
        ok = f != nullptr;
        if (ok && (std::fwrite(data, 1, delka, f) != delka || std::fflush(f) != 0)) {
            ok = false;
            proc = std::strerror(errno);
        }
        if (f && f != stdout && std::fclose(f) != 0 && ok) {
            ok = false;
            proc = std::strerror(errno);
        }
    }
    std::free(data);
    if (!ok) *chyba = nelzeZapsat(cesta, proc);
    return ok;
}

// The temporary file being written, for the signal handler: a fixed buffer, as the
// handler may not allocate. Empty when there is none.
char docasny_soubor[4096];
volatile sig_atomic_t docasny_plati = 0;
constexpr int SIGNALY[] = {SIGINT, SIGTERM};
struct sigaction puvodni[2];
bool zachyceno[2];

extern "C" void smazDocasnyASkonci(int sig) {
    if (docasny_plati) unlink(docasny_soubor);
    signal(sig, SIG_DFL);
    raise(sig);
}

sigset_t signalyKonce() {
    sigset_t m;
    sigemptyset(&m);
    for (int s : SIGNALY) sigaddset(&m, s);
    return m;
}

// While the temporary file exists, SIGINT and SIGTERM remove it before they end the
// process as they would have. A signal the process ignores stays ignored.
void hlidejDocasny(const std::string &cesta) {
    sigset_t m = signalyKonce(), puv;
    sigprocmask(SIG_BLOCK, &m, &puv);
    std::snprintf(docasny_soubor, sizeof docasny_soubor, "%s", cesta.c_str());
    docasny_plati = cesta.size() < sizeof docasny_soubor;
    for (int i = 0; i < 2; i++) {
        struct sigaction a {};
        a.sa_handler = smazDocasnyASkonci;
        sigemptyset(&a.sa_mask);
        zachyceno[i] = sigaction(SIGNALY[i], nullptr, &puvodni[i]) == 0 && puvodni[i].sa_handler == SIG_DFL &&
                       sigaction(SIGNALY[i], &a, nullptr) == 0;
    }
    sigprocmask(SIG_SETMASK, &puv, nullptr);
}

void pustDocasny() {
    sigset_t m = signalyKonce(), puv;
    sigprocmask(SIG_BLOCK, &m, &puv);
    docasny_plati = 0;
    for (int i = 0; i < 2; i++)
        if (zachyceno[i]) sigaction(SIGNALY[i], &puvodni[i], nullptr);
    sigprocmask(SIG_SETMASK, &puv, nullptr);
}

} // namespace

bool otevriRouru(const std::string &cesta, std::string *chyba) {
    struct stat st {};
    if (stat(cesta.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return true;
    std::string proc;
    int fd = otevriRouruHned(cesta, &proc);
    if (fd < 0) {
        *chyba = nelzeZapsat(cesta, proc);
        return false;
    }
    roury.emplace_back(cesta, fd);
    return true;
}

bool zapisCely(const std::string &cesta, const std::function<bool(FILE *, std::string *)> &zapis,
               std::string *chyba) {
    struct stat st {};
    const bool je = cesta != "-" && stat(cesta.c_str(), &st) == 0;
    if (cesta == "-" || (je && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) || (je && S_ISREG(st.st_mode) && st.st_nlink > 1))
        return zapisNaMiste(cesta, zapis, chyba);
    // A link to a file: the file it names is replaced, and the link stays.
    std::filesystem::path cil(cesta);
    std::error_code e;
    if (std::filesystem::is_symlink(cil, e)) {
        std::filesystem::path kam = std::filesystem::canonical(cil, e);
        if (!e) cil = kam;
    }
    // The temporary file lies beside the target, so the rename stays within one file
    // system and replaces the target in one step.
    std::filesystem::path slozka = cil.parent_path();
    if (slozka.empty()) slozka = ".";
    std::string jmeno = ".";
    jmeno.append(cil.filename().string()).append(".XXXXXX");
    std::string docasny = (slozka / jmeno).string();
    sigset_t m = signalyKonce(), puv;
    sigprocmask(SIG_BLOCK, &m, &puv);   // no signal between the file's making and its watch
    int fd = mkstemp(docasny.data());
    if (fd >= 0) hlidejDocasny(docasny);
    sigprocmask(SIG_SETMASK, &puv, nullptr);
    if (fd < 0) {
        *chyba = nelzeZapsat(cesta, std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private: a replaced file's permissions are kept, a new
    // one gets the usual ones.
    mode_t maska = umask(0);
    umask(maska);
    fchmod(fd, S_ISREG(st.st_mode) ? st.st_mode & 07777 : 0666 & ~maska);
    FILE *f = fdopen(fd, "wb");
    if (!f) {
        *chyba = nelzeZapsat(cesta, std::strerror(errno));
        close(fd);
        unlink(docasny.c_str());
        pustDocasny();
        return false;
    }
    std::string proc;
    bool ok = zapis(f, &proc);
    if (ok && (std::fflush(f) != 0 || std::ferror(f))) {
        ok = false;
        proc = std::strerror(errno);
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        proc = std::strerror(errno);
    }
    if (ok && std::rename(docasny.c_str(), cil.c_str()) != 0) {
        ok = false;
        proc = std::strerror(errno);
    }
    if (!ok) {
        unlink(docasny.c_str());
        *chyba = nelzeZapsat(cesta, proc);
    }
    pustDocasny();
    return ok;
}

// ------------------------------------------------------------------- SVG ----

namespace {

// One axis: where the values lie and whether they are shown on a log scale.
struct osa {
    double od, po;
    bool log;
    double poloha(double v, double a, double b) const {   // onto the pixel range a..b
        double t = log ? (std::log10(v) - std::log10(od)) / (std::log10(po) - std::log10(od))
                       : (v - od) / (po - od);
        return a + t * (b - a);
    }
};

osa urciOsu(const std::vector<double> &hodnoty, bool od_nuly) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (double v : hodnoty) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (!(lo <= hi)) return {0, 1, false};
    if (lo > 0 && hi / lo >= 20) return {kulate(lo, true), kulate(hi, false), true};
    if (od_nuly && lo > 0) lo = 0;
    if (hi == lo) {
        hi = lo + 1;
        if (lo > 0) lo = 0;
    }
    return {lo, hi, false};
}

std::vector<double> znacky(const osa &o) {
    std::vector<double> v;
    if (o.log) {
        for (double e = std::pow(10.0, std::floor(std::log10(o.od))); e <= o.po * 1.0001; e *= 10)
            for (double m : {1.0, 2.0, 5.0})
                if (m * e >= o.od * 0.9999 && m * e <= o.po * 1.0001) v.push_back(m * e);
        return v;
    }
    double krok = kulate((o.po - o.od) / 6, false);
    for (double t = std::ceil(o.od / krok - 1e-9) * krok; t <= o.po + krok * 1e-9; t += krok)
        v.push_back(std::fabs(t) < krok * 1e-9 ? 0 : t);
    return v;
}

std::string cislo(double v) {
    char b[32];
    double a = std::fabs(v);
    if (a >= 1e6) std::snprintf(b, sizeof b, "%gM", v / 1e6);
    else if (a >= 1e4) std::snprintf(b, sizeof b, "%gk", v / 1e3);
    else std::snprintf(b, sizeof b, "%g", v);
    return b;
}

} // namespace

std::string svgGrafu(const graf &g) {
    static const char *const barvy[] = {"#1f5fbf", "#c0392b", "#2e8b57", "#8e44ad",
                                        "#d35400", "#16a085", "#7f8c8d", "#b7950b"};
    const double W = 800, H = 500, L = 90, R = 770, T = 50, B = 430;
    std::vector<double> xs, ys;
    for (const rada_grafu &r : g.rady) {
        xs.insert(xs.end(), r.x.begin(), r.x.end());
        ys.insert(ys.end(), r.y.begin(), r.y.end());
    }
    osa ox = urciOsu(xs, false), oy = urciOsu(ys, true);

    std::string s;
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\" viewBox=\"0 0 800 500\" "
         "font-family=\"sans-serif\" font-size=\"14\">\n";
    s += "<rect width=\"" + f1(W) + "\" height=\"" + f1(H) + "\" fill=\"white\"/>\n";
    s += "<text x=\"" + f1((L + R) / 2) + "\" y=\"30\" text-anchor=\"middle\" font-size=\"18\">" +
         xml(g.nadpis) + "</text>\n";
    // Grid lines and tick labels.
    for (double t : znacky(ox)) {
        double x = ox.poloha(t, L, R);
        s += "<line x1=\"" + f1(x) + "\" y1=\"" + f1(T) + "\" x2=\"" + f1(x) + "\" y2=\"" + f1(B) +
             "\" stroke=\"#dddddd\"/>\n";
        s += "<text x=\"" + f1(x) + "\" y=\"" + f1(B + 20) + "\" text-anchor=\"middle\">" + cislo(t) +
             "</text>\n";
    }
    for (double t : znacky(oy)) {
        double y = oy.poloha(t, B, T);
        s += "<line x1=\"" + f1(L) + "\" y1=\"" + f1(y) + "\" x2=\"" + f1(R) + "\" y2=\"" + f1(y) +
             "\" stroke=\"#dddddd\"/>\n";
        s += "<text x=\"" + f1(L - 8) + "\" y=\"" + f1(y + 5) + "\" text-anchor=\"end\">" + cislo(t) +
             "</text>\n";
    }
    // The axes and their labels; a log scale says so in its label.
    s += "<rect x=\"" + f1(L) + "\" y=\"" + f1(T) + "\" width=\"" + f1(R - L) + "\" height=\"" +
         f1(B - T) + "\" fill=\"none\" stroke=\"black\"/>\n";
    s += "<text x=\"" + f1((L + R) / 2) + "\" y=\"" + f1(H - 25) + "\" text-anchor=\"middle\">" +
         xml(g.popis_x + (ox.log ? textyLabu().log_meritko : "")) + "</text>\n";
    s += "<text transform=\"translate(25 " + f1((T + B) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + xml(g.popis_y + (oy.log ? textyLabu().log_meritko : "")) +
         "</text>\n";
    // The series: a line through the points, a dot on each.
    for (const rada_grafu &r : g.rady) {
        const char *barva = barvy[static_cast<size_t>(r.barva) % 8];
        std::string body;
        for (size_t i = 0; i < r.x.size() && i < r.y.size(); i++) {
            if (i) body += ' ';
            body.append(f1(ox.poloha(r.x[i], L, R))).append(",").append(f1(oy.poloha(r.y[i], B, T)));
        }
        s += "<polyline points=\"" + body + "\" fill=\"none\" stroke=\"" + barva +
             "\" stroke-width=\"2\"" + (r.carkovana ? " stroke-dasharray=\"8 5\"" : "") + "/>\n";
        for (size_t i = 0; i < r.x.size() && i < r.y.size(); i++)
            s += "<circle cx=\"" + f1(ox.poloha(r.x[i], L, R)) + "\" cy=\"" +
                 f1(oy.poloha(r.y[i], B, T)) + "\" r=\"3\" fill=\"" + barva + "\"/>\n";
    }
    // The legend, top left inside the plot.
    double ly = T + 20;
    size_t nejdelsi = 0;
    for (const rada_grafu &r : g.rady) nejdelsi = std::max(nejdelsi, r.jmeno.size());
    s += "<rect x=\"" + f1(L + 10) + "\" y=\"" + f1(T + 6) + "\" width=\"" +
         f1(60 + 8.0 * static_cast<double>(nejdelsi)) + "\" height=\"" +
         f1(22.0 * static_cast<double>(g.rady.size()) + 8) +
         "\" fill=\"white\" fill-opacity=\"0.85\" stroke=\"#999999\"/>\n";
    for (const rada_grafu &r : g.rady) {
        const char *barva = barvy[static_cast<size_t>(r.barva) % 8];
        s += "<line x1=\"" + f1(L + 20) + "\" y1=\"" + f1(ly) + "\" x2=\"" + f1(L + 50) + "\" y2=\"" +
             f1(ly) + "\" stroke=\"" + barva + "\" stroke-width=\"2\"" +
             (r.carkovana ? " stroke-dasharray=\"8 5\"" : "") + "/>\n";
        s += "<text x=\"" + f1(L + 58) + "\" y=\"" + f1(ly + 5) + "\">" + xml(r.jmeno) + "</text>\n";
        ly += 22;
    }
    s += "</svg>\n";
    return s;
}

std::string xml(const std::string &s) {
    std::string r;
    for (char c : s) {
        if (c == '&') r += "&amp;";
        else if (c == '<') r += "&lt;";
        else if (c == '>') r += "&gt;";
        else if (c == '"') r += "&quot;";
        else r += c;
    }
    return r;
}

std::string f1(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

std::string jsonRetezec(const std::string &t) {
    std::string r = "\"";
    for (char c : t) {
        if (c == '"' || c == '\\') r += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            r += b;
        } else r += c;
    }
    return r + "\"";
}

double kulate(double v, bool dolu) {
    double e = std::pow(10.0, std::floor(std::log10(v)));
    static const double k[] = {1, 2, 5, 10};
    if (dolu) {
        for (int i = 3; i >= 0; i--)
            if (k[i] * e <= v * (1 + 1e-9)) return k[i] * e;
        return e;
    }
    for (double m : k)
        if (m * e >= v * (1 - 1e-9)) return m * e;
    return 10 * e;
}
