// kreslostroj-lab's command line as a user and a script meet it: mistyped commands,
// "-" for standard input and output, the renderers' forms and the work counts, and
// outputs that fight back (a full device, a pipe nobody reads, a file with other
// links, a signal in the middle of a write).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "lab/lab.h"
#include "lab/radka.h"
#include "platform/hodiny.h"
#include "render/algoritmy.h"

namespace fs = std::filesystem;

namespace {

const std::string SCENY = std::string(KRESLO_ZDROJ) + "/scenes/";

std::string obsah(const fs::path &p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A test's own folder, the lab's working directory, removed after the test.
class LabRadka : public ::testing::Test {
protected:
    fs::path d;
    void SetUp() override {
        char sablona[] = "/tmp/lab_prikazy.XXXXXX";
        d = mkdtemp(sablona);
    }
    void TearDown() override {
        std::error_code e;
        fs::remove_all(d, e);
    }
    std::string soubor(const std::string &jmeno, const std::string &text) const {
        std::ofstream(d / jmeno, std::ios::binary) << text;
        return (d / jmeno).string();
    }
    std::vector<std::string> soubory() const {
        std::vector<std::string> v;
        for (const auto &e : fs::directory_iterator(d)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }

    struct beh {
        int kod = -1;       // exit code, or 128 + the signal that ended it
        long max_kb = 0;    // the largest resident size it reached
        std::string out, err;
    };
    // Runs the lab in the folder; stdin from vstup, stdout into vystup ("" for a file
    // read back).
    beh spust(const std::vector<std::string> &argumenty, const std::string &vystup = "",
              const std::string &vstup = "/dev/null") const {
        const std::string out = vystup.empty() ? (d / ".out").string() : vystup, err = (d / ".err").string();
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(d.c_str()) != 0) _exit(127);
            int i = open(vstup.c_str(), O_RDONLY), o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(i, 0);
            dup2(o, 1);
            dup2(e, 2);
            // A run that blocks is ended (SIGALRM survives exec), so a hang fails
            // the test instead of stopping it.
            alarm(60);
            std::vector<char *> a{const_cast<char *>(KRESLO_LAB)};
            for (const std::string &x : argumenty) a.push_back(const_cast<char *>(x.c_str()));
            a.push_back(nullptr);
            execv(KRESLO_LAB, a.data());
            _exit(127);
        }
        int stav = 0;
        rusage r{};
        wait4(pid, &stav, 0, &r);
        beh b;
        b.kod = WIFEXITED(stav) ? WEXITSTATUS(stav) : 128 + WTERMSIG(stav);
        b.max_kb = r.ru_maxrss;
        if (vystup.empty()) b.out = obsah(out);
        b.err = obsah(err);
        fs::remove(d / ".out");
        fs::remove(d / ".err");
        return b;
    }
};

std::string sloupec(const std::string &csv, const std::string &jmeno, size_t radek = 1) {
    std::vector<std::vector<std::string>> r;
    std::stringstream s(csv);
    for (std::string l; std::getline(s, l);) {
        r.emplace_back();
        std::stringstream p(l);
        for (std::string c; std::getline(p, c, ',');) r.back().push_back(c);
    }
    if (r.size() <= radek) return "?";
    auto i = std::find(r[0].begin(), r[0].end(), jmeno);
    if (i == r[0].end()) return "no column " + jmeno;
    size_t k = static_cast<size_t>(i - r[0].begin());
    return k < r[radek].size() ? r[radek][k] : "?";
}

} // namespace

// ------------------------------------------------------ the command line ----

TEST_F(LabRadka, PouhaChybaJeChybaPouziti) {
    const std::string scena = SCENY + "prekryv.txt";
    struct {
        std::vector<std::string> argumenty;
        const char *v_chybach;
    } pripady[] = {
        // A mistyped command names itself and the commands there are.
        {{"rendr", "x.txt"}, "unknown command rendr; the commands are check, render, diff, time, sweep, generate"},
        // Sizes beyond int do not wrap into a small one.
        {{"render", scena, "-s", "4294967936x480", "-o", "o.png"}, "--size: '4294967936x480'"},
        {{"render", scena, "-s", "640x4294967776", "-o", "o.png"}, "--size"},
        {{"time", scena, "-s", "640x480", "-s", "99999999999x1"}, "--size: '99999999999x1'"},
        {{"sweep", scena, "--sizes", "40x30,4294967336x30", "-o", "s.svg"}, "--sizes: '4294967336x30'"},
        {{"sweep", "--polygons", "4294967297", "-o", "s.svg"}, "4294967297"},
        // A form is one of those there are; render draws one.
        {{"render", scena, "--form", "both", "-o", "o.png"}, "--form"},
        {{"time", scena, "--form", "quick"}, "--form"},
        {{"sweep", scena, "--measure", "work", "--form", "fast", "-o", "s.svg"}, "--form"},
        {{"sweep", scena, "--measure", "speed", "-o", "s.svg"}, "--measure"},
        // Standard input is read once.
        {{"time", "-", "-"}, "standard input can be read once"},
        // The plot on stdout leaves the CSV nowhere to go; two outputs into one file.
        {{"sweep", scena, "-o", "-"}, "--csv FILE"},
        {{"sweep", scena, "-o", "-", "--csv", "-"}, "same file"},
        {{"sweep", scena, "-o", "s.svg", "--csv", "s.svg"}, "same file"},
        {{"sweep", scena, "-o", "s.svg", "--csv", "./s.svg"}, "same file"},
        // A folder is no output, and nothing is written before that is known.
        {{"sweep", scena, "--sizes", "40x30", "-n", "1", "-o", "s.svg", "--csv", "."}, ".: cannot be written"},
        {{"render", scena, "-o", "."}, ".: cannot be written"},
    };
    for (const auto &p : pripady) {
        std::string a;
        for (const std::string &x : p.argumenty) a += x + " ";
        SCOPED_TRACE(a);
        beh b = spust(p.argumenty);
        EXPECT_EQ(2, b.kod) << b.err;
        EXPECT_NE(std::string::npos, b.err.find(p.v_chybach)) << b.err;
        EXPECT_EQ(std::vector<std::string>{}, soubory()) << "an output was written";
    }
}

TEST_F(LabRadka, PomlckaJeStandardniVstupAVystup) {
    const std::string scena = SCENY + "prekryv.txt";
    // render -o - writes the PNG to stdout and no file named "-"; a scene of - is
    // read from stdin.
    beh b = spust({"render", scena, "-s", "64x48", "-o", "-"});
    EXPECT_EQ(0, b.kod) << b.err;
    EXPECT_EQ(0u, b.out.rfind("\x89PNG\r\n", 0));
    spust({"render", scena, "-s", "64x48", "-o", "r.png"});
    EXPECT_EQ(obsah(d / "r.png"), b.out);
    fs::remove(d / "r.png");
    EXPECT_EQ(b.out, spust({"render", "-", "-s", "64x48", "-o", "-"}, "", scena).out);
    EXPECT_EQ(spust({"check", scena}).out, spust({"check", "-"}, "", scena).out);
    // diff -o - keeps stdout a PNG: the counts go to stderr.
    b = spust({"diff", scena, "-s", "64x48", "-o", "-"});
    EXPECT_EQ(0, b.kod) << b.err;
    EXPECT_EQ(0u, b.out.rfind("\x89PNG\r\n", 0));
    EXPECT_NE(std::string::npos, b.err.find("differing")) << b.err;
    // generate and sweep's plot likewise.
    b = spust({"generate", "--seed", "3", "-o", "-"});
    EXPECT_EQ(0, b.kod) << b.err;
    EXPECT_EQ(spust({"generate", "--seed", "3"}).out, b.out);
    b = spust({"sweep", scena, "--sizes", "40x30", "-n", "1", "-o", "-", "--csv", "s.csv"});
    EXPECT_EQ(0, b.kod) << b.err;
    EXPECT_NE(std::string::npos, b.out.find("</svg>"));
    EXPECT_EQ((std::vector<std::string>{"s.csv"}), soubory());
}

TEST_F(LabRadka, CheckTiskneNuluBezZnamenka) {
    // The plane through the origin has d = -(n . A) = -0.
    beh b = spust({"check", soubor("nula.txt", "3\n0 0 0\n10 0 0\n0 10 0\n")});
    EXPECT_EQ(0, b.kod) << b.err;
    EXPECT_EQ(std::string::npos, b.out.find("-0")) << b.out;
    EXPECT_NE(std::string::npos, b.out.find("(0, 0, 100) ")) << b.out;
    EXPECT_NE(std::string::npos, b.out.find(" 0  yes\n")) << b.out;
}

// ----------------------------------------------------- forms and work ----

TEST_F(LabRadka, FormyKresliStejneAPraceSeVypise) {
    const std::string scena = SCENY + "patnact.txt";
    // The engineered form draws the lecture form's picture.
    for (const char *prikaz : {"render", "diff"}) {
        SCOPED_TRACE(prikaz);
        beh a = spust({prikaz, scena, "-s", "97x61", "-o", "-"});
        beh b = spust({prikaz, scena, "-s", "97x61", "--form", "fast", "-o", "-"});
        EXPECT_EQ(0, b.kod) << b.err;
        EXPECT_EQ(a.out, b.out);
    }

    // The work counts are those of the observer's count of one lecture drawing.
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(scena, nullptr, &s, &chyba)) << chyba;
    prace_kresleni p;
    ASSERT_TRUE(spoctiPraci(s, 160, 120, &p, &chyba)) << chyba;
    ASSERT_GT(p.zbuf.bunek_prosle, 0);
    ASSERT_GT(p.vid2.polorovin, 0);

    beh b = spust({"time", scena, "-s", "160x120", "-n", "2", "--csv", "--form", "both"});
    ASSERT_EQ(0, b.kod) << b.err;
    for (const char *c : {"zbuf_median_ms", "zbuf_fast_median_ms", "vid2_median_ms", "vid2_fast_median_ms",
                          "ratio", "fast_ratio", "zbuf_speedup", "vid2_speedup"})
        EXPECT_NE('n', sloupec(b.out, c)[0]) << c << "\n" << b.out;
    EXPECT_EQ(std::to_string(p.zbuf.radku), sloupec(b.out, "zbuf_rows"));
    EXPECT_EQ(std::to_string(p.zbuf.rozpeti), sloupec(b.out, "zbuf_spans"));
    EXPECT_EQ(std::to_string(p.zbuf.bunek_prosle), sloupec(b.out, "zbuf_cells_walked"));
    EXPECT_EQ(std::to_string(p.zbuf.deleni), sloupec(b.out, "zbuf_depth_divisions"));
    EXPECT_EQ(std::to_string(p.zbuf.bunek_zapsane), sloupec(b.out, "zbuf_cells_written"));
    EXPECT_EQ(std::to_string(p.zbuf.pixelu), sloupec(b.out, "zbuf_pixels"));
    EXPECT_EQ(std::to_string(p.vid2.paru), sloupec(b.out, "vid2_pairs_tested"));
    EXPECT_EQ(std::to_string(p.vid2.polorovin), sloupec(b.out, "vid2_halfplane_tests"));
    EXPECT_EQ(std::to_string(p.vid2.hloubek), sloupec(b.out, "vid2_depth_computations"));
    EXPECT_EQ(std::to_string(p.vid2.pixelu), sloupec(b.out, "vid2_pixels"));

    // The default CSV starts as it always did (scripts read its columns by place).
    b = spust({"time", scena, "-s", "160x120", "-n", "1", "--csv"});
    EXPECT_EQ(0u, b.out.rfind("scene,width,height,n,zbuf_min_ms,zbuf_median_ms,zbuf_max_ms,vid2_min_ms,"
                              "vid2_median_ms,vid2_max_ms,ratio,zbuf_ns_per_pixel,vid2_ns_per_pixel,zbuf_rows,"));
    // JSON nests the counts under the algorithm, the fast form's times under "fast".
    b = spust({"time", scena, "-s", "160x120", "-n", "1", "--json", "--form", "both"});
    EXPECT_NE(std::string::npos, b.out.find("\"work\": {\"rows\": " + std::to_string(p.zbuf.radku) + ", ")) << b.out;
    EXPECT_NE(std::string::npos, b.out.find("\"work\": {\"pairs_tested\": " + std::to_string(p.vid2.paru))) << b.out;
    EXPECT_NE(std::string::npos, b.out.find("\"fast\": {\"min_ms\": ")) << b.out;
    EXPECT_NE(std::string::npos, b.out.find("\"fast_ratio\": ")) << b.out;
    // The table shows them too, and so does the wide one.
    b = spust({"time", scena, "-s", "160x120", "-n", "1"});
    EXPECT_NE(std::string::npos, b.out.find("cells walked")) << b.out;
    EXPECT_NE(std::string::npos, b.out.find(" " + std::to_string(p.vid2.polorovin) + "\n")) << b.out;
    b = spust({"time", scena, "-s", "160x120", "-n", "1", "--wide"});
    EXPECT_NE(std::string::npos, b.out.find(" " + std::to_string(p.vid2.polorovin) + " ")) << b.out;

    // sweep --measure work plots each algorithm's cost; its CSV has every count.
    b = spust({"sweep", scena, "--sizes", "160x120,320x240", "--measure", "work", "-o", "w.svg"});
    ASSERT_EQ(0, b.kod) << b.err;
    EXPECT_EQ(std::to_string(p.zbuf.bunek_prosle), sloupec(b.out, "zbuf_cells_walked")) << b.out;
    EXPECT_EQ("no column zbuf_median_ms", sloupec(b.out, "zbuf_median_ms"));
    const std::string svg = obsah(d / "w.svg");
    for (const char *t : {"Work of a drawing against the screen size", "zbuf cells walked", "vid2 half-plane tests"})
        EXPECT_NE(std::string::npos, svg.find(t)) << t;
    // --form both times four series.
    b = spust({"sweep", scena, "--sizes", "40x30", "-n", "1", "--form", "both", "-o", "t.svg"});
    ASSERT_EQ(0, b.kod) << b.err;
    EXPECT_NE('n', sloupec(b.out, "vid2_fast_median_ms")[0]) << b.out;
    EXPECT_NE(std::string::npos, obsah(d / "t.svg").find("vid2 fast"));
}

// ------------------------------------------------------------ progress ----

TEST(LabPostup, PruhJdePodleKresleni) {
    EXPECT_EQ("[####################                    ]  50% 30/60 drawings", textPostupu(30, 60));
    EXPECT_EQ("[                                        ]   0% 0/7 drawings", textPostupu(0, 7));
    EXPECT_EQ("[########################################] 100% 7/7 drawings", textPostupu(7, 7));
    // Every drawing counts: a measurement's warm-ups and its counted drawing too.
    volby_mereni o;
    o.n = 10;
    o.formy[FORMA_RYCHLA] = true;
    EXPECT_EQ(4 * 11 + 2, kresleniMereni(o));
}

// The clock of the time command's run below: every reading is 100 ms after the last,
// so the run "takes" over a second after a few drawings however fast they are.
int64_t tiky_behu = 0;
int64_t dalsiTik() { return tiky_behu += 100; }
const hodiny_ovladac hodiny_behu = {"test", dalsiTik, 1000.0, nullptr, nullptr};

// The bytes a terminal got, as the screen shows them: carriage return, line feed and
// erase to the end of the line, the only controls the bar and the table use.
std::vector<std::string> obrazovkaZ(const std::string &bajty) {
    std::vector<std::string> radky(1);
    size_t sloupec = 0;
    for (size_t k = 0; k < bajty.size(); k++) {
        std::string &r = radky.back();
        if (bajty.compare(k, 3, "\x1b[K") == 0) {
            r.resize(std::min(r.size(), sloupec));
            k += 2;
        } else if (bajty[k] == '\r') {
            sloupec = 0;
        } else if (bajty[k] == '\n') {
            radky.emplace_back();
            sloupec = 0;
        } else {
            if (r.size() <= sloupec) r.resize(sloupec + 1, ' ');
            r[sloupec++] = bajty[k];
        }
    }
    return radky;
}

TEST(LabPostup, TabulkaNezacinaZaPruhem) {
    // time on a terminal, its clock the test's: the bar is shown on stderr, and it
    // is gone before the table, which starts at the start of a line.
    int master = -1, slave = -1;
    winsize w{};
    w.ws_col = 200;
    w.ws_row = 50;
    ASSERT_EQ(0, openpty(&master, &slave, nullptr, nullptr, &w));
    const std::string terminal = ttyname(slave);
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child runs the command in-process, its standard streams reopened on the
        // terminal (so stdout is line-buffered, as a terminal's is).
        close(master);
        if (chdir(SCENY.c_str()) != 0 || !std::freopen(terminal.c_str(), "w", stdout) ||
            !std::freopen(terminal.c_str(), "w", stderr))
            _exit(127);
        close(slave);
        nastavHodiny(&hodiny_behu);
        labZacni();
        CLI::App app;
        zalozLab(app, "test");
        registrujTime(app);
        const char *argv[] = {"kreslostroj-lab", "time", "prekryv.txt", "-s", "40x30", "-n", "20"};
        _exit(spustLab(app, static_cast<int>(std::size(argv)), const_cast<char **>(argv)));
    }
    close(slave);
    std::string bajty;
    char b[4096];
    for (ssize_t n; (n = read(master, b, sizeof b)) > 0;) bajty.append(b, static_cast<size_t>(n));
    close(master);
    int stav = 0;
    ASSERT_EQ(pid, waitpid(pid, &stav, 0));
    ASSERT_TRUE(WIFEXITED(stav));
    ASSERT_EQ(0, WEXITSTATUS(stav)) << bajty;

    // The bar was there, up to its last drawing.
    EXPECT_NE(std::string::npos, bajty.find("[####")) << bajty;
    EXPECT_NE(std::string::npos, bajty.find("] 100% 44/44 drawings")) << bajty;
    // And the screen at the end shows none of it.
    const std::vector<std::string> radky = obrazovkaZ(bajty);
    bool hlavicka = false;
    for (const std::string &r : radky) {
        EXPECT_EQ(std::string::npos, r.find('#')) << r;
        hlavicka = hlavicka || r.rfind("scene ", 0) == 0;
    }
    EXPECT_TRUE(hlavicka) << bajty;
}

// ------------------------------------------------ outputs that fight back ----

TEST_F(LabRadka, PlnyStandardniVystupJeChyba) {
    const std::string scena = SCENY + "prekryv.txt";
    const std::vector<std::vector<std::string>> pripady = {
        {"generate"},
        {"check", scena},
        {"time", scena, "-s", "40x30", "-n", "1"},
        {"time", scena, "-s", "40x30", "-n", "1", "--json"},
        {"sweep", scena, "--sizes", "40x30", "-n", "1", "-o", "s.svg"},
        {"diff", scena, "-s", "40x30", "-o", "d.png"},
        {"render", scena, "-s", "40x30", "-o", "-"},
        {"--help"},
    };
    for (const auto &a : pripady) {
        SCOPED_TRACE(a[0]);
        beh b = spust(a, "/dev/full");
        EXPECT_EQ(2, b.kod) << b.err;
        EXPECT_NE(std::string::npos, b.err.find("standard output: cannot be written")) << b.err;
    }
}

TEST_F(LabRadka, RouraBezCtenareNeceka) {
    const std::string roura = (d / "roura").string();
    ASSERT_EQ(0, mkfifo(roura.c_str(), 0600));
    for (const char *prikaz : {"render", "sweep"}) {
        SCOPED_TRACE(prikaz);
        beh b = spust({prikaz, SCENY + "prekryv.txt", "-o", "roura"});
        EXPECT_EQ(2, b.kod) << b.err;
        EXPECT_NE(std::string::npos, b.err.find("roura: cannot be written (no process reads the pipe)")) << b.err;
        EXPECT_EQ("", b.out) << "sweep measured before it knew";
        EXPECT_TRUE(fs::is_fifo(roura));
    }
    // With a reader the pipe gets the output.
    int fd = open(roura.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    beh b = spust({"sweep", SCENY + "prekryv.txt", "--sizes", "40x30", "-n", "1", "-o", "roura"});
    EXPECT_EQ(0, b.kod) << b.err;
    std::string svg(65536, '\0');
    ssize_t n = read(fd, svg.data(), svg.size());
    close(fd);
    svg.resize(n > 0 ? static_cast<size_t>(n) : 0);
    EXPECT_NE(std::string::npos, svg.find("</svg>")) << svg;
}

TEST_F(LabRadka, PrepsanySouborSiNechaPravaAOdkazy) {
    const std::string scena = SCENY + "prekryv.txt";
    // A private file stays private.
    soubor("tajny.png", "old");
    ASSERT_EQ(0, chmod((d / "tajny.png").c_str(), 0600));
    beh b = spust({"render", scena, "-s", "40x30", "-o", "tajny.png"});
    EXPECT_EQ(0, b.kod) << b.err;
    EXPECT_EQ(fs::perms(0600), fs::status(d / "tajny.png").permissions() & fs::perms::mask);
    EXPECT_EQ(0u, obsah(d / "tajny.png").rfind("\x89PNG", 0));
    // A file with another hard link is written in place: both names show the new
    // content, and they stay one file.
    soubor("a.txt", "old");
    fs::create_hard_link(d / "a.txt", d / "b.txt");
    b = spust({"generate", "--seed", "5", "-o", "b.txt"});
    EXPECT_EQ(0, b.kod) << b.err;
    EXPECT_EQ(spust({"generate", "--seed", "5"}).out, obsah(d / "a.txt"));
    EXPECT_EQ(2u, fs::hard_link_count(d / "a.txt"));
    EXPECT_EQ((std::vector<std::string>{"a.txt", "b.txt", "tajny.png"}), soubory());
}

TEST_F(LabRadka, SignalBehemZapisuNenechaDocasnySoubor) {
    // Every signal that ends the lab by its default action: sent by another process,
    // or raised by the write itself (SIGXFSZ past the file size limit).
    const struct {
        int sig;
        bool limitem;   // the child's file size limit raises it
    } pripady[] = {{SIGTERM, false}, {SIGINT, false},  {SIGHUP, false},  {SIGQUIT, false},
                   {SIGUSR1, false}, {SIGUSR2, false}, {SIGPIPE, false}, {SIGALRM, false},
                   {SIGXFSZ, true}};
    for (const auto &p : pripady) {
        SCOPED_TRACE(strsignal(p.sig));
        // A large picture: the PNG takes long enough to write that the signal comes
        // while its temporary file exists.
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(d.c_str()) != 0) _exit(127);
            int n = open("/dev/null", O_RDWR);
            dup2(n, 0);
            dup2(n, 1);
            dup2(n, 2);
            // The test's own runner may ignore some of them; a core dump would be a
            // file left in the folder.
            for (const auto &q : pripady) signal(q.sig, SIG_DFL);
            struct rlimit jadro {0, 0};
            setrlimit(RLIMIT_CORE, &jadro);
            if (p.limitem) {
                struct rlimit velikost {64 * 1024, 64 * 1024};
                setrlimit(RLIMIT_FSIZE, &velikost);
            }
            execl(KRESLO_LAB, KRESLO_LAB, "render", (SCENY + "patnact.txt").c_str(), "-s", "8192x8192", "--scale",
                  "2", "-o", "velky.png", static_cast<char *>(nullptr));
            _exit(127);
        }
        if (!p.limitem) {
            bool videt = false;
            for (int i = 0; i < 6000 && !videt; i++) {
                for (const std::string &j : soubory()) videt = videt || j.rfind(".velky.png.", 0) == 0;
                if (!videt) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_TRUE(videt) << "no temporary file was seen";
            kill(pid, p.sig);
        }
        int stav = 0;
        waitpid(pid, &stav, 0);
        EXPECT_TRUE(WIFSIGNALED(stav) && WTERMSIG(stav) == p.sig) << stav;
        EXPECT_EQ(std::vector<std::string>{}, soubory());
        for (const std::string &j : soubory()) fs::remove(d / j);   // the next case starts clean
    }
}

TEST_F(LabRadka, PametDrziJednuScenuNajednou) {
    // A scene of 15 polygons of 300 vertices, given 300 times: read one at a time,
    // the run's memory stays that of one scene, not of 300.
    beh g = spust({"generate", "--polygons", "15", "--vertices", "300", "-o", "velka.txt"});
    ASSERT_EQ(0, g.kod) << g.err;
    std::vector<std::string> a{"time"};
    a.insert(a.end(), 300, "velka.txt");
    for (const char *x : {"-s", "8x8", "-n", "1", "--csv"}) a.push_back(x);
    // Under the address sanitizer freed memory is held back in its quarantine; with
    // none, the run's size is the program's own (a build without it ignores this).
    const char *puvodni = std::getenv("ASAN_OPTIONS");
    const std::string asan = puvodni ? puvodni : "";
    setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "quarantine_size_mb=0").c_str(), 1);
    beh jedna = spust({"time", "velka.txt", "-s", "8x8", "-n", "1", "--csv"});
    beh mnoho = spust(a);
    if (puvodni) setenv("ASAN_OPTIONS", asan.c_str(), 1);
    else unsetenv("ASAN_OPTIONS");
    ASSERT_EQ(0, mnoho.kod) << mnoho.err;
    EXPECT_EQ(301, std::count(mnoho.out.begin(), mnoho.out.end(), '\n'));
    // Each copy of the scene holds over 100 kB of vertices and edges.
    EXPECT_LT(mnoho.max_kb, jedna.max_kb + 8 * 1024) << "one scene: " << jedna.max_kb << " kB";
}

// ------------------------------------------------- every algorithm ----

TEST_F(LabRadka, KazdyAlgoritmusKresliMeriAVykladaSe) {
    // Every algorithm of the table beyond zbuf and vid2, through the commands that
    // take -a: the picture, the comparison with its reference, its own work keys with
    // the operations, the maps and the pixel explained through the generic members.
    const std::string scena = SCENY + "pruniky.txt";
    scena_lab s;
    std::string chyba;
    ASSERT_TRUE(nactiScenuLab(scena, nullptr, &s, &chyba)) << chyba;
    for (int k = 2; k < pocet_algoritmu_zakryti; k++) {
        const algoritmus_zakryti &a = algoritmy_zakryti[k];
        SCOPED_TRACE(a.jmeno);
        beh b = spust({"render", scena, "-a", a.jmeno, "-s", "97x61", "-o", "a.png"});
        EXPECT_EQ(0, b.kod) << b.err;
        b = spust({"diff", scena, "-a", a.jmeno, "-s", "97x61", "-o", "d.png"});
        EXPECT_EQ(0, b.kod) << b.err;
        EXPECT_NE(std::string::npos, b.out.find("differing")) << b.out;
        int64_t pocty[MAX_CITACU];
        ASSERT_TRUE(spoctiPraciAlgoritmu(s, static_cast<algoritmus>(k), 97, 61, pocty, &chyba)) << chyba;
        b = spust({"time", scena, "-a", a.jmeno, "-s", "97x61", "-n", "1", "--csv"});
        ASSERT_EQ(0, b.kod) << b.err;
        const std::string j = a.jmeno;
        EXPECT_EQ(std::to_string(operaci(a, pocty)), sloupec(b.out, j + "_operations")) << b.out;
        for (int c = 0; c < a.pocet_citacu; c++)
            EXPECT_EQ(std::to_string(pocty[c]), sloupec(b.out, j + "_" + a.citace[c].klic)) << b.out;
        b = spust({"time", scena, "-a", a.jmeno, "-s", "97x61", "-n", "1", "--json"});
        EXPECT_NE(std::string::npos, b.out.find("\"operations\": " + std::to_string(operaci(a, pocty)))) << b.out;
        for (const char *co : {"depth", "work"}) {
            b = spust({"render", scena, "-a", a.jmeno, "--show", co, "-s", "97x61", "-o", "m.png"});
            EXPECT_EQ(0, b.kod) << co << ": " << b.err;
        }
        b = spust({"explain", scena, "-a", a.jmeno, "-s", "97x61", "--pixel", "48,30", "--json"});
        EXPECT_EQ(0, b.kod) << b.err;
        EXPECT_NE(std::string::npos, b.out.find("\"algorithm\": \"" + j + "\"")) << b.out;
        // No fast form, and no row buffer to plot: usage errors that say why.
        b = spust({"render", scena, "-a", a.jmeno, "--form", "fast", "-o", "f.png"});
        EXPECT_EQ(2, b.kod);
        EXPECT_NE(std::string::npos, b.err.find(j)) << b.err;
        b = spust({"explain", scena, "-a", a.jmeno, "--row", "10", "-o", "r.svg"});
        EXPECT_EQ(2, b.kod);
        EXPECT_NE(std::string::npos, b.err.find("--row")) << b.err;
    }
    // Every counter has its heading for people in both languages.
    for (const texty_lab *t : {&texty_lab_en, &texty_lab_cs})
        for (int k = 0; k < pocet_algoritmu_zakryti; k++)
            for (int c = 0; c < algoritmy_zakryti[k].pocet_citacu; c++) {
                bool ma = false;
                for (const text_klice &x : t->klice_prace) ma = ma || std::string(x.klic) == algoritmy_zakryti[k].citace[c].klic;
                EXPECT_TRUE(ma) << algoritmy_zakryti[k].citace[c].klic << " has no heading";
            }
    // -a all measures every one, zbuf and vid2 included, under their own keys.
    beh b = spust({"time", scena, "-a", "all", "-s", "41x31", "-n", "1", "--csv"});
    ASSERT_EQ(0, b.kod) << b.err;
    for (int k = 0; k < pocet_algoritmu_zakryti; k++)
        EXPECT_NE('n', sloupec(b.out, std::string(algoritmy_zakryti[k].jmeno) + "_operations")[0]) << b.out;
}
