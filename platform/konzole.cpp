// The console API: the text screen in memory, the input layer in front of the
// active console driver, and the key waits.
//
// Output is written into the screen's cells; the driver shows them before every wait
// for input (and before text on the error stream, and at the end), so a whole screen
// reaches a terminal as one string. Input: the driver delivers bytes, which go through
// a queue (bytes read ahead or given back come first) into the key decoder; decoded
// codes wait in a second queue for getch, and so do the keys that graphics posts
// from its window. Keys and typed lines come from the one input in the order they
// were typed.
#include "platform/konzole.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "platform/hodiny.h"
#include "platform/klavesy.h"
#include "platform/konzole_ovladac.h"

namespace {

const konzole_ovladac *aktivni = nullptr;   // nullptr: konzole_vychozi
unsigned cislo_konzole = 0;                 // konzoleCislo

// ------------------------------------------------------------ text screen ----

konzole_obrazovka obr = [] {
    konzole_obrazovka o{};
    for (auto &radek : o.bunky)
        for (auto &b : radek) b = {0, KONZ_BARVA};
    return o;
}();
bool zmeneno = false;       // written since it was last shown (a screen never written is not shown)
bool cele_priste = true;    // the device may hold anything: show all of it next time
void (*prekryti)(void) = nullptr;  // shows the picture that covers the screen; nullptr: none
bool prekryta_pri_zobrazeni = false;  // a picture covered it when it was last shown
bool chyba_bez_konce = false; // the last text on the error stream did not end its line

void vymazOd(int sloupec, int radek) {
    for (int r = radek; r < KONZ_RADKU; r++)
        for (int s = r == radek ? sloupec : 0; s < KONZ_SLOUPCU; s++) obr.bunky[r][s] = {0, KONZ_BARVA};
}

// The cursor to the start of the next row; below the last row the screen scrolls up.
void novyRadek() {
    obr.sloupec = 0;
    if (obr.radek < KONZ_RADKU - 1) {
        obr.radek++;
        return;
    }
    std::memmove(obr.bunky[0], obr.bunky[1], sizeof obr.bunky - sizeof obr.bunky[0]);
    vymazOd(0, KONZ_RADKU - 1);
}

void znak(char32_t c) {
    switch (c) {
    case '\n': novyRadek(); return;
    case '\r': obr.sloupec = 0; return;
    case '\b': if (obr.sloupec > 0) obr.sloupec--; return;
    case '\t':
        obr.sloupec = (obr.sloupec / 8 + 1) * 8;
        if (obr.sloupec >= KONZ_SLOUPCU) novyRadek();
        return;
    case '\a': case '\f': return;
    default: break;
    }
    // Any other control character (C0, DEL, C1) takes its cell as a visible mark: it
    // is never sent to a device, where it could act as a command.
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) c = ZNAK_NAHRADA;
    obr.bunky[obr.radek][obr.sloupec] = {c, KONZ_BARVA};
    // A text console moves on at once: a character in the last column puts the cursor
    // at the start of the next row.
    if (++obr.sloupec == KONZ_SLOUPCU) novyRadek();
}

void pis(const char *text, size_t delka) {
    konzoleOzvena(text, delka);
    aktivniKonzole()->text(text, delka);
}

std::string formatuj(const char *format, va_list ap) {
    char kratky[1024];
    va_list kopie;
    va_copy(kopie, ap);
    int n = vsnprintf(kratky, sizeof kratky, format, kopie);
    va_end(kopie);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof kratky) return std::string(kratky, static_cast<size_t>(n));
    std::string dlouhy(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(dlouhy.data(), dlouhy.size(), format, ap);
    dlouhy.resize(static_cast<size_t>(n));
    return dlouhy;
}

// ------------------------------------------------------------------ input ----

std::deque<unsigned char> fronta;   // bytes read ahead or given back, in order
bool konec_vstupu = false;          // the driver found the end of the input
std::deque<int> klavesy;            // decoded codes waiting for getch
std::deque<int> z_obrazu;           // codes posted from the picture, after those
unsigned vlozeno = 0;               // posts from the picture so far

// The device's screen must be shown again whole: the picture while one covers it,
// else the text screen.
void prekresli() {
    if (prekryti) prekryti();
    else konzoleZobraz(1);
}

// The next byte: the queue, then the driver within the wait. A key posted from the
// picture ends the driver's wait early; then the wait for the first byte of a key
// ends too (prvni), while a key begun is waited for to the end of its time.
int bajtZ(int cekej_ms, bool prvni) {
    if (!fronta.empty()) {
        int b = fronta.front();
        fronta.pop_front();
        return b;
    }
    if (konec_vstupu) return BAJT_KONEC;
    const lhuta l = lhutaZa(cekej_ms);
    for (;;) {
        const unsigned vlozeno_pred = vlozeno;
        int b = aktivniKonzole()->cti(lhutaZbyva(l));
        if (b == BAJT_ZMENA) {
            prekresli();
            if (lhutaVyprsela(l)) return BAJT_NIC;
            continue;
        }
        if (b == BAJT_NIC && !prvni && vlozeno != vlozeno_pred && !lhutaVyprsela(l)) continue;
        if (b == BAJT_KONEC) konec_vstupu = true;
        return b;
    }
}

// The decoder's byte source.
int bajt(int cekej_ms) { return bajtZ(cekej_ms, false); }

void vratBajt(int b) {
    if (b >= 0) fronta.push_front(static_cast<unsigned char>(b));
}

zdroj_bajtu zdroj() { return {bajt, vratBajt, aktivniKonzole()->kody_klaves}; }

bool konecKlaves() { return klavesy.empty() && fronta.empty() && konec_vstupu; }

bool jeKlavesa() { return !klavesy.empty() || !z_obrazu.empty(); }

// Waits at most cekej_ms (-1: for ever) for a key from the input or posted from the
// picture; true when one is queued or the input has ended. The key's first byte is
// waited for here, so that a key from the picture ends the wait; the decoder reads
// the rest.
bool zkusKlavesu(int cekej_ms) {
    if (jeKlavesa() || konecKlaves()) return true;
    const lhuta l = lhutaZa(cekej_ms);
    for (;;) {
        int b = bajtZ(lhutaZbyva(l), true);
        if (b >= 0) {
            vratBajt(b);
            int kody[2];
            int n = dekodujKlavesu(zdroj(), 0, kody);
            for (int i = 0; i < n; i++) klavesy.push_back(kody[i]);
        }
        if (jeKlavesa() || konecKlaves()) return true;
        if (lhutaVyprsela(l)) return false;
    }
}

void rezim(int r) { aktivniKonzole()->rezim(r); }

// Every key wait: what was written is shown, keys are read without echo.
void kKlavesam() {
    konzoleZobraz(0);
    rezim(KONZ_KLAVESY);
}

} // namespace

// ------------------------------------------------------------------ output ----

void clrscr() {
    vymazOd(0, 0);
    obr.sloupec = obr.radek = 0;
    aktivniKonzole()->text("\f", 1);
    zmeneno = true;
    // Every screen is followed by a key wait or a prompt, both in key mode: from here
    // on, a key typed while the screen is being drawn is neither echoed nor held
    // back for a line.
    rezim(KONZ_KLAVESY);
}

int kprintf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string s = formatuj(format, ap);
    va_end(ap);
    pis(s.data(), s.size());
    return static_cast<int>(s.size());
}

int kputs(const char *text) {
    std::string s(text);
    s += '\n';
    pis(s.data(), s.size());
    return 1;
}

void kchyba(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string s = formatuj(format, ap);
    va_end(ap);
    konzoleZobraz(0);  // the screen first, so both appear in the order written
    aktivniKonzole()->chyba(s.data(), s.size());
    if (!s.empty()) chyba_bez_konce = s.back() != '\n';
}

void konzoleDokonciChyby() {
    if (!chyba_bez_konce) return;
    aktivniKonzole()->chyba("\n", 1);
    chyba_bez_konce = false;
}

void konzoleOzvena(const char *text, size_t delka) {
    for (size_t i = 0; i < delka;) {
        char32_t kod;
        i += utf8Znak(text + i, delka - i, &kod);
        znak(kod);
    }
    zmeneno = true;
}

void kpozice(int sloupec, int radek) {
    obr.sloupec = std::clamp(sloupec, 0, KONZ_SLOUPCU - 1);
    obr.radek = std::clamp(radek, 0, KONZ_RADKU - 1);
    zmeneno = true;
}

void kpoziceCti(int *sloupec, int *radek) {
    *sloupec = obr.sloupec;
    *radek = obr.radek;
}

void kvymazDoKonce() {
    vymazOd(obr.sloupec, obr.radek);
    zmeneno = true;
}

void konzoleZobraz(int cele) {
    bool prekryta = prekryti != nullptr;
    if (prekryta != prekryta_pri_zobrazeni) {
        // A picture drawn into the terminal covered the text screen; when graphics
        // closes, the text screen is shown again whole.
        prekryta_pri_zobrazeni = prekryta;
        cele_priste = true;
        if (!prekryta) zmeneno = true;
    }
    if (cele) cele_priste = zmeneno = true;
    if (!zmeneno) return;
    aktivniKonzole()->zobraz(&obr, cele_priste ? 1 : 0);
    zmeneno = cele_priste = false;
}

konzole_bunka konzoleBunka(int sloupec, int radek) {
    if (sloupec < 0 || sloupec >= KONZ_SLOUPCU || radek < 0 || radek >= KONZ_RADKU) return {0, KONZ_BARVA};
    return obr.bunky[radek][sloupec];
}

std::string konzoleRadek(int radek) {
    std::string s;
    size_t konec = 0;
    for (int i = 0; i < KONZ_SLOUPCU; i++) {
        char32_t c = konzoleBunka(i, radek).znak;
        pridejUtf8(s, c ? c : U' ');
        if (c) konec = s.size();
    }
    s.resize(konec);
    return s;
}

void konzoleVymaz() {
    vymazOd(0, 0);
    obr.sloupec = obr.radek = 0;
    zmeneno = cele_priste = true;
}

// -------------------------------------------------------------------- keys ----

int kbhit() { return kbhitZa(20); }

int kbhitZa(int cekej_ms) {
    kKlavesam();
    return zkusKlavesu(cekej_ms < 0 ? 0 : cekej_ms) ? 1 : 0;
}

int getch() {
    kKlavesam();
    zkusKlavesu(-1);   // without a limit it returns only with a key or at the input's end
    std::deque<int> &q = !klavesy.empty() ? klavesy : z_obrazu;
    if (q.empty()) return KL_KONEC_VSTUPU;
    int k = q.front();
    q.pop_front();
    return k;
}

int konecVstupu() { return konecKlaves() ? 1 : 0; }

int cekejNaStisk() {
    while (!kbhit()) {
    }
    int k = getch();
    if (k == 0) getch();
    return k;
}

// ctiZnakRadku and zahodZbytekRadku: the prompt's line is edited by the console
// itself, in platform/radek.cpp.

// ----------------------------------------------------------------- drivers ----

void nastavKonzoli(const konzole_ovladac *o) {
    aktivniKonzole()->rezim(KONZ_PUVODNI);
    aktivni = o;
    cislo_konzole++;  // and so a line edited but not yet handed out is forgotten
    fronta.clear();
    klavesy.clear();
    z_obrazu.clear();
    konec_vstupu = false;
    dekoderZnovu();
    cele_priste = true;
}

const konzole_ovladac *aktivniKonzole() { return aktivni ? aktivni : konzole_vychozi; }

unsigned konzoleCislo() { return cislo_konzole; }

// ---------------------------------------------------------------- graphics ----

void konzolePrekryta(void (*ukaz)(void)) {
    prekryti = ukaz;
    if (!ukaz) z_obrazu.clear();
}

void konzoleVlozKlavesy(const int *kody, int pocet) {
    for (int i = 0; i < pocet; i++) z_obrazu.push_back(kody[i]);
    vlozeno++;
}

void konzoleBezPrepisu(const char *, size_t) {}
void konzoleBezRezimu(int) {}

// ------------------------------------------------- raw bytes, for a query ----

int konzoleCtiBajt(int cekej_ms) {
    rezim(KONZ_KLAVESY);
    int b = bajt(cekej_ms < 0 ? 0 : cekej_ms);
    return b < 0 ? -1 : b;
}

void konzoleVratBajty(const char *bajty, size_t delka) {
    for (size_t i = delka; i > 0; i--) fronta.push_front(static_cast<unsigned char>(bajty[i - 1]));
}
