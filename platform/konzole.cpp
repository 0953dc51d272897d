// Minimal console services: stdio output, the null console for tests, the monotonic
// clock, calloc/free and the process end. The real terminal driver comes on top.
#include "platform/konzole.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

bool null_aktivni = false;
std::string null_skript;
size_t null_pozice = 0;
std::string null_obrazovka, null_prepis, null_chyby;

void pis(const char *text, size_t delka) {
    if (null_aktivni) {
        null_obrazovka.append(text, delka);
        null_prepis.append(text, delka);
        return;
    }
    fwrite(text, 1, delka, stdout);
    fflush(stdout);
}

int64_t monotonni() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec + 1;
}
const hodiny_ovladac hodiny_mono = {"monotonic", monotonni, 1e9};
const hodiny_ovladac *aktivni_hodiny = &hodiny_mono;

const pamet_ovladac pamet_libc = {"libc", calloc, free};
const pamet_ovladac *aktivni_pamet = &pamet_libc;

void (*konec_procesu)(int) = nullptr;

} // namespace

void clrscr() {
    if (null_aktivni) {
        null_obrazovka.clear();
        null_prepis += '\f';
        return;
    }
    fputs("\x1b[H\x1b[2J", stdout);
    fflush(stdout);
}

int kprintf(const char *format, ...) {
    char kratky[1024];
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(kratky, sizeof kratky, format, ap);
    va_end(ap);
    if (n < 0) return n;
    if (static_cast<size_t>(n) < sizeof kratky) {
        pis(kratky, static_cast<size_t>(n));
    } else {
        std::string dlouhy(static_cast<size_t>(n) + 1, '\0');
        va_start(ap, format);
        vsnprintf(dlouhy.data(), dlouhy.size(), format, ap);
        va_end(ap);
        pis(dlouhy.data(), static_cast<size_t>(n));
    }
    return n;
}

int kputs(const char *text) {
    std::string s(text);
    s += '\n';
    pis(s.data(), s.size());
    return 1;
}

void kchyba(const char *format, ...) {
    char text[1024];
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    if (n < 0) return;
    if (null_aktivni) {
        null_chyby += text;
        return;
    }
    fputs(text, stderr);
}

int kbhit() {
    if (null_aktivni) return 1;
    return 1;
}

int getch() {
    if (null_aktivni) {
        if (null_pozice >= null_skript.size()) ukonci(0);
        return static_cast<unsigned char>(null_skript[null_pozice++]);
    }
    int c = getchar();
    if (c == EOF) ukonci(0);
    return c;
}

int ctiZnakRadku() {
    if (null_aktivni) {
        if (null_pozice >= null_skript.size()) return -1;
        return static_cast<unsigned char>(null_skript[null_pozice++]);
    }
    return getchar();
}

void zahodZbytekRadku() {
    int c;
    do c = ctiZnakRadku(); while (c != '\n' && c != -1);
}

void nullKonzole(const std::string &skript) {
    null_aktivni = true;
    null_skript = skript;
    null_pozice = 0;
    null_obrazovka.clear();
    null_prepis.clear();
    null_chyby.clear();
}
void realnaKonzole() { null_aktivni = false; }
std::string nullObrazovka() { return null_obrazovka; }
std::string nullPrepis() { return null_prepis; }
std::string nullChyby() { return null_chyby; }

int terminalJe() { return 0; }
void terminalVelikost(int *sloupcu, int *radku) { *sloupcu = 80; *radku = 25; }
void terminalPis(const char *bajty, size_t delka) { fwrite(bajty, 1, delka, stdout); fflush(stdout); }
int terminalCtiBajt(int) { return -1; }
void terminalVratBajty(const char *, size_t) {}

int64_t hodiny() { return aktivni_hodiny->cti(); }
double tikuZaSekundu() { return aktivni_hodiny->tiku_za_sekundu; }
void nastavHodiny(const hodiny_ovladac *o) { aktivni_hodiny = o ? o : &hodiny_mono; }

void *pridel(size_t pocet, size_t velikost) { return aktivni_pamet->pridel(pocet, velikost); }
void uvolni(void *blok) { if (blok) aktivni_pamet->uvolni(blok); }
void nastavPamet(const pamet_ovladac *o) { aktivni_pamet = o ? o : &pamet_libc; }

void ukonci(int kod) {
    fflush(stdout);
    if (konec_procesu) konec_procesu(kod);
    exit(kod);
}
void nastavKonec(void (*konec)(int)) { konec_procesu = konec; }
