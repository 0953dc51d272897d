// The algorithms made visible: one pixel explained step by step, one row of the row
// z-buffer plotted, and maps of the winning depth and of the work per pixel.
//
// Every fact shown here is reported by the lecture forms zbuf and vid2 themselves,
// through the observer table pozorovatel: which polygon was visited, each half-plane
// value, each span, each depth sample and whether the cell took it. The lab only
// collects those reports; the one thing it works out itself is the pixel's scene
// point for the heading (the same running sum of krok that vid2 keeps).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lab/vyklad.h"
#include "platform/base64.h"
#include "render/pozorovani.h"
#include "render/render.h"

namespace {

// ------------------------------------------------------------ formatting ----

std::string g(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// A float in JSON: as many digits as bring the float back; not-a-number as null.
std::string j9(double v) {
    if (!std::isfinite(v)) return "null";
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

const char *jb(bool b) { return b ? "true" : "false"; }


// ------------------------------------------------------------- drawings ----

// A drawing watched by a filled observer table. Graphics stays closed, so the
// renderer's putpixel calls go nowhere: the picture itself is drawn by nakresli, and
// the observer hears every pixel's colour anyway.
bool sleduj(const scena_lab &s, algoritmus a, int W, int H, pozorovatel &p, std::string *chyba) {
    if (s.poc == 0) return true;
    if (a == ALG_VID2) {
        vid2(s.mn, s.poc, W - 1, H - 1, p);
        return true;
    }
    if (zbuf(s.mn, s.poc, W - 1, H - 1, p) != 1) {
        *chyba = bezRadkovehoBufferu(W);
        return false;
    }
    return true;
}

int indexOf(const scena_lab &s, const mnohouhelnik &m) { return static_cast<int>(&m - s.mn); }

// ------------------------------------------------------------ one pixel ----

struct sled_pixelu {
    const scena_lab *s;
    vyklad_pixelu *v;
    bool vid2_tu = false;    // vid2 is at the pixel now
    bool zbuf_tu = false;    // zbuf is on the pixel's row now
};

sled_pixelu &sp(void *d) { return *static_cast<sled_pixelu *>(d); }

void pixelVid2(sled_pixelu *sled, pozorovatel *p) {
    p->data = sled;
    p->na_par = [](void *d, const mnohouhelnik &m, int32_t j, int32_t i, float, float) {
        sled_pixelu &t = sp(d);
        t.vid2_tu = j == t.v->sloupec && i == t.v->radek;
        if (t.vid2_tu) {
            vid2_navsteva n;
            n.mnohouhelnik = indexOf(*t.s, m);
            t.v->vid2.push_back(n);
        }
    };
    p->na_meze_y = [](void *d, bool ano) {
        if (sp(d).vid2_tu) sp(d).v->vid2.back().meze_y = ano;
    };
    p->na_meze_x = [](void *d, bool ano) {
        if (!sp(d).vid2_tu) return;
        sp(d).v->vid2.back().meze_x_zkouseno = true;
        sp(d).v->vid2.back().meze_x = ano;
    };
    p->na_polorovinu = [](void *d, int e, float hodnota, bool uvnitr) {
        if (sp(d).vid2_tu) sp(d).v->vid2.back().hrany.push_back({e, hodnota, uvnitr});
    };
    p->na_hloubku = [](void *d, float z, bool vezme) {
        sled_pixelu &t = sp(d);
        if (!t.vid2_tu) return;
        vid2_navsteva &n = t.v->vid2.back();
        n.uvnitr = true;
        n.z = z;
        n.vezme = vezme;
        if (vezme) t.v->z_vid2 = z;
    };
    p->na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        sled_pixelu &t = sp(d);
        if (j == t.v->sloupec && i == t.v->radek) t.v->barva_vid2 = barva;
        t.vid2_tu = false;
    };
}

void pixelZbuf(sled_pixelu *sled, pozorovatel *p) {
    p->data = sled;
    p->na_radek = [](void *d, int32_t i, float y) {
        sled_pixelu &t = sp(d);
        t.zbuf_tu = i == t.v->radek;
        if (t.zbuf_tu) t.v->y = y;
    };
    p->na_rozpeti = [](void *d, const mnohouhelnik &m, float x1, float x2, int64_t prvni) {
        sled_pixelu &t = sp(d);
        if (!t.zbuf_tu) return;
        zbuf_navsteva &n = t.v->zbuf[static_cast<size_t>(indexOf(*t.s, m))];
        n.rozpeti = true;
        n.x1 = x1;
        n.x2 = x2;
        n.prvni = prvni;
    };
    p->na_bunku = [](void *d, const mnohouhelnik &m, int64_t index, float x, float z, bool zapsana) {
        sled_pixelu &t = sp(d);
        if (!t.zbuf_tu) return;
        zbuf_navsteva &n = t.v->zbuf[static_cast<size_t>(indexOf(*t.s, m))];
        n.posledni = index;
        n.vzorku++;
        if (index != t.v->sloupec) return;
        n.pokryva = true;
        n.x = x;
        n.z = z;
        n.zapsana = zapsana;
        if (zapsana) t.v->z_zbuf = z;
    };
    p->na_mimo = [](void *d, const mnohouhelnik &m, int64_t index, float) {
        sled_pixelu &t = sp(d);
        if (!t.zbuf_tu) return;
        zbuf_navsteva &n = t.v->zbuf[static_cast<size_t>(indexOf(*t.s, m))];
        n.posledni = index;
        n.vzorku++;
    };
    p->na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        sled_pixelu &t = sp(d);
        if (j == t.v->sloupec && i == t.v->radek) t.v->barva_zbuf = barva;
    };
}

// The polygon that won the pixel in each algorithm, -1 for none.
int vitezVid2(const vyklad_pixelu &v) {
    int k = -1;
    for (const vid2_navsteva &n : v.vid2)
        if (n.vezme) k = n.mnohouhelnik;
    return k;
}
int vitezZbuf(const vyklad_pixelu &v) {
    int k = -1;
    for (const zbuf_navsteva &n : v.zbuf)
        if (n.pokryva && n.zapsana) k = n.mnohouhelnik;
    return k;
}

// Why zbuf's walk over a span did not reach the pixel's cell.
std::string procNedosahl(const vyklad_pixelu &v, const zbuf_navsteva &z, const texty_pixelu &t) {
    const int p = z.mnohouhelnik + 1;
    if (!z.meze_y) return sestav(t.nenabidnut, p);
    if (!z.rozpeti) return sestav(t.bez_rozpeti_proc, p);
    if (v.sloupec < z.prvni) return sestav(t.zacatek, p, g(z.x1).c_str(), std::to_string(z.prvni).c_str());
    return sestav(t.konec, p, g(z.x1).c_str(), z.vzorku, std::to_string(z.prvni).c_str(),
                  std::to_string(z.posledni).c_str(), g(z.x2).c_str(), v.sloupec, g(v.x).c_str());
}

// Why vid2 did not find a polygon at the pixel's own point that zbuf sampled there.
std::string procNepokryl(const scena_lab &s, const vyklad_pixelu &v, const vid2_navsteva &n,
                         const zbuf_navsteva &z, const texty_pixelu &t) {
    const int p = n.mnohouhelnik + 1;
    const mnohouhelnik &m = s.mn[n.mnohouhelnik];
    const std::string vzorek = sestav(t.vzorek_zbuf, g(z.x).c_str(), g(z.x1).c_str());
    if (!n.meze_y) return sestav(t.mimo_y, p);
    if (!n.meze_x) return sestav(t.mimo_x, g(v.x).c_str(), p, m.mix, m.max, vzorek.c_str());
    const vid2_hrana &h = n.hrany.back();
    return sestav(t.mimo_hranu, g(v.x).c_str(), h.hrana, p, g(h.hodnota).c_str(), vzorek.c_str());
}

// Why the two colours differ, in the language of t; "" when they agree.
std::string proc(const scena_lab &s, const vyklad_pixelu &v, const texty_pixelu &t) {
    if (v.barva_vid2 == v.barva_zbuf) return "";
    const int V = vitezVid2(v), Z = vitezZbuf(v);
    if (V >= 0 && !v.zbuf[static_cast<size_t>(V)].pokryva) return procNedosahl(v, v.zbuf[static_cast<size_t>(V)], t);
    if (Z >= 0 && !v.vid2[static_cast<size_t>(Z)].uvnitr)
        return procNepokryl(s, v, v.vid2[static_cast<size_t>(Z)], v.zbuf[static_cast<size_t>(Z)], t);
    if (V < 0 || Z < 0) return "";   // not reached: a colour without a winner
    // Both cover the pixel in both algorithms, and each picks another one: zbuf
    // compares samples that each span took at its own running x, vid2 compares the
    // depths at the pixel's own point.
    const zbuf_navsteva &zv = v.zbuf[static_cast<size_t>(V)], &zz = v.zbuf[static_cast<size_t>(Z)];
    const vid2_navsteva &vv = v.vid2[static_cast<size_t>(V)], &vz = v.vid2[static_cast<size_t>(Z)];
    std::string r = sestav(t.porovnani, Z + 1, g(zz.x).c_str(), g(zz.z).c_str(), V + 1, g(zv.x).c_str(),
                           g(zv.z).c_str());
    if (zz.z == zv.z) r += t.remiza;
    r += sestav(t.vid2_najde, g(v.x).c_str(), V + 1, g(vv.z).c_str(), Z + 1, g(vz.z).c_str());
    if (vv.z == vz.z) r += t.remiza;
    return r;
}

// Text broken into lines of at most sirka characters at spaces; lines after the
// first are indented.
std::string zalom(const std::string &text, size_t sirka, const std::string &odsazeni) {
    std::string r, radek;
    size_t od = 0;
    while (od < text.size()) {
        size_t konec = text.find(' ', od);
        if (konec == std::string::npos) konec = text.size();
        const std::string slovo = text.substr(od, konec - od);
        if (!radek.empty() && radek.size() + 1 + slovo.size() > sirka) {
            r += radek + "\n";
            radek = odsazeni;
        } else if (!radek.empty() && radek != odsazeni) {
            radek += ' ';
        }
        radek += slovo;
        od = konec + 1;
    }
    return r + radek + "\n";
}

// The half-plane values of one visit, a few to a line.
std::string textHran(const vid2_navsteva &n, const texty_pixelu &t) {
    std::string r;
    for (size_t k = 0; k < n.hrany.size(); k++) {
        const vid2_hrana &h = n.hrany[k];
        if (k % 4 == 0) r += "\n      ";
        else r += "  ";
        r += sestav("e%d %+g %s", h.hrana, static_cast<double>(h.hodnota), h.uvnitr ? t.hrana_plati : t.hrana_neplati);
    }
    return r;
}

} // namespace

bool vylozPixel(const scena_lab &s, int W, int H, int j, int i, vyklad_pixelu *v, std::string *chyba) {
    *v = vyklad_pixelu{};
    v->sloupec = j;
    v->radek = i;
    if (s.poc == 0) return true;
    urciKoef(s.mn, s.poc, static_cast<float>(W - 1), static_cast<float>(H - 1), &v->krok, &v->Ox, &v->Oy, &v->minz);
    // The heading's scene point, as vid2 reaches it: krok added once per column and
    // subtracted once per row, in single precision. zbuf reports its row's y below.
    float x = v->Ox, y = v->Oy;
    for (int k = 0; k < j; k++) x = x + v->krok;
    for (int k = 0; k < i; k++) y = y - v->krok;
    v->x = x;
    v->y = y;
    v->z_vid2 = v->z_zbuf = v->minz - 1;
    v->zbuf.resize(static_cast<size_t>(s.poc));
    for (int k = 0; k < s.poc; k++) v->zbuf[static_cast<size_t>(k)].mnohouhelnik = k;

    sled_pixelu sled{&s, v};
    pozorovatel p;
    pixelVid2(&sled, &p);
    if (!sleduj(s, ALG_VID2, W, H, p, chyba)) return false;
    pozorovatel q;
    pixelZbuf(&sled, &q);
    if (!sleduj(s, ALG_ZBUF, W, H, q, chyba)) return false;
    // Both renderers test the row against a polygon's integer y bounds at the same
    // running y, so zbuf offers the row to exactly the polygons vid2 found in bounds.
    for (const vid2_navsteva &n : v->vid2) v->zbuf[static_cast<size_t>(n.mnohouhelnik)].meze_y = n.meze_y;
    // The last column and row are drawn by neither: nothing happened there.
    if (v->vid2.empty()) v->zbuf.clear();
    // The JSON's "why" is data, in English; the text says it in the run's language.
    v->proc = proc(s, *v, texty_lab_en.pixel);
    return true;
}

std::string textPixelu(const scena_lab &s, const vyklad_pixelu &v) {
    const texty_pixelu &tp = textyLabu().pixel;
    std::string t = sestav(tp.hlavicka, v.sloupec, v.radek, s.jmeno.c_str());
    t += sestav(tp.pohled, g(v.krok).c_str(), g(v.Ox).c_str(), g(v.Oy).c_str(), g(v.minz - 1).c_str());
    if (v.vid2.empty()) return t + tp.nekresleno;
    t += sestav(tp.vid2, g(v.x).c_str(), g(v.y).c_str());
    for (const vid2_navsteva &n : v.vid2) {
        const mnohouhelnik &m = s.mn[n.mnohouhelnik];
        t += sestav(tp.meze_y, n.mnohouhelnik + 1, m.miy, m.may);
        if (!n.meze_y) {
            t += tp.nehleda;
            continue;
        }
        t += sestav(tp.meze_x, m.mix, m.max);
        if (!n.meze_x) {
            t += tp.nepokryva;
            continue;
        }
        t += tp.poloroviny + textHran(n, tp) + "\n      ";
        if (!n.uvnitr) t += tp.venku;
        else t += sestav(tp.uvnitr, g(n.z).c_str()) + (n.vezme ? tp.bere : tp.nebere);
    }
    t += sestav(tp.vid2_kresli, v.barva_vid2, g(v.z_vid2).c_str());

    t += sestav(tp.zbuf, v.sloupec, v.radek, g(v.y).c_str());
    for (const zbuf_navsteva &z : v.zbuf) {
        t += sestav(tp.polozka, z.mnohouhelnik + 1);
        if (!z.meze_y) t += tp.bez_radku;
        else if (!z.rozpeti) t += tp.bez_rozpeti;
        else {
            t += sestav(tp.rozpeti, g(z.x1).c_str(), g(z.x2).c_str(), std::to_string(z.prvni).c_str(), z.vzorku);
            if (z.vzorku > 0)
                t += sestav(tp.bunky, std::to_string(z.prvni).c_str(), std::to_string(z.posledni).c_str());
            if (!z.pokryva) t += tp.jina_bunka;
            else t += sestav(tp.vzorek, g(z.x).c_str(), g(z.z).c_str()) + (z.zapsana ? tp.zapsana : tp.nezapsana);
        }
    }
    t += sestav(tp.zbuf_kresli, v.barva_zbuf, g(v.z_zbuf).c_str());
    const std::string duvod = proc(s, v, tp);
    if (!duvod.empty()) t += "\n" + zalom(sestav(tp.proc, duvod.c_str()), 78, "  ");
    else t += sestav(tp.shoda, v.barva_vid2);
    return t;
}

std::string jsonPixelu(const scena_lab &s, const vyklad_pixelu &v) {
    std::string t = "{\"scene\": " + jsonRetezec(s.jmeno) + ", \"pixel\": [" + std::to_string(v.sloupec) + ", " +
                    std::to_string(v.radek) + "], \"krok\": " + j9(v.krok) + ", \"Ox\": " + j9(v.Ox) +
                    ", \"Oy\": " + j9(v.Oy) + ", \"background_depth\": " + j9(v.minz - 1) + ", \"point\": {\"x\": " +
                    j9(v.x) + ", \"y\": " + j9(v.y) + "},\n";
    t += " \"vid2\": {\"colour\": " + std::to_string(v.barva_vid2) + ", \"depth\": " + j9(v.z_vid2) + ", \"polygons\": [";
    for (size_t k = 0; k < v.vid2.size(); k++) {
        const vid2_navsteva &n = v.vid2[k];
        t += std::string(k ? "," : "") + "\n  {\"polygon\": " + std::to_string(n.mnohouhelnik + 1) +
             ", \"y_bounds\": " + jb(n.meze_y) + ", \"x_bounds\": " + (n.meze_x_zkouseno ? jb(n.meze_x) : "null") +
             ", \"half_planes\": [";
        for (size_t e = 0; e < n.hrany.size(); e++)
            t += std::string(e ? ", " : "") + "{\"edge\": " + std::to_string(n.hrany[e].hrana) + ", \"value\": " +
                 j9(n.hrany[e].hodnota) + ", \"inside\": " + jb(n.hrany[e].uvnitr) + "}";
        t += std::string("], \"inside\": ") + jb(n.uvnitr) + ", \"depth\": " + (n.uvnitr ? j9(n.z) : "null") +
             ", \"takes\": " + jb(n.vezme) + "}";
    }
    t += "]},\n \"zbuf\": {\"colour\": " + std::to_string(v.barva_zbuf) + ", \"depth\": " + j9(v.z_zbuf) +
         ", \"row_y\": " + j9(v.y) + ", \"polygons\": [";
    for (size_t k = 0; k < v.zbuf.size(); k++) {
        const zbuf_navsteva &z = v.zbuf[k];
        t += std::string(k ? "," : "") + "\n  {\"polygon\": " + std::to_string(z.mnohouhelnik + 1) +
             ", \"y_bounds\": " + jb(z.meze_y) + ", \"span\": ";
        if (z.rozpeti)
            t += "{\"x1\": " + j9(z.x1) + ", \"x2\": " + j9(z.x2) + ", \"first_cell\": " + std::to_string(z.prvni) +
                 ", \"last_cell\": " + (z.vzorku ? std::to_string(z.posledni) : "null") + ", \"samples\": " +
                 std::to_string(z.vzorku) + "}";
        else t += "null";
        t += std::string(", \"covers\": ") + jb(z.pokryva) + ", \"x\": " + (z.pokryva ? j9(z.x) : "null") +
             ", \"depth\": " + (z.pokryva ? j9(z.z) : "null") + ", \"written\": " + jb(z.zapsana) + "}";
    }
    t += "]},\n \"why\": " + (v.proc.empty() ? std::string("null") : jsonRetezec(v.proc)) + "}\n";
    return t;
}

// --------------------------------------------------------------- one row ----

namespace {

struct sled_radku {
    const scena_lab *s;
    vyklad_radku *v;
    bool tu = false;
};
sled_radku &sr(void *d) { return *static_cast<sled_radku *>(d); }

} // namespace

bool vylozRadek(const scena_lab &s, int W, int H, int i, vyklad_radku *v, std::string *chyba) {
    *v = vyklad_radku{};
    v->radek = i;
    v->w = W;
    v->h = H;
    if (!nakresli(s, ALG_ZBUF, W, H, &v->obraz, chyba)) return false;
    if (s.poc == 0) return true;
    float krok, Ox, Oy;
    urciKoef(s.mn, s.poc, static_cast<float>(W - 1), static_cast<float>(H - 1), &krok, &Ox, &Oy, &v->minz);
    v->hloubka.assign(static_cast<size_t>(W), v->minz - 1);
    v->y = NAN;   // the last row is never drawn: it has no scene y

    sled_radku sled{&s, v};
    pozorovatel p;
    p.data = &sled;
    p.na_radek = [](void *d, int32_t i, float y) {
        sr(d).tu = i == sr(d).v->radek;
        if (sr(d).tu) sr(d).v->y = y;
    };
    p.na_rozpeti = [](void *d, const mnohouhelnik &m, float x1, float x2, int64_t prvni) {
        if (!sr(d).tu) return;
        rozpeti_radku r;
        r.mnohouhelnik = indexOf(*sr(d).s, m);
        r.x1 = x1;
        r.x2 = x2;
        r.prvni = prvni;
        sr(d).v->rozpeti.push_back(r);
    };
    p.na_bunku = [](void *d, const mnohouhelnik &, int64_t index, float x, float z, bool zapsana) {
        if (!sr(d).tu) return;
        sr(d).v->rozpeti.back().vzorky.push_back({index, x, z, zapsana});
        if (zapsana) sr(d).v->hloubka[static_cast<size_t>(index)] = z;
    };
    return sleduj(s, ALG_ZBUF, W, H, p, chyba);
}

// ------------------------------------------------------------------ maps ----

namespace {

// What a map's observer keeps while it watches: the value being formed for the
// pixel (vid2) or for each cell of the row (zbuf).
struct sled_mapy {
    hodnoty_mapy *m = nullptr;
    mapa co = MAPA_HLOUBKA;
    float z = 0;                 // vid2: the winning depth so far at the pixel
    bool pokryto = false;
    int64_t prace = 0;           // vid2: half-plane tests at the pixel
    std::vector<float> z_radku;  // zbuf: each cell's depth in the row
    std::vector<int64_t> zapsano;   // zbuf: cells written, each cell of the row
};
sled_mapy &sm(void *d) { return *static_cast<sled_mapy *>(d); }

void ulozPixel(sled_mapy &t, int32_t j, int32_t i, float hodnota, bool pokryto) {
    const size_t k = static_cast<size_t>(i) * static_cast<size_t>(t.m->w) + static_cast<size_t>(j);
    t.m->hodnota[k] = hodnota;
    t.m->pokryto[k] = pokryto;
}

} // namespace

bool zmerMapu(const scena_lab &s, algoritmus a, mapa co, int W, int H, hodnoty_mapy *m, std::string *chyba) {
    m->w = W;
    m->h = H;
    m->hodnota.assign(static_cast<size_t>(W) * static_cast<size_t>(H), 0.0f);
    m->pokryto.assign(m->hodnota.size(), 0);
    sled_mapy sled;
    sled.m = m;
    sled.co = co;
    sled.z_radku.assign(static_cast<size_t>(W), 0.0f);
    sled.zapsano.assign(static_cast<size_t>(W), 0);
    pozorovatel p;
    p.data = &sled;
    if (a == ALG_VID2) {
        p.na_polorovinu = [](void *d, int, float, bool) { sm(d).prace++; };
        p.na_hloubku = [](void *d, float z, bool vezme) {
            if (!vezme) return;
            sm(d).z = z;
            sm(d).pokryto = true;
        };
        p.na_pixel = [](void *d, int32_t j, int32_t i, int) {
            sled_mapy &t = sm(d);
            if (t.co == MAPA_HLOUBKA) ulozPixel(t, j, i, t.z, t.pokryto);
            else ulozPixel(t, j, i, static_cast<float>(t.prace), true);
            t.pokryto = false;
            t.prace = 0;
        };
    } else {
        p.na_radek = [](void *d, int32_t, float) {
            sled_mapy &t = sm(d);
            std::fill(t.zapsano.begin(), t.zapsano.end(), 0);
        };
        p.na_bunku = [](void *d, const mnohouhelnik &, int64_t index, float, float z, bool zapsana) {
            if (!zapsana) return;
            sled_mapy &t = sm(d);
            t.z_radku[static_cast<size_t>(index)] = z;
            t.zapsano[static_cast<size_t>(index)]++;
        };
        p.na_pixel = [](void *d, int32_t j, int32_t i, int) {
            sled_mapy &t = sm(d);
            const int64_t n = t.zapsano[static_cast<size_t>(j)];
            if (t.co == MAPA_HLOUBKA) ulozPixel(t, j, i, t.z_radku[static_cast<size_t>(j)], n > 0);
            else ulozPixel(t, j, i, static_cast<float>(n), true);
        };
    }
    return sleduj(s, a, W, H, p, chyba);
}

// ------------------------------------------------------ the maps' pictures ----

namespace {

// Palette of the maps: a grey ramp for depth (far dark, near light), a heat ramp for
// work, the background's marker, and the legend's paper, ink and frame.
constexpr int SEDA = 0, TEPLO = 64, STUPNU = 64;
constexpr int POZADI = 128, PAPIR = 129, INKOUST = 130, RAM = 131;

unsigned int smichej(unsigned int a, unsigned int b, double t) {
    unsigned int r = 0;
    for (int posun = 16; posun >= 0; posun -= 8) {
        double x = ((a >> posun) & 255) * (1 - t) + ((b >> posun) & 255) * t;
        r |= static_cast<unsigned int>(std::lround(x)) << posun;
    }
    return r;
}

// A pixel font of 3x5 cells for the legend's words and numbers: five rows a glyph,
// each row three bits (4 = left, 2 = middle, 1 = right).
struct znak_pisma {
    char c;
    unsigned char radky[5];
};
const znak_pisma PISMO[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}}, {'+', {0, 2, 7, 2, 0}}, {':', {0, 2, 0, 2, 0}},
    {',', {0, 0, 0, 2, 4}}, {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {'=', {0, 7, 0, 7, 0}},
    {'/', {1, 1, 2, 4, 4}},
};

// A canvas of palette indices.
struct platno {
    int w, h;
    std::vector<unsigned char> pix;
    void bod(int x, int y, int barva) {
        if (x >= 0 && y >= 0 && x < w && y < h) pix[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = static_cast<unsigned char>(barva);
    }
    void obdelnik(int x, int y, int sirka, int vyska, int barva) {
        for (int b = y; b < y + vyska; b++)
            for (int a = x; a < x + sirka; a++) bod(a, b, barva);
    }
    // Text at (x, y), its top left; each cell of the font an m x m block. Letters
    // the font lacks are left as a gap; lower case is shown as capitals.
    void text(int x, int y, const std::string &t, int m) {
        for (char c : t) {
            char v = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            for (const znak_pisma &z : PISMO)
                if (z.c == v)
                    for (int r = 0; r < 5; r++)
                        for (int s = 0; s < 3; s++)
                            if (z.radky[r] & (4 >> s)) obdelnik(x + s * m, y + r * m, m, m, INKOUST);
            x += 4 * m;
        }
    }
};
int sirkaTextu(const std::string &t, int m) { return static_cast<int>(t.size()) * 4 * m - m; }

std::string popisMapy(algoritmus a, mapa co, const texty_lab &tl) {
    if (co == MAPA_HLOUBKA) return sestav(tl.mapa_hloubky, jmenoAlgoritmu(a));
    return a == ALG_VID2 ? tl.mapa_vid2 : tl.mapa_zbuf;
}

std::string cisloLegendy(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4g", v);
    return b;
}

} // namespace

const std::vector<unsigned int> &paletaMapy() {
    static const std::vector<unsigned int> p = [] {
        std::vector<unsigned int> v(RAM + 1, 0);
        for (int i = 0; i < STUPNU; i++) v[static_cast<size_t>(SEDA + i)] = smichej(0x303030, 0xffffff, i / 63.0);
        const unsigned int zastavky[] = {0x000000, 0x6a0a82, 0xe0401a, 0xffd83c, 0xffffff};
        for (int i = 0; i < STUPNU; i++) {
            double t = i / 63.0 * 4;
            int k = std::min(3, static_cast<int>(t));
            v[static_cast<size_t>(TEPLO + i)] = smichej(zastavky[k], zastavky[k + 1], t - k);
        }
        v[POZADI] = 0x2858a8;
        v[PAPIR] = 0xffffff;
        v[INKOUST] = 0x000000;
        v[RAM] = 0x808080;
        return v;
    }();
    return p;
}

std::vector<unsigned char> obrazMapy(const hodnoty_mapy &m, algoritmus a, mapa co, const std::string &jazyk,
                                     int *sirka, int *vyska) {
    const bool hloubka = co == MAPA_HLOUBKA;
    // The scale: the depths of the covered pixels, or the counts from 0.
    double lo = 0, hi = 0;
    bool neco = false;
    for (size_t k = 0; k < m.hodnota.size(); k++) {
        if (hloubka && !m.pokryto[k]) continue;
        double v = m.hodnota[k];
        if (!neco) lo = hi = v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        neco = true;
    }
    if (!hloubka) lo = 0;
    auto stupen = [&](double v) {
        int i = hi > lo ? static_cast<int>(std::lround((v - lo) / (hi - lo) * (STUPNU - 1))) : STUPNU - 1;
        return (hloubka ? SEDA : TEPLO) + std::clamp(i, 0, STUPNU - 1);
    };

    // The legend under the map: the title, the bar with three numbered ticks and,
    // for depth, the background's swatch. Twice the font size on a larger map.
    const int f = m.w >= 256 ? 2 : 1, okraj = 4 * f, radek = 5 * f;
    const std::string nadpis = popisMapy(a, co, textyLabu(jazyk));
    const std::string nic = textyLabu(jazyk).bez_mnohouhelniku;
    const int pruh = std::clamp(m.w - 2 * okraj, 64 * f, 256 * f);
    int w = std::max({m.w, 2 * okraj + pruh, 2 * okraj + sirkaTextu(nadpis, f), 2 * okraj + 10 * f + sirkaTextu(nic, f)});
    const int y_nadpis = m.h + okraj, y_pruh = y_nadpis + radek + 2 * f, y_cisla = y_pruh + 6 * f + 3 * f;
    const int y_pozadi = y_cisla + radek + 2 * f;
    int h = (hloubka ? y_pozadi + radek : y_cisla + radek) + okraj;
    platno p{w, h, std::vector<unsigned char>(static_cast<size_t>(w) * static_cast<size_t>(h), PAPIR)};

    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            size_t k = static_cast<size_t>(y) * static_cast<size_t>(m.w) + static_cast<size_t>(x);
            p.bod(x, y, hloubka && !m.pokryto[k] ? POZADI : stupen(m.hodnota[k]));
        }
    p.text(okraj, y_nadpis, nadpis, f);
    p.obdelnik(okraj - 1, y_pruh - 1, pruh + 2, 6 * f + 2, RAM);
    for (int x = 0; x < pruh; x++) p.obdelnik(okraj + x, y_pruh, 1, 6 * f, stupen(lo + (hi - lo) * x / std::max(1, pruh - 1)));
    if (neco) {
        std::vector<double> znacky = {lo, (lo + hi) / 2, hi};
        if (!hloubka) znacky[1] = std::round(hi / 2);
        if (hi == lo) znacky = {lo};
        for (double v : znacky) {
            int x = okraj + (hi > lo ? static_cast<int>(std::lround((v - lo) / (hi - lo) * (pruh - 1))) : pruh - 1);
            p.obdelnik(x, y_pruh + 6 * f, std::max(1, f / 2), 2 * f, INKOUST);
            std::string t = cisloLegendy(v);
            int tx = std::clamp(x - sirkaTextu(t, f) / 2, 0, std::max(0, w - sirkaTextu(t, f)));
            p.text(tx, y_cisla, t, f);
        }
    }
    if (hloubka) {
        p.obdelnik(okraj, y_pozadi, 7 * f, radek, POZADI);
        p.text(okraj + 10 * f, y_pozadi, nic, f);
    }
    *sirka = w;
    *vyska = h;
    return p.pix;
}

// ------------------------------------------------------------ the row's plot ----

namespace {

// An indexed PNG in memory, as a data address for an SVG image; "" when it failed.
std::string pngAdresa(const std::vector<unsigned char> &pix, int w, int h) {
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
        std::isfinite(v.y) ? sestav(tl.nadpis_radku, I, g(v.y).c_str(), s.jmeno.c_str(), velikost.c_str())
                           : sestav(tl.nadpis_posledniho, I, s.jmeno.c_str(), velikost.c_str());
    t += "<text x=\"" + f1((L + R) / 2) + "\" y=\"30\" text-anchor=\"middle\" font-size=\"17\">" + xml(nadpis) + "</text>\n";

    // Grid and ticks.
    const double kx = kulate(W / 10.0 < 1 ? 1 : W / 10.0, false);
    for (double c = 0; c <= W + 1e-9; c += kx) {
        t += "<line x1=\"" + f1(px(c)) + "\" y1=\"" + f1(T) + "\" x2=\"" + f1(px(c)) + "\" y2=\"" + f1(B) + "\" stroke=\"#e4e4e4\"/>\n";
        t += "<text x=\"" + f1(px(c)) + "\" y=\"" + f1(B + 15) + "\" text-anchor=\"middle\" font-size=\"11\">" + g(c) + "</text>\n";
    }
    const double ky = kulate((hi - lo) / 6, false);
    for (double z = std::ceil(lo / ky) * ky; z <= hi; z += ky) {
        const double zz = std::fabs(z) < ky * 1e-9 ? 0 : z;
        t += "<line x1=\"" + f1(L) + "\" y1=\"" + f1(py(zz)) + "\" x2=\"" + f1(R) + "\" y2=\"" + f1(py(zz)) + "\" stroke=\"#e4e4e4\"/>\n";
        t += "<text x=\"" + f1(L - 6) + "\" y=\"" + f1(py(zz) + 4) + "\" text-anchor=\"end\" font-size=\"11\">" + g(zz) + "</text>\n";
    }
    t += "<rect x=\"" + f1(L) + "\" y=\"" + f1(T) + "\" width=\"" + f1(R - L) + "\" height=\"" + f1(B - T) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
    t += "<text transform=\"translate(22 " + f1((T + B) / 2) + ") rotate(-90)\" text-anchor=\"middle\">" +
         xml(tl.osa_hloubky) + "</text>\n";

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
    const std::string a_pas = pngAdresa(pas, W, 1), a_male = pngAdresa(male, mw, mh);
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
        const std::string popis = sestav(tl.legenda_rozpeti, r.mnohouhelnik + 1, g(r.x1).c_str(), g(r.x2).c_str(),
                                         std::to_string(r.prvni).c_str(), std::to_string(r.vzorky.size()).c_str());
        t += "<text x=\"" + f1(lx + 40) + "\" y=\"" + f1(ly + 4) + "\">" + xml(popis) + "</text>\n";
        ly += 20;
    }
    t += cara({{lx, ly}, {lx + 30, ly}}, "#000000", 1.8, " stroke-dasharray=\"5 3\"");
    t += "<text x=\"" + f1(lx + 40) + "\" y=\"" + f1(ly + 4) + "\">" +
         xml(tl.legenda_bufferu) + "</text>\n";
    ly += 20;
    t += cara({{lx, ly}, {lx + 30, ly}}, "#909090", 1, " stroke-dasharray=\"2 3\"");
    t += "<text x=\"" + f1(lx + 40) + "\" y=\"" + f1(ly + 4) + "\">" +
         xml(sestav(tl.legenda_vymazane, g(v.minz - 1).c_str())) + "</text>\n";
    t += "</svg>\n";
    return t;
}
