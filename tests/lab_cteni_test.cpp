// kreslostroj-lab reading scenes: colours and planes under a turn, streams that
// cannot seek (pipes, FIFOs, standard input), and a memory stream that cannot be had.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lab/lab.h"
#include "lab_podpora.h"

namespace fs = std::filesystem;

// The memory stream the lab opens over a scene's text, made to fail on request; it is
// the C library's otherwise.
namespace {
bool fmemopen_selze = false;
}

extern "C" FILE *fmemopen(void *buf, size_t size, const char *mode) noexcept {
    if (fmemopen_selze) {
        errno = ENOMEM;
        return nullptr;
    }
    using fce = FILE *(*)(void *, size_t, const char *);
    static const fce skutecny = reinterpret_cast<fce>(dlsym(RTLD_NEXT, "fmemopen"));
    return skutecny(buf, size, mode);
}

namespace {

const std::string SCENY = std::string(KRESLO_ZDROJ) + "/scenes/";

// Standard input of this process reads the text through a pipe while it lives.
struct VstupZRoury {
    int puvodni;
    explicit VstupZRoury(const std::string &text) {
        int r[2];
        EXPECT_EQ(0, pipe(r));
        // The scenes here fit the pipe's buffer, so all can be written at once.
        EXPECT_EQ(static_cast<ssize_t>(text.size()), write(r[1], text.data(), text.size()));
        close(r[1]);
        std::fflush(stdin);
        puvodni = dup(0);
        dup2(r[0], 0);
        close(r[0]);
        std::clearerr(stdin);
    }
    ~VstupZRoury() {
        dup2(puvodni, 0);
        close(puvodni);
        std::clearerr(stdin);
    }
};

int barvaPodlePoradi(const scena_lab &s, int poradi) {
    for (int i = 0; i < s.poc; i++)
        if (s.poradi[i] == poradi) return s.mn[i].barva;
    return 0;
}

} // namespace

TEST(LabCteniTurn, KazdyMnohouhelnikSiNechaBarvu) {
    struct {
        const char *scena;
        otoceni o;
        int novych;   // polygons seen only at the turn
    } pripady[] = {
        {"schody.txt", {0, -30}, 3},
        {"prekryv.txt", {90, 0}, 0},
        {"chyby.txt", {30, 20}, 0},
        {"patnact.txt", {40, 40}, 0},
        {"vejir.txt", {-60, 10}, 0},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.scena);
        scena_lab a, b;
        std::string chyba;
        ASSERT_TRUE(nactiScenuLab(SCENY + p.scena, nullptr, &a, &chyba)) << chyba;
        ASSERT_TRUE(nactiScenuLab(SCENY + p.scena, &p.o, &b, &chyba)) << chyba;
        int nove = 0, posledni = a.poc;
        bool pouzite[16] = {};
        for (int i = 0; i < b.poc; i++) {
            const int barva = b.mn[i].barva;
            EXPECT_FALSE(pouzite[barva & 15]) << "colour " << barva << " twice";
            pouzite[barva & 15] = true;
            const int byla = barvaPodlePoradi(a, b.poradi[i]);
            if (byla > 0) {
                EXPECT_EQ(byla, barva) << "polygon " << b.poradi[i];
            } else {
                // Seen only at the turn: the colours after the last one used, in order.
                EXPECT_EQ(++posledni, barva) << "polygon " << b.poradi[i];
                nove++;
            }
        }
        EXPECT_LE(p.novych, nove);
    }
}

TEST(LabCteniTurn, PoPatnacteBarvaDokolaKVolne) {
    // A square standing in the plane x = 100 (edge-on as the file stands), then 15
    // triangles: the eighth face on, the others tilted 45 degrees about the vertical.
    // At a yaw of 90 the square comes into view and the face-on triangle goes
    // edge-on: the square takes the colour after 15 that is free, the triangle's 8.
    std::string text = "4\n100 0 0\n100 10 0\n100 10 10\n100 0 10\n";
    for (int i = 0; i < 15; i++) {
        const int a = i * 20, z = i == 7 ? 0 : 1;   // z: how far the triangle tilts
        text += "3\n" + std::to_string(a) + " 0 0\n" + std::to_string(a + 10) + " 0 " + std::to_string(10 * z) +
                "\n" + std::to_string(a) + " 10 0\n";
    }
    scena_lab a, b;
    nactiScenuZTextu("t", text, nullptr, &a);
    ASSERT_EQ(15, a.poc);
    EXPECT_EQ(8, barvaPodlePoradi(a, 9));
    otoceni o{90, 0};
    nactiScenuZTextu("t", text, &o, &b);
    ASSERT_EQ(15, b.poc);
    EXPECT_EQ(0, barvaPodlePoradi(b, 9)) << "the face-on triangle is edge-on now";
    EXPECT_EQ(8, barvaPodlePoradi(b, 1)) << "the square";
    for (int p = 2; p <= 16; p++) {
        if (p == 9) continue;
        EXPECT_EQ(p - 1, barvaPodlePoradi(b, p)) << "polygon " << p;
    }
}

TEST(LabCteniTurn, RovinaSeOtociSMnohouhelnikem) {
    // A 2000-unit square with a vertex in the middle of its first edge: the first
    // three vertices lie on a line, which a turn keeps only up to rounding.
    const std::string text = "5\n0 0 0\n1000 0 0\n2000 0 0\n2000 2000 0\n0 2000 0\n";
    for (otoceni o : {otoceni{1, 1}, otoceni{0, 0}, otoceni{30, -20}, otoceni{-45, 5}}) {
        SCOPED_TRACE(std::to_string(o.yaw) + "," + std::to_string(o.pitch));
        scena_lab s;
        ASSERT_TRUE(nactiScenuZTextu("ctverec", text, &o, &s));
        ASSERT_EQ(1, s.poc) << (s.poznamky.empty() ? "" : s.poznamky[0]);
        EXPECT_TRUE(s.poznamky.empty());
        // The plane's normal is the square's turned: through vertices 0, 1 and 3,
        // (1000, 0, 0) x (2000, 2000, 0) = (0, 0, 2e6).
        const double rad = std::acos(-1.0) / 180, N = 2e6;
        const bod3d n = s.mn[0].plocha.n;
        const double cp = std::cos(o.pitch * rad), sp = std::sin(o.pitch * rad);
        const double cy = std::cos(o.yaw * rad), sy = std::sin(o.yaw * rad);
        EXPECT_NEAR(N * sy, n.x, 1.0);
        EXPECT_NEAR(-N * cy * sp, n.y, 1.0);
        EXPECT_NEAR(N * cy * cp, n.z, 1.0);
        // Every vertex lies in that plane.
        const mnohouhelnik &m = s.mn[0];
        for (int i = 0; i < m.pocet_bodu; i++)
            EXPECT_NEAR(0.0, (skalSouc(m.plocha.n, m.body[i]) + m.plocha.d) / N, 1e-3) << "vertex " << i;
    }
    // The command draws it with no note.
    Slozka d;
    std::ofstream(d / "ctverec.txt") << text;
    Vysledek v = spustPrikaz("\"$LAB\" render '" + d / "ctverec.txt" + "' --turn 1,1 -o '" + d / "c.png" + "'");
    EXPECT_EQ(0, v.kod) << v.err;
    EXPECT_EQ("", v.err);
}

TEST(LabCteniProud, RouraFifoAVstupJakoSoubor) {
    const std::string cesta = SCENY + "prekryv.txt";
    Vysledek soubor = spustPrikaz("\"$LAB\" check '" + cesta + "'");
    ASSERT_EQ(0, soubor.kod) << soubor.err;
    ASSERT_NE(std::string::npos, soubor.out.find("\n      5      5 ")) << soubor.out;

    Slozka d;
    const std::string fifo = d / "fifo";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    struct {
        const char *co;
        std::string prikaz;
    } pripady[] = {
        {"pipe to /dev/stdin", "cat '" + cesta + "' | \"$LAB\" check /dev/stdin"},
        {"FIFO", "cat '" + cesta + "' > '" + fifo + "' & \"$LAB\" check '" + fifo + "'; wait"},
    };
    for (const auto &p : pripady) {
        Vysledek v = spustPrikaz(p.prikaz);
        EXPECT_EQ(soubor.kod, v.kod) << p.co << ": " << v.err;
        EXPECT_EQ(soubor.out, v.out) << p.co;
    }
    // A turn reads the pipe once: the scene is there, not a second, empty read.
    Vysledek v = spustPrikaz("cat '" + cesta + "' | \"$LAB\" render /dev/stdin --turn 0,0 -o '" + d / "p.png" + "'");
    EXPECT_EQ(0, v.kod) << v.err;
    EXPECT_EQ("", v.err);

    // In-process, standard input as the path "-" and as /dev/stdin on a pipe.
    scena_lab z;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(cesta, nullptr, &z, &chyba)) << chyba;
    const otoceni nula;
    const otoceni *const otoceni_[] = {nullptr, &nula};
    for (const char *jmeno : {"-", "/dev/stdin"}) {
        for (const otoceni *o : otoceni_) {
            SCOPED_TRACE(std::string(jmeno) + (o ? " turned" : ""));
            scena_lab s;
            {
                VstupZRoury vstup(precti(cesta));
                ASSERT_TRUE(nactiScenuLab(jmeno, o, &s, &chyba)) << chyba;
            }
            EXPECT_EQ(z.vysledek, s.vysledek);
            EXPECT_EQ(z.hlaseni, s.hlaseni);
            ASSERT_EQ(z.poc, s.poc);
            for (int i = 0; i < z.poc; i++) {
                EXPECT_EQ(z.poradi[i], s.poradi[i]);
                EXPECT_EQ(z.mn[i].barva, s.mn[i].barva);
                EXPECT_EQ(z.mn[i].pocet_bodu, s.mn[i].pocet_bodu);
            }
        }
    }
}

TEST(LabCteniProud, FifoCekaNaPisareJakoCat) {
    // A FIFO is read as cat reads it: the lab waits for a writer that comes later,
    // reads what it writes, and the writer does not wait for ever either. timeout
    // ends a run that hangs; its 124 fails the test.
    const std::string cesta = SCENY + "prekryv.txt";
    Slozka d;
    const std::string fifo = d / "fifo";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    for (const std::string prikaz : {"check", "render", "time -n 1"}) {
        SCOPED_TRACE(prikaz);
        const std::string vystup = prikaz == "render" ? " -o '" + d / "r.png" + "'" : "";
        Vysledek v = spustPrikaz("timeout 20 sh -c '(sleep 1; cat \"$1\" > \"$2\") & \"$3\" " + prikaz + " \"$2\"" +
                                 vystup + "; k=$?; wait; exit $k' sh '" + cesta + "' '" + fifo + "' \"$LAB\"");
        EXPECT_EQ(0, v.kod) << v.err;
        EXPECT_EQ("", v.err);
        if (prikaz == "check") {
            EXPECT_EQ(spustPrikaz("\"$LAB\" check '" + cesta + "'").out, v.out);
        }
    }

    // Ctrl-C ends the wait for a writer that never comes.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int nic = open("/dev/null", O_WRONLY);
        dup2(nic, 1);
        dup2(nic, 2);
        execl(KRESLO_LAB, KRESLO_LAB, "check", fifo.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    usleep(300 * 1000);
    int stav = 0;
    EXPECT_EQ(0, waitpid(pid, &stav, WNOHANG)) << "the lab waits for a writer";
    kill(pid, SIGINT);
    pid_t konec = 0;
    for (int i = 0; i < 200 && konec == 0; i++) {
        konec = waitpid(pid, &stav, WNOHANG);
        if (konec == 0) usleep(25 * 1000);
    }
    if (konec == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &stav, 0);
        FAIL() << "SIGINT did not end the wait";
    }
    EXPECT_TRUE(WIFSIGNALED(stav) && WTERMSIG(stav) == SIGINT) << stav;
}

TEST(LabCteniProud, ZpravaJmenujeSkutecnouPricinu) {
    // Each message names the cause of its own failing call, never an error left
    // over from an earlier one.
    Slozka d;
    const std::string slozka = d / "slozka";
    fs::create_directory(slozka);
    const std::string zamceny = d.zapis("zamceny.txt", "3\n0 0 1\n1 0 1\n0 1 1\n");
    chmod(zamceny.c_str(), 0);
    struct {
        std::string cesta;
        std::string pricina;
    } pripady[] = {
        {d / "neni.txt", std::strerror(ENOENT)},
        {slozka, std::strerror(EISDIR)},
        {d / "neni.txt/x", std::strerror(ENOENT)},
        {d.zapis("soubor", "x") + "/x", std::strerror(ENOTDIR)},
    };
    for (const auto &p : pripady) {
        Vysledek v = spust({"check", p.cesta});
        EXPECT_EQ(2, v.kod) << p.cesta;
        EXPECT_EQ("kreslostroj-lab: " + p.cesta + ": cannot be read (" + p.pricina + ")\n", v.err);
    }
    // Root reads every file; the case says something only for anyone else.
    if (geteuid() != 0) {
        Vysledek v = spust({"check", zamceny});
        EXPECT_EQ("kreslostroj-lab: " + zamceny + ": cannot be read (" + std::strerror(EACCES) + ")\n", v.err);
    }
}

TEST(LabCteniProud, PametovyProudKteryNelzeOtevritJeChyba) {
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuZTextu("t", "3\n0 0 1\n10 0 1\n0 10 1\n", nullptr, &s, &chyba));
    EXPECT_EQ(1, s.poc);
    fmemopen_selze = true;
    bool ok = nactiScenuZTextu("generated", "3\n0 0 1\n10 0 1\n0 10 1\n", nullptr, &s, &chyba);
    fmemopen_selze = false;
    EXPECT_FALSE(ok);
    EXPECT_EQ(0, s.poc);
    EXPECT_EQ("generated: cannot be read from memory (" + std::string(std::strerror(ENOMEM)) + ")", chyba);
}
