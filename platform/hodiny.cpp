// The clock and the waits for input.
#include "platform/hodiny.h"

#include <algorithm>
#include <ctime>

#include <poll.h>

#include "platform/sluzby.h"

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
    return poll(&p, 1, cekej_ms < 0 ? -1 : cekej_ms) > 0 ? VSTUP_JE : VSTUP_NIC;
}

const hodiny_ovladac hodiny_mono = {"monotonic", monotonni, 1e9, monotonniMs, cekejPoll};
const hodiny_ovladac *aktivni_hodiny = &hodiny_mono;

int cekejHodinami(int fd, int cekej_ms) {
    return (aktivni_hodiny->cekej ? aktivni_hodiny->cekej : cekejPoll)(fd, cekej_ms);
}

// A test's clock that waits itself: it watches fd alone.
bool cekajiSamy() { return aktivni_hodiny->cekej && aktivni_hodiny->cekej != cekejPoll; }

// --- the second input.
int druhy_fd = -1;
int (*druhy_obsluz)(void) = nullptr;

// The wait with the second input: served first, then both descriptors watched.
int cekejSDruhym(int fd, int cekej_ms) {
    const lhuta l = lhutaZa(cekej_ms);
    for (;;) {
        if (druhy_obsluz()) return VSTUP_UDALOST;
        int zbyva = lhutaZbyva(l);
        if (druhy_fd < 0 || cekajiSamy()) {
            int platek = zbyva < 0 ? DRUHY_VSTUP_PLATEK_MS : std::min(zbyva, DRUHY_VSTUP_PLATEK_MS);
            if (cekejHodinami(fd, platek)) return VSTUP_JE;
            if (lhutaVyprsela(l)) return VSTUP_NIC;
            continue;
        }
        pollfd p[2] = {{fd, POLLIN, 0}, {druhy_fd, POLLIN, 0}};
        // A signal ends the wait, as in cekejPoll.
        if (poll(p, 2, zbyva) <= 0) return VSTUP_NIC;
        if (p[0].revents) return VSTUP_JE;
        // A descriptor that hung up or is no more stays readable for ever: from here
        // on it is served in slices instead.
        if (p[1].revents & (POLLHUP | POLLERR | POLLNVAL)) druhy_fd = -1;
    }
}

} // namespace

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
    return druhy_obsluz ? cekejSDruhym(fd, cekej_ms) : cekejHodinami(fd, cekej_ms);
}

void nastavDruhyVstup(int fd, int (*obsluz)(void)) {
    druhy_obsluz = obsluz;
    druhy_fd = obsluz ? fd : -1;
}
