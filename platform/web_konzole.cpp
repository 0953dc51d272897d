// The console of the web page: a terminal widget in the page, fed the bytes the
// terminal driver writes, its typed bytes decoded into keys. A first version over
// the console interface as it stands; it becomes a driver of the console's table.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <string>

#include "platform/grafika.h"
#include "platform/konzole.h"

extern "C" {
// In web/knihovna.js.
void web_pis(const char *bajty, int delka);
int web_bajt(void);
int web_cekej(int ms);
}

namespace {

void pis(const std::string &s) { web_pis(s.data(), static_cast<int>(s.size())); }

std::string formatuj(const char *format, va_list ap) {
    va_list kopie;
    va_copy(kopie, ap);
    int n = vsnprintf(nullptr, 0, format, kopie);
    va_end(kopie);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(s.data(), s.size(), format, ap);
    s.resize(static_cast<size_t>(n));
    return s;
}

std::deque<int> vracene;
std::deque<int> klavesy;

int bajt(int cekej_ms) {
    if (!vracene.empty()) {
        int b = vracene.front();
        vracene.pop_front();
        return b;
    }
    int b = web_bajt();
    if (b >= 0) return b;
    if (!web_cekej(cekej_ms)) return -1;
    return web_bajt();
}

void dekoduj(int cekej_ms) {
    int b = bajt(cekej_ms);
    if (b < 0) return;
    if (b == 27) {
        int c = bajt(50);
        if (c == '[' || c == 'O') {
            int d = bajt(50);
            std::string par;
            while (d >= 0x20 && d <= 0x3f) {
                par += static_cast<char>(d);
                d = bajt(250);
            }
            int kod = 0;
            switch (d) {
            case 'A': kod = 72; break;
            case 'B': kod = 80; break;
            case 'C': kod = 77; break;
            case 'D': kod = 75; break;
            case 'H': kod = 71; break;
            case 'F': kod = 79; break;
            default: break;
            }
            klavesy.push_back(0);
            klavesy.push_back(kod);
            return;
        }
        klavesy.push_back(27);
        if (c >= 0) vracene.push_back(c);
        return;
    }
    if (b == 127) b = 8;
    if (b == 10) b = 13;
    klavesy.push_back(b);
}

} // namespace

void clrscr() { pis("\x1b[H\x1b[2J"); }

int kprintf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string s = formatuj(format, ap);
    va_end(ap);
    pis(s);
    return static_cast<int>(s.size());
}

int kputs(const char *text) {
    pis(std::string(text) + "\n");
    return 1;
}

void kchyba(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string s = formatuj(format, ap);
    va_end(ap);
    pis(s);
}

int kbhit() {
    if (klavesy.empty()) dekoduj(-1);
    return klavesy.empty() ? 0 : 1;
}

int getch() {
    while (klavesy.empty()) dekoduj(-1);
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

void pripravRadek() {}

int ctiZnakRadku() {
    static std::deque<int> radek;
    if (radek.empty()) {
        std::string s;
        for (;;) {
            int b = bajt(-1);
            if (b == '\r' || b == '\n') break;
            if (b == 127 || b == 8) {
                if (!s.empty()) {
                    s.pop_back();
                    pis("\b \b");
                }
                continue;
            }
            if (b < 32) continue;
            s += static_cast<char>(b);
            pis(std::string(1, static_cast<char>(b)));
        }
        pis("\n");
        for (char c : s) radek.push_back(static_cast<unsigned char>(c));
        radek.push_back('\n');
    }
    int c = radek.front();
    radek.pop_front();
    return c;
}

void zahodZbytekRadku() {
    int c;
    do c = ctiZnakRadku(); while (c != '\n' && c != -1);
}

namespace {
int64_t monotonni() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec + 1;
}
} // namespace

int64_t hodiny() { return monotonni(); }
double tikuZaSekundu() { return 1e9; }
void *pridel(size_t pocet, size_t velikost) { return calloc(pocet, velikost); }
void uvolni(void *blok) { free(blok); }

void ukonci(int kod) {
    if (grafOtevrena()) closegraph();
    exit(kod);
}
