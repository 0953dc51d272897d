// The key decoder and the grammar of terminal answers.
#include "platform/klavesy.h"

#include <string>

#include "platform/konzole.h"
#include "platform/hodiny.h"

// ------------------------------------------------------------ answer grammar ----

namespace {

bool uvodRetezce(char c) { return c == '_' || c == 'P' || c == ']' || c == '^' || c == 'X'; }

// A control string from b[2]: up to BEL, ST, or an Escape that starts something else.
int retezecOdpovedi(const char *b, size_t n, size_t *delka) {
    for (size_t i = 2; i < n; i++) {
        if (b[i] == 7) {
            *delka = i + 1;
            return ODP_CELA;
        }
        if (b[i] == 27) {
            if (i + 1 == n) return ODP_NEUPLNA;
            *delka = b[i + 1] == '\\' ? i + 2 : i;
            return ODP_CELA;
        }
    }
    return ODP_NEUPLNA;
}

// CSI from b[2]: an optional private prefix, parameter and intermediate bytes, one
// final byte. Only the prefix and the final byte decide.
int csiOdpovedi(const char *b, size_t n, size_t *delka) {
    size_t i = 2;
    char predpona = 0;
    if (i < n && b[i] >= 0x3c && b[i] <= 0x3f) predpona = b[i];
    while (i < n && b[i] >= 0x20 && b[i] <= 0x3f) i++;
    if (i == n) return ODP_NEUPLNA;
    char f = b[i];
    bool odpoved = (f == 'c' && (predpona == '?' || predpona == '>')) || f == 't' ||
                   (f == 'R' && predpona == '?');
    if (!odpoved) return ODP_NENI;
    *delka = i + 1;
    return ODP_CELA;
}

} // namespace

int odpovedTerminalu(const char *b, size_t n, size_t *delka) {
    if (n == 0) return ODP_NEUPLNA;
    if (b[0] != 27) return ODP_NENI;
    if (n == 1) return ODP_NEUPLNA;
    if (uvodRetezce(b[1])) return retezecOdpovedi(b, n, delka);
    if (b[1] == '[') return csiOdpovedi(b, n, delka);
    return ODP_NENI;
}

// ------------------------------------------------------------------ decoder ----

namespace {

bool po_cr = false;   // the last byte decoded was a CR: an LF now belongs to it

constexpr int NEZNAMA = 0;   // scan code given to a sequence that is no known key

int rozsirena(int kody[2], int kod) {
    kody[0] = 0;
    kody[1] = kod;
    return 2;
}

// Scan code of a letter-ended sequence (CSI or SS3), NEZNAMA when none.
int kodPismene(int fin) {
    switch (fin) {
    case 'A': return KL_NAHORU;
    case 'B': return KL_DOLU;
    case 'C': return KL_VPRAVO;
    case 'D': return KL_VLEVO;
    case 'H': return KL_HOME;
    case 'F': return KL_END;
    case 'P': return KL_F1;
    case 'Q': return KL_F2;
    case 'R': return KL_F3;
    case 'S': return KL_F4;
    default: return NEZNAMA;
    }
}

// Scan code of ESC [ n ~ (modifiers after ';' do not matter).
int kodVlnovky(long n) {
    switch (n) {
    case 1: case 7: return KL_HOME;
    case 2: return KL_INSERT;
    case 3: return KL_DELETE;
    case 4: case 8: return KL_END;
    case 5: return KL_PGUP;
    case 6: return KL_PGDN;
    case 11: case 12: case 13: case 14: case 15: return static_cast<int>(KL_F1 + (n - 11));
    case 17: case 18: case 19: case 20: case 21: return static_cast<int>(KL_F6 + (n - 17));
    case 23: return KL_F11;
    case 24: return KL_F12;
    default: return NEZNAMA;
    }
}

// The first parameter of a sequence's parameter bytes, saturated (no overflow).
long prvniParametr(const std::string &par) {
    long n = 0;
    for (char c : par) {
        if (c < '0' || c > '9') break;
        if (n < 100000) n = n * 10 + (c - '0');
    }
    return n;
}

// A sequence is kept to this many bytes while it is read; the rest is only read.
// The grammar needs the introducer, the prefix and the last bytes.
constexpr size_t MAX_SEKVENCE = 72;
void pridej(std::string &s, int c) {
    s += static_cast<char>(c);
    if (s.size() > MAX_SEKVENCE) s.erase(3, s.size() - 5);
}

// The rest of a sequence after ESC [ or ESC O: parameter and intermediate bytes,
// then one final byte. The whole sequence is swallowed, however long, so that its
// letters never reach a menu as commands. A key gives one extended key, known or
// not; a terminal's answer (a late reply to the picture driver's query) gives
// nothing, so that it neither ends a picture nor redraws a menu.
int sekvence(const zdroj_bajtu &z, bool ss3, int kody[2]) {
    int c = z.cti(CEKANI_SEKVENCE_MS);
    if (!ss3 && c == '[') {  // the Linux console's F1..F5: ESC [ [ A .. E
        int d = z.cti(CEKANI_SEKVENCE_MS);
        if (d >= 'A' && d <= 'E') return rozsirena(kody, KL_F1 + (d - 'A'));
        if (d >= 0) z.vrat(d);  // broken off: the byte is a key of its own
        return rozsirena(kody, NEZNAMA);
    }
    std::string s = ss3 ? "\x1bO" : "\x1b[";
    std::string par;  // the parameter bytes, for the number of ESC [ n ~
    while (c >= 0x20 && c <= 0x3f) {
        pridej(s, c);
        if (par.size() < 16) par += static_cast<char>(c);
        c = z.cti(CEKANI_UVNITR_MS);
    }
    if (c < 0x40 || c > 0x7e) {
        // Broken off by a byte that cannot be part of it (an Enter, an Escape, a
        // byte from 128 on): that byte starts the next key, so it is not lost.
        if (c >= 0) z.vrat(c);
        return rozsirena(kody, NEZNAMA);
    }
    pridej(s, c);
    size_t delka = 0;
    if (!ss3 && odpovedTerminalu(s.data(), s.size(), &delka) == ODP_CELA) return 0;
    if (s[2] >= 0x3c && s[2] <= 0x3f) return rozsirena(kody, NEZNAMA);  // other private sequences, such as mouse reports
    if (c == '~' && !ss3) return rozsirena(kody, kodVlnovky(prvniParametr(par)));
    return rozsirena(kody, kodPismene(c));
}

// A control string after ESC _ (APC), ESC P (DCS), ESC ] (OSC), ESC ^ (PM) or
// ESC X (SOS): the answer of a terminal (the kitty graphics reply is an APC), read
// whole and thrown away, as its letters are not keys. When nothing follows the
// introducer within the lone-Escape wait it was Alt with that key instead: one
// extended key, as for any other Alt key. A string broken off by silence or by the
// time limit is thrown away as far as it came.
int retezec(const zdroj_bajtu &z, int uvod, int kody[2]) {
    int c = z.cti(CEKANI_SEKVENCE_MS);
    if (c < 0) return rozsirena(kody, NEZNAMA);
    std::string s = "\x1b";
    s += static_cast<char>(uvod);
    const lhuta l = lhutaZa(CEKANI_RETEZCE_MS);
    for (;;) {
        pridej(s, c);
        size_t delka = 0;
        if (odpovedTerminalu(s.data(), s.size(), &delka) == ODP_CELA) {
            // An Escape that is not ST ends the string and starts the next key.
            if (delka < s.size()) {
                z.vrat(static_cast<unsigned char>(s.back()));
                z.vrat(27);
            }
            return 0;
        }
        int zbyva = lhutaZbyva(l);
        if (zbyva == 0) return 0;
        c = z.cti(zbyva < CEKANI_UVNITR_MS ? zbyva : CEKANI_UVNITR_MS);
        if (c < 0) return 0;  // its end lost with the rest
    }
}

int escape(const zdroj_bajtu &z, int kody[2]) {
    int c = z.cti(CEKANI_SEKVENCE_MS);
    if (c == '[') return sekvence(z, false, kody);
    if (c == 'O') return sekvence(z, true, kody);
    if (c >= 0 && uvodRetezce(static_cast<char>(c))) return retezec(z, c, kody);
    if (c >= 0x20 && c < 0x7f) return rozsirena(kody, NEZNAMA);  // Alt with a key
    if (c >= 0) z.vrat(c);  // another Escape or a control key starts the next key
    kody[0] = KL_ESCAPE;
    return 1;
}

} // namespace

int dekodujKlavesu(const zdroj_bajtu &z, int cekej_ms, int kody[2]) {
    int b = z.cti(cekej_ms);
    if (b < 0) return b;
    bool byl_cr = po_cr;
    po_cr = b == '\r';
    if (b == '\n' && byl_cr) return 0;  // CR LF is one Enter
    if (b == '\r' || b == '\n') {
        kody[0] = KL_ENTER;
        return 1;
    }
    if (z.kody_klaves) {
        // A key script: 0 and the next byte are one extended key, as written.
        if (b != 0) {
            kody[0] = b;
            return 1;
        }
        int d = z.cti(0);
        if (d < 0) {  // the script ends inside the key: its scan code is lost
            kody[0] = 0;
            return 1;
        }
        return rozsirena(kody, d);
    }
    if (b == 27) return escape(z, kody);
    if (b == 0) return rozsirena(kody, KL_CTRL_ZAVINAC);  // as the PC keyboard gives Ctrl-@
    kody[0] = b == 127 ? KL_BACKSPACE : b;
    return 1;
}

void dekoderZnovu() { po_cr = false; }
