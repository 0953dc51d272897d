// The scene file reader ("ctecka" = reader).
//
// A polygon is one count line followed by one vertex line per vertex. Every line is
// filtered before it is converted: on a count line only digits pass, on a vertex
// line digits, '.', 'e', 'E', '-' and the zero character; everything else becomes a
// blank. So labels and punctuation are separators ('x=1.5; y=-2; z=3'), a decimal
// comma splits a number, and CR before LF is just a blank. The stream's position is
// all that passes from one polygon to the next: after a fault the next call reads
// whatever line follows as a count line.
#include "scene/scena.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/konzole.h"
#include "texty/texty.h"

namespace {

constexpr int DELKA_RADKU = 512;  // size of the line buffer p_ret

// The end of the file, as the reader sees it. A failing read (EIO, a directory
// opened by mistake) counts as the end too: the stream gives nothing more, and the
// polygon being read is incomplete like at any other early end.
bool konecSouboru(FILE *data) { return feof(data) || ferror(data); }

bool propustPocet(int znak) { return znak >= '0' && znak <= '9'; }

bool propustVrchol(int znak) {
    return (znak >= '0' && znak <= '9') || znak == '.' || znak == 'e' || znak == 'E' ||
           znak == '-' || znak == 0;
}

// The count of a filtered count line, which holds only digits and blanks: the first
// run of digits, as "%d" reads it. 1 with the count, 0 when the line has no digit,
// -1 when the count exceeds 32767 and so does not fit the 16-bit vertex count.
int prevedPocet(const char *p_ret, int16_t *bodu) {
    while (*p_ret == ' ') p_ret++;
    if (!propustPocet(*p_ret)) return 0;
    long hodnota = 0;
    for (; propustPocet(*p_ret); p_ret++) {
        hodnota = hodnota * 10 + (*p_ret - '0');
        if (hodnota > INT16_MAX) return -1;
    }
    *bodu = static_cast<int16_t>(hodnota);
    return 1;
}

// The vertex array of a polygon of pocet vertices, zero-filled; none to be had ends
// the process.
bod3d *pridelVrcholy(int16_t pocet) {
    bod3d *point = static_cast<bod3d *>(pridel(static_cast<size_t>(pocet), sizeof(bod3d)));
    if (!point) {
        kchyba("%s", zneni().malo_pameti);
        ukonci(1);  // a failure, so not the code 0 of a normal end
    }
    return point;
}

// The record from a vertex array of at least three vertices: 3, 4 or 5. On 5 the
// record owns point; otherwise point stays with the caller.
int16_t sestav(bod3d *point, int16_t bodu, mnohouhelnik *vysledek, const rovina *plocha) {
    if (!kontrola(point, bodu)) return 3;
    if (!utvorMnohouhelnik(point, bodu, vysledek)) return 4;
    if (plocha) vysledek->plocha = *plocha;
    return 5;
}

} // namespace

bool vRozsahu(float f) { return std::isfinite(f) && f > -32769.0f && f < 32768.0f; }

bool vRozsahu(const bod3d &b) { return vRozsahu(b.x) && vRozsahu(b.y) && vRozsahu(b.z); }

bool zobrazitelna(const mnohouhelnik &m) {
    const float nz = m.plocha.n.z;
    return nz > odchylka || nz < -odchylka;
}

int16_t nactiVrcholy(FILE *data, vrcholy_plochy *v) {
    char p_ret[DELKA_RADKU];
    int16_t sp_format = 0;
    int pozice = 0;
    int16_t bodu = 0;
    *v = vrcholy_plochy{};
    bool prilis_velky = false;  // the count exceeds 32767

    // Count line: lines without any digit are skipped.
    while (!konecSouboru(data) && !v->pocet_nalezen) {
        int znak = getc(data);
        if (znak == '\n' || znak == EOF) {
            p_ret[pozice] = 0;
            int r = prevedPocet(p_ret, &bodu);
            v->pocet_nalezen = r != 0;
            prilis_velky = r < 0;
            pozice = 0;
        } else {
            p_ret[pozice++] = propustPocet(znak) ? static_cast<char>(znak) : ' ';
            if (pozice == DELKA_RADKU) return 0;  // a line of 512 characters or more
        }
    }
    // The file ended before a count line, or right after it. This comes first for
    // every count line, one with a count too large included.
    if (konecSouboru(data)) return 1;
    // A count above 32767 does not fit the 16-bit vertex count: a format error.
    if (prilis_velky) return 0;

    bod3d *point = bodu > 0 ? pridelVrcholy(bodu) : nullptr;

    for (int j = 0; j < bodu; j++) {
        pozice = 0;
        bool vrchol = false;
        int cisel_na_konci = 0;  // numbers converted when the end of the file came
        while (!konecSouboru(data) && !vrchol) {
            int znak = getc(data);
            if (znak == '\n' || znak == EOF) {
                p_ret[pozice] = 0;
                float x, y, z;
                int cisel = sscanf(p_ret, "%f %f %f", &x, &y, &z);
                if (znak == EOF) cisel_na_konci = cisel;
                if (cisel == 3) {
                    // A coordinate that is not finite or whose truncation does not
                    // fit 16 bits makes the polygon a format error (code 0): no
                    // record ever holds a bound its field cannot take, and the view
                    // mapping never meets an infinity. The rest of the polygon is
                    // read as usual.
                    if (vRozsahu(bod3d{x, y, z})) {
                        point[j] = bod3d{x, y, z};
                    } else {
                        sp_format = 1;
                        if (v->mimo.vrchol < 0) {
                            const float c[3] = {x, y, z};
                            int16_t osa = 0;
                            while (vRozsahu(c[osa])) osa++;
                            v->mimo = souradnice_mimo{static_cast<int16_t>(j), osa, c[osa]};
                        }
                    }
                    vrchol = true;
                    continue;
                }
                if (cisel <= 0) {
                    pozice = 0;  // no number: the line is skipped
                    continue;
                }
                // One or two numbers: a format error. The line end is stored as a
                // blank and the next line joins the same text, until it gives three.
                sp_format = 1;
            }
            p_ret[pozice++] = propustVrchol(znak) ? static_cast<char>(znak) : ' ';
            if (pozice == DELKA_RADKU) {
                uvolni(point);
                return 0;
            }
        }
        // A file may end right after the numbers of the last vertex, without a
        // line feed; anywhere else its end leaves the polygon incomplete.
        if (konecSouboru(data) && !(j == bodu - 1 && cisel_na_konci > 0)) {
            uvolni(point);
            return 1;
        }
    }

    // The order decides the code where several faults meet.
    if (bodu < 3) {
        uvolni(point);
        return 2;
    }
    if (sp_format) {
        uvolni(point);
        return 0;
    }
    v->body = point;
    v->pocet = bodu;
    return 5;
}

int16_t pripravPlochu(const bod3d *body, int16_t pocet, mnohouhelnik *vysledek,
                      const rovina *plocha) {
    if (pocet < 3) return 2;
    bod3d *point = pridelVrcholy(pocet);
    std::copy(body, body + pocet, point);
    int16_t k = sestav(point, pocet, vysledek, plocha);
    if (k != 5) uvolni(point);
    return k;
}

int16_t nactiPlochu(FILE *data, mnohouhelnik *vysledek) {
    vrcholy_plochy v;
    int16_t k = nactiVrcholy(data, &v);
    if (k != 5) return k;
    // The array read is the record's own: no copy.
    k = sestav(v.body, v.pocet, vysledek, nullptr);
    if (k != 5) uvolni(v.body);
    return k;
}

int16_t sberPloch(FILE *data, mnohouhelnik *polemnoh, pozorovatel_ploch pozorovatel,
                  void *kontext) {
    int16_t i = 0;           // polygons stored; the record the next one goes into
    // The ordinal and the report count are wider than 16 bits: a file of tens of
    // thousands of short polygons would wrap them, and a wrapped count would make
    // a load with reports look clean.
    int32_t j = 1;           // ordinal of the polygon in the file
    int32_t pocet_chyb = 0;  // reports due
    int16_t sp_format = 0;   // format errors
    bool dal = false;        // the observer's last answer: read on after the 15th

    while (!konecSouboru(data)) {
        // Once 15 are stored the program reads no more; the lab's observer may ask
        // to read on.
        const bool za_koncem = i == MAX_MNOHOUHELNIKU;
        if (za_koncem && !dal) break;
        mnohouhelnik navic;  // a record read after the end, never stored
        mnohouhelnik *zaznam = za_koncem ? &navic : &polemnoh[i];

        vrcholy_plochy v;
        int16_t k = nactiVrcholy(data, &v);
        if (k == 5) k = sestav(v.body, v.pocet, zaznam, nullptr);
        plocha_souboru p;
        p.poradi = j;
        p.kod = k;
        p.za_koncem = za_koncem;
        if (k == 0) p.mimo = v.mimo;
        if (k >= 3) {
            p.body = v.body;
            p.pocet_bodu = v.pocet;
        }
        bool uvolnit = k == 3 || k == 4;  // the vertex array is the collector's
        if (k == 5) {
            if (zobrazitelna(*zaznam) && !za_koncem) {
                zaznam->barva = static_cast<int16_t>(i + 1);
                p.barva = zaznam->barva;
                i++;
            } else {
                // The plane stands perpendicular to 0xy within the tolerance: the
                // renderers divide by n.z and cannot draw it. Dropped silently; the
                // next polygon goes into the same record and takes its colour.
                uvolnit = true;
            }
        } else if (k == 1 && !v.pocet_nalezen) {
            // The file ended where a count line was expected: after the last polygon
            // of a file that ends with a line feed or blank lines, or an empty file.
            // Nothing is missing there, so nothing is reported.
        } else if (k == 0 || k == 1 || k == 3 || (k == 2 && !konecSouboru(data))) {
            if (!za_koncem) {
                pocet_chyb++;
                p.nahlasena = true;
            }
            // A format error can make the following polygons misread; the fourth
            // one ends the reading.
            if (k == 0) sp_format++;
        }
        // Code 4 (degenerate projection) and code 2 at the end of the file pass
        // without a report.
        dal = pozorovatel != nullptr && pozorovatel(p, kontext);
        if (uvolnit && k == 5) {
            uvolni(zaznam->body);
            uvolni(zaznam->pol);
            zaznam->body = nullptr;
            zaznam->pol = nullptr;
        } else if (uvolnit) {
            uvolni(v.body);
        }
        if (sp_format > 3) break;
        j++;
    }
    return static_cast<int16_t>(pocet_chyb > 0 ? -i : i);
}

bool vypisHlaseni(const plocha_souboru &p, void *) {
    if (p.nahlasena) {
        kprintf(zneni().spatne_zadan, p.poradi);
        kprintf("(%s)\n\n", zneni().hlasky[p.kod]);
    }
    return false;
}

int16_t nactiSoubor(FILE *data, mnohouhelnik *polemnoh) {
    clrscr();
    return sberPloch(data, polemnoh, vypisHlaseni, nullptr);
}

void vypisNacteni(int16_t poc) { kprintf(zneni().nacteno, poc); }

void vypisZadny() { kprintf("%s", zneni().zadny); }
