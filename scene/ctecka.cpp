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

#include <cmath>
#include <cstdio>

#include "platform/konzole.h"

const char *const hlasky[5] = {
    "Spatny format souboru!",
    "V souboru je malo souradnic!",
    "Mnohouhelnik musi mit alespon tri vrcholy!",
    "Zadane souradnice nedefinuji konvexni rovinny mnohouhelnik.",
    nullptr,
};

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

// A coordinate that a record can hold: finite, and with a truncation that fits the
// 16-bit bounds. A number like 1e39 converts to infinity.
bool vRozsahu(float f) { return std::isfinite(f) && f > -32769.0f && f < 32768.0f; }

// One polygon; *pocet_nalezen tells the caller whether a count line was found, so
// that the end of the file where a count line is expected can be told from an
// incomplete polygon.
int16_t ctiPlochu(FILE *data, mnohouhelnik *vysledek, bool *pocet_nalezen) {
    char p_ret[DELKA_RADKU];
    int16_t sp_format = 0;
    int pozice = 0;
    int16_t bodu = 0;
    *pocet_nalezen = false;
    bool prilis_velky = false;  // the count exceeds 32767

    // Count line: lines without any digit are skipped.
    while (!konecSouboru(data) && !*pocet_nalezen) {
        int znak = getc(data);
        if (znak == '\n' || znak == EOF) {
            p_ret[pozice] = 0;
            int r = prevedPocet(p_ret, &bodu);
            *pocet_nalezen = r != 0;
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

    bod3d *point = nullptr;
    if (bodu > 0) {
        point = static_cast<bod3d *>(pridel(static_cast<size_t>(bodu), sizeof(bod3d)));
        if (!point) {
            kchyba("Malo pameti pro beh programu!\n");
            ukonci(1);  // a failure, so not the code 0 of a normal end
        }
    }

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
                    if (vRozsahu(x) && vRozsahu(y) && vRozsahu(z)) {
                        point[j] = bod3d{x, y, z};
                    } else {
                        sp_format = 1;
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
    if (!kontrola(point, bodu)) {
        uvolni(point);
        return 3;
    }
    if (!utvorMnohouhelnik(point, bodu, vysledek)) {
        uvolni(point);
        return 4;
    }
    return 5;
}

} // namespace

int16_t nactiPlochu(FILE *data, mnohouhelnik *vysledek) {
    bool pocet_nalezen;
    return ctiPlochu(data, vysledek, &pocet_nalezen);
}

int16_t nactiSoubor(FILE *data, mnohouhelnik *polemnoh) {
    clrscr();
    int16_t i = 0;           // polygons stored; the record the next one goes into
    // The ordinal and the report count are wider than 16 bits: a file of tens of
    // thousands of short polygons would wrap them, and a wrapped count would make
    // a load with reports look clean.
    int32_t j = 1;           // ordinal of the polygon in the file
    int32_t pocet_chyb = 0;  // reports printed
    int16_t sp_format = 0;   // reports of code 0

    while (!konecSouboru(data) && i < MAX_MNOHOUHELNIKU) {
        bool pocet_nalezen;
        int16_t k = ctiPlochu(data, &polemnoh[i], &pocet_nalezen);
        if (k == 5) {
            const float nz = polemnoh[i].plocha.n.z;
            if (nz > odchylka || nz < -odchylka) {
                polemnoh[i].barva = static_cast<int16_t>(i + 1);
                i++;
            } else {
                // The plane stands perpendicular to 0xy within the tolerance: the
                // renderers divide by n.z and cannot draw it. Dropped silently; the
                // next polygon goes into the same record and takes its colour.
                uvolni(polemnoh[i].body);
                uvolni(polemnoh[i].pol);
                polemnoh[i].body = nullptr;
                polemnoh[i].pol = nullptr;
            }
        } else if (k == 1 && !pocet_nalezen) {
            // The file ended where a count line was expected: after the last polygon
            // of a file that ends with a line feed or blank lines, or an empty file.
            // Nothing is missing there, so nothing is reported.
        } else if (k == 0 || k == 1 || k == 3 || (k == 2 && !konecSouboru(data))) {
            pocet_chyb++;
            kprintf("%d. mnohouhelnik byl spatne zadan!\n", j);
            kprintf("(%s)\n\n", hlasky[k]);
            if (k == 0) {
                sp_format++;
                // A format error can make the following polygons misread; the
                // fourth one ends the reading.
                if (sp_format > 3) return static_cast<int16_t>(-i);
            }
        }
        // Code 4 (degenerate projection) and code 2 at the end of the file pass
        // without a report.
        j++;
    }
    return static_cast<int16_t>(pocet_chyb > 0 ? -i : i);
}
