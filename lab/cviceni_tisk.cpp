// exercise make --print sheet.html: the printed sheet as one HTML page with nothing
// beside it. Every picture is an inline SVG in the scene's pixel coordinates (a unit
// a pixel, pixel j's point at j + 0.5): the drawing, when there is one, as an
// embedded PNG of the lab's own writer, and over it the outlines, the polygons'
// numbers and the marks as vectors, so that they print sharp at any scale.
//
// Which picture a question gets is the sheet's one choice of its own: it must help
// without telling the answer.
//   visible: the outlines, numbered, in the polygons' colours, and the pixel marked.
//            The drawing would show the answer, the colour at the pixel; so would the
//            other renderer's, which differs only at a few pixels.
//   order:   the outlines. The painter's drawing shows which polygon lies on top
//            where they meet, which is what is asked.
//   span:    the outlines and the row marked. The span is the polygon's crossing of
//            the row whatever lies in front of it; the drawing hides the parts behind
//            others and shows a polygon in front exactly where its span is.
//   depth, covering, overwritten, less-work: the scene as the question's algorithm
//            draws it, each polygon's number where it is seen, and the pixel or the
//            row marked. The drawing shows which polygon is seen, not its depth, nor
//            how many polygons lie behind it, nor which cells a polygon took and lost
//            again while the row was drawn, nor any count of work.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "lab/cviceni.h"
#include "lab/radka.h"
#include "lab/vyklad.h"
#include "render/render.h"

namespace {

std::string K(double v) { return kratceVykladu(v); }
std::string C(int v) { return std::to_string(v); }

// The page's style: A4, a question never cut across two pages, every mark and every
// box black on white so that a black-and-white print reads as the coloured one.
const char *const STYL = R"(@page { size: A4; margin: 14mm; }
* { box-sizing: border-box; }
body { font: 11pt/1.35 sans-serif; color: #000; background: #fff; margin: 0 auto; max-width: 182mm; padding: 6mm; }
h1 { font-size: 16pt; margin: 0 0 2mm; }
h2 { font-size: 12pt; margin: 0 0 1mm; }
h3 { font-size: 11pt; margin: 3mm 0 1mm; }
p { margin: 1mm 0; }
table.hlavicka { border-collapse: collapse; margin: 2mm 0; }
table.hlavicka th { text-align: left; font-weight: normal; padding: 1mm 5mm 1mm 0; }
table.hlavicka td.jmeno { border-bottom: 1px solid #000; width: 100mm; }
section.otazka { break-inside: avoid; page-break-inside: avoid; border-top: 1.5pt solid #000; padding: 3mm 0 4mm; }
.typ { font-weight: normal; font-family: monospace; }
figure { margin: 2mm 0; }
svg.obrazek { display: block; width: 110mm; max-width: 100%; height: auto; border: 1px solid #000; }
figcaption { font-size: 9pt; }
.legenda span { white-space: nowrap; margin-right: 4mm; }
svg.vzorek { width: 3.4mm; height: 3.4mm; vertical-align: -0.5mm; }
.odpoved { margin-top: 2mm; }
.pole { display: inline-block; width: 32mm; height: 8mm; border: 1px solid #000; vertical-align: middle; margin: 0 5mm 0 1mm; }
.ctverec { display: inline-block; width: 4mm; height: 4mm; border: 1px solid #000; vertical-align: -0.6mm; margin: 0 1mm 0 4mm; }
section.sceny { break-before: page; page-break-before: always; }
section.sceny table { border-collapse: collapse; width: 100%; font-size: 9pt; }
section.sceny td.barva { white-space: nowrap; }
section.sceny th, section.sceny td { border: 1px solid #000; padding: 0.5mm 1.5mm; text-align: left; vertical-align: top; }
@media print { body { padding: 0; max-width: none; } }
)";

// A line (or a closed outline) drawn twice, white and wide under black and narrow,
// so that it reads on any colour and in a black-and-white print; the widths are
// the printed page's, whatever the picture's scale.
std::string dvojita(const std::string &tvar, const std::string &atributy, const char *barva = "#000000") {
    const std::string spolecne = " fill=\"none\" vector-effect=\"non-scaling-stroke\" " + atributy;
    return "<" + tvar + spolecne + " stroke=\"#ffffff\" stroke-width=\"3.5\"/>\n<" + tvar + spolecne +
           " stroke=\"" + barva + "\" stroke-width=\"1.5\"/>\n";
}
std::string cara(double x1, double y1, double x2, double y2) {
    return dvojita("line", "x1=\"" + f1(x1) + "\" y1=\"" + f1(y1) + "\" x2=\"" + f1(x2) + "\" y2=\"" + f1(y2) + "\"");
}
// A polygon's number in the picture, black on a white halo.
std::string cislo(double x, double y, int c) {
    return "<text x=\"" + f1(x) + "\" y=\"" + f1(y) +
           "\" text-anchor=\"middle\" dominant-baseline=\"central\" font-weight=\"bold\" fill=\"#000000\" "
           "stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\">" +
           C(c) + "</text>\n";
}

// The marked pixel: its square, a ring round it and a cross whose arms stop short
// of it, so the pixel itself stays in view.
std::string znackaPixelu(const otazka &q) {
    const double x = q.x, y = q.y, m = std::max(3.0, q.w / 40.0);
    const double cx = x + 0.5, cy = y + 0.5;
    std::string s = "<g class=\"znacka\">\n";
    s += cara(0, cy, cx - m, cy) + cara(cx + m, cy, q.w, cy) + cara(cx, 0, cx, cy - m) + cara(cx, cy + m, cx, q.h);
    s += dvojita("circle", "cx=\"" + f1(cx) + "\" cy=\"" + f1(cy) + "\" r=\"" + f1(m) + "\"");
    s += dvojita("rect", "class=\"pixel\" x=\"" + f1(x) + "\" y=\"" + f1(y) + "\" width=\"1.0\" height=\"1.0\"");
    return s + "</g>\n";
}

// The marked row: its upper and lower edge across the screen, dashed, and an
// arrowhead at each end pointing at it.
std::string znackaRadku(const otazka &q) {
    const double y = q.y, m = std::max(3.0, q.w / 40.0), W = q.w;
    std::string s = "<g class=\"znacka\">\n";
    s += dvojita("rect", "class=\"radek\" x=\"0.0\" y=\"" + f1(y) + "\" width=\"" + f1(W) +
                             "\" height=\"1.0\" stroke-dasharray=\"4 2\"");
    auto sipka = [&](double x0, double hrot) {
        return "<polygon points=\"" + f1(x0) + "," + f1(y + 0.5 - m) + " " + f1(hrot) + "," + f1(y + 0.5) + " " +
               f1(x0) + "," + f1(y + 0.5 + m) + "\" fill=\"#000000\" stroke=\"#ffffff\" stroke-width=\"1\" "
               "vector-effect=\"non-scaling-stroke\"/>\n";
    };
    s += sipka(0, m * 1.5) + sipka(W, W - m * 1.5);
    return s + "</g>\n";
}

// How far a point of the picture is from the question's mark (the pixel's centre,
// or the row's middle line); a large distance for a question without one.
double odZnacky(const otazka &q, double x, double y) {
    if (q.typ == OT_VISIBLE || q.typ == OT_DEPTH || q.typ == OT_COVERING)
        return std::hypot(x - (q.x + 0.5), y - (q.y + 0.5));
    if (q.typ == OT_SPAN || q.typ == OT_OVERWRITTEN) return std::fabs(y - (q.y + 0.5));
    return 1e9;
}

// Whether the point lies inside the convex outline (either way round), edges included.
bool vObrysu(const std::vector<std::pair<double, double>> &o, double x, double y) {
    int kladne = 0, zaporne = 0;
    for (size_t i = 0; i < o.size(); i++) {
        const auto &a = o[i], &b = o[(i + 1) % o.size()];
        const double c = (b.first - a.first) * (y - a.second) - (b.second - a.second) * (x - a.first);
        kladne += c > 0;
        zaporne += c < 0;
    }
    return kladne == 0 || zaporne == 0;
}

// The polygons' outlines on a white screen, each in its colour over a black edge
// (a white or yellow polygon shows on paper). Its number goes inside it, near one of
// its vertices or at their centre: where the fewest other outlines hold it, and of
// those the place farthest from the numbers placed before and from the mark, so
// that polygons sharing a centre keep apart.
std::string obrysy(const scena_lab &s, const otazka &q) {
    float krok = 0, Ox = 0, Oy = 0, minz = 0;
    urciKoef(s.mn, s.poc, static_cast<float>(q.w - 1), static_cast<float>(q.h - 1), &krok, &Ox, &Oy, &minz);
    // A scene that collapses to one point has krok 0: every vertex is then at pixel 0,0.
    const double k = krok > 0 ? krok : 1;
    auto X = [&](float x) { return (static_cast<double>(x) - Ox) / k + 0.5; };
    auto Y = [&](float y) { return (Oy - static_cast<double>(y)) / k + 0.5; };
    const double odstup = 1.6 * q.w / 32.0;   // about a digit and a half of the numbers' font
    std::string r = "<rect width=\"" + C(q.w) + "\" height=\"" + C(q.h) + "\" fill=\"#ffffff\"/>\n";
    std::vector<std::vector<std::pair<double, double>>> vrcholy(static_cast<size_t>(s.poc));
    for (int n = 0; n < s.poc; n++)
        for (int v = 0; v < s.mn[n].pocet_bodu; v++) vrcholy[static_cast<size_t>(n)].emplace_back(X(s.mn[n].body[v].x), Y(s.mn[n].body[v].y));
    std::string cisla;
    std::vector<std::pair<double, double>> polohy;
    for (int n = 0; n < s.poc; n++) {
        const mnohouhelnik &m = s.mn[n];
        std::string body;
        double cx = 0, cy = 0;
        for (const auto &v : vrcholy[static_cast<size_t>(n)]) {
            if (!body.empty()) body += ' ';
            body += f1(v.first) + "," + f1(v.second);
            cx += v.first / m.pocet_bodu;
            cy += v.second / m.pocet_bodu;
        }
        const std::string atributy = " points=\"" + body + "\" fill=\"none\" vector-effect=\"non-scaling-stroke\"";
        r += "<polygon class=\"obrys\"" + atributy + " stroke=\"#000000\" stroke-width=\"3\"/>\n";
        r += "<polygon class=\"obrys\"" + atributy + " stroke=\"" + barvaSvg(m.barva) + "\" stroke-width=\"1.5\"/>\n";
        double nx = cx, ny = cy, nej = -1;
        int nejmene = INT_MAX;
        for (int v = -1; v < m.pocet_bodu; v++) {
            double px = cx, py = cy;
            if (v >= 0) {
                const auto [vx, vy] = vrcholy[static_cast<size_t>(n)][static_cast<size_t>(v)];
                const double d = std::hypot(cx - vx, cy - vy), t = d > 0 ? std::min(0.5, odstup / d) : 0;
                px = vx + (cx - vx) * t;
                py = vy + (cy - vy) * t;
            }
            int jinych = 0;
            for (int o = 0; o < s.poc; o++) jinych += o != n && vObrysu(vrcholy[static_cast<size_t>(o)], px, py);
            double skore = odZnacky(q, px, py);
            for (const auto &p : polohy) skore = std::min(skore, std::hypot(px - p.first, py - p.second));
            if (jinych < nejmene || (jinych == nejmene && skore > nej + 1e-9)) {
                nejmene = jinych;
                nej = skore;
                nx = px;
                ny = py;
            }
        }
        polohy.emplace_back(nx, ny);
        cisla += cislo(nx, ny, s.poradi[n]);
    }
    return r + cisla;
}

// Each polygon's number where the drawing shows it: at the pixel of its colour
// farthest (in whole pixels, across or diagonally) from any other colour and from
// the edge of the drawn area, the first such in row order.
std::string cislaVObraze(const scena_lab &s, const otazka &q, const std::vector<unsigned char> &obraz) {
    const int W = q.w, w = W - 1, h = q.h - 1;   // the last column and row stay undrawn
    const double kolem = std::max(3.0, q.w / 40.0) + q.w / 32.0;   // the mark's ring and a digit: kept clear
    std::vector<int> d(static_cast<size_t>(w) * static_cast<size_t>(h), INT_MAX / 2);
    auto barva = [&](int j, int i) { return obraz[static_cast<size_t>(i) * static_cast<size_t>(W) + static_cast<size_t>(j)]; };
    auto D = [&](int j, int i) -> int & { return d[static_cast<size_t>(i) * static_cast<size_t>(w) + static_cast<size_t>(j)]; };
    for (int i = 0; i < h; i++)
        for (int j = 0; j < w; j++) {
            const unsigned char c = barva(j, i);
            if (i == 0 || j == 0 || i == h - 1 || j == w - 1 || barva(j - 1, i) != c || barva(j + 1, i) != c ||
                barva(j, i - 1) != c || barva(j, i + 1) != c || odZnacky(q, j + 0.5, i + 0.5) < kolem)
                D(j, i) = 0;
        }
    for (int i = 1; i < h; i++)
        for (int j = 1; j < w; j++) {
            int &v = D(j, i);
            v = std::min({v, D(j - 1, i) + 1, D(j, i - 1) + 1, D(j - 1, i - 1) + 1, j + 1 < w ? D(j + 1, i - 1) + 1 : v});
        }
    for (int i = h - 2; i >= 0; i--)
        for (int j = w - 2; j >= 0; j--) {
            int &v = D(j, i);
            v = std::min({v, D(j + 1, i) + 1, D(j, i + 1) + 1, D(j + 1, i + 1) + 1, j > 0 ? D(j - 1, i + 1) + 1 : v});
        }
    std::string r;
    for (int n = 0; n < s.poc; n++) {
        int nej = -1, nj = 0, ni = 0;
        for (int i = 0; i < h; i++)
            for (int j = 0; j < w; j++)
                if (barva(j, i) == s.mn[n].barva && D(j, i) > nej) {
                    nej = D(j, i);
                    nj = j;
                    ni = i;
                }
        if (nej >= 0) r += cislo(nj + 0.5, ni + 0.5, s.poradi[n]);
    }
    return r;
}

bool obrysyMistoKresby(typ_otazky t) { return t == OT_VISIBLE || t == OT_ORDER || t == OT_SPAN; }

// The question's picture as an SVG element shown meritko times its size (the page
// sets its own), and the words that name it.
bool svgObrazku(const list_cviceni &l, const scena_lab &s, const otazka &q, int meritko, std::string *prvek,
                std::string *popis, std::string *chyba) {
    const texty_cviceni &t = textyLabu(jazykListu(l)).cviceni;
    std::string svg;
    if (obrysyMistoKresby(q.typ)) {
        svg += obrysy(s, q);
        *popis = sestav(t.obrysy, q.w, q.h) + t.obrysy_proc;
    } else {
        std::vector<unsigned char> obraz;
        if (!nakresli(s, q.a, q.w, q.h, &obraz, chyba)) return false;
        const std::string adresa = adresaPng(obraz, q.w, q.h);
        if (adresa.empty()) {
            *chyba = sestav(textyLabu().pamet_obrazovky, q.w, q.h);
            return false;
        }
        svg += "<image x=\"0\" y=\"0\" width=\"" + C(q.w) + "\" height=\"" + C(q.h) +
               "\" preserveAspectRatio=\"none\" style=\"image-rendering: pixelated\" href=\"" + adresa + "\"/>\n";
        svg += cislaVObraze(s, q, obraz);
        *popis = sestav(t.kresba, jmenoAlgoritmu(q.a), q.w, q.h);
    }
    if (q.typ == OT_VISIBLE || q.typ == OT_DEPTH || q.typ == OT_COVERING) {
        svg += znackaPixelu(q);
        *popis += sestav(t.pixel, q.x, q.y);
    } else if (q.typ == OT_SPAN || q.typ == OT_OVERWRITTEN) {
        svg += znackaRadku(q);
        *popis += sestav(t.radek, q.y);
    }
    *prvek = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"obrazek-" + C(q.id) + "\" class=\"obrazek\" width=\"" +
             C(q.w * meritko) + "\" height=\"" + C(q.h * meritko) + "\" viewBox=\"0 0 " + C(q.w) + " " + C(q.h) +
             "\" font-family=\"sans-serif\" font-size=\"" + f1(q.w / 32.0) + "\" role=\"img\" aria-label=\"" +
             xml(*popis) + "\">\n" + svg + "</svg>\n";
    return true;
}

// The question's picture as an SVG element, with its caption.
bool obrazek(const list_cviceni &l, const scena_lab &s, const otazka &q, std::string *html, std::string *chyba) {
    // Shown at least 640 pixels wide on its own (the README's copy).
    const int meritko = std::max(1, (640 + q.w - 1) / q.w);
    std::string prvek, popis;
    if (!svgObrazku(l, s, q, meritko, &prvek, &popis, chyba)) return false;
    // The caption names the picture for a screen reader too.
    *html += "<figure>\n" + prvek + "<figcaption>" + xml(popis) + "</figcaption>\n</figure>\n";
    return true;
}

std::string vzorek(int barva) {
    return "<svg class=\"vzorek\" viewBox=\"0 0 10 10\"><rect x=\"0.5\" y=\"0.5\" width=\"9\" height=\"9\" fill=\"" +
           barvaSvg(barva) + "\" stroke=\"#000000\"/></svg>";
}

std::string legenda(const texty_cviceni &t, const scena_lab &s) {
    std::string r = "<p class=\"legenda\">" + xml(t.polygony);
    for (int n = 0; n < s.poc; n++)
        r += " <span>" + vzorek(s.mn[n].barva) + " <b>" + C(s.poradi[n]) + "</b> " +
             xml(t.barvy[s.mn[n].barva & 15]) + "</span>";
    return r + "</p>\n";
}

// The box for the answer, in the answer's own form.
std::string poleOdpovedi(const texty_cviceni &t, const otazka &q) {
    auto pole = [](const char *nazev) { return xml(nazev) + " <span class=\"pole\"></span>"; };
    auto volba = [](const std::string &co) { return "<span class=\"ctverec\"></span>" + xml(co); };
    std::string r = "<div class=\"odpoved\"><b>" + xml(t.odpoved) + "</b> ";
    switch (q.typ) {
    case OT_VISIBLE: r += pole(t.pole_polygon); break;
    case OT_DEPTH: r += pole(t.pole_hloubka); break;
    case OT_COVERING: r += pole(t.pole_pocet); break;
    case OT_SPAN: r += pole(t.pole_prvni) + " " + pole(t.pole_posledni) + volba(t.pole_zadne); break;
    case OT_OVERWRITTEN: r += pole(t.pole_bunek); break;
    case OT_LESS_WORK:
        r += xml(t.pole_mene) + volba(jmenoAlgoritmu(q.a)) + volba(jmenoAlgoritmu(q.b)) + "<br>" + pole(t.pole_kolikrat);
        break;
    default:
        r += xml(t.pole_prvni_maluje) + volba(sestav(t.pole_ktery, q.polygon)) +
             volba(sestav(t.pole_ktery, q.polygon2)) + volba(t.pole_rozdelit);
    }
    return r + "</div>\n";
}

// The assignment's own words: the text of its comment lines, in order.
std::vector<std::string> komentare(const std::string &text) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i < text.size()) {
        size_t konec = text.find('\n', i);
        if (konec == std::string::npos) konec = text.size();
        std::string radek = text.substr(i, konec - i);
        i = konec + 1;
        const size_t a = radek.find_first_not_of(" \t\r");
        if (a == std::string::npos || radek[a] != '#') continue;
        radek = radek.substr(a + 1);
        const size_t b = radek.find_first_not_of(" \t"), e = radek.find_last_not_of(" \t\r");
        if (b != std::string::npos) r.push_back(radek.substr(b, e - b + 1));
    }
    return r;
}

} // namespace

bool htmlListu(const list_cviceni &l, const std::string &cesta_zadani, const std::string &text_zadani,
               std::string *html, std::string *chyba) {
    const std::string jazyk = jazykListu(l);
    const texty_cviceni &t = textyLabu(jazyk).cviceni;
    std::vector<scena_lab> sceny(l.sceny.size());
    for (size_t i = 0; i < l.sceny.size(); i++)
        if (!nactiListovou(l, static_cast<int>(i), &sceny[i], chyba)) return false;

    const size_t lomitko = cesta_zadani.find_last_of('/');
    const std::string nazev = lomitko == std::string::npos ? cesta_zadani : cesta_zadani.substr(lomitko + 1);
    std::string r = "<!DOCTYPE html>\n<html lang=\"" + xml(jazyk) + "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                    xml(std::string(t.nadpis) + ": " + nazev) + "</title>\n<style>\n" + STYL + "</style>\n</head>\n<body>\n";

    // The header: the assignment, its seed, scenes and sizes, and the student's name.
    r += "<header>\n<h1>" + xml(std::string(t.nadpis) + ": " + nazev) + "</h1>\n";
    for (const std::string &k : komentare(text_zadani)) r += "<p class=\"popis\">" + xml(k) + "</p>\n";
    std::string jmena_scen, velikosti;
    for (size_t i = 0; i < l.sceny.size(); i++) jmena_scen += (i ? ", " : "") + l.sceny[i].jmeno;
    std::vector<std::pair<int, int>> rozmery;
    for (const otazka &q : l.otazky)
        if (std::find(rozmery.begin(), rozmery.end(), std::make_pair(q.w, q.h)) == rozmery.end()) {
            velikosti += (rozmery.empty() ? "" : ", ") + C(q.w) + "x" + C(q.h);
            rozmery.emplace_back(q.w, q.h);
        }
    auto radek = [](const char *co, const std::string &hodnota, const char *trida = nullptr) {
        return "<tr><th>" + xml(co) + "</th><td" + (trida ? std::string(" class=\"") + trida + "\"" : "") + ">" +
               xml(hodnota) + "</td></tr>\n";
    };
    r += "<table class=\"hlavicka\">\n" + radek(t.zadani, nazev) + radek(t.seed, std::to_string(l.seed)) +
         radek(t.sceny, jmena_scen) + radek(t.velikost, velikosti) + radek(t.jmeno, "", "jmeno") + "</table>\n";
    r += "<p>" + xml(sestav(t.uvod, l.seed, l.otazky.size(), K(l.tolerance).c_str())) + "</p>\n</header>\n";

    for (const otazka &q : l.otazky) {
        const scena_lab &s = sceny[static_cast<size_t>(q.scena)];
        r += "<section class=\"otazka\" id=\"q" + C(q.id) + "\">\n<h2>" + xml(sestav(t.otazka, q.id)) +
             " <span class=\"typ\">" + jmenoTypu(q.typ) + "</span></h2>\n";
        r += "<p>" + xml(l.sceny[static_cast<size_t>(q.scena)].jmeno + ", " + C(q.w) + "x" + C(q.h) + ", " +
                         jmenoAlgoritmu(q.a) + ": " + vetaOtazky(l, q)) +
             "</p>\n";
        if (!obrazek(l, s, q, &r, chyba)) return false;
        r += legenda(t, s) + poleOdpovedi(t, q) + "</section>\n";
    }

    // Each scene's polygons, for working a depth or a crossing out by hand.
    r += "<section class=\"sceny\">\n<h2>" + xml(t.tabulka_scen) + "</h2>\n";
    for (size_t i = 0; i < sceny.size(); i++) {
        const scena_lab &s = sceny[i];
        r += "<h3>" + xml(l.sceny[i].jmeno) + "</h3>\n<table>\n<tr><th>" + xml(t.sloupce_scen[0]) + "</th><th>" +
             xml(t.sloupce_scen[1]) + "</th><th>" + xml(t.sloupce_scen[2]) + "</th></tr>\n";
        for (int n = 0; n < s.poc; n++) {
            const mnohouhelnik &m = s.mn[n];
            std::string vrcholy;
            for (int v = 0; v < m.pocet_bodu; v++)
                vrcholy += (v ? "; " : "") + K(m.body[v].x) + " " + K(m.body[v].y) + " " + K(m.body[v].z);
            r += "<tr><td>" + C(s.poradi[n]) + "</td><td class=\"barva\">" + vzorek(m.barva) + " " + xml(t.barvy[m.barva & 15]) +
                 "</td><td>" + vrcholy + "</td></tr>\n";
        }
        r += "</table>\n";
    }
    r += "</section>\n</body>\n</html>\n";
    *html = r;
    return true;
}

bool obrazekOtazky(const list_cviceni &l, const otazka &q, std::string *svg, std::string *chyba) {
    scena_lab s;
    std::string popis;
    return nactiListovou(l, q.scena, &s, chyba) && svgObrazku(l, s, q, 1, svg, &popis, chyba);
}
