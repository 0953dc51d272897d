// The window end to end, under a virtual X server of its own: Z opens a 640x480
// window whose pixels are the renderer's picture, a key typed into the window
// closes it and the menu is back in the terminal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole.h"
#include "render/render.h"
#include "scene/scena.h"
#include "pty_harness.h"
#include "vzor.h"

namespace {

const std::string MENU = "<K> - konec programu";

bool naCeste(const char *program) {
    std::string prikaz = std::string("command -v ") + program + " >/dev/null 2>&1";
    return system(prikaz.c_str()) == 0;
}

// A child process started with fork/exec; killed and reaped when it goes.
struct Potomek {
    pid_t pid = -1;
    ~Potomek() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            for (int i = 0; i < 50; i++) {
                if (waitpid(pid, nullptr, WNOHANG) == pid) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Starts Xvfb on a display number it picks itself (-displayfd); the number, or -1.
int spustXvfb(Potomek *x, const char *obrazovka) {
    int roura[2];
    if (pipe(roura) != 0) return -1;
    x->pid = fork();
    if (x->pid == 0) {
        // The server goes with the test even when the test is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(roura[0]);
        int nul = open("/dev/null", O_RDWR);
        dup2(nul, 0);
        dup2(nul, 1);
        dup2(nul, 2);
        std::string fd = std::to_string(roura[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", obrazovka, "-nolisten",
               "tcp", "-noreset", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(roura[1]);
    std::string cislo;
    pollfd p{roura[0], POLLIN, 0};
    auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < konec) {
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        if (read(roura[0], &c, 1) != 1) break;
        if (c == '\n') break;
        cislo += c;
    }
    close(roura[0]);
    return cislo.empty() ? -1 : atoi(cislo.c_str());
}

// Output of an X client run on the display, with a time limit.
std::string vystup(const std::string &displej, const std::string &prikaz) {
    std::string s;
    FILE *f = popen(("DISPLAY=" + displej + " timeout 3 " + prikaz + " 2>/dev/null").c_str(), "r");
    if (!f) return s;
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
    pclose(f);
    return s;
}

// The renderer's 640x480 picture as RGB bytes.
std::string cekanyObraz(const Vzor &v) {
    std::string rgb;
    for (unsigned char i : nakresliVPameti(v, true, 640, 480)) {
        unsigned int c = graf_paleta[i];
        rgb += static_cast<char>((c >> 16) & 255);
        rgb += static_cast<char>((c >> 8) & 255);
        rgb += static_cast<char>(c & 255);
    }
    return rgb;
}

// The renderer's picture scaled up by a whole factor, nearest neighbour.
std::string zvetseny(const std::string &rgb, int faktor) {
    std::string s;
    s.reserve(rgb.size() * static_cast<size_t>(faktor * faktor));
    for (int y = 0; y < 480 * faktor; y++)
        for (int x = 0; x < 640 * faktor; x++)
            s.append(rgb, static_cast<size_t>(((y / faktor) * 640 + x / faktor) * 3), 3);
    return s;
}

// True while less than ms have passed since od.
bool vCase(std::chrono::steady_clock::time_point od, int ms) {
    return std::chrono::steady_clock::now() - od < std::chrono::milliseconds(ms);
}

// Waits until the window shows the picture; the number of pixels that differ.
size_t cekejNaObraz(pty_terminal &t, const std::string &d, const std::string &okno,
                    const std::string &cekane, int sirka, std::string *zprava) {
    std::string videne;
    for (auto od = std::chrono::steady_clock::now(); vCase(od, 8000);) {
        videne = vystup(d, "import -window " + okno + " -depth 8 rgb:-");
        if (videne == cekane) return 0;
        t.cti(100);
    }
    if (videne.size() != cekane.size()) {
        *zprava = "captured " + std::to_string(videne.size()) + " bytes";
        return cekane.size() / 3;
    }
    size_t ruznych = 0, prvni = 0;
    for (size_t i = 0; i < cekane.size(); i++)
        if (videne[i] != cekane[i] && ruznych++ == 0) prvni = i / 3;
    *zprava = "first different pixel at x " + std::to_string(prvni % static_cast<size_t>(sirka)) +
              ", y " + std::to_string(prvni / static_cast<size_t>(sirka));
    return ruznych;
}

// The program on the display d, in a pseudo-terminal.
spusteni naDispleji(const std::string &d) {
    spusteni s;
    s.cwd = KRESLO_ZDROJ "/scenes";
    s.prostredi = {"DISPLAY=" + d, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    return s;
}

// From the menu: the sample scene loaded, and the menu is back.
void nactiScenu(pty_terminal *t, const Vzor &vzor) {
    ASSERT_TRUE(t->cekejNaText(MENU)) << vypisObrazovky(*t);
    t->posli("s");
    ASSERT_TRUE(t->cekejNaText("Zadej jmeno souboru")) << vypisObrazovky(*t);
    t->posli(vzor.jmeno + "\r");
    ASSERT_TRUE(t->cekejNaText(MENU)) << vypisObrazovky(*t);
}

// Waits for the program's window to be shown: its id, "" when none came.
std::string cekejNaOkno(pty_terminal &t, const std::string &d) {
    std::string okno;
    for (auto od = std::chrono::steady_clock::now(); okno.empty() && vCase(od, 10000);) {
        t.cti(50);
        okno = vystup(d, "xdotool search --onlyvisible --name '^Kreslostroj$'");
        okno = okno.substr(0, okno.find('\n'));
    }
    return okno;
}

// Waits until no window of the program is shown; true when it went.
bool cekejNaZavreni(pty_terminal &t, const std::string &d) {
    for (auto od = std::chrono::steady_clock::now(); vCase(od, 10000);) {
        t.cti(50);
        if (vystup(d, "xdotool search --onlyvisible --name '^Kreslostroj$'").empty()) return true;
    }
    return false;
}

// Each test runs the program on a virtual X server of its own: the server, its
// display's name and the program in a pseudo-terminal with the sample scene loaded.
// The program goes before the server (members go in reverse order).
class OknoPodXvfb : public ::testing::Test {
protected:
    // The tools the tests drive the window with. CI installs them, so there a
    // missing tool is a failure, not a skip.
    void SetUp() override {
        if (!naCeste("Xvfb") || !naCeste("xdotool") || !naCeste("import")) {
            if (getenv("CI")) FAIL() << "needs xvfb, xdotool and imagemagick";
            GTEST_SKIP() << "needs xvfb, xdotool and imagemagick";
        }
        ASSERT_TRUE(nactiVzorovouScenu(&vzor)) << "no sample scene in scenes/";
    }

    // Starts the server with a screen of the given size ("1024x768x24") and the
    // program on it, with argv when given, and loads the sample scene.
    void spustSeScenou(const char *obrazovka, std::vector<std::string> argv = {}) {
        const int displej = spustXvfb(&xvfb, obrazovka);
        ASSERT_GE(displej, 0) << "Xvfb did not start";
        d = ":" + std::to_string(displej);
        spusteni sp = naDispleji(d);
        if (!argv.empty()) sp.argv = std::move(argv);
        t = spust(sp);
        ASSERT_NO_FATAL_FAILURE(nactiScenu(&t, vzor));
    }

    // One drawing in a window on a virtual screen of the given size, where the
    // window should come up scaled by faktor.
    void kresleniVOkne(const char *obrazovka, int faktor);

    Vzor vzor;
    Potomek xvfb;
    std::string d;
    pty_terminal t;
};

void OknoPodXvfb::kresleniVOkne(const char *obrazovka, int faktor) {
    ASSERT_NO_FATAL_FAILURE(spustSeScenou(obrazovka));
    t.posli("z");

    // The window appears ...
    std::string okno = cekejNaOkno(t, d);
    ASSERT_FALSE(okno.empty()) << "no window\n" << vypisObrazovky(t);
    const int sirka = 640 * faktor, vyska = 480 * faktor;
    std::string rozmer = vystup(d, "xdotool getwindowgeometry " + okno);
    EXPECT_NE(rozmer.find("Geometry: " + std::to_string(sirka) + "x" + std::to_string(vyska)),
              std::string::npos)
        << rozmer;

    // ... and shows the picture, sharp, once the renderer is done.
    const std::string cekane = zvetseny(cekanyObraz(vzor), faktor);
    std::string zprava;
    EXPECT_EQ(cekejNaObraz(t, d, okno, cekane, sirka, &zprava), 0u) << zprava;

    // Hidden and shown again, the window draws its picture anew.
    vystup(d, "xdotool windowunmap --sync " + okno);
    vystup(d, "xdotool windowmap --sync " + okno);
    EXPECT_EQ(cekejNaObraz(t, d, okno, cekane, sirka, &zprava), 0u) << "after uncovering: " << zprava;

    // A key typed into the window ends the display.
    vystup(d, "xdotool windowfocus --sync " + okno + " key --delay 50 x");
    EXPECT_TRUE(cekejNaZavreni(t, d)) << "the window is still there";
    ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST_F(OknoPodXvfb, ZOtevreOknoSObrazemKlavesaHoZavre) { kresleniVOkne("1024x768x24", 1); }

TEST_F(OknoPodXvfb, NaVelkePloseZvetseneCelymNasobkem) { kresleniVOkne("2560x1600x24", 3); }

TEST_F(OknoPodXvfb, OknoZniceneJinymProgramemJeZavrene) {
    // Another program destroys the window while the picture is shown: that counts as
    // the window closed, the menu is back, and the next drawings open working windows.
    ASSERT_NO_FATAL_FAILURE(spustSeScenou("1024x768x24"));
    const std::string cekane = cekanyObraz(vzor);
    std::string zprava;

    for (int kolo = 0; kolo < 2; kolo++) {
        SCOPED_TRACE("destroyed window " + std::to_string(kolo + 1));
        t.posli("z");
        std::string okno = cekejNaOkno(t, d);
        ASSERT_FALSE(okno.empty()) << "no window\n" << vypisObrazovky(t);
        EXPECT_EQ(cekejNaObraz(t, d, okno, cekane, 640, &zprava), 0u) << zprava;
        t.cti(300);   // the program waits for a key now
        vystup(d, "xdotool windowclose " + okno);
        ASSERT_TRUE(cekejNaZavreni(t, d));
        // The menu's text stays on the terminal while a window is shown: that the
        // menu reads keys again shows in its answer to C, the timing report.
        t.cti(300);
        ASSERT_EQ(t.cekejNaKonec(0), -1) << "the program ended\n" << vypisObrazovky(t);
        t.posli("c");
        ASSERT_TRUE(t.cekejNaText("Stiskni cokoliv pro navrat do menu.")) << vypisObrazovky(t);
        t.posli("x");
        ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
    }

    // The next window works as ever: it stays, shows the picture, and a key closes it.
    t.posli("z");
    std::string okno = cekejNaOkno(t, d);
    ASSERT_FALSE(okno.empty()) << "no window\n" << vypisObrazovky(t);
    EXPECT_EQ(cekejNaObraz(t, d, okno, cekane, 640, &zprava), 0u) << zprava;
    t.cti(500);
    EXPECT_FALSE(vystup(d, "xdotool search --onlyvisible --name '^Kreslostroj$'").empty())
        << "the window closed by itself";
    vystup(d, "xdotool windowfocus --sync " + okno + " key --delay 50 x");
    EXPECT_TRUE(cekejNaZavreni(t, d)) << "the window is still there";
    ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST_F(OknoPodXvfb, PoSyntetickeKlavesePristiOknoCekaNaSvou) {
    // A key sent to the window by xdotool's --window closes that window alone: each
    // of three pictures in a row stays until its own key comes. xdotool presses the
    // key through the X server (the window has the focus) and, as the window is gone
    // by then, sends the release to the window that no longer exists, which fails:
    // the server holds the key down for the rest of the run and repeats it into
    // every window that gets the focus. So each picture gets a key of its own: a
    // press of a key that is held down cannot be told from its repeat.
    ASSERT_NO_FATAL_FAILURE(spustSeScenou("1024x768x24"));
    const std::string cekane = cekanyObraz(vzor);
    std::string zprava;

    const char *const klavesy[] = {"space", "x", "Return"};
    for (int obraz = 0; obraz < 3; obraz++) {
        SCOPED_TRACE("picture " + std::to_string(obraz + 1));
        t.posli("z");
        std::string okno = cekejNaOkno(t, d);
        ASSERT_FALSE(okno.empty()) << "no window\n" << vypisObrazovky(t);
        EXPECT_EQ(cekejNaObraz(t, d, okno, cekane, 640, &zprava), 0u) << zprava;
        t.cti(500);   // the program waits for a key now
        ASSERT_FALSE(vystup(d, "xdotool search --onlyvisible --name '^Kreslostroj$'").empty())
            << "the window closed before its key";
        vystup(d, "xdotool key --window " + okno + " " + klavesy[obraz]);
        ASSERT_TRUE(cekejNaZavreni(t, d)) << "the window is still there";
        ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
        // Long enough for the server to repeat a key held down (it starts after
        // 660 ms): the next window is open while the repeats come.
        t.cti(1000);
    }
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

TEST_F(OknoPodXvfb, AnimaceCastecnyObrazKlavesaCelyDalsiZavre) {
    // --animate: the window shows the picture growing from the top over the blank
    // screen; a key typed into the window shows the finished picture at once and the
    // window stays; the next key closes it. Closing the window instead closes it.
    ASSERT_NO_FATAL_FAILURE(spustSeScenou("1024x768x24", {KRESLO_BIN, "--animate=40"}));   // about 19 s a drawing
    const std::string cekane = cekanyObraz(vzor);
    t.posli("z");
    std::string okno = cekejNaOkno(t, d);
    ASSERT_FALSE(okno.empty()) << "no window\n" << vypisObrazovky(t);

    // Rows 0..hotovych-1 as the finished picture has them, with colour among them;
    // below them (the row being shown aside) black where the picture is not.
    constexpr size_t RADEK = 640 * 3;
    auto radekJe = [&](const std::string &v, size_t y) { return v.compare(y * RADEK, RADEK, cekane, y * RADEK, RADEK) == 0; };
    auto cerny = [&](const std::string &v, size_t y) {
        return std::all_of(v.begin() + static_cast<long>(y * RADEK), v.begin() + static_cast<long>((y + 1) * RADEK),
                           [](char c) { return c == 0; });
    };
    std::string videne;
    size_t hotovych = 0;
    bool castecny = false;
    for (auto od = std::chrono::steady_clock::now(); !castecny && vCase(od, 10000);) {
        t.cti(100);
        videne = vystup(d, "import -window " + okno + " -depth 8 rgb:-");
        if (videne.size() != cekane.size()) continue;
        hotovych = 0;
        while (hotovych < 480 && radekJe(videne, hotovych)) hotovych++;
        bool s_barvou = false, zbyva = false, pod_cerno = true;
        for (size_t y = 0; y < hotovych; y++) s_barvou = s_barvou || !cerny(cekane, y);
        for (size_t y = hotovych + 1; y < 480; y++) {
            pod_cerno = pod_cerno && cerny(videne, y);
            zbyva = zbyva || !cerny(cekane, y);
        }
        castecny = s_barvou && zbyva && pod_cerno;
    }
    ASSERT_TRUE(castecny) << "no partial picture: " << hotovych << " rows as finished, captured "
                          << videne.size() << " bytes";

    vystup(d, "xdotool windowfocus --sync " + okno + " key --delay 50 x");
    std::string zprava;
    EXPECT_EQ(cekejNaObraz(t, d, okno, cekane, 640, &zprava), 0u) << zprava;
    t.cti(500);
    ASSERT_FALSE(vystup(d, "xdotool search --onlyvisible --name '^Kreslostroj$'").empty())
        << "the first key closed the window";
    vystup(d, "xdotool windowfocus --sync " + okno + " key --delay 50 space");
    EXPECT_TRUE(cekejNaZavreni(t, d)) << "the window is still there";
    ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);

    // A window destroyed during the animation closes the picture as a closed window
    // always does: the menu reads keys again (its answer to C shows it).
    t.posli("z");
    okno = cekejNaOkno(t, d);
    ASSERT_FALSE(okno.empty()) << "no window\n" << vypisObrazovky(t);
    t.cti(500);
    vystup(d, "xdotool windowclose " + okno);
    ASSERT_TRUE(cekejNaZavreni(t, d));
    t.posli("c");
    ASSERT_TRUE(t.cekejNaText("Stiskni cokoliv pro navrat do menu.")) << vypisObrazovky(t);
    t.posli("x");
    ASSERT_TRUE(t.cekejNaText(MENU)) << vypisObrazovky(t);
    t.posli("k");
    EXPECT_EQ(t.cekejNaKonec(), 0);
}

} // namespace
