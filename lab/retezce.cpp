// The pieces of text the lab's files are made of: strings escaped for XML (the SVG
// plots) and quoted for JSON, both valid whatever bytes a file's name holds, and
// numbers with one decimal (SVG coordinates).
#include <cmath>
#include <cstdio>
#include <string>

#include "lab/lab.h"

namespace {

// The length of the well-formed UTF-8 sequence that begins at t[i]; 0 when none
// does, with *spatne the length of the maximal ill-formed part there (1 to 3 bytes:
// a lead byte and the continuation bytes that could still have followed it), which
// one U+FFFD stands for, as the Unicode standard recommends and decoders that
// replace (Python's, a browser's) do. Overlong forms, surrogates and code points past
// U+10FFFF are ill-formed.
size_t znakUtf8(const std::string &t, size_t i, size_t *spatne) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char od = 0x80, po = 0xbf;   // the second byte's range
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        if (c == 0xe0) od = 0xa0;   // below: overlong
        if (c == 0xed) po = 0x9f;   // above: a surrogate
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        if (c == 0xf0) od = 0x90;   // below: overlong
        if (c == 0xf4) po = 0x8f;   // above: past U+10FFFF
    } else {
        *spatne = 1;
        return 0;
    }
    for (size_t k = 1; k < n; k++) {
        const unsigned char d = i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0;
        if (d < od || d > po) {
            *spatne = k;
            return 0;
        }
        od = 0x80;
        po = 0xbf;
    }
    return n;
}

} // namespace

// XML 1.0 takes UTF-8 text of its Chars only: below 0x20 just tab, LF and CR, and
// neither U+FFFE nor U+FFFF; no reference may name the others either. What a file's
// name holds beyond that becomes U+FFFD, as in the JSON, so the plot still opens.
std::string xml(const std::string &s) {
    std::string r;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t spatne = 0, n = znakUtf8(s, i, &spatne);
        const bool znak = n > 1 ? s.compare(i, n, "\xef\xbf\xbe") != 0 && s.compare(i, n, "\xef\xbf\xbf") != 0
                                : n == 1 && (c >= 0x20 || c == '\t' || c == '\n' || c == '\r');
        if (!znak) r += "\xef\xbf\xbd";
        else if (c == '&') r += "&amp;";
        else if (c == '<') r += "&lt;";
        else if (c == '>') r += "&gt;";
        else if (c == '"') r += "&quot;";
        else r.append(s, i, n);
        i += n ? n : spatne;
    }
    return r;
}

// JSON text is UTF-8, and a file's name is bytes that need not be. A JSON reader
// takes U+FFFD for what could not be decoded, so that is what an ill-formed part
// becomes (escaped, \ufffd, so that the replacement shows in the file): the name can
// no longer be told apart from another with other bytes there, but the document
// stays valid. \u00XX would be valid too, but a reader would take it for the
// letter U+00XX (0xE9 as an e with an acute accent), a name that is not the file's
// either and does not show that anything was replaced.
std::string jsonRetezec(const std::string &t) {
    std::string r = "\"";
    for (size_t i = 0; i < t.size();) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        size_t spatne = 0, n = znakUtf8(t, i, &spatne);
        if (n == 0) {
            r += "\\ufffd";
            i += spatne;
            continue;
        }
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            r += b;
        } else {
            r.append(t, i, n);
        }
        i += n;
    }
    return r + "\"";
}

std::string f1(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

std::string kratce(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

std::string kratceVykladu(double v) { return kratce(v + 0.0); }

std::string jsonCislo(double v) {
    if (!std::isfinite(v)) return "null";
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", v + 0.0);
    return b;
}

// ------------------------------------------------------------- numbers ----

// A whole number at *p in plain decimal digits, with a minus sign first when nejmin
// is below 0, within nejmin..nejvic; *p moves past it. Nothing else is a number: no
// plus sign, space, prefix, exponent or fraction, and nothing wraps (the digits are
// summed only while the value stays within 0..10^18).
bool prectiCeleNa(const char **p, long long nejmin, long long nejvic, long long *v) {
    const char *c = *p;
    const bool zaporne = nejmin < 0 && *c == '-';
    if (zaporne) c++;
    if (*c < '0' || *c > '9') return false;
    long long x = 0;
    for (; *c >= '0' && *c <= '9'; c++) {
        if (x > 100000000000000000LL) return false;
        x = x * 10 + (*c - '0');
    }
    if (zaporne) x = -x;
    if (x < nejmin || x > nejvic) return false;
    *v = x;
    *p = c;
    return true;
}

// The same into an int, for the sizes, ranges and pixels.
bool prectiCislo(const char **p, int nejvic, int *v) {
    long long x = 0;
    if (!prectiCeleNa(p, 0, nejvic, &x)) return false;
    *v = static_cast<int>(x);
    return true;
}

bool prectiCele(const std::string &t, long long nejmin, long long nejvic, long long *v) {
    const char *p = t.c_str();
    long long x = 0;
    if (!prectiCeleNa(&p, nejmin, nejvic, &x) || *p) return false;
    *v = x;
    return true;
}

bool prectiDvojici(const std::string &t, int nejvic, int *a, int *b) {
    const char *p = t.c_str();
    int x = 0, y = 0;
    if (!prectiCislo(&p, nejvic, &x) || *p++ != ',' || !prectiCislo(&p, nejvic, &y) || *p) return false;
    *a = x;
    *b = y;
    return true;
}

std::string csvPole(const std::string &t) {
    if (t.find_first_of(",\"\n\r") == std::string::npos) return t;
    std::string r = "\"";
    for (char c : t) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}
