// The console driver for the terminal the program runs in (POSIX): its modes and
// signals, raw input and output, and the text screen shown in it.
//
// Input is read with read() on the input descriptor, never through stdio, whose
// buffer would swallow keys meant for getch; keys and typed lines so come from one
// stream in order, whether it is a terminal, a pipe or a file.
//
// While the program runs, a terminal is in key mode (no canonical editing, no echo,
// CR kept as 13), for key waits and a prompt's line alike: the console edits the
// line itself. Modes are switched with TCSANOW so that keys typed ahead stay queued.
// The settings found at start are given back on every way out: exit, a signal that
// ends the process, and a stop (Ctrl-Z), after which key mode is set up again and
// the screen is drawn anew; so it is after a resize.
#include "platform/konz_terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/klavesy.h"
#include "platform/konzole_ovladac.h"
#include "platform/hodiny.h"

namespace {

// ---------------------------------------------------------- terminal modes ----

int vstup_fd = STDIN_FILENO;
bool pripraveno = false;              // the input was looked at (tty or not)
bool tty = false;                     // vstup_fd is a terminal whose modes we set
termios puvodni{}, klavesy_t{};
volatile sig_atomic_t rezim = KONZ_PUVODNI;  // the mode the terminal is in now
volatile sig_atomic_t chteny = KONZ_PUVODNI; // the mode the program wants (after a stop too)

// Every signal whose default action ends the process: the terminal is given back
// first (a closed output pipe, as in `kreslostroj | head`, ends it with SIGPIPE).
const int signaly_konce[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,   SIGALRM,
                             SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                             SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL};
struct sigaction stare[NSIG];

const termios *nastaveni(int r) {
    return r == KONZ_KLAVESY ? &klavesy_t : &puvodni;
}

// The picture's screen bytes for the signal handlers (see terminalPriPreruseni).
// Written outside the handlers with the length last, read by them with write().
char pri_konci[64], pri_pokracovani[64];
volatile sig_atomic_t delka_konce = 0, delka_pokracovani = 0;
// Set by the handlers: the terminal may hold anything now (continued, resized), so
// the next read reports it (BAJT_ZMENA) and the next screen is drawn whole.
volatile sig_atomic_t zmena = 0;
volatile sig_atomic_t neplatna = 1;   // what the terminal shows is not known

// All the bytes to standard output; gives up when the output is gone. Only write(),
// so the signal handlers use it too.
void zapisVse(const char *b, size_t n) {
    while (n > 0) {
        ssize_t w = write(STDOUT_FILENO, b, n);
        if (w < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (w <= 0) return;
        b += w;
        n -= static_cast<size_t>(w);
    }
}

// Async-signal-safe: only tcsetattr.
void obnovTerminal() {
    if (tty && rezim != KONZ_PUVODNI) {
        tcsetattr(vstup_fd, TCSANOW, &puvodni);
        rezim = KONZ_PUVODNI;
    }
}

void naKonec(int sig, siginfo_t *info, void *) {
    int e = errno;
    zapisVse(pri_konci, static_cast<size_t>(delka_konce));
    obnovTerminal();
    // Die as before: the action found at start (default, or a sanitizer's report)
    // takes the signal again once this handler returns.
    sigaction(sig, &stare[sig], nullptr);
    bool chyba_instrukce = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) &&
                           info && info->si_code > 0;
    if (!chyba_instrukce) raise(sig);  // blocked here, delivered on return
    errno = e;  // a faulting instruction simply runs again
}

void instalujZastaveni();

// Going on after a stop (async-signal-safe): a picture's screen is set up again; in
// the foreground, where tcsetattr does not stop us once more, the wanted mode comes
// back and the screen is drawn anew at once (from the read that waits).
void pokracuj() {
    zapisVse(pri_pokracovani, static_cast<size_t>(delka_pokracovani));
    neplatna = 1;
    if (tcgetpgrp(vstup_fd) != getpgrp()) return;  // in the background: drawn at the next wait in front
    zmena = 1;
    int r = chteny;
    if (r != KONZ_PUVODNI) {
        tcsetattr(vstup_fd, TCSANOW, nastaveni(r));
        rezim = r;
    }
}

void naZastaveni(int) {
    int e = errno;
    zapisVse(pri_konci, static_cast<size_t>(delka_konce));
    obnovTerminal();
    signal(SIGTSTP, SIG_DFL);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &s, nullptr);
    raise(SIGTSTP);                        // the process stops here
    sigprocmask(SIG_BLOCK, &s, nullptr);   // continued: blocked again until return
    instalujZastaveni();
    // Also where the stop was not carried out, as in an orphaned process group.
    pokracuj();
    errno = e;
}

// Continued after a stop we did not see (SIGSTOP).
void naPokracovani(int) {
    int e = errno;
    pokracuj();
    errno = e;
}

void naZmenuVelikosti(int) {
    neplatna = 1;
    zmena = 1;
}

void instaluj(int sig, void (*obsluha)(int)) {
    struct sigaction sa{};
    sa.sa_handler = obsluha;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

void instalujZastaveni() { instaluj(SIGTSTP, naZastaveni); }

void obnovPriExit() { obnovTerminal(); }

void pripravVstup() {
    if (pripraveno) return;
    pripraveno = true;
    if (!isatty(vstup_fd) || tcgetattr(vstup_fd, &puvodni) != 0) return;
    tty = true;
    rezim = KONZ_PUVODNI;
    klavesy_t = puvodni;
    klavesy_t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
    klavesy_t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);  // Enter stays 13
    klavesy_t.c_cc[VMIN] = 1;
    klavesy_t.c_cc[VTIME] = 0;

    static bool instalovano = false;
    if (instalovano) return;
    instalovano = true;
    atexit(obnovPriExit);
    for (int sig : signaly_konce) {
        // A signal ignored by whoever started us (nohup, a background job) stays
        // ignored: it must neither end the program nor give the terminal back.
        if (sigaction(sig, nullptr, &stare[sig]) == 0 && !(stare[sig].sa_flags & SA_SIGINFO) &&
            stare[sig].sa_handler == SIG_IGN)
            continue;
        struct sigaction sa{};
        sa.sa_sigaction = naKonec;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_SIGINFO;
        sigaction(sig, &sa, &stare[sig]);
    }
    instalujZastaveni();
    instaluj(SIGCONT, naPokracovani);
    instaluj(SIGWINCH, naZmenuVelikosti);
}

void term_rezim(int r) {
    if (!pripraveno && r == KONZ_PUVODNI) return;  // never used: nothing to give back
    pripravVstup();
    chteny = r;
    if (!tty || rezim == r) return;
    fflush(stdout);
    if (tcsetattr(vstup_fd, TCSANOW, nastaveni(r)) == 0) rezim = r;
}

// ------------------------------------------------------------------ input ----

unsigned char nacteno[256];           // bytes read but not yet given out
size_t nacteno_od = 0, nacteno_do = 0;

int term_cti(int cekej_ms) {
    pripravVstup();
    if (nacteno_od < nacteno_do) return nacteno[nacteno_od++];
    const lhuta l = lhutaZa(cekej_ms);
    for (;;) {
        if (zmena) {
            zmena = 0;
            return BAJT_ZMENA;
        }
        int vstup = cekejNaVstup(vstup_fd, lhutaZbyva(l));
        if (vstup == VSTUP_UDALOST) return BAJT_NIC;   // a key came from the picture
        if (vstup == VSTUP_JE) {
            ssize_t n = read(vstup_fd, nacteno, sizeof nacteno);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return BAJT_KONEC;
            nacteno_od = 1;
            nacteno_do = static_cast<size_t>(n);
            return nacteno[0];
        }
        if (zmena) continue;
        if (lhutaVyprsela(l)) return BAJT_NIC;
    }
}

// ----------------------------------------------------------------- output ----

konzole_bunka na_terminalu[KONZ_RADKU][KONZ_SLOUPCU];   // what the terminal shows

bool rozmer(winsize *w);

// A terminal smaller than the screen cuts the rows off, and the rows below its last
// one land on that one. So while it is too small its last two rows say so (in the
// two languages: this layer writes no text of the program's tables), over whatever
// was drawn there, on every frame; a resize makes the next frame whole, so the
// screen comes back without them once the terminal is large enough.
std::string upozorneniMaleho(int sloupcu, int radku) {
    const std::string rozmer = std::to_string(sloupcu) + "x" + std::to_string(radku);
    const std::string radky[2] = {"Terminal " + rozmer + " je maly: program potrebuje 80x25 znaku.",
                                  "The terminal " + rozmer + " is too small: the program needs 80x25."};
    std::string s = "\x1b[?7l\x1b[7m";
    for (int i = radku < 2 ? 1 : 0; i < 2; i++) {
        std::string r = radky[i].substr(0, static_cast<size_t>(sloupcu));
        r.resize(static_cast<size_t>(sloupcu), ' ');
        s += "\x1b[" + std::to_string(radku - 1 + i) + ";1H" + r;
    }
    return s + "\x1b[0m\x1b[?7h";
}

void term_zobraz(const konzole_obrazovka *o, int cele) {
    std::string s = kresbaTerminalu(o, cele || neplatna, na_terminalu);
    neplatna = 0;
    winsize w;
    if (rozmer(&w) && (w.ws_col < KONZ_SLOUPCU || w.ws_row < KONZ_RADKU)) {
        s += upozorneniMaleho(w.ws_col, w.ws_row);
        s += "\x1b[" + std::to_string(o->radek + 1) + ';' + std::to_string(o->sloupec + 1) + 'H';
    }
    terminalPis(s.data(), s.size());
}

void term_chyba(const char *text, size_t delka) {
    fflush(stdout);
    fwrite(text, 1, delka, stderr);
    fflush(stderr);
}

} // namespace

const konzole_ovladac konzole_terminal = {
    "terminal", konzoleBezPrepisu, term_zobraz, term_chyba, term_cti, 0, term_rezim,
};

// ---------------------------------------------------------- raw terminal ----

int terminalJe() { return isatty(vstup_fd) && isatty(STDOUT_FILENO) ? 1 : 0; }

namespace {
// The kernel's size of the terminal, standard output's or else the input's (read
// anew each time: the window or its font may have changed); false when neither tells.
bool rozmer(winsize *w) {
    *w = winsize{};
    return (ioctl(STDOUT_FILENO, TIOCGWINSZ, w) == 0 && w->ws_col > 0 && w->ws_row > 0) ||
           (ioctl(vstup_fd, TIOCGWINSZ, w) == 0 && w->ws_col > 0 && w->ws_row > 0);
}
} // namespace

void terminalVelikost(int *sloupcu, int *radku) {
    winsize w;
    bool zna = rozmer(&w);
    *sloupcu = zna ? w.ws_col : 80;
    *radku = zna ? w.ws_row : 25;
}

void terminalBunka(int *sirka, int *vyska) {
    winsize w;
    bool zna = rozmer(&w) && w.ws_xpixel > 0 && w.ws_ypixel > 0;
    *sirka = zna ? w.ws_xpixel / w.ws_col : 0;
    *vyska = zna ? w.ws_ypixel / w.ws_row : 0;
}

void terminalPis(const char *bajty, size_t delka) {
    fflush(stdout);
    zapisVse(bajty, delka);
}

void terminalPriPreruseni(const char *konec, const char *pokracovani) {
    // The lengths go to 0 first and are set last, so a handler never writes a
    // half-copied text.
    delka_konce = 0;
    delka_pokracovani = 0;
    size_t nk = konec ? strnlen(konec, sizeof pri_konci - 1) : 0;
    size_t np = pokracovani ? strnlen(pokracovani, sizeof pri_pokracovani - 1) : 0;
    memcpy(pri_konci, konec ? konec : "", nk);
    memcpy(pri_pokracovani, pokracovani ? pokracovani : "", np);
    delka_pokracovani = static_cast<sig_atomic_t>(np);
    delka_konce = static_cast<sig_atomic_t>(nk);
}

void konzoleVstup(int fd) {
    obnovTerminal();
    vstup_fd = fd;
    pripraveno = false;
    tty = false;
    nacteno_od = nacteno_do = 0;
    neplatna = 1;
    nastavKonzoli(&konzole_terminal);
}
