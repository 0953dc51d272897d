// One pixel explained for people and for scripts: the records that the observers
// filled (vyklad_pozorovani.cpp) as text in the run's language and as JSON, and why
// the two renderers' colours differ, worked out from those records alone.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lab/vyklad.h"

namespace {

// ------------------------------------------------------------ formatting ----

const char *jb(bool b) { return b ? "true" : "false"; }

// ---------------------------------------------------------------- why ----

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
    if (v.sloupec < z.prvni) return sestav(t.zacatek, p, kratceVykladu(z.x1).c_str(), std::to_string(z.prvni).c_str());
    return sestav(t.konec, p, kratceVykladu(z.x1).c_str(), z.vzorku, tvar(t.vzorky, z.vzorku), std::to_string(z.prvni).c_str(),
                  std::to_string(z.posledni).c_str(), kratceVykladu(z.x2).c_str(), v.sloupec, kratceVykladu(v.x).c_str());
}

// Why vid2 did not find a polygon at the pixel's own point that zbuf sampled there.
std::string procNepokryl(const scena_lab &s, const vyklad_pixelu &v, const vid2_navsteva &n,
                         const zbuf_navsteva &z, const texty_pixelu &t) {
    const int p = n.mnohouhelnik + 1;
    const mnohouhelnik &m = s.mn[n.mnohouhelnik];
    const std::string vzorek = sestav(t.vzorek_zbuf, kratceVykladu(z.x).c_str(), kratceVykladu(z.x1).c_str());
    if (!n.meze_y) return sestav(t.mimo_y, p);
    if (!n.meze_x) return sestav(t.mimo_x, kratceVykladu(v.x).c_str(), p, m.mix, m.max, vzorek.c_str());
    const vid2_hrana &h = n.hrany.back();
    return sestav(t.mimo_hranu, kratceVykladu(v.x).c_str(), h.hrana, p, kratceVykladu(h.hodnota).c_str(), vzorek.c_str());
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
    std::string r = sestav(t.porovnani, Z + 1, kratceVykladu(zz.x).c_str(), kratceVykladu(zz.z).c_str(), V + 1, kratceVykladu(zv.x).c_str(),
                           kratceVykladu(zv.z).c_str());
    if (zz.z == zv.z) r += t.remiza;
    r += sestav(t.vid2_najde, kratceVykladu(v.x).c_str(), V + 1, kratceVykladu(vv.z).c_str(), Z + 1, kratceVykladu(vz.z).c_str());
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
        r += sestav("e%d %+g %s", h.hrana, static_cast<double>(h.hodnota) + 0.0, h.uvnitr ? t.hrana_plati : t.hrana_neplati);
    }
    return r;
}

} // namespace

// -0 + 0 is +0; every other value is itself.

bool vylozPixel(const scena_lab &s, int W, int H, int j, int i, vyklad_pixelu *v, std::string *chyba) {
    if (!pozorujPixel(s, W, H, j, i, v, chyba)) return false;
    // The JSON's "why" is data, in English; the text says it in the run's language.
    v->proc = proc(s, *v, texty_lab_en.pixel);
    return true;
}

std::string textPixelu(const scena_lab &s, const vyklad_pixelu &v) {
    const texty_pixelu &tp = textyLabu().pixel;
    std::string t = sestav(tp.hlavicka, v.sloupec, v.radek, s.jmeno.c_str());
    t += sestav(tp.pohled, kratceVykladu(v.krok).c_str(), kratceVykladu(v.Ox).c_str(), kratceVykladu(v.Oy).c_str(), kratceVykladu(v.minz - 1).c_str());
    if (v.vid2.empty()) return t + tp.nekresleno;
    t += sestav(tp.vid2, kratceVykladu(v.x).c_str(), kratceVykladu(v.y).c_str());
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
        else t += sestav(tp.uvnitr, kratceVykladu(n.z).c_str()) + (n.vezme ? tp.bere : tp.nebere);
    }
    t += sestav(tp.vid2_kresli, v.barva_vid2, kratceVykladu(v.z_vid2).c_str());

    t += sestav(tp.zbuf, v.sloupec, v.radek, kratceVykladu(v.y_zbuf).c_str());
    for (const zbuf_navsteva &z : v.zbuf) {
        t += sestav(tp.polozka, z.mnohouhelnik + 1);
        if (!z.meze_y) t += tp.bez_radku;
        else if (!z.rozpeti) t += tp.bez_rozpeti;
        else {
            t += sestav(tp.rozpeti, kratceVykladu(z.x1).c_str(), kratceVykladu(z.x2).c_str(), std::to_string(z.prvni).c_str(), z.vzorku,
                       tvar(tp.vzorky, z.vzorku));
            if (z.vzorku > 0)
                t += sestav(tp.bunky, std::to_string(z.prvni).c_str(), std::to_string(z.posledni).c_str());
            if (!z.pokryva) t += tp.jina_bunka;
            else t += sestav(tp.vzorek, kratceVykladu(z.x).c_str(), kratceVykladu(z.z).c_str()) + (z.zapsana ? tp.zapsana : tp.nezapsana);
        }
    }
    t += sestav(tp.zbuf_kresli, v.barva_zbuf, kratceVykladu(v.z_zbuf).c_str());
    const std::string duvod = proc(s, v, tp);
    if (!duvod.empty()) t.append("\n").append(zalom(sestav(tp.proc, duvod.c_str()), 78, "  "));
    else t += sestav(tp.shoda, v.barva_vid2);
    return t;
}

std::string jsonPixelu(const scena_lab &s, const vyklad_pixelu &v) {
    std::string t = "{\"scene\": " + jsonRetezec(s.jmeno) + ", \"pixel\": [" + std::to_string(v.sloupec) + ", " +
                    std::to_string(v.radek) + "], \"krok\": " + jsonCislo(v.krok) + ", \"Ox\": " + jsonCislo(v.Ox) +
                    ", \"Oy\": " + jsonCislo(v.Oy) + ", \"background_depth\": " + jsonCislo(v.minz - 1) + ", \"point\": {\"x\": " +
                    jsonCislo(v.x) + ", \"y\": " + jsonCislo(v.y) + "},\n";
    t += " \"vid2\": {\"colour\": " + std::to_string(v.barva_vid2) + ", \"depth\": " + jsonCislo(v.z_vid2) + ", \"polygons\": [";
    for (size_t k = 0; k < v.vid2.size(); k++) {
        const vid2_navsteva &n = v.vid2[k];
        t += std::string(k ? "," : "") + "\n  {\"polygon\": " + std::to_string(n.mnohouhelnik + 1) +
             ", \"y_bounds\": " + jb(n.meze_y) + ", \"x_bounds\": " + (n.meze_x_zkouseno ? jb(n.meze_x) : "null") +
             ", \"half_planes\": [";
        for (size_t e = 0; e < n.hrany.size(); e++)
            t += std::string(e ? ", " : "") + "{\"edge\": " + std::to_string(n.hrany[e].hrana) + ", \"value\": " +
                 jsonCislo(n.hrany[e].hodnota) + ", \"inside\": " + jb(n.hrany[e].uvnitr) + "}";
        t += std::string("], \"inside\": ") + jb(n.uvnitr) + ", \"depth\": " + (n.uvnitr ? jsonCislo(n.z) : "null") +
             ", \"takes\": " + jb(n.vezme) + "}";
    }
    t += "]},\n \"zbuf\": {\"colour\": " + std::to_string(v.barva_zbuf) + ", \"depth\": " + jsonCislo(v.z_zbuf) +
         ", \"row_y\": " + jsonCislo(v.y_zbuf) + ", \"polygons\": [";
    for (size_t k = 0; k < v.zbuf.size(); k++) {
        const zbuf_navsteva &z = v.zbuf[k];
        t += std::string(k ? "," : "") + "\n  {\"polygon\": " + std::to_string(z.mnohouhelnik + 1) +
             ", \"y_bounds\": " + jb(z.meze_y) + ", \"span\": ";
        if (z.rozpeti)
            t += "{\"x1\": " + jsonCislo(z.x1) + ", \"x2\": " + jsonCislo(z.x2) + ", \"first_cell\": " + std::to_string(z.prvni) +
                 ", \"last_cell\": " + (z.vzorku ? std::to_string(z.posledni) : "null") + ", \"samples\": " +
                 std::to_string(z.vzorku) + "}";
        else t += "null";
        t += std::string(", \"covers\": ") + jb(z.pokryva) + ", \"x\": " + (z.pokryva ? jsonCislo(z.x) : "null") +
             ", \"depth\": " + (z.pokryva ? jsonCislo(z.z) : "null") + ", \"written\": " + jb(z.zapsana) + "}";
    }
    t += "]},\n \"why\": " + (v.proc.empty() ? std::string("null") : jsonRetezec(v.proc)) + "}\n";
    return t;
}
