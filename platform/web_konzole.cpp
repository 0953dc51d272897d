// The console driver of the web page: the page's terminal widget (80x25) is sent the
// bytes a terminal is sent, and its typed bytes go to the shared key decoder as a
// terminal's do. A wait for input yields to the browser (web_cekej in
// web/knihovna.js) until a byte is typed or the time is up.
//
// A terminal edits a prompt's line itself in line mode; the widget does not, so this
// driver does what the terminal's line discipline does there: it echoes the typed
// characters, erases with Backspace (and the whole line with Ctrl-U) and gives the
// line out once Enter ends it.
#include <string>

#include "platform/klavesy.h"
#include "platform/konzole_ovladac.h"
#include "platform/system.h"

extern "C" {
// In web/knihovna.js.
void web_pis(const char *bajty, int delka);
void web_chyba(const char *bajty, int delka);
int web_bajt(void);
int web_cekej(int ms);
}

namespace {

konzole_bunka na_strance[KONZ_RADKU][KONZ_SLOUPCU];   // what the widget shows
bool neplatna = true;          // what the widget shows is not known: draw all
int rezim = KONZ_PUVODNI;

void pis(const std::string &s) { web_pis(s.data(), static_cast<int>(s.size())); }

void web_zobraz(const konzole_obrazovka *o, int cele) {
    pis(kresbaTerminalu(o, cele || neplatna, na_strance));
    neplatna = false;
}

void web_chyba_(const char *text, size_t delka) { web_chyba(text, static_cast<int>(delka)); }

// The next typed byte within cekej_ms (0: only what is there, -1: no limit).
int surovy(int cekej_ms) {
    int b = web_bajt();
    if (b >= 0 || cekej_ms == 0) return b >= 0 ? b : BAJT_NIC;
    if (!web_cekej(cekej_ms)) return BAJT_NIC;
    b = web_bajt();
    return b >= 0 ? b : BAJT_NIC;
}

// ------------------------------------------------------------- line mode ----

std::string radek;             // the line being typed
std::string hotovy;            // a line ended by Enter, given out byte by byte
size_t vydano = 0;

void umaz() {
    // One character, all its UTF-8 bytes.
    while (!radek.empty()) {
        unsigned char c = static_cast<unsigned char>(radek.back());
        radek.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
    pis("\b \b");
}

// An escape sequence typed in the line (a cursor key) is not part of it: its bytes
// are dropped, as far as they come within the decoder's waits.
void zahodSekvenci() {
    int c = surovy(CEKANI_SEKVENCE_MS);
    if (c != '[' && c != 'O') return;
    do c = surovy(CEKANI_UVNITR_MS); while (c >= 0x20 && c <= 0x3f);
}

int radkovy(int cekej_ms) {
    const int64_t do_kdy = casMs() + (cekej_ms < 0 ? 0 : cekej_ms);
    for (;;) {
        int zbyva = cekej_ms < 0 ? -1 : static_cast<int>(do_kdy > casMs() ? do_kdy - casMs() : 0);
        int b = surovy(zbyva);
        if (b < 0) return b;   // the line typed so far waits for the next call
        if (b == '\r' || b == '\n') {
            pis("\r\n");
            hotovy = radek + '\n';
            radek.clear();
            vydano = 1;
            return static_cast<unsigned char>(hotovy[0]);
        }
        if (b == 127 || b == 8) {
            if (!radek.empty()) umaz();
        } else if (b == 21) {   // Ctrl-U
            while (!radek.empty()) umaz();
        } else if (b == 27) {
            zahodSekvenci();
        } else if (b >= 0x20) {
            radek += static_cast<char>(b);
            pis(std::string(1, static_cast<char>(b)));
        }
    }
}

int web_cti(int cekej_ms) {
    if (vydano < hotovy.size()) return static_cast<unsigned char>(hotovy[vydano++]);
    if (rezim == KONZ_RADEK) return radkovy(cekej_ms);
    return surovy(cekej_ms);
}

void web_rezim(int r) {
    // Out of line mode the widget holds the echoed line: what it shows is no longer
    // what was drawn. A line half typed is read as keys then, as a terminal gives it.
    if (rezim == KONZ_RADEK && r != KONZ_RADEK) {
        neplatna = true;
        hotovy = hotovy.substr(vydano) + radek;
        vydano = 0;
        radek.clear();
    }
    rezim = r;
}

void web_velikost(int *sloupcu, int *radku) {
    *sloupcu = KONZ_SLOUPCU;
    *radku = KONZ_RADKU;
}

const konzole_ovladac konzole_web = {
    "web", nullptr, web_zobraz, web_chyba_, web_cti, 0, web_rezim, web_velikost,
};

} // namespace

// The page's build has this console in place of the terminal.
const konzole_ovladac *const konzole_vychozi = &konzole_web;
