// The SVG line plots of the lab (sweep) and the steps of their axes, and the pictures
// and colours the SVG plots and pages embed. The indexed PNG
// pictures are in obrazy_png.cpp, the one file that needs libpng.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "platform/base64.h"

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

std::string cislo(double v) {
    char b[32];
    double a = std::fabs(v);
    if (a >= 1e6) std::snprintf(b, sizeof b, "%gM", v / 1e6);
    else if (a >= 1e4) std::snprintf(b, sizeof b, "%gk", v / 1e3);
    else std::snprintf(b, sizeof b, "%g", v);
    return b;
}

} // namespace

// ------------------------------------------------------------- the frame ----

std::vector<double> znackyOsy(const osa_ramce &o) {
    std::vector<double> v;
    if (o.log) {
        for (double e = std::pow(10.0, std::floor(std::log10(o.od))); e <= o.po * 1.0001; e *= 10)
            for (double m : {1.0, 2.0, 5.0})
                if (m * e >= o.od * 0.9999 && m * e <= o.po * 1.0001) v.push_back(m * e);
        return v;
    }
    const double krok = kulate(std::max(o.nejmensi, (o.po - o.od) / o.dilku), false);
    for (double t = std::ceil(o.od / krok - 1e-9) * krok; t <= o.po + krok * 1e-9; t += krok)
        v.push_back(std::fabs(t) < krok * 1e-9 ? 0 : t);
    return v;
}

std::string svgRamce(const ramec_grafu &r) {
    std::string s;
    // Grid lines and tick labels.
    for (double t : znackyOsy(r.x)) {
        const double x = r.x.poloha(t);
        s += "<line x1=\"" + f1(x) + "\" y1=\"" + f1(r.T) + "\" x2=\"" + f1(x) + "\" y2=\"" + f1(r.B) +
             "\" stroke=\"" + r.mrizka + "\"/>\n";
        s += "<text x=\"" + f1(x) + "\" y=\"" + f1(r.B + r.pod_osou) + "\" text-anchor=\"middle\"" + r.pismo_znacek +
             ">" + r.x.popis(t) + "</text>\n";
    }
    for (double t : znackyOsy(r.y)) {
        const double y = r.y.poloha(t);
        s += "<line x1=\"" + f1(r.L) + "\" y1=\"" + f1(y) + "\" x2=\"" + f1(r.R) + "\" y2=\"" + f1(y) +
             "\" stroke=\"" + r.mrizka + "\"/>\n";
        s += "<text x=\"" + f1(r.L - r.vlevo_od_osy) + "\" y=\"" + f1(y + r.pod_carou) + "\" text-anchor=\"end\"" +
             r.pismo_znacek + ">" + r.y.popis(t) + "</text>\n";
    }
    // The frame, and the axes' titles.
    s += "<rect x=\"" + f1(r.L) + "\" y=\"" + f1(r.T) + "\" width=\"" + f1(r.R - r.L) + "\" height=\"" +
         f1(r.B - r.T) + "\" fill=\"none\" stroke=\"black\"/>\n";
    if (!r.x.nazev.empty())
        s += "<text x=\"" + f1((r.L + r.R) / 2) + "\" y=\"" + f1(r.nazev_x) + "\" text-anchor=\"middle\">" +
             xml(r.x.nazev) + "</text>\n";
    if (!r.y.nazev.empty())
        s += "<text transform=\"translate(" + kratce(r.nazev_y) + " " + f1((r.T + r.B) / 2) +
             ") rotate(-90)\" text-anchor=\"middle\">" + xml(r.y.nazev) + "</text>\n";
    return s;
}

// ------------------------------------------------------------ line plots ----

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
    // A title longer than a line of 18 px holds (the sweeps' titles name the view
    // their points share) goes on two lines at 15 px, broken after its first "; ".
    const size_t zlom = g.nadpis.find("; ");
    if (g.nadpis.size() <= 80 || zlom == std::string::npos)
        s += "<text x=\"" + f1((L + R) / 2) + "\" y=\"30\" text-anchor=\"middle\" font-size=\"18\">" +
             xml(g.nadpis) + "</text>\n";
    else
        s += "<text x=\"" + f1(W / 2) + "\" y=\"20\" text-anchor=\"middle\" font-size=\"15\">" +
             xml(g.nadpis.substr(0, zlom + 1)) + "</text>\n<text x=\"" + f1(W / 2) +
             "\" y=\"39\" text-anchor=\"middle\" font-size=\"15\">" + xml(g.nadpis.substr(zlom + 2)) +
             "</text>\n";
    // The frame; a log scale says so in its axis's title.
    auto osaRamce = [](const osa &o, double a, double b, const std::string &nazev) {
        osa_ramce r;
        r.od = o.od;
        r.po = o.po;
        r.log = o.log;
        r.poloha = [o, a, b](double v) { return o.poloha(v, a, b); };
        r.popis = cislo;
        r.nazev = nazev + (o.log ? textyLabu().log_meritko : "");
        return r;
    };
    ramec_grafu r{L, R, T, B, osaRamce(ox, L, R, g.popis_x), osaRamce(oy, B, T, g.popis_y), "#dddddd", "", 20, 8, 5,
                  H - 25, 25};
    s += svgRamce(r);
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

// ------------------------------------------------- embedded pictures ----

std::string adresaPng(const std::vector<unsigned char> &pix, int w, int h) {
    char *data = nullptr;
    size_t delka = 0;
    FILE *f = open_memstream(&data, &delka);
    if (!f) return "";
    std::string chyba;
    bool ok = zapisPng(f, pix.data(), w, h, 1, paleta16(), &chyba);
    ok = std::fclose(f) == 0 && ok;
    const unsigned char *bajty = reinterpret_cast<const unsigned char *>(data);
    std::string r = ok ? "data:image/png;base64," + base64(bajty, delka) : "";
    std::free(data);
    return r;
}

std::string barvaSvg(int index) {
    char b[8];
    std::snprintf(b, sizeof b, "#%06x", paleta16()[static_cast<size_t>(index & 15)]);
    return b;
}
