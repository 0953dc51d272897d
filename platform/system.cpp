// The clock, the heap, scene files and the end of the process.
#include "platform/system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"

namespace {

int64_t monotonniNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
int64_t monotonni() { return monotonniNs() + 1; }  // +1: never 0
int64_t monotonniMs() { return monotonniNs() / 1000000; }

int cekejPoll(int fd, int cekej_ms) {
    pollfd p{fd, POLLIN, 0};
    // A signal ends the wait, so that its caller can act on it (a resize, a continue).
    return poll(&p, 1, cekej_ms < 0 ? -1 : cekej_ms) > 0 ? 1 : 0;
}

const hodiny_ovladac hodiny_mono = {"monotonic", monotonni, 1e9, monotonniMs, cekejPoll};
const hodiny_ovladac *aktivni_hodiny = &hodiny_mono;

const pamet_ovladac pamet_libc = {"libc", calloc, free};
const pamet_ovladac *aktivni_pamet = &pamet_libc;

void (*konec_procesu)(int) = nullptr;

} // namespace

// ------------------------------------------------------------------ clock ----

int64_t hodiny() { return aktivni_hodiny->cti(); }
double tikuZaSekundu() { return aktivni_hodiny->tiku_za_sekundu; }
void nastavHodiny(const hodiny_ovladac *o) { aktivni_hodiny = o ? o : &hodiny_mono; }

int64_t casMs() { return (aktivni_hodiny->ms ? aktivni_hodiny->ms : monotonniMs)(); }

lhuta lhutaZa(int cekej_ms) { return {casMs() + (cekej_ms < 0 ? 0 : cekej_ms), cekej_ms < 0}; }
int lhutaZbyva(const lhuta &l) {
    if (l.bez_konce) return -1;
    int64_t zbyva = l.do_kdy - casMs();
    return zbyva > 0 ? static_cast<int>(zbyva) : 0;
}
bool lhutaVyprsela(const lhuta &l) { return !l.bez_konce && casMs() >= l.do_kdy; }

int cekejNaVstup(int fd, int cekej_ms) {
    return (aktivni_hodiny->cekej ? aktivni_hodiny->cekej : cekejPoll)(fd, cekej_ms);
}

// ------------------------------------------------------------------- heap ----

void *pridel(size_t pocet, size_t velikost) { return aktivni_pamet->pridel(pocet, velikost); }
void uvolni(void *blok) { if (blok) aktivni_pamet->uvolni(blok); }
void nastavPamet(const pamet_ovladac *o) { aktivni_pamet = o ? o : &pamet_libc; }

// ------------------------------------------------------------------ files ----

FILE *otevriSoubor(const char *jmeno) {
    // Without blocking: a FIFO's open would wait for a writer, for ever when none
    // comes. O_NOCTTY: a terminal opened here must not become ours.
    int fd = open(jmeno, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st{};
    if (fstat(fd, &st) != 0 || isatty(fd)) {
        close(fd);
        return nullptr;
    }
    int prvni = EOF;   // a FIFO's first byte, read while finding out whether it has a writer
    if (S_ISFIFO(st.st_mode)) {
        // Read without waiting, 0 bytes means no writer: nothing will ever come.
        // With a writer there is a byte already, or EAGAIN until one comes.
        unsigned char b;
        ssize_t n;
        do n = read(fd, &b, 1);
        while (n < 0 && errno == EINTR);
        if (n == 0 || (n < 0 && errno != EAGAIN)) {
            close(fd);
            return nullptr;
        }
        if (n == 1) prvni = b;
    }
    // From here on the stream is read as any other: a FIFO as a pipe, waiting for
    // its writer's bytes.
    int priznaky = fcntl(fd, F_GETFL);
    if (priznaky < 0 || fcntl(fd, F_SETFL, priznaky & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE *f = fdopen(fd, "r");
    if (!f) {
        close(fd);
        return nullptr;
    }
    if (S_ISFIFO(st.st_mode)) {
        if (prvni != EOF) ungetc(prvni, f);
        return f;
    }
    // A directory opens too, and reading it then fails: a stream whose first read
    // fails counts as a file that cannot be opened. Otherwise the byte is put back
    // and the stream stands at its start as if untouched.
    int c = getc(f);
    if (c == EOF && ferror(f)) {
        fclose(f);
        return nullptr;
    }
    if (c != EOF) ungetc(c, f);
    else clearerr(f);  // an empty file: its end is for the reader to find
    return f;
}

// ---------------------------------------------------------------- process ----

void ukonci(int kod) {
    if (grafOtevrena()) closegraph();
    konzoleZobraz(0);  // what was written last stays on the screen
    aktivniKonzole()->rezim(KONZ_PUVODNI);
    konzoleDokonciChyby();
    std::string ohlaseni = grafOhlaseni();
    if (!ohlaseni.empty()) aktivniKonzole()->chyba(ohlaseni.data(), ohlaseni.size());
    fflush(stdout);
    fflush(stderr);
    if (konec_procesu) konec_procesu(kod);
    exit(kod);
}
void nastavKonec(void (*konec)(int)) { konec_procesu = konec; }
