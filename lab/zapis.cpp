// Files written whole or not at all: the pictures, plots and tables the commands write
// to -o and --csv go through zapisCely, so that a failed or interrupted run leaves the
// file it was writing as it was (or not there at all), and a named pipe that no
// process reads fails at once.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lab/lab.h"

std::string nelzeZapsat(const std::string &cesta, const std::string &proc) {
    return sestav(textyLabu().nelze_zapsat, cesta == "-" ? textyLabu().standardni_vystup : cesta.c_str(),
                  proc.c_str());
}

namespace {

// Pipes opened before the work (otevriRouru), by path, until they are written.
std::vector<std::pair<std::string, int>> roury;

// Opens a named pipe without waiting: with no process reading it the open fails at
// once (ENXIO) instead of blocking for ever. -1 with *proc then.
int otevriRouruHned(const std::string &cesta, std::string *proc) {
    for (auto i = roury.begin(); i != roury.end(); ++i)
        if (i->first == cesta) {
            int fd = i->second;
            roury.erase(i);
            return fd;
        }
    int fd = open(cesta.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) {
        *proc = errno == ENXIO ? textyLabu().nikdo_necte : std::strerror(errno);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Opens a target that is written in place.
FILE *otevriNaMiste(const std::string &cesta, std::string *proc) {
    if (cesta == "-") return stdout;
    struct stat st {};
    if (stat(cesta.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
        int fd = otevriRouruHned(cesta, proc);
        if (fd < 0) return nullptr;
        FILE *f = fdopen(fd, "wb");
        if (!f) {
            *proc = std::strerror(errno);
            close(fd);
        }
        return f;
    }
    FILE *f = std::fopen(cesta.c_str(), "wb");
    if (!f) *proc = std::strerror(errno);
    return f;
}

// Writes the whole of data over the regular file at cesta in place, under an
// exclusive flock lock: another run of the lab writing the same file waits for it,
// and so does a reader that takes a shared lock (flock -s), so neither sees two runs'
// content mixed or a file half written. The file is emptied and written in one call
// (more only if the system writes less), after the content is complete.
bool zapisZamceny(const std::string &cesta, const char *data, size_t delka, std::string *proc) {
    int fd = open(cesta.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        *proc = std::strerror(errno);
        return false;
    }
    int r;
    while ((r = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    bool ok = r == 0 && ftruncate(fd, 0) == 0;
    for (size_t hotovo = 0; ok && hotovo < delka;) {
        ssize_t n = write(fd, data + hotovo, delka - hotovo);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (n == 0) errno = ENOSPC;
        if (ok) hotovo += static_cast<size_t>(n);
    }
    if (!ok) *proc = std::strerror(errno);
    if (close(fd) != 0 && ok) {   // the lock goes with the descriptor
        ok = false;
        *proc = std::strerror(errno);
    }
    return ok;
}

// Into a target that is no file of its own (a pipe, a terminal, a device as
// /dev/stdout is, standard output, a file with other hard links): a rename would put
// a new file in its place, so the content is made whole in memory first and only
// then written to it.
bool zapisNaMiste(const std::string &cesta, const std::function<bool(FILE *, std::string *)> &zapis,
                  std::string *chyba) {
    char *data = nullptr;
    size_t delka = 0;
    FILE *pamet = open_memstream(&data, &delka);
    if (!pamet) {
        *chyba = nelzeZapsat(cesta, std::strerror(errno));
        return false;
    }
    std::string proc;
    bool ok = zapis(pamet, &proc);
    if (std::fclose(pamet) != 0 && ok) {
        ok = false;
        proc = std::strerror(errno);
    }
    struct stat st {};
    if (ok && cesta != "-" && stat(cesta.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        ok = zapisZamceny(cesta, data, delka, &proc);
    } else if (ok) {
        FILE *f = otevriNaMiste(cesta, &proc);
        ok = f != nullptr;
        if (ok && (std::fwrite(data, 1, delka, f) != delka || std::fflush(f) != 0)) {
            ok = false;
            proc = std::strerror(errno);
        }
        if (f && f != stdout && std::fclose(f) != 0 && ok) {
            ok = false;
            proc = std::strerror(errno);
        }
    }
    std::free(data);
    if (!ok) *chyba = nelzeZapsat(cesta, proc);
    return ok;
}

// The temporary files being written, for the signal handler: fixed buffers, as the
// handler may not allocate. A write may happen inside another (sweep writes its CSV
// while its SVG's file is open, so that both or neither are put in place), so they
// are a small stack: the handler removes every one of them.
constexpr int NEJVIC_DOCASNYCH = 4;
char docasne_soubory[NEJVIC_DOCASNYCH][4096];
volatile sig_atomic_t docasny_plati[NEJVIC_DOCASNYCH];
volatile sig_atomic_t docasnych = 0;   // files on the stack
struct sigaction puvodni[NSIG];
bool zachyceno[NSIG];

// Whether the default action of sig ends the process (with or without a core dump).
// SIGKILL and SIGSTOP cannot be caught; the signals that stop, continue or are
// ignored by default leave the process running and the file being written.
bool konciProces(int sig) {
    switch (sig) {
    case SIGHUP: case SIGINT: case SIGQUIT: case SIGILL: case SIGTRAP: case SIGABRT:
    case SIGBUS: case SIGFPE: case SIGUSR1: case SIGSEGV: case SIGUSR2: case SIGPIPE:
    case SIGALRM: case SIGTERM: case SIGXCPU: case SIGXFSZ: case SIGVTALRM: case SIGPROF:
    case SIGSYS:
#ifdef SIGSTKFLT
    case SIGSTKFLT:
#endif
#ifdef SIGPOLL
    case SIGPOLL:
#endif
#ifdef SIGPWR
    case SIGPWR:
#endif
        return true;
    default:
        return sig >= SIGRTMIN && sig <= SIGRTMAX;
    }
}

// Only what is async-signal-safe: the file goes, then the signal is raised again
// with its default action, so the process ends as it would have (the same status,
// a core dump where there would be one). The signal is blocked while the handler
// runs, so it is delivered as the handler returns.
extern "C" void smazDocasnyASkonci(int sig) {
    for (int i = 0; i < docasnych && i < NEJVIC_DOCASNYCH; i++)
        if (docasny_plati[i]) unlink(docasne_soubory[i]);
    signal(sig, SIG_DFL);
    raise(sig);
}

sigset_t signalyKonce() {
    sigset_t m;
    sigemptyset(&m);
    for (int s = 1; s < NSIG; s++)
        if (konciProces(s)) sigaddset(&m, s);
    return m;
}

// While the temporary file exists, every signal that would end the process removes
// it first. A signal the process ignores or handles itself is left as it is. The
// handlers go in with the first file watched and out with the last one let go.
void hlidejDocasny(const std::string &cesta) {
    sigset_t m = signalyKonce(), puv;
    sigprocmask(SIG_BLOCK, &m, &puv);
    const int i = docasnych;
    if (i < NEJVIC_DOCASNYCH) {
        std::snprintf(docasne_soubory[i], sizeof docasne_soubory[i], "%s", cesta.c_str());
        docasny_plati[i] = cesta.size() < sizeof docasne_soubory[i];
    }
    docasnych = i + 1;
    if (i > 0) {
        sigprocmask(SIG_SETMASK, &puv, nullptr);
        return;
    }
    struct sigaction a {};
    a.sa_handler = smazDocasnyASkonci;
    a.sa_mask = m;   // one handler at a time: a second signal waits for the first to end the process
    for (int s = 1; s < NSIG; s++) {
        zachyceno[s] = false;
        if (!konciProces(s)) continue;
        zachyceno[s] = sigaction(s, nullptr, &puvodni[s]) == 0 && !(puvodni[s].sa_flags & SA_SIGINFO) &&
                       puvodni[s].sa_handler == SIG_DFL && sigaction(s, &a, nullptr) == 0;
    }
    sigprocmask(SIG_SETMASK, &puv, nullptr);
}

// Lets go of the file watched last.
void pustDocasny() {
    sigset_t m = signalyKonce(), puv;
    sigprocmask(SIG_BLOCK, &m, &puv);
    const int i = docasnych - 1;
    if (i < NEJVIC_DOCASNYCH) docasny_plati[i] = 0;
    docasnych = i;
    if (i == 0)
        for (int s = 1; s < NSIG; s++)
            if (zachyceno[s]) sigaction(s, &puvodni[s], nullptr);
    sigprocmask(SIG_SETMASK, &puv, nullptr);
}

// The hidden name of the temporary file for a target named jmeno in slozka: a dot,
// the name and mkstemp's ".XXXXXX". It must fit the folder's limit on a name as the
// target's does, so a long name is cut to what fits, between two UTF-8 letters.
std::string docasneJmeno(const std::filesystem::path &slozka, const std::string &jmeno) {
    constexpr size_t PRIDANO = 8;   // "." and ".XXXXXX"
    long limit = pathconf(slozka.c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = NAME_MAX;
    size_t vejde = static_cast<size_t>(limit) > PRIDANO ? static_cast<size_t>(limit) - PRIDANO : 1;
    if (jmeno.size() > vejde)
        while (vejde > 1 && (static_cast<unsigned char>(jmeno[vejde]) & 0xc0) == 0x80) vejde--;
    std::string t = ".";
    t.append(jmeno, 0, vejde).append(".XXXXXX");
    return t;
}

} // namespace

bool cilZapisu(const std::string &cesta, std::string *cil) {
    std::string p = cesta;
    // As many links as the system itself follows in one path.
    for (int i = 0; i < 40; i++) {
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *cil = p;
            return true;
        }
        std::string kam(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        ssize_t n = readlink(p.c_str(), kam.data(), kam.size());
        if (n < 0) return false;
        kam.resize(static_cast<size_t>(n));
        // A relative link is read from the folder it lies in.
        const std::filesystem::path slozka = std::filesystem::path(p).parent_path();
        p = (!kam.empty() && kam[0] == '/') || slozka.empty() ? kam : (slozka / kam).string();
    }
    errno = ELOOP;
    return false;
}

bool otevriRouru(const std::string &cesta, std::string *chyba) {
    struct stat st {};
    if (stat(cesta.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return true;
    std::string proc;
    int fd = otevriRouruHned(cesta, &proc);
    if (fd < 0) {
        *chyba = nelzeZapsat(cesta, proc);
        return false;
    }
    roury.emplace_back(cesta, fd);
    return true;
}

bool zapisCely(const std::string &cesta, const std::function<bool(FILE *, std::string *)> &zapis,
               std::string *chyba) {
    struct stat st {};
    const bool je = cesta != "-" && stat(cesta.c_str(), &st) == 0;
    if (cesta == "-" || (je && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) || (je && S_ISREG(st.st_mode) && st.st_nlink > 1))
        return zapisNaMiste(cesta, zapis, chyba);
    // A link: the file at the end of its chain is replaced or, when the link dangles,
    // made; the link stays.
    std::string kam;
    if (!cilZapisu(cesta, &kam)) {
        *chyba = nelzeZapsat(cesta, std::strerror(errno));
        return false;
    }
    const std::filesystem::path cil(kam);
    // The temporary file lies beside the target, so the rename stays within one file
    // system and replaces the target in one step.
    std::filesystem::path slozka = cil.parent_path();
    if (slozka.empty()) slozka = ".";
    std::string docasny = (slozka / docasneJmeno(slozka, cil.filename().string())).string();
    sigset_t m = signalyKonce(), puv;
    sigprocmask(SIG_BLOCK, &m, &puv);   // no signal between the file's making and its watch
    int fd = mkstemp(docasny.data());
    if (fd >= 0) hlidejDocasny(docasny);
    sigprocmask(SIG_SETMASK, &puv, nullptr);
    if (fd < 0) {
        *chyba = nelzeZapsat(cesta, std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private: a replaced file's permissions are kept, a new
    // one gets the usual ones.
    mode_t maska = umask(0);
    umask(maska);
    fchmod(fd, S_ISREG(st.st_mode) ? st.st_mode & 07777 : 0666 & ~maska);
    FILE *f = fdopen(fd, "wb");
    if (!f) {
        *chyba = nelzeZapsat(cesta, std::strerror(errno));
        close(fd);
        unlink(docasny.c_str());
        pustDocasny();
        return false;
    }
    std::string proc;
    bool ok = zapis(f, &proc);
    if (ok && (std::fflush(f) != 0 || std::ferror(f))) {
        ok = false;
        proc = std::strerror(errno);
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        proc = std::strerror(errno);
    }
    if (ok && std::rename(docasny.c_str(), cil.c_str()) != 0) {
        ok = false;
        proc = std::strerror(errno);
    }
    if (!ok) {
        unlink(docasny.c_str());
        *chyba = nelzeZapsat(cesta, proc);
    }
    pustDocasny();
    return ok;
}
