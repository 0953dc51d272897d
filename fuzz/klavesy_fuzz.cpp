// libFuzzer target over the key decoder, the grammar of terminal answers and the
// prompt's line editor: arbitrary bytes as a terminal types them. On every input:
// - the answer grammar classifies every prefix as the whole does: an answer is
//   found at the same length, and none stays none, whatever the split of its bytes;
// - each ordinary key the decoder gives is one byte typed, never a byte out of a
//   sequence or an answer;
// - the pure editor's line never exceeds RADEK_MAX bytes nor holds a control byte,
//   and its cursor always stands between two characters;
// - every Enter ends exactly one line, and the reader, fed the same bytes through a
//   console, hands out the lines the pure editor made.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/hodiny.h"
#include "platform/klavesy.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "platform/radek.h"

namespace {

[[noreturn]] void porusen(const char *co, size_t kde) {
    fprintf(stderr, "at byte %zu: %s\n", kde, co);
    abort();
}

// ---------------------------------------------------------- answer grammar ----

void zkontrolujGramatiku(const char *b, size_t n) {
    size_t delka_cele = 0;
    const int cela = odpovedTerminalu(b, n, &delka_cele);
    bool neni = false;   // a shorter prefix was no answer already
    for (size_t k = 0; k <= n; k++) {
        size_t delka = 0;
        int v = odpovedTerminalu(b, k, &delka);
        if (v == ODP_CELA && (cela != ODP_CELA || delka != delka_cele)) porusen("an answer that more bytes change", k);
        // Bytes past an answer's end may be needed to find that end (a string cut
        // short by an Escape ends before it): undecided until then, never another.
        if (cela == ODP_CELA && v == ODP_NENI) porusen("an answer's start taken for none", k);
        if (cela == ODP_CELA && k < delka_cele && v != ODP_NEUPLNA) porusen("a cut answer not incomplete", k);
        if (neni && v != ODP_NENI) porusen("no answer became one", k);
        if (v == ODP_NENI) neni = true;
    }
    if (neni && cela != ODP_NENI) porusen("the whole is an answer after a prefix was not", n);
}

// ----------------------------------------------------- decoder from memory ----

const unsigned char *data = nullptr;
size_t velikost = 0, pozice = 0;

int pametCti(int) { return pozice < velikost ? data[pozice++] : BAJT_KONEC; }
void pametVrat(int b) {
    if (pozice == 0 || data[pozice - 1] != b) porusen("a byte given back that was not read last", pozice);
    pozice--;
}

struct klavesa {
    int kod, scan;
};

// Decodes everything; each ordinary key is checked against the one byte it came from.
std::vector<klavesa> dekoduj() {
    const zdroj_bajtu z = {pametCti, pametVrat, 0};
    dekoderZnovu();
    pozice = 0;
    std::vector<klavesa> v;
    for (;;) {
        size_t od = pozice;
        int kody[2];
        int n = dekodujKlavesu(z, 0, kody);
        if (n == BAJT_KONEC) break;
        if (n < 0 || pozice == od) porusen("the decoder read nothing", od);
        if (n == 1) {
            int b = data[od];
            int cekany = b == 127 ? KL_BACKSPACE : b == '\r' || b == '\n' ? KL_ENTER : b;
            if (pozice != od + 1 || kody[0] != cekany) porusen("an ordinary key that is not the byte typed", od);
            v.push_back({kody[0], 0});
        } else if (n == 2) {
            if (kody[0] != 0) porusen("an extended key without its 0", od);
            v.push_back({0, kody[1]});
        }
    }
    return v;
}

// ---------------------------------------------------------------- the editor ----

std::vector<radek_polozka> pevnaSlozka(const std::string &slozka) {
    if (slozka.empty())
        return {{"prekryv.txt", false}, {"prekryv2.txt", false}, {"sub", true}, {"\xc4\x8d" "aj", false},
                {"\xc4\x87" "ep", false}, {std::string(300, 'x'), false}};
    if (slozka == "sub/") return {{"a.txt", false}, {"b", true}};
    return {};
}

void zkontrolujRadek(const radek_stav &s, size_t kde) {
    const std::string &t = s.text;
    if (t.size() > RADEK_MAX) porusen("a line longer than RADEK_MAX", kde);
    for (unsigned char c : t)
        if (c < 0x20 || c == 0x7f) porusen("a control byte in the line", kde);
    if (s.kurzor > t.size()) porusen("the cursor beyond the line", kde);
    size_t j = 0;
    for (char32_t kod; j < s.kurzor;) j += utf8Znak(t.data() + j, t.size() - j, &kod);
    if (j != s.kurzor) porusen("the cursor inside a character", kde);
}

// The lines the pure editor makes of the keys, each Enter's with its '\n'.
std::string radkyEditoru(const std::vector<klavesa> &klavesy) {
    radek_historie h;
    radek_stav s;
    radekZacni(&s, &h, pevnaSlozka);
    std::string radky;
    for (size_t i = 0; i < klavesy.size(); i++) {
        radek_vysledek v = radekKlavesa(&s, klavesy[i].kod, klavesy[i].scan);
        zkontrolujRadek(s, i);
        if ((v == RK_HOTOVO) != (klavesy[i].kod == KL_ENTER)) porusen("a line not ended by its Enter", i);
        if (v == RK_HOTOVO) {
            radky += s.text + '\n';
            radekZacni(&s, &h, pevnaSlozka);
        }
    }
    radekKlavesa(&s, 0, 0);   // no key: the bytes of a letter begun go in, as at the input's end
    zkontrolujRadek(s, klavesy.size());
    return radky + s.text;
}

// ----------------------------------------------------- the reader on a console ----

// Time stands still: a wait inside a key never runs out, so the result depends on the
// bytes alone.
int64_t nula() { return 1; }
int64_t nulaMs() { return 0; }
const hodiny_ovladac hodiny_stoji = {"fuzz", nula, 1000.0, nulaMs, nullptr};

// The same bytes typed into the null console as a terminal's, read as prompt lines.
std::string radkyCtecky() {
    nullTerminal(std::string(reinterpret_cast<const char *>(data), velikost));
    nastavRadek(pevnaSlozka);
    std::string radky;
    for (int c; (c = ctiZnakRadku()) != -1;) radky += static_cast<char>(c);
    realnaKonzole();
    return radky;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *d, size_t n) {
    data = d;
    velikost = n;
    nastavHodiny(&hodiny_stoji);
    zkontrolujGramatiku(reinterpret_cast<const char *>(d), n);
    std::vector<klavesa> klavesy = dekoduj();
    std::string editor = radkyEditoru(klavesy);
    size_t entru = 0;
    for (const klavesa &k : klavesy) entru += k.kod == KL_ENTER;
    size_t konci = 0;
    for (char c : editor) konci += c == '\n';
    if (konci != entru) porusen("not one line per Enter", n);
    if (radkyCtecky() != editor) porusen("the reader's lines differ from the pure editor's", n);
    nastavHodiny(nullptr);
    return 0;
}
