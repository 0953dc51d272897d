// Pseudo-terminal harness on forkpty and libvterm.
#include "pty_harness.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include "platform/hodiny.h"
#include "platform/konzole_ovladac.h"

namespace {

int64_t ms() { return casMs(); }

void zapisVse(int fd, const char *b, size_t n) {
    while (n > 0) {
        ssize_t k = write(fd, b, n);
        if (k < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        b += k;
        n -= static_cast<size_t>(k);
    }
}

// The emulator's answers to queries go back to the program as if typed.
void odpoved(const char *s, size_t len, void *user) {
    auto *t = static_cast<pty_terminal *>(user);
    zapisVse(t->master, s, len);
}

std::string utf8(uint32_t c) {
    std::string s;
    pridejUtf8(s, c);
    return s;
}

// Settings of a fresh terminal as a login shell would leave them.
termios vychoziNastaveni() {
    termios t{};
    t.c_iflag = ICRNL | IXON | IUTF8;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS8 | CREAD | B38400;
    t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | IEXTEN;
    t.c_cc[VINTR] = 3;
    t.c_cc[VQUIT] = 28;
    t.c_cc[VERASE] = 127;
    t.c_cc[VKILL] = 21;
    t.c_cc[VEOF] = 4;
    t.c_cc[VSTART] = 17;
    t.c_cc[VSTOP] = 19;
    t.c_cc[VSUSP] = 26;
    t.c_cc[VWERASE] = 23;
    t.c_cc[VLNEXT] = 22;
    t.c_cc[VREPRINT] = 18;
    t.c_cc[VMIN] = 1;
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    return t;
}

} // namespace

pty_terminal spust(const spusteni &s) {
    pty_terminal t;
    t.sloupcu = s.sloupcu;
    t.radku = s.radku;
    t.na_zacatku = vychoziNastaveni();
    winsize w{};
    w.ws_col = static_cast<unsigned short>(s.sloupcu);
    w.ws_row = static_cast<unsigned short>(s.radku);

    int roura[2] = {-1, -1};
    if (s.vstup_z_roury && pipe(roura) != 0) abort();

    std::vector<std::string> argv = s.argv;
    if (argv.empty()) argv.push_back(KRESLO_BIN);

    pid_t pid = forkpty(&t.master, nullptr, &t.na_zacatku, &w);
    if (pid < 0) abort();
    if (pid == 0) {
        if (s.vstup_z_roury) {
            dup2(roura[0], STDIN_FILENO);
            close(roura[0]);
            close(roura[1]);
        }
        if (chdir(s.cwd.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        for (const auto &p : s.prostredi) {
            auto rovna = p.find('=');
            if (rovna == std::string::npos) unsetenv(p.c_str());
            else setenv(p.substr(0, rovna).c_str(), p.substr(rovna + 1).c_str(), 1);
        }
        std::vector<char *> a;
        for (const auto &x : argv) a.push_back(const_cast<char *>(x.c_str()));
        a.push_back(nullptr);
        execvp(a[0], a.data());
        _exit(127);
    }
    t.pid = pid;
    if (s.vstup_z_roury) {
        close(roura[0]);
        zapisVse(roura[1], s.vstup.data(), s.vstup.size());
        if (s.roura_otevrena) t.roura = roura[1];
        else close(roura[1]);
    }
    t.vt = vterm_new(s.radku, s.sloupcu);
    vterm_set_utf8(t.vt, 1);
    VTermState *st = vterm_obtain_state(t.vt);
    vterm_state_set_bold_highbright(st, 0);
    VTermScreen *scr = vterm_obtain_screen(t.vt);
    vterm_screen_enable_altscreen(scr, 1);  // pictures go to the alternate screen
    vterm_screen_reset(scr, 1);
    return t;
}

pty_terminal::pty_terminal(pty_terminal &&o) noexcept
    : pid(o.pid), master(o.master), vt(o.vt), sloupcu(o.sloupcu), radku(o.radku),
      na_zacatku(o.na_zacatku), kod(o.kod), roura(o.roura) {
    o.roura = -1;
    o.pid = -1;
    o.master = -1;
    o.vt = nullptr;
}

pty_terminal &pty_terminal::operator=(pty_terminal &&o) noexcept {
    std::swap(pid, o.pid);
    std::swap(master, o.master);
    std::swap(vt, o.vt);
    std::swap(sloupcu, o.sloupcu);
    std::swap(radku, o.radku);
    std::swap(na_zacatku, o.na_zacatku);
    std::swap(kod, o.kod);
    std::swap(roura, o.roura);
    return *this;
}

pty_terminal::~pty_terminal() {
    zavriRouru();
    if (pid > 0 && kod == -2) {
        kill(pid, SIGKILL);
        int st;
        waitpid(pid, &st, 0);
    }
    if (master >= 0) close(master);
    if (vt) vterm_free(vt);
}

void pty_terminal::posli(const std::string &bajty) {
    // The callback is set here and not in spust: the object may have moved since.
    vterm_output_set_callback(vt, odpoved, this);
    zapisVse(master, bajty.data(), bajty.size());
}

void pty_terminal::posliDoRoury(const std::string &bajty) {
    if (roura >= 0) zapisVse(roura, bajty.data(), bajty.size());
}

void pty_terminal::zavriRouru() {
    if (roura >= 0) close(roura);
    roura = -1;
}

void pty_terminal::cti(int cekej) {
    vterm_output_set_callback(vt, odpoved, this);
    int64_t do_kdy = ms() + cekej;
    for (;;) {
        int64_t z = do_kdy - ms();
        if (z < 0) z = 0;
        pollfd p{master, POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(z));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return;
        char buf[4096];
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) {  // the program's side is closed
            if (z == 0) return;
            usleep(5000);
            continue;
        }
        vterm_input_write(vt, buf, static_cast<size_t>(n));
        if (z == 0) continue;  // drain what is there, then stop
    }
}

bool pty_terminal::cekejNaText(const std::string &text, int cekej) {
    int64_t do_kdy = ms() + cekej;
    for (;;) {
        if (obrazovka().find(text) != std::string::npos) return true;
        if (ms() >= do_kdy) return false;
        cti(20);
    }
}

void pty_terminal::cekejNaKlid(int klid_ms, int cekej) {
    int64_t do_kdy = ms() + cekej;
    std::string pred = obrazovka();
    int64_t klid_od = ms();
    while (ms() < do_kdy) {
        cti(20);
        std::string ted = obrazovka();
        if (ted != pred) {
            pred = ted;
            klid_od = ms();
        } else if (ms() - klid_od >= klid_ms) {
            return;
        }
    }
}

std::string pty_terminal::radek(int r) const {
    VTermScreen *scr = vterm_obtain_screen(vt);
    std::string s;
    size_t konec = 0;
    for (int c = 0; c < sloupcu; c++) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(scr, VTermPos{r, c}, &cell);
        if (cell.chars[0] == 0) {
            if (cell.width == 1 || cell.width == 0) s += ' ';
            continue;
        }
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; i++) s += utf8(cell.chars[i]);
        konec = s.size();
        if (cell.width == 2) c++;
    }
    s.resize(konec);
    return s;
}

std::string pty_terminal::obrazovka() const {
    std::string s;
    for (int r = 0; r < radku; r++) {
        if (r) s += '\n';
        s += radek(r);
    }
    return s;
}

pty_bunka pty_terminal::bunka(int r, int s) const {
    VTermScreen *scr = vterm_obtain_screen(vt);
    VTermScreenCell cell{};
    vterm_screen_get_cell(scr, VTermPos{r, s}, &cell);
    pty_bunka b;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; i++) b.znak += utf8(cell.chars[i]);
    b.tucne = cell.attrs.bold;
    VTermColor fg = cell.fg, bg = cell.bg;
    if (cell.attrs.reverse) std::swap(fg, bg);
    if (VTERM_COLOR_IS_INDEXED(&fg) && !VTERM_COLOR_IS_DEFAULT_FG(&fg)) b.popredi = fg.indexed.idx;
    if (VTERM_COLOR_IS_INDEXED(&bg) && !VTERM_COLOR_IS_DEFAULT_BG(&bg)) b.pozadi = bg.indexed.idx;
    vterm_screen_convert_color_to_rgb(scr, &fg);
    vterm_screen_convert_color_to_rgb(scr, &bg);
    b.r = fg.rgb.red;
    b.g = fg.rgb.green;
    b.b = fg.rgb.blue;
    b.pr = bg.rgb.red;
    b.pg = bg.rgb.green;
    b.pb = bg.rgb.blue;
    return b;
}

void pty_terminal::kurzor(int *r, int *s) const {
    VTermPos p{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
    *r = p.row;
    *s = p.col;
}

termios pty_terminal::nastaveni() const {
    termios t{};
    tcgetattr(master, &t);
    return t;
}

int pty_terminal::cekejNaKonec(int cekej) {
    if (kod != -2) return kod;
    int64_t do_kdy = ms() + cekej;
    for (;;) {
        int st = 0;
        pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) {
            cti(50);  // the last output
            kod = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            return kod;
        }
        if (ms() >= do_kdy) return -1;
        cti(20);
    }
}

void pty_terminal::zabij(int sig) {
    if (pid > 0 && kod == -2) kill(pid, sig);
}

void pty_terminal::zmenVelikost(int s, int r) {
    vterm_set_size(vt, r, s);
    sloupcu = s;
    radku = r;
    winsize w{};
    w.ws_col = static_cast<unsigned short>(s);
    w.ws_row = static_cast<unsigned short>(r);
    ioctl(master, TIOCSWINSZ, &w);
}

std::string vypisObrazovky(const pty_terminal &t) {
    std::string s = "\n";
    for (int r = 0; r < t.radku; r++) {
        char cislo[16];
        snprintf(cislo, sizeof cislo, "%2d|", r + 1);
        s += cislo + t.radek(r) + "|\n";
    }
    return s;
}
