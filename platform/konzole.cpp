// Console, keyboard, clock, heap and process end on a POSIX terminal.
//
// Input has two layers. The byte layer reads standard input with read() into its
// own queue (stdio's buffer would swallow keys meant for getch), so keys and typed
// lines come from one stream in order, whether it is a terminal, a pipe or a file.
// The key layer decodes those bytes into the codes getch gives: the escape
// sequences of cursor and function keys become 0 and a scan code, and a terminal's
// answers (strings and reports arriving after their query's wait) are thrown away.
//
// A terminal is switched between two modes, always with TCSANOW so that keys typed
// ahead stay queued: key mode (no canonical editing, no echo, CR kept as 13) for
// every key wait, and line mode (the terminal's own echo and editing) for a
// prompt's line. The settings found at start are given back on every way out.
#include "platform/konzole.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/graf_ovladac.h"
#include "platform/grafika.h"

namespace {

// ------------------------------------------------------------ null console ----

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

// ---------------------------------------------------------- terminal modes ----

enum rezim_t : int { PUVODNI, KLAVESY, RADEK };

int vstup_fd = STDIN_FILENO;
bool pripraveno = false;              // the input was looked at (tty or not)
bool tty = false;                     // vstup_fd is a terminal whose modes we set
termios puvodni{}, klavesy_t{}, radek_t{};
volatile sig_atomic_t rezim = PUVODNI; // the mode the terminal is in now

// Every signal whose default action ends the process: the terminal is given back
// first (a closed output pipe, as in `kreslostroj | head`, ends it with SIGPIPE).
const int signaly_konce[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,   SIGALRM,
                             SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                             SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL};
struct sigaction stare[NSIG];

const termios *nastaveni(int r) {
    return r == KLAVESY ? &klavesy_t : r == RADEK ? &radek_t : &puvodni;
}

// The picture's screen bytes for the signal handlers (see terminalPriPreruseni).
// Written outside the handlers with the length last, read by them with write().
char pri_konci[64], pri_pokracovani[64];
volatile sig_atomic_t delka_konce = 0, delka_pokracovani = 0;
volatile sig_atomic_t prekreslit = 0;  // continued during a picture: show it again

void zapisBajty(const char *b, sig_atomic_t n) {
    while (n > 0) {
        ssize_t w = write(STDOUT_FILENO, b, static_cast<size_t>(n));
        if (w <= 0) return;
        b += w;
        n -= static_cast<sig_atomic_t>(w);
    }
}

// Async-signal-safe: only tcsetattr.
void obnovTerminal() {
    if (tty && rezim != PUVODNI) {
        tcsetattr(vstup_fd, TCSANOW, &puvodni);
        rezim = PUVODNI;
    }
}

void nastavRezim(int r) {
    if (!tty || rezim == r) return;
    fflush(stdout);
    if (tcsetattr(vstup_fd, TCSANOW, nastaveni(r)) == 0) rezim = r;
}

void naKonec(int sig, siginfo_t *info, void *) {
    int e = errno;
    zapisBajty(pri_konci, delka_konce);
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

// Going on after a stop (async-signal-safe): a picture's screen is set up again and
// shown at the next key wait, and the mode r comes back, but only in the foreground,
// where tcsetattr does not stop us once more.
void pokracuj(int r) {
    if (delka_pokracovani > 0) {
        zapisBajty(pri_pokracovani, delka_pokracovani);
        prekreslit = 1;
    }
    if (r != PUVODNI && tcgetpgrp(vstup_fd) == getpgrp()) {
        tcsetattr(vstup_fd, TCSANOW, nastaveni(r));
        rezim = r;
    }
}

void naZastaveni(int) {
    int e = errno;
    int byl = rezim;
    zapisBajty(pri_konci, delka_konce);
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
    pokracuj(byl);
    errno = e;
}

// Continued after a stop we did not see (SIGSTOP).
volatile sig_atomic_t rezim_pred_pokracovanim = PUVODNI;
void naPokracovani(int) {
    int e = errno;
    pokracuj(rezim_pred_pokracovanim);
    errno = e;
}

void instalujZastaveni() {
    struct sigaction sa{};
    sa.sa_handler = naZastaveni;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &sa, nullptr);
}

void obnovPriExit() { obnovTerminal(); }

void pripravVstup() {
    if (pripraveno) return;
    pripraveno = true;
    if (!isatty(vstup_fd) || tcgetattr(vstup_fd, &puvodni) != 0) return;
    tty = true;
    rezim = PUVODNI;
    klavesy_t = puvodni;
    klavesy_t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
    klavesy_t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);  // Enter stays 13
    klavesy_t.c_cc[VMIN] = 1;
    klavesy_t.c_cc[VTIME] = 0;
    radek_t = puvodni;
    radek_t.c_lflag |= ICANON | ECHO | ECHOE | ECHOK;
    radek_t.c_iflag |= ICRNL;
    radek_t.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR);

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
    struct sigaction sa{};
    sa.sa_handler = naPokracovani;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &sa, nullptr);
}

// ---------------------------------------------------------------- bytes ----

std::deque<unsigned char> fronta;     // bytes read ahead or given back, in order
bool konec_vstupu = false;            // read() found the end of the input

constexpr int NIC = -1;               // no byte within the wait
constexpr int KONEC = -2;             // the input has ended

int64_t ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The next input byte; waits at most cekej_ms (-1: as long as it takes).
int bajt(int cekej_ms) {
    if (!fronta.empty()) {
        int b = fronta.front();
        fronta.pop_front();
        return b;
    }
    if (konec_vstupu) return KONEC;
    int64_t do_kdy = cekej_ms < 0 ? 0 : ms() + cekej_ms;
    for (;;) {
        int zbyva = -1;
        if (cekej_ms >= 0) {
            int64_t z = do_kdy - ms();
            zbyva = z < 0 ? 0 : static_cast<int>(z);
        }
        pollfd p{vstup_fd, POLLIN, 0};
        int r = poll(&p, 1, zbyva);
        if (r < 0) {
            if (errno == EINTR) continue;
            konec_vstupu = true;
            return KONEC;
        }
        if (r == 0) return NIC;
        unsigned char buf[256];
        ssize_t n = read(vstup_fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            konec_vstupu = true;
            return KONEC;
        }
        for (ssize_t i = 1; i < n; i++) fronta.push_back(buf[i]);
        return buf[0];
    }
}

void vratBajt(int b) {
    if (b >= 0) fronta.push_front(static_cast<unsigned char>(b));
}

// ------------------------------------------------------------------ keys ----

std::deque<int> klavesy;              // decoded codes waiting for getch

constexpr int CEKANI_SEKVENCE_MS = 50; // a lone Escape is one with nothing after it
constexpr int NEZNAMA = 0;             // scan code given to a sequence we do not know

void rozsirena(int kod) {
    klavesy.push_back(0);
    klavesy.push_back(kod);
}

// Scan code of a letter-ended sequence (CSI or SS3), NEZNAMA when none.
int kodPismene(int fin) {
    switch (fin) {
    case 'A': return 72;  // Up
    case 'B': return 80;  // Down
    case 'C': return 77;  // Right
    case 'D': return 75;  // Left
    case 'H': return 71;  // Home
    case 'F': return 79;  // End
    case 'P': return 59;  // F1
    case 'Q': return 60;  // F2
    case 'R': return 61;  // F3
    case 'S': return 62;  // F4
    default: return NEZNAMA;
    }
}

// Scan code of ESC [ n ~ (modifiers after ';' do not matter).
int kodVlnovky(int n) {
    switch (n) {
    case 1: case 7: return 71;  // Home
    case 2: return 82;          // Insert
    case 3: return 83;          // Delete
    case 4: case 8: return 79;  // End
    case 5: return 73;          // PgUp
    case 6: return 81;          // PgDn
    case 11: case 12: case 13: case 14: case 15: return 59 + (n - 11);  // F1..F5
    case 17: case 18: case 19: case 20: case 21: return 64 + (n - 17);  // F6..F10
    case 23: return 133;        // F11
    case 24: return 134;        // F12
    default: return NEZNAMA;
    }
}

// Bytes inside a sequence or string that has clearly begun come within this wait:
// a terminal writes its answer at once, but a slow link may split it.
constexpr int CEKANI_UVNITR_MS = 250;
constexpr int CEKANI_RETEZCE_MS = 1000;  // a string that never ends is given up after this

// The rest of a sequence after ESC [ or ESC O: parameter and intermediate bytes,
// then one final byte. The whole sequence is swallowed, however long, so that its
// letters never reach a menu as commands. A key gives one extended key, known or
// not; a terminal's answer (a late reply to the picture driver's query) gives
// nothing, so that it neither ends a picture nor redraws a menu.
void sekvence(bool ss3) {
    int c = bajt(CEKANI_SEKVENCE_MS);
    if (!ss3 && c == '[') {  // the Linux console's F1..F5: ESC [ [ A .. E
        int d = bajt(CEKANI_SEKVENCE_MS);
        if (d >= 'A' && d <= 'E') rozsirena(59 + (d - 'A'));
        else {
            if (d == 27) vratBajt(d);
            rozsirena(NEZNAMA);
        }
        return;
    }
    constexpr size_t MAX_PARAMETRU = 64;
    std::string par;            // the first MAX_PARAMETRU bytes; the rest only read
    char predpona = 0;          // '<', '=', '>' or '?' opening the parameters
    if (c >= 0x3c && c <= 0x3f) predpona = static_cast<char>(c);
    while (c >= 0x20 && c <= 0x3f) {
        if (par.size() < MAX_PARAMETRU) par += static_cast<char>(c);
        c = bajt(CEKANI_UVNITR_MS);
    }
    if (c < 0x40 || c > 0x7e) {  // broken off: keep a following Escape for the next key
        if (c == 27) vratBajt(c);
        rozsirena(NEZNAMA);
        return;
    }
    if (!ss3) {
        // Answers, never keys: device attributes (CSI ? ... c, CSI > ... c), window
        // and cell size reports (CSI ... t), the cursor position with the DEC prefix
        // (CSI ? ... R; without it the form is also Shift-F3's, so that one stays a key).
        if ((c == 'c' && (predpona == '?' || predpona == '>')) || c == 't' || (c == 'R' && predpona == '?'))
            return;
    }
    if (predpona) {
        rozsirena(NEZNAMA);  // other private sequences, such as mouse reports
        return;
    }
    if (c == '~' && !ss3) {
        rozsirena(kodVlnovky(atoi(par.c_str())));
        return;
    }
    rozsirena(kodPismene(c));
}

// A control string after ESC _ (APC), ESC P (DCS), ESC ] (OSC), ESC ^ (PM) or
// ESC X (SOS): the answer of a terminal (the kitty graphics reply is an APC), read
// whole up to ST (ESC \) or BEL and thrown away, as its letters are not keys. When
// nothing follows the introducer within the lone-Escape wait it was Alt with that
// key instead: one extended key, as for any other Alt key. A string broken off by
// silence or by the time limit is thrown away as far as it came.
void retezec() {
    int c = bajt(CEKANI_SEKVENCE_MS);
    if (c < 0) {
        rozsirena(NEZNAMA);
        return;
    }
    int64_t do_kdy = ms() + CEKANI_RETEZCE_MS;
    while (c >= 0 && c != 7) {
        if (c == 27) {
            int d = bajt(CEKANI_UVNITR_MS);
            if (d == '\\' || d < 0) return;  // ST, or its end lost with the rest
            // Any other Escape ends the string too and starts the next key.
            vratBajt(d);
            vratBajt(27);
            return;
        }
        int64_t zbyva = do_kdy - ms();
        if (zbyva <= 0) return;
        c = bajt(zbyva < CEKANI_UVNITR_MS ? static_cast<int>(zbyva) : CEKANI_UVNITR_MS);
    }
}

// Decodes one key into klavesy. false when no byte came within cekej_ms; true when
// the bytes were read: a key was queued, the input has ended, or a terminal's answer
// was thrown away (the caller looks at the queue).
bool dekoduj(int cekej_ms) {
    int b = bajt(cekej_ms);
    if (b == NIC) return false;
    if (b == KONEC) return true;
    if (b == 27) {
        int c = bajt(CEKANI_SEKVENCE_MS);
        if (c == '[') sekvence(false);
        else if (c == 'O') sekvence(true);
        else if (c == '_' || c == 'P' || c == ']' || c == '^' || c == 'X') retezec();
        else if (c >= 0x20 && c < 0x7f) rozsirena(NEZNAMA);  // Alt with a key
        else {
            klavesy.push_back(27);
            vratBajt(c);  // another Escape or a control key starts the next key
        }
        return true;
    }
    if (b == 0) rozsirena(3);               // Ctrl-@, as the PC keyboard's scan code 3
    else if (b == 127) klavesy.push_back(8); // Backspace
    else if (b == 10) klavesy.push_back(13); // a line end in a key script is Enter
    else klavesy.push_back(b);
    return true;
}

bool konecKlaves() { return klavesy.empty() && fronta.empty() && konec_vstupu; }

// Waits at most cekej_ms (-1: for ever) for a key from the input or, while graphics
// is open, from its window; true when one is queued or the input has ended.
// With graphics open the wait goes in slices so that the window stays served.
bool zkusKlavesu(int cekej_ms) {
    if (!klavesy.empty() || konecKlaves()) return true;
    int64_t do_kdy = ms() + (cekej_ms < 0 ? 0 : cekej_ms);
    for (;;) {
        int platek = -1;
        if (cekej_ms >= 0) {
            int64_t z = do_kdy - ms();
            platek = static_cast<int>(z < 0 ? 0 : z);
        }
        if (grafOtevrena()) {
            int k = grafKlavesa();
            if (k >= 0) {
                klavesy.push_back(k);
                if (k == 0) {
                    int k2 = grafKlavesa();
                    klavesy.push_back(k2 >= 0 ? k2 : NEZNAMA);
                }
                return true;
            }
            int64_t z = do_kdy - ms();
            platek = cekej_ms < 0 ? 10 : static_cast<int>(z < 0 ? 0 : (z < 10 ? z : 10));
        }
        if (dekoduj(platek) && (!klavesy.empty() || konecKlaves())) return true;
        if (cekej_ms >= 0 && ms() >= do_kdy) return false;
    }
}

// ------------------------------------------------------------ clock, heap ----

int64_t monotonni() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec + 1;  // +1: never 0
}
const hodiny_ovladac hodiny_mono = {"monotonic", monotonni, 1e9};
const hodiny_ovladac *aktivni_hodiny = &hodiny_mono;

const pamet_ovladac pamet_libc = {"libc", calloc, free};
const pamet_ovladac *aktivni_pamet = &pamet_libc;

void (*konec_procesu)(int) = nullptr;

} // namespace

// ------------------------------------------------------------------ output ----

void clrscr() {
    if (null_aktivni) {
        null_obrazovka.clear();
        null_prepis += '\f';
        return;
    }
    // Every screen is followed by a key wait or a prompt: keys go to key mode from
    // here on, so that one typed while the screen is being drawn is neither echoed
    // nor held back for a line. The prompt switches to line mode itself.
    pripravVstup();
    nastavRezim(KLAVESY);
    rezim_pred_pokracovanim = KLAVESY;
    fputs("\x1b[H\x1b[2J", stdout);
    fflush(stdout);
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
    if (null_aktivni) {
        null_chyby += s;
        return;
    }
    fflush(stdout);
    fputs(s.c_str(), stderr);
    fflush(stderr);
}

// -------------------------------------------------------------------- keys ----

int kbhit() {
    if (null_aktivni) return 1;
    pripravVstup();
    nastavRezim(KLAVESY);
    rezim_pred_pokracovanim = KLAVESY;
    if (prekreslit) {  // the process went on after a stop: the picture again
        prekreslit = 0;
        if (grafOtevrena()) zobrazGrafiku();
    }
    return zkusKlavesu(20) ? 1 : 0;
}

int getch() {
    if (null_aktivni) {
        if (null_pozice >= null_skript.size()) ukonci(0);
        return static_cast<unsigned char>(null_skript[null_pozice++]);
    }
    pripravVstup();
    nastavRezim(KLAVESY);
    rezim_pred_pokracovanim = KLAVESY;
    while (!zkusKlavesu(-1)) {
    }
    if (klavesy.empty()) ukonci(0);  // the input has ended: as on quit
    int k = klavesy.front();
    klavesy.pop_front();
    return k;
}

int cekejNaStisk() {
    while (!kbhit()) {
    }
    int k = getch();
    if (k == 0) getch();
    return k;
}

void pripravRadek() {
    if (null_aktivni) return;
    pripravVstup();
    nastavRezim(RADEK);
    rezim_pred_pokracovanim = RADEK;
}

int ctiZnakRadku() {
    if (null_aktivni) {
        if (null_pozice >= null_skript.size()) return -1;
        return static_cast<unsigned char>(null_skript[null_pozice++]);
    }
    pripravRadek();
    // Keys decoded but not yet taken by getch go first, then the bytes.
    int b;
    if (!klavesy.empty()) {
        b = klavesy.front();
        klavesy.pop_front();
    } else {
        b = bajt(-1);
        if (b == KONEC) return -1;
    }
    // A CR ends the line too: it arrives so when Enter was typed ahead in key mode,
    // before the terminal turned it into a line feed, and in CRLF key scripts. There
    // an LF right behind it is part of the same line end, not an Enter for the next
    // key wait: it is taken if it is already read or comes within the short wait.
    if (b != '\r') return b;
    if (klavesy.empty()) {
        int d = bajt(CEKANI_SEKVENCE_MS);
        if (d != '\n') vratBajt(d);
    }
    return '\n';
}

void zahodZbytekRadku() {
    int c;
    do c = ctiZnakRadku(); while (c != '\n' && c != -1);
}

// ---------------------------------------------------------- null console ----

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

void konzoleVstup(int fd) {
    obnovTerminal();
    vstup_fd = fd;
    pripraveno = false;
    tty = false;
    fronta.clear();
    klavesy.clear();
    konec_vstupu = false;
}

// ---------------------------------------------------------- raw terminal ----

int terminalJe() { return isatty(vstup_fd) && isatty(STDOUT_FILENO) ? 1 : 0; }

void terminalVelikost(int *sloupcu, int *radku) {
    winsize w{};
    if ((ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0 && w.ws_row > 0) ||
        (ioctl(vstup_fd, TIOCGWINSZ, &w) == 0 && w.ws_col > 0 && w.ws_row > 0)) {
        *sloupcu = w.ws_col;
        *radku = w.ws_row;
        return;
    }
    *sloupcu = 80;
    *radku = 25;
}

void terminalPis(const char *bajty, size_t delka) {
    fflush(stdout);
    while (delka > 0) {
        ssize_t n = write(STDOUT_FILENO, bajty, delka);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        bajty += n;
        delka -= static_cast<size_t>(n);
    }
}

int terminalCtiBajt(int cekej_ms) {
    pripravVstup();
    nastavRezim(KLAVESY);
    rezim_pred_pokracovanim = KLAVESY;
    int b = bajt(cekej_ms < 0 ? 0 : cekej_ms);
    return b < 0 ? -1 : b;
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

void terminalVratBajty(const char *bajty, size_t delka) {
    for (size_t i = delka; i > 0; i--) fronta.push_front(static_cast<unsigned char>(bajty[i - 1]));
}

// ------------------------------------------------------------ clock, heap ----

int64_t hodiny() { return aktivni_hodiny->cti(); }
double tikuZaSekundu() { return aktivni_hodiny->tiku_za_sekundu; }
void nastavHodiny(const hodiny_ovladac *o) { aktivni_hodiny = o ? o : &hodiny_mono; }

void *pridel(size_t pocet, size_t velikost) { return aktivni_pamet->pridel(pocet, velikost); }
void uvolni(void *blok) { if (blok) aktivni_pamet->uvolni(blok); }
void nastavPamet(const pamet_ovladac *o) { aktivni_pamet = o ? o : &pamet_libc; }

// ---------------------------------------------------------------- process ----

void ukonci(int kod) {
    fflush(stdout);
    if (grafOtevrena()) closegraph();
    obnovTerminal();
    rezim_pred_pokracovanim = PUVODNI;
    fflush(stdout);
    fflush(stderr);
    if (konec_procesu) konec_procesu(kod);
    exit(kod);
}
void nastavKonec(void (*konec)(int)) { konec_procesu = konec; }
