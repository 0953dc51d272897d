// A replay's state shown (lab/prehravani.h): as JSON for scripts, and as the state
// panel for a slide, an SVG: zbuf's row buffer plotted cell by cell, vid2's pixel
// among the polygon under test, or the other algorithms' screen outline with the
// polygon, pixel, run and window at work, with the step and the work so far.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lab/prehravani.h"
#include "render/algoritmy.h"

namespace {

// The name of the other algorithm a's counter klic ("?" for one it has not).
const char *klicCitace(algoritmus a, int klic) {
    const algoritmus_zakryti &alg = algoritmy_zakryti[a];
    return klic >= 0 && klic < alg.pocet_citacu ? alg.citace[klic].klic : "?";
}

// How a window of area subdivision was decided, in the JSON.
const char *jmenoRozhodnuti(int r) {
    static const char *const jmena[] = {"empty", "surrounded", "pixel", "cut"};
    return r >= 0 && r < 4 ? jmena[r] : "?";
}

std::string j9(double v) {
    if (!std::isfinite(v)) return "null";
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}
const char *jb(bool b) { return b ? "true" : "false"; }

std::string jsonKroku(const beh_prehravani &b, const krok_behu &k) {
    std::string t = "{\"kind\": \"" + std::string(jmenoKroku(k.druh)) + "\"";
    if (k.mnohouhelnik >= 0 && k.druh != KROK_PRACE) t += ", \"polygon\": " + std::to_string(k.mnohouhelnik + 1);
    switch (k.druh) {
    case KROK_HLOUBKA_PIXELU:
        t += ", \"pixel\": [" + std::to_string(k.sloupec) + ", " + std::to_string(k.radek) + "], \"z\": " + j9(k.z) +
             ", \"nearer\": " + jb(k.ano);
        break;
    case KROK_USEK:
        t += ", \"row\": " + std::to_string(k.radek) + ", \"columns\": [" + std::to_string(k.sloupec) + ", " +
             std::to_string(k.sloupec2) + "], \"z1\": " + j9(k.z) + ", \"dz\": " + j9(k.dz);
        break;
    case KROK_PRACE:
        t += ", \"counter\": \"" + std::string(klicCitace(b.a, k.klic)) + "\", \"n\": " + std::to_string(k.n);
        break;
    case KROK_OKNO:
        t += ", \"columns\": [" + std::to_string(k.sloupec) + ", " + std::to_string(k.sloupec2) + "], \"rows\": [" +
             std::to_string(k.radek) + ", " + std::to_string(k.radek2) + "], \"level\": " + std::to_string(k.uroven) +
             ", \"decision\": \"" + jmenoRozhodnuti(k.rozhodnuti) + "\"";
        break;
    case KROK_RADEK:
        t += ", \"row\": " + std::to_string(k.radek) + ", \"y\": " + j9(k.y);
        break;
    case KROK_NABIDKA:
        t += std::string(", \"within_y_bounds\": ") + jb(k.ano);
        break;
    case KROK_ROZPETI:
        t += ", \"x1\": " + j9(k.x) + ", \"x2\": " + j9(k.x2) + ", \"first_cell\": " + std::to_string(k.bunka);
        break;
    case KROK_BEZ_ROZPETI:
        break;
    case KROK_BUNKA:
        t += ", \"cell\": " + std::to_string(k.bunka) + ", \"x\": " + j9(k.x) + ", \"z\": " + j9(k.z) +
             ", \"written\": " + jb(k.ano);
        break;
    case KROK_MIMO:
        t += ", \"cell\": " + std::to_string(k.bunka) + ", \"x\": " + j9(k.x);
        break;
    case KROK_PAR:
        t += ", \"pixel\": [" + std::to_string(k.sloupec) + ", " + std::to_string(k.radek) + "], \"x\": " + j9(k.x) +
             ", \"y\": " + j9(k.y);
        break;
    case KROK_MEZE_Y:
    case KROK_MEZE_X:
        t += std::string(", \"within\": ") + jb(k.ano);
        break;
    case KROK_POLOROVINA:
        t += ", \"edge\": " + std::to_string(k.hrana) + ", \"value\": " + j9(k.z) + ", \"inside\": " + jb(k.ano);
        break;
    case KROK_HLOUBKA:
        t += ", \"z\": " + j9(k.z) + ", \"nearer\": " + jb(k.ano);
        break;
    case KROK_PIXEL:
        t += ", \"pixel\": [" + std::to_string(k.sloupec) + ", " + std::to_string(k.radek) + "], \"colour\": " +
             std::to_string(k.barva);
        break;
    }
    return t + "}";
}

prace_kresleni praceStavu(const stav_behu &st) {
    prace_kresleni p;
    p.zbuf = st.prace_z;
    p.vid2 = st.prace_v;
    return p;
}

std::string svgText(double x, double y, const std::string &t, const std::string &navic = "") {
    return "<text x=\"" + f1(x) + "\" y=\"" + f1(y) + "\"" + navic + ">" + xml(t) + "</text>\n";
}
std::string obdelnik(double x, double y, double w, double h, const std::string &vypln, const std::string &navic = "") {
    return "<rect x=\"" + f1(x) + "\" y=\"" + f1(y) + "\" width=\"" + f1(w) + "\" height=\"" + f1(h) + "\" fill=\"" +
           vypln + "\"" + navic + "/>\n";
}
std::string cara(double x1, double y1, double x2, double y2, const std::string &barva, double sirka,
                 const std::string &navic = "") {
    return "<line x1=\"" + f1(x1) + "\" y1=\"" + f1(y1) + "\" x2=\"" + f1(x2) + "\" y2=\"" + f1(y2) + "\" stroke=\"" +
           barva + "\" stroke-width=\"" + f1(sirka) + "\"" + navic + "/>\n";
}

// The heading of counter klic in the table tl (the key itself when it has none).
std::string textCitace(const texty_lab &tl, const char *klic) {
    for (const text_klice &k : tl.klice_prace)
        if (k.klic && std::string(k.klic) == klic) return k.text;
    return klic;
}

// The step about to happen, in words.
std::string popisKroku(const beh_prehravani &b, const krok_behu &k, const texty_lab &tl) {
    const texty_prehravani &tp = tl.prehravani;
    std::string t = tp.kroky[k.druh];
    if (k.mnohouhelnik >= 0 && k.druh != KROK_PRACE) t += " " + std::to_string(k.mnohouhelnik + 1);
    switch (k.druh) {
    case KROK_HLOUBKA_PIXELU:
        t += ": " + std::to_string(k.sloupec) + "," + std::to_string(k.radek) + ", z " + kratce(k.z) +
             (k.ano ? " (+)" : " (-)");
        break;
    case KROK_USEK:
        t += ": " + std::to_string(k.sloupec) + ".." + std::to_string(k.sloupec2) + ", " + std::to_string(k.radek);
        break;
    case KROK_PRACE: t += ": " + textCitace(tl, klicCitace(b.a, k.klic)) + " +" + std::to_string(k.n); break;
    case KROK_OKNO:
        t += ": " + std::to_string(k.sloupec) + ".." + std::to_string(k.sloupec2) + ", " + std::to_string(k.radek) +
             ".." + std::to_string(k.radek2) + ", " + tp.rozhodnuti[std::min<int>(k.rozhodnuti, 3)];
        break;
    case KROK_RADEK: t += " " + std::to_string(k.radek); break;
    case KROK_BUNKA: t += ": " + std::to_string(k.bunka) + ", z " + kratce(k.z) + (k.ano ? " (+)" : " (-)"); break;
    case KROK_ROZPETI: t += ": " + kratce(k.x) + ".." + kratce(k.x2); break;
    case KROK_PAR:
    case KROK_PIXEL: t += ": " + std::to_string(k.sloupec) + "," + std::to_string(k.radek); break;
    case KROK_POLOROVINA: t += ": " + std::to_string(k.hrana) + " = " + kratce(k.z); break;
    case KROK_HLOUBKA: t += ": " + kratce(k.z) + (k.ano ? " (+)" : " (-)"); break;
    case KROK_NABIDKA:
    case KROK_MEZE_Y:
    case KROK_MEZE_X: t += k.ano ? " (+)" : " (-)"; break;
    default: break;
    }
    return t;
}

// zbuf's row buffer: depth against cell, each cell a mark in its colour, the current
// span as a band and the current cell as a line.
std::string panelZbuf(const beh_prehravani &b, const stav_behu &st, const texty_lab &tl, double L, double R,
                      double T, double B) {
    const texty_prehravani &tp = tl.prehravani;
    const int n = std::max(1, b.maxx());
    double lo = b.minz - 1, hi = b.minz - 1;
    for (float z : st.hloubky) hi = std::max(hi, static_cast<double>(z));
    if (st.dalsi.druh == KROK_BUNKA && !st.konec) hi = std::max(hi, static_cast<double>(st.dalsi.z));
    if (hi - lo < 1e-6) hi = lo + 1;
    const double pad = (hi - lo) * 0.05;
    lo -= pad;
    hi += pad;
    auto px = [&](double c) { return L + c * (R - L) / n; };
    auto py = [&](double z) { return B - (z - lo) / (hi - lo) * (B - T); };
    ramec_grafu r{L, R, T, B, {}, {}, "#e4e4e4", " font-size=\"11\"", 15, 6, 4, B + 34, 22};
    r.x.po = n;
    r.x.dilku = 10;
    r.x.nejmensi = 1;
    r.x.poloha = px;
    r.x.nazev = tp.osa_bunek;
    r.y.od = lo;
    r.y.po = hi;
    r.y.poloha = py;
    r.y.nazev = tl.osa_hloubky;
    std::string t;
    // The span under the walk first, so the cells are drawn over it.
    if (st.rozpeti_m >= 0) {
        const double a = px(static_cast<double>(std::max<int64_t>(0, st.prvni)));
        const double c = px(static_cast<double>(std::min<int64_t>(n, std::max(st.prvni, st.posledni) + 1)));
        if (c > a) t += obdelnik(a, T, c - a, B - T, "#fff2b0");
    }
    t += svgRamce(r);
    const double w = std::max(1.0, (R - L) / n);
    for (size_t c = 0; c < st.hloubky.size(); c++) {
        const int barva = st.barvy[c];
        const double y = py(st.hloubky[c]);
        t += obdelnik(px(static_cast<double>(c)), y - 2, w, 4, barva ? barvaSvg(barva) : "#b0b0b0",
                      barva == 15 || barva == 0 ? " stroke=\"#404040\" stroke-width=\"0.5\"" : "");
    }
    const int64_t bunka = st.konec ? -1 : st.bunka;
    if (bunka >= 0 && bunka < n) {
        const double x = px(static_cast<double>(bunka) + 0.5);
        t += cara(x, T, x, B, "#e00000", 1.5);
        if (st.dalsi.druh == KROK_BUNKA) t += "<circle cx=\"" + f1(x) + "\" cy=\"" + f1(py(st.dalsi.z)) +
                                              "\" r=\"4\" fill=\"none\" stroke=\"#e00000\" stroke-width=\"1.5\"/>\n";
    }
    // The legend under the frame.
    double y = B + 58;
    if (st.rozpeti_m >= 0) {
        t += obdelnik(L, y - 10, 24, 12, "#fff2b0", " stroke=\"#c0a000\"");
        t += svgText(L + 32, y, sestav(tp.rozpeti, st.rozpeti_m + 1, kratce(st.x1).c_str(), kratce(st.x2).c_str(),
                                    std::to_string(st.prvni).c_str()));
        y += 18;
    }
    if (bunka >= 0) {
        t += cara(L, y - 4, L + 24, y - 4, "#e00000", 1.5);
        t += svgText(L + 32, y, sestav(tp.bunka, std::to_string(bunka).c_str()));
        y += 18;
    }
    t += obdelnik(L, y - 6, 24, 4, "#b0b0b0");
    t += svgText(L + 32, y, tp.vymazana + std::string(": z ") + kratce(b.minz - 1));
    return t;
}

// vid2's pixel: the polygon under test in scene coordinates, its bounds, the edge that
// failed, the pixel's point.
std::string panelVid2(const beh_prehravani &b, const stav_behu &st, const texty_lab &tl, double L, double R,
                      double T, double B) {
    const texty_prehravani &tp = tl.prehravani;
    std::string t;
    const int m = st.konec ? -1 : (st.dalsi.druh == KROK_PAR ? st.dalsi.mnohouhelnik : st.test_m);
    if (m < 0 || st.test_j < 0) {
        t += svgText(L, T + 20, st.konec ? tp.konec : "");
        return t;
    }
    const mnohouhelnik &p = b.s->mn[m];
    const float x = st.dalsi.druh == KROK_PAR ? st.dalsi.x : st.test_x;
    const float y = st.dalsi.druh == KROK_PAR ? st.dalsi.y : st.test_y;
    double x0 = std::min<double>(p.mix, x), x1 = std::max<double>(p.max, x);
    double y0 = std::min<double>(p.miy, y), y1 = std::max<double>(p.may, y);
    for (int i = 0; i < p.pocet_bodu; i++) {
        x0 = std::min<double>(x0, p.body[i].x);
        x1 = std::max<double>(x1, p.body[i].x);
        y0 = std::min<double>(y0, p.body[i].y);
        y1 = std::max<double>(y1, p.body[i].y);
    }
    const double d = std::max({x1 - x0, y1 - y0, 1e-3}) * 1.1;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double vel = std::min(R - L, B - T) / d;
    auto sx = [&](double v) { return L + (R - L) / 2 + (v - cx) * vel; };
    auto sy = [&](double v) { return T + (B - T) / 2 - (v - cy) * vel; };
    t += obdelnik(sx(p.mix), sy(p.may), (p.max - p.mix) * vel, (p.may - p.miy) * vel, "none",
                  " stroke=\"#808080\" stroke-dasharray=\"4 3\"");
    std::string body;
    for (int i = 0; i < p.pocet_bodu; i++) {
        if (i) body += ' ';
        body.append(f1(sx(p.body[i].x))).append(",").append(f1(sy(p.body[i].y)));
    }
    t += "<polygon points=\"" + body + "\" fill=\"" + barvaSvg(p.barva) + "\" fill-opacity=\"0.45\" stroke=\"#202020\"/>\n";
    const bool jeho = st.test_m == m && st.dalsi.druh != KROK_PAR;
    if (jeho && st.hrana_selhala >= 0) {
        const bod3d &a = p.body[st.hrana_selhala], &c = p.body[(st.hrana_selhala + 1) % p.pocet_bodu];
        t += cara(sx(a.x), sy(a.y), sx(c.x), sy(c.y), "#e00000", 3);
    }
    t += "<circle cx=\"" + f1(sx(x)) + "\" cy=\"" + f1(sy(y)) + "\" r=\"4\" fill=\"#e00000\" stroke=\"black\"/>\n";
    // The test so far, beside the drawing.
    const double tx = R + 20;
    double ty = T + 14;
    t += svgText(tx, ty, sestav(tp.test, m + 1, st.dalsi.druh == KROK_PAR ? st.dalsi.sloupec : st.test_j,
                             st.dalsi.druh == KROK_PAR ? st.dalsi.radek : st.test_i));
    ty += 20;
    if (jeho) {
        if (st.meze_y == 0) t += svgText(tx, ty, tp.meze_y_ne);
        else if (st.meze_x == 0) t += svgText(tx, ty, tp.meze_x_ne);
        else if (st.hrana_selhala >= 0) t += svgText(tx, ty, sestav(tp.hrana_ne, st.hrana_selhala, kratce(st.hodnota_selhala).c_str()));
        else if (st.uvnitr) {
            t += svgText(tx, ty, sestav(tp.uvnitr, kratce(st.z).c_str()));
            ty += 20;
            t += svgText(tx, ty, st.vezme ? tp.bere : tp.nebere);
        }
        ty += 20;
    }
    t += svgText(tx, ty, sestav(tp.zatim, st.barva_zatim, kratce(st.z_zatim).c_str()));
    return t;
}

// The other algorithms: the screen's outline, the polygon at work drawn into it in
// its colour, the window decided (warnock), the run or the pixel at work; under it
// the lines that say them.
std::string panelObecny(const beh_prehravani &b, const stav_behu &st, const texty_lab &tl, double L, double R,
                        double T, double B) {
    const texty_prehravani &tp = tl.prehravani;
    const double sirka = std::max(1, b.maxx()), vyska = std::max(1, b.maxy());
    const double m = std::min((R - L) / sirka, (B - T) / vyska);
    auto sx = [&](double j) { return L + j * m; };
    auto sy = [&](double i) { return T + i * m; };
    std::string t = obdelnik(sx(0), sy(0), sirka * m, vyska * m, "#f4f4f4", " stroke=\"#404040\"");
    const krok_behu &k = st.dalsi;
    const bool dalsi = !st.konec;
    // The run: the next step's, or the latest one while its pixels are put.
    const bool usek_dalsi = dalsi && k.druh == KROK_USEK;
    const bool usek_bezi = dalsi && k.druh == KROK_PIXEL && st.usek_m >= 0 && k.radek == st.usek_i &&
                           k.sloupec >= st.usek_j1 && k.sloupec <= st.usek_j2;
    // The polygon at work (the step's, or the run's while it is painted), in pixel
    // coordinates: pixel (j, i) is the scene point (Ox + j*krok, Oy - i*krok).
    const int p = !dalsi ? -1 : k.mnohouhelnik >= 0 ? k.mnohouhelnik : usek_bezi ? st.usek_m : -1;
    if (p >= 0 && b.krok > 0) {
        const mnohouhelnik &mn = b.s->mn[p];
        std::string body;
        for (int v = 0; v < mn.pocet_bodu; v++) {
            if (v) body += ' ';
            body.append(f1(sx((mn.body[v].x - b.Ox) / b.krok + 0.5))).append(",").append(
                f1(sy((b.Oy - mn.body[v].y) / b.krok + 0.5)));
        }
        t += "<polygon points=\"" + body + "\" fill=\"" + barvaSvg(mn.barva) +
             "\" fill-opacity=\"0.45\" stroke=\"#202020\"/>\n";
    }
    double y = B + 24;
    auto radek = [&](const std::string &s) {
        t += svgText(L, y, s);
        y += 18;
    };
    // The window: the next step's, or the latest one decided.
    const bool okno_dalsi = dalsi && k.druh == KROK_OKNO;
    const int32_t j0 = okno_dalsi ? k.sloupec : st.okno_j0, i0 = okno_dalsi ? k.radek : st.okno_i0;
    const int32_t j1 = okno_dalsi ? k.sloupec2 : st.okno_j1, i1 = okno_dalsi ? k.radek2 : st.okno_i1;
    const int rozhodnuti = okno_dalsi ? k.rozhodnuti : st.okno_rozhodnuti;
    const int uroven = okno_dalsi ? k.uroven : st.okno_uroven;
    if (dalsi && j0 >= 0) {
        t += obdelnik(sx(j0), sy(i0), (j1 - j0 + 1) * m, (i1 - i0 + 1) * m, "none",
                      " stroke=\"#0060d0\" stroke-width=\"2\" stroke-dasharray=\"5 3\"");
        radek(sestav(tp.okno, j0, j1, i0, i1, uroven, tp.rozhodnuti[std::clamp(rozhodnuti, 0, 3)]));
    }
    if (usek_dalsi || usek_bezi) {
        const int um = usek_dalsi ? k.mnohouhelnik : st.usek_m;
        const int32_t ui = usek_dalsi ? k.radek : st.usek_i, a = usek_dalsi ? k.sloupec : st.usek_j1,
                      c = usek_dalsi ? k.sloupec2 : st.usek_j2;
        t += obdelnik(sx(a), sy(ui) - 1, (c - a + 1) * m, std::max(3.0, m) + 2, "#f0c000",
                      " stroke=\"#806000\" stroke-width=\"0.5\"");
        radek(sestav(tp.usek, um + 1, a, c, ui, kratce(usek_dalsi ? k.z : st.usek_z1).c_str(),
                     kratce(usek_dalsi ? k.dz : st.usek_dz).c_str()));
    }
    if (dalsi && k.druh == KROK_HLOUBKA_PIXELU) {
        radek(sestav(tp.hloubka_pixelu, k.mnohouhelnik + 1, k.sloupec, k.radek, kratce(k.z).c_str()));
        radek(k.ano ? tp.bere : tp.nebere);
    }
    if (dalsi && k.druh == KROK_PIXEL) radek(sestav(tp.pixel, k.sloupec, k.radek, k.barva));
    // The pixel at work, over everything.
    if (dalsi && (k.druh == KROK_HLOUBKA_PIXELU || k.druh == KROK_PIXEL || k.druh == KROK_USEK)) {
        const double r = std::max(3.0, m / 2 + 1);
        t += "<circle cx=\"" + f1(sx(k.sloupec + 0.5)) + "\" cy=\"" + f1(sy(k.radek + 0.5)) + "\" r=\"" + f1(r) +
             "\" fill=\"#e00000\" stroke=\"black\"/>\n";
    }
    t += svgText(sx(sirka), T - 4, sestav(tp.obrazovka, b.maxx(), b.maxy()), " text-anchor=\"end\" font-size=\"11\"");
    if (st.konec) radek(tp.konec);
    return t;
}

} // namespace

std::string jsonStavu(const beh_prehravani &b, const stav_behu &st) {
    std::string t = "{\"algorithm\": \"" + std::string(jmenoAlgoritmu(b.a)) + "\", \"step\": " + std::to_string(st.krok) +
                    ", \"steps\": " + std::to_string(b.pocet) + ", \"row\": " + std::to_string(st.radek);
    t += ", \"pixel\": " + (st.sloupec >= 0 ? "[" + std::to_string(st.sloupec) + ", " + std::to_string(st.radek) + "]"
                                            : std::string("null"));
    t += ", \"polygon\": " + (st.mnohouhelnik >= 0 ? std::to_string(st.mnohouhelnik + 1) : std::string("null"));
    if (b.a == ALG_ZBUF) t += ", \"cell\": " + (st.bunka >= 0 ? std::to_string(st.bunka) : std::string("null"));
    t += ", \"event\": " + (st.konec ? std::string("null") : jsonKroku(b, st.dalsi));
    if (b.obecny()) {
        // The counters as time -a X --json gives them, with the operations they make.
        return t + ", \"work\": {" + jsonPraceAlgoritmu(algoritmy_zakryti[b.a], st.pocty.data()) + "}}\n";
    }
    t += ", \"work\": {" + jsonPrace(b.a, praceStavu(st)) + "}}\n";
    return t;
}

std::string svgStavu(const beh_prehravani &b, const stav_behu &st, const std::string &jazyk) {
    const texty_lab &tl = textyLabu(jazyk);
    const texty_prehravani &tp = tl.prehravani;
    const double SIRKA = 900, VYSKA = 470;
    std::string t = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + f1(SIRKA) + "\" height=\"" + f1(VYSKA) +
                    "\" viewBox=\"0 0 " + f1(SIRKA) + " " + f1(VYSKA) + "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    t += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    t += svgText(SIRKA / 2, 26,
              sestav(tp.nadpis, jmenoAlgoritmu(b.a), std::to_string(st.krok).c_str(), std::to_string(b.pocet).c_str()),
              " text-anchor=\"middle\" font-size=\"17\"");
    t += svgText(80, 48, st.konec ? tp.konec : std::string(tp.dalsi) + " " + popisKroku(b, st.dalsi, tl));
    if (b.obecny()) {
        t += panelObecny(b, st, tl, 80, 500, 64, 300);
        // The work so far, a counter a line, in a column beside the screen.
        const algoritmus_zakryti &alg = algoritmy_zakryti[b.a];
        double y = 64;
        t += svgText(600, y, tp.prace, " font-weight=\"bold\"");
        for (int n = 0; n < alg.pocet_citacu; n++) {
            y += 17;
            t += svgText(600, y, textCitace(tl, alg.citace[n].klic) + ": " + std::to_string(st.pocty[static_cast<size_t>(n)]));
        }
        y += 17;
        t += svgText(600, y, std::string(tl.operace) + ": " + std::to_string(operaci(alg, st.pocty.data())));
        return t + "</svg>\n";
    }
    if (b.a == ALG_ZBUF) t += panelZbuf(b, st, tl, 80, 870, 64, 300);
    else t += panelVid2(b, st, tl, 80, 420, 64, 300);
    // The work so far, one count a line, at the bottom right.
    double y = VYSKA - 130;
    t += svgText(600, y, tp.prace, " font-weight=\"bold\"");
    for (size_t k = 0; k < std::size(POCTY_PRACE); k++) {
        const pocet_prace &p = POCTY_PRACE[k];
        if (p.a != b.a) continue;
        y += 17;
        t += svgText(600, y, std::string(tl.pocty_prace[k]) + ": " + std::to_string(p.hodnota(praceStavu(st))));
    }
    return t + "</svg>\n";
}
