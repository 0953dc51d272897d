// The row's plot for a slide: what zbuf's buffer went through along one row
// (vylozRadek, vyklad_pozorovani.cpp) as an SVG: each span's depth samples, the
// buffer after the row, the row's strip of the picture and a small copy of it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lab/vyklad.h"

namespace {

struct bod2 {
    double x, y;
};

// A polyline's points with those dropped that lie on the line between their
// neighbours (a span's depths are samples of one plane), so the file stays small.
std::string body(const std::vector<bod2> &b) {
    std::vector<bod2> k;
    for (size_t i = 0; i < b.size(); i++) {
        if (k.size() >= 2) {
            const bod2 &a = k[k.size() - 2], &c = b[i];
            bod2 &m = k.back();
            double kriz = (m.x - a.x) * (c.y - a.y) - (m.y - a.y) * (c.x - a.x);
            double delka = std::hypot(c.x - a.x, c.y - a.y);
            if (delka > 0 && std::fabs(kriz) / delka < 0.05) {
                m = c;
                continue;
            }
        }
        k.push_back(b[i]);
    }
    std::string r;
    for (const bod2 &p : k) {
        if (!r.empty()) r += ' ';
        r.append(f1(p.x)).append(",").append(f1(p.y));
    }
    return r;
}

std::string cara(const std::vector<bod2> &b, const std::string &barva, double sirka, const std::string &navic = "") {
    return "<polyline points=\"" + body(b) + "\" fill=\"none\" stroke=\"" + barva + "\" stroke-width=\"" + f1(sirka) +
           "\" stroke-linejoin=\"round\"" + navic + "/>\n";
}

// A line in a palette colour with a dark edge, so that every colour (white too)
// stands out on the white paper.
std::string caraSLemem(const std::vector<bod2> &b, int barva) {
    return cara(b, "#202020", 4.5) + cara(b, barvaSvg(barva), 2.5);
}

} // namespace

std::string svgRadku(const scena_lab &s, const vyklad_radku &v, const std::string &jazyk) {
    const texty_lab &tl = textyLabu(jazyk);
    const double L = 80, R = 870, T = 60, B = 340, SIRKA = 900;
    const int W = v.w, H = v.h, I = v.radek;

    // The depth axis holds every sample, the buffer's depths and the cleared depth.
    double lo = v.minz - 1, hi = v.minz - 1;
    for (const rozpeti_radku &r : v.rozpeti)
        for (const vzorek_radku &z : r.vzorky) {
            lo = std::min(lo, static_cast<double>(z.z));
            hi = std::max(hi, static_cast<double>(z.z));
        }
    for (float z : v.hloubka) hi = std::max(hi, static_cast<double>(z));
    if (hi - lo < 1e-6) {
        lo -= 1;
        hi += 1;
    }
    const double pad = (hi - lo) * 0.05;
    lo -= pad;
    hi += pad;
    auto px = [&](double sloupec) { return L + sloupec * (R - L) / W; };
    auto py = [&](double z) { return B - (z - lo) / (hi - lo) * (B - T); };

    // The small copy of the whole picture: every k-th pixel, at most 240 x 150 shown.
    const double mer = std::min(240.0 / W, 150.0 / H);
    const int k = std::max(1, static_cast<int>(std::ceil(1 / mer)));
    const int mw = (W + k - 1) / k, mh = (H + k - 1) / k;
    std::vector<unsigned char> male(static_cast<size_t>(mw) * static_cast<size_t>(mh));
    for (int y = 0; y < mh; y++)
        for (int x = 0; x < mw; x++)
            male[static_cast<size_t>(y * mw + x)] = v.obraz[static_cast<size_t>(y * k) * static_cast<size_t>(W) + static_cast<size_t>(x * k)];
    const std::vector<unsigned char> pas(v.obraz.begin() + static_cast<long>(I) * W, v.obraz.begin() + static_cast<long>(I + 1) * W);
    const double tx = L, ty = 410, tw = W * mer, th = H * mer;

    std::string t;
    const double vyska = ty + std::max(th, 20.0 * static_cast<double>(v.rozpeti.size() + 2)) + 40;
    t += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + f1(SIRKA) + "\" height=\"" + f1(vyska) +
         "\" viewBox=\"0 0 " + f1(SIRKA) + " " + f1(vyska) + "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    t += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    const std::string velikost = std::to_string(W) + "x" + std::to_string(H);
    const std::string nadpis =
        std::isfinite(v.y) ? sestav(tl.nadpis_radku, I, kratceVykladu(v.y).c_str(), s.jmeno.c_str(), velikost.c_str())
                           : sestav(tl.nadpis_posledniho, I, s.jmeno.c_str(), velikost.c_str());
    t += "<text x=\"" + f1((L + R) / 2) + "\" y=\"30\" text-anchor=\"middle\" font-size=\"17\">" + xml(nadpis) + "</text>\n";

    // The frame: columns along, depth up; no title under the columns, the strip of
    // the picture goes there.
    ramec_grafu r{L, R, T, B, {}, {}, "#e4e4e4", " font-size=\"11\"", 15, 6, 4, 0, 22};
    r.x.po = W;
    r.x.popis = r.y.popis = kratceVykladu;   // a tick at -0 reads 0
    r.x.dilku = 10;
    r.x.nejmensi = 1;
    r.x.poloha = px;
    r.y.od = lo;
    r.y.po = hi;
    r.y.poloha = py;
    r.y.nazev = tl.osa_hloubky;
    t += svgRamce(r);

    // The cleared depth, then each span's samples, then the buffer after the row.
    t += cara({{L, py(v.minz - 1)}, {R, py(v.minz - 1)}}, "#909090", 1, " stroke-dasharray=\"2 3\"");
    for (const rozpeti_radku &r : v.rozpeti) {
        std::vector<bod2> b;
        for (const vzorek_radku &z : r.vzorky) b.push_back({px(static_cast<double>(z.bunka) + 0.5), py(z.z)});
        if (b.size() == 1) b = {{b[0].x - 0.35 * (R - L) / W, b[0].y}, {b[0].x + 0.35 * (R - L) / W, b[0].y}};
        if (!b.empty()) t += caraSLemem(b, s.mn[r.mnohouhelnik].barva);
    }
    // The row buffer has a cell for every column but the last.
    const int bunek = std::min(W - 1, static_cast<int>(v.hloubka.size()));
    for (int c = 0; c < bunek;) {
        const int barva = pas[static_cast<size_t>(c)];
        int d = c;
        std::vector<bod2> b;
        while (d < bunek && pas[static_cast<size_t>(d)] == barva) {
            b.push_back({px(d + 0.5), py(v.hloubka[static_cast<size_t>(d)])});
            d++;
        }
        if (b.size() == 1) b = {{px(c + 0.15), b[0].y}, {px(c + 0.85), b[0].y}};
        t += cara(b, barva ? "#000000" : "#606060", 1.8, " stroke-dasharray=\"5 3\"");
        c = d;
    }

    // Under the plot: the row's strip of the finished picture, column under column.
    const std::string a_pas = adresaPng(pas, W, 1), a_male = adresaPng(male, mw, mh);
    const char *ostre = " preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\"";
    t += "<image x=\"" + f1(L) + "\" y=\"" + f1(B + 24) + "\" width=\"" + f1(R - L) + "\" height=\"18\" href=\"" + a_pas +
         "\"" + ostre + "/>\n";
    t += "<rect x=\"" + f1(L) + "\" y=\"" + f1(B + 24) + "\" width=\"" + f1(R - L) + "\" height=\"18\" fill=\"none\" stroke=\"black\"/>\n";
    t += "<text x=\"" + f1((L + R) / 2) + "\" y=\"" + f1(B + 58) + "\" text-anchor=\"middle\">" +
         xml(tl.popis_pasu) +
         "</text>\n";

    // The small copy with the row marked.
    t += "<image x=\"" + f1(tx) + "\" y=\"" + f1(ty) + "\" width=\"" + f1(tw) + "\" height=\"" + f1(th) + "\" href=\"" +
         a_male + "\"" + ostre + "/>\n";
    t += "<rect x=\"" + f1(tx) + "\" y=\"" + f1(ty) + "\" width=\"" + f1(tw) + "\" height=\"" + f1(th) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
    const double ry = ty + (I + 0.5) * mer;
    t += "<line x1=\"" + f1(tx - 8) + "\" y1=\"" + f1(ry) + "\" x2=\"" + f1(tx + tw + 8) + "\" y2=\"" + f1(ry) +
         "\" stroke=\"#e00000\" stroke-width=\"1.5\"/>\n";
    t += "<text x=\"" + f1(tx) + "\" y=\"" + f1(ty + th + 18) + "\">" +
         xml(tl.cely_obrazek) + "</text>\n";

    // The legend.
    double ly = ty + 10;
    const double lx = tx + tw + 40;
    for (const rozpeti_radku &r : v.rozpeti) {
        t += caraSLemem({{lx, ly}, {lx + 30, ly}}, s.mn[r.mnohouhelnik].barva);
        const std::string popis = sestav(tl.legenda_rozpeti, r.mnohouhelnik + 1, kratceVykladu(r.x1).c_str(), kratceVykladu(r.x2).c_str(),
                                         std::to_string(r.prvni).c_str(), std::to_string(r.vzorky.size()).c_str(),
                                         tvar(tl.pixel.vzorky, static_cast<long>(r.vzorky.size())));
        t += "<text x=\"" + f1(lx + 40) + "\" y=\"" + f1(ly + 4) + "\">" + xml(popis) + "</text>\n";
        ly += 20;
    }
    t += cara({{lx, ly}, {lx + 30, ly}}, "#000000", 1.8, " stroke-dasharray=\"5 3\"");
    t += "<text x=\"" + f1(lx + 40) + "\" y=\"" + f1(ly + 4) + "\">" +
         xml(tl.legenda_bufferu) + "</text>\n";
    ly += 20;
    t += cara({{lx, ly}, {lx + 30, ly}}, "#909090", 1, " stroke-dasharray=\"2 3\"");
    t += "<text x=\"" + f1(lx + 40) + "\" y=\"" + f1(ly + 4) + "\">" +
         xml(sestav(tl.legenda_vymazane, kratceVykladu(v.minz - 1).c_str())) + "</text>\n";
    t += "</svg>\n";
    return t;
}
