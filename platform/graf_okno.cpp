// The window driver: the 640x480 screen in an SDL2 window, scaled up by a whole
// factor where the desktop is large, sharp (nearest neighbour). The framebuffer of
// palette indices is turned into 32-bit pixels once per frame (only its changed rows
// when a drawing is shown as it happens) and goes through a streaming texture. Keys typed in the window come out with the console's codes;
// on X11 the display's connection tells graphics when events have come.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fronta_klaves.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole.h"

#if defined(__SANITIZE_ADDRESS__)
#define KRESLO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRESLO_ASAN 1
#endif
#endif
#ifdef KRESLO_ASAN
// Sanitizer builds: the session bus library that SDL loads keeps a buffer it never
// gives back; that is not ours to mend, and it must not fail every run.
extern "C" const char *__lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {

constexpr int SIRKA = 640, VYSKA = 480;

SDL_Window *okno = nullptr;
SDL_Renderer *kreslic = nullptr;
SDL_Texture *textura = nullptr;

// Keys waiting to be read.
fronta_klaves fronta;

void doFronty(int kod) { frontaVloz(&fronta, &kod, 1); }

// The window closed: Escape, and graphics is told it came from the window.
void zavrenoOknem() {
    doFronty(KL_ESCAPE);
    grafZavrenoOknem();
}

// --- a window that another program destroys.
bool zniceno = false;          // the open window was destroyed by another program
bool ohlaseno = false;         // ... and that went into the key queue

#if defined(SDL_VIDEO_DRIVER_X11)
// X11: Xlib's default error handler ends the process at the first error, and every
// call SDL makes on a window that is gone is one (BadWindow, BadDrawable). Our
// handler takes an error about our window as the news that it is gone, and hands
// every other error on to the handler that was there. The window's DestroyNotify
// tells the same when SDL makes no call on it meanwhile.
using x_obsluha = int (*)(Display *, XErrorEvent *);
x_obsluha predchozi_obsluha = nullptr;
Display *x_displej = nullptr;  // the display of the open window
int (*x_sync)(Display *, int) = nullptr;   // Xlib's XSync
Window x_okno = 0;             // the open window's X id, 0 when none or not X11
Window x_mrtve = 0;            // a destroyed window of ours: its late errors too

// Keys that were down when the window opened, by X key code, until they are let go.
// The X server repeats a key held down into whichever window has the focus, and a
// key can stay down for good: a program that sends a press to our window (xdotool
// --window) and then its release finds the window gone, as the press closed it,
// and the release is lost. The repeats of such a key are no key typed into this
// picture, so they are not taken; a synthetic press (sent to the window, not
// typed) is no repeat, and counts.
char x_drzene[32];
bool x_zahodit = false;        // the SDL events of the last X key event are not taken
int (*x_klavesy)(Display *, char *) = nullptr;   // Xlib's XQueryKeymap

int xChyba(Display *d, XErrorEvent *e) {
    if (e->resourceid != 0 && (e->resourceid == x_okno || e->resourceid == x_mrtve)) {
        if (e->resourceid == x_okno) zniceno = true;
        return 0;
    }
    return predchozi_obsluha ? predchozi_obsluha(d, e) : 0;
}

// Starts watching the new window. The handler is set anew at every window: SDL puts
// back the handler it found when its video ends.
void hlidejOkno() {
    x_okno = 0;
    x_displej = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(okno, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Xlib is loaded already, by SDL: only its error handler setter and XSync are wanted.
    void *x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    using nastavovac = x_obsluha (*)(x_obsluha);
    nastavovac nastav = x11 ? reinterpret_cast<nastavovac>(dlsym(x11, "XSetErrorHandler")) : nullptr;
    x_sync = x11 ? reinterpret_cast<int (*)(Display *, int)>(dlsym(x11, "XSync")) : nullptr;
    x_klavesy = x11 ? reinterpret_cast<int (*)(Display *, char *)>(dlsym(x11, "XQueryKeymap")) : nullptr;
    if (x11) dlclose(x11);
    memset(x_drzene, 0, sizeof x_drzene);
    x_zahodit = false;
    if (!nastav || !x_sync) return;
    if (x_klavesy) x_klavesy(info.info.x11.display, x_drzene);
    x_obsluha byla = nastav(xChyba);
    if (byla != xChyba) predchozi_obsluha = byla;
    x_displej = info.info.x11.display;
    x_okno = info.info.x11.window;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// A display system's own event: our window destroyed? A key held down since before
// the window opened: a repeat of it, or it let go? SDL hands each X event on first
// and then the events it makes of it (a key down, its text).
void udalostSystemu(const SDL_SysWMmsg *m) {
    x_zahodit = false;
    if (!m || m->subsystem != SDL_SYSWM_X11 || x_okno == 0) return;
    const XEvent &e = m->msg.x11.event;
    if (e.type == DestroyNotify && e.xdestroywindow.window == x_okno) zniceno = true;
    if ((e.type == KeyPress || e.type == KeyRelease) && !e.xkey.send_event && e.xkey.keycode < 256) {
        char &bajt = x_drzene[e.xkey.keycode / 8];
        const char bit = static_cast<char>(1 << (e.xkey.keycode % 8));
        if (e.type == KeyRelease) bajt = static_cast<char>(bajt & ~bit);
        else x_zahodit = (bajt & bit) != 0;
    }
}

// The SDL events of a repeat of a key held down since before the window opened.
bool zahodKlavesu() { return x_zahodit; }

// The window has the focus: a held key that was let go while another window had
// it is held no more.
void klavesyPriFokusu() {
    if (!x_displej || !x_klavesy) return;
    char dole[32];
    x_klavesy(x_displej, dole);
    for (int i = 0; i < 32; i++) x_drzene[i] = static_cast<char>(x_drzene[i] & dole[i]);
}

// After the window was destroyed by SDL: the errors of its last requests come back
// now, while our handler can still tell they are about this window (SDL puts Xlib's
// own handler back when its video ends).
void dokonciZavreni() {
    if (x_displej && x_okno) x_sync(x_displej, 0);
    if (zniceno) x_mrtve = x_okno;
    x_okno = 0;
    x_displej = nullptr;
}
#else
void hlidejOkno() {}
void udalostSystemu(const SDL_SysWMmsg *) {}
bool zahodKlavesu() { return false; }
void klavesyPriFokusu() {}
void dokonciZavreni() {}
#endif

// The descriptor that becomes readable when the window's events come: the X
// display's connection. -1 elsewhere: Wayland's key repeat, for one, is made by SDL
// as time passes, with nothing on any descriptor, so the keys are taken every 10 ms.
int popisovacUdalosti() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(okno, &info) && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

// SDL's video stays up once a window has opened: the next drawing opens its window
// at once, and the display libraries SDL loads stay loaded until the process ends.
bool video_bezi = false;

void zavriOkno() {
    if (textura) SDL_DestroyTexture(textura);
    if (kreslic) SDL_DestroyRenderer(kreslic);
    if (okno) SDL_DestroyWindow(okno);
    textura = nullptr;
    kreslic = nullptr;
    okno = nullptr;
}

void ukonciVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    video_bezi = false;
}

int (*okno_start_videa)(void) = oknoStartVidea;

// A display that is set and answers may still refuse a connection now and then
// when it is busy (the X server's socket gives EAGAIN), and SDL's video start gives
// up at once: a display that is there is tried this many times, this long apart
// (about half a second in all), before another driver is left to show the picture.
constexpr int POKUSU_VIDEA = 5;
constexpr int PRODLEVA_VIDEA_MS = 100;

// Whether the display named by the environment can be there at all: a local X
// display has its socket, a Wayland display its socket in the runtime folder. A
// remote X display, a driver the user chose, and whatever cannot be checked count
// as there.
bool displejJeTam(const char *x11, const char *wayland, bool zvolil) {
    if (zvolil) return true;
    auto existuje = [](const std::string &cesta) { return access(cesta.c_str(), F_OK) == 0; };
    if (x11 && *x11) {
        std::string d = x11;
        if (d.rfind("unix:", 0) == 0) d.erase(0, 4);
        if (d[0] != ':') return true;   // over the network
        std::string cislo = d.substr(1, d.find('.') == std::string::npos ? std::string::npos : d.find('.') - 1);
        if (existuje("/tmp/.X11-unix/X" + cislo)) return true;
    }
    if (wayland && *wayland) {
        const char *beh = getenv("XDG_RUNTIME_DIR");
        if (wayland[0] == '/') return existuje(wayland);
        if (!beh || !*beh) return true;
        return existuje(std::string(beh) + "/" + wayland);
    }
    return false;
}

// The reason with SDL's own words for it, when it has any.
void duvodSdl(const char *co, bool ohlasit = false) {
    std::string d = co;
    const char *proc = SDL_GetError();
    if (proc && *proc) d += std::string(" (") + proc + ")";
    if (ohlasit) grafDuvodKOhlaseni(d.c_str());
    else grafDuvod(d.c_str());
}

void prekresli() {
    if (zniceno) return;   // nothing to draw on
    SDL_RenderClear(kreslic);
    SDL_RenderCopy(kreslic, textura, nullptr, nullptr);
    SDL_RenderPresent(kreslic);
}

int okno_otevri(int *s, int *v) {
    // Our own keys and Ctrl-C: SDL must not take SIGINT/SIGTERM, so that the
    // console's handler still gives the terminal back.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char *uzivatel = getenv("SDL_VIDEODRIVER");
    bool zvolil = uzivatel && *uzivatel;
    const char *x11 = getenv("DISPLAY");
    const char *wayland = getenv("WAYLAND_DISPLAY");
    bool je_x11 = x11 && *x11, je_wayland = wayland && *wayland;
    if (!zvolil && !je_x11 && !je_wayland) {
        grafDuvod("window: no display, neither DISPLAY nor WAYLAND_DISPLAY is set");
        return grNotDetected;
    }
    // Unless the user chose, SDL tries only the display systems that are there, so
    // that a display that cannot be reached fails here instead of falling back.
    if (!zvolil) SDL_SetHint(SDL_HINT_VIDEODRIVER, je_x11 && je_wayland ? "x11,wayland" : je_x11 ? "x11" : "wayland");
    if (!video_bezi) {
        bool zkouset = displejJeTam(x11, wayland, zvolil);
        int vysledek = okno_start_videa();
        for (int pokus = 1; vysledek != 0 && zkouset && pokus < POKUSU_VIDEA; pokus++) {
            SDL_Quit();
            SDL_Delay(PRODLEVA_VIDEA_MS);
            vysledek = okno_start_videa();
        }
        if (vysledek != 0) {
            std::string co;
            if (zvolil)
                co = std::string("window: SDL's video driver ") + uzivatel + " cannot start";
            else if (je_x11 && je_wayland)
                co = std::string("window: neither the display ") + x11 + " nor " + wayland + " can be opened";
            else
                co = std::string("window: the display ") + (je_x11 ? x11 : wayland) + " cannot be opened";
            // A display that is there yet failed: if another driver shows the
            // picture, the user is told why there was no window.
            duvodSdl(co.c_str(), zkouset);
            SDL_Quit();
            return grNotDetected;
        }
        // With no real display SDL quietly falls back on its offscreen or dummy video
        // driver, whose window nobody sees: that is no display, unless the user chose
        // such a driver on purpose.
        const char *jmeno = SDL_GetCurrentVideoDriver();
        if (!zvolil && jmeno && (strcmp(jmeno, "offscreen") == 0 || strcmp(jmeno, "dummy") == 0)) {
            grafDuvod((std::string("window: no display, SDL found only its ") + jmeno + " video driver").c_str());
            ukonciVideo();
            return grNotDetected;
        }
        video_bezi = true;
    }

    // The largest whole factor that leaves room for the desktop's panels and the
    // window's frame (about a tenth of the desktop).
    int faktor = 1;
    SDL_DisplayMode rezim;
    if (SDL_GetDesktopDisplayMode(0, &rezim) == 0) {
        int fx = rezim.w * 9 / 10 / SIRKA, fy = rezim.h * 9 / 10 / VYSKA;
        faktor = fx < fy ? fx : fy;
        if (faktor < 1) faktor = 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");   // nearest neighbour
    okno = SDL_CreateWindow("Kreslostroj", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            SIRKA * faktor, VYSKA * faktor, SDL_WINDOW_SHOWN);
    // The software renderer: one frame per drawing needs no GPU, and the pixels are
    // exactly the palette's whatever the graphics driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (okno) kreslic = SDL_CreateRenderer(okno, -1, SDL_RENDERER_SOFTWARE);
    if (kreslic) {
        SDL_RenderSetLogicalSize(kreslic, SIRKA, VYSKA);
        SDL_SetRenderDrawColor(kreslic, 0, 0, 0, 255);
        // Indexed textures are refused by the renderers: 32-bit pixels instead.
        textura = SDL_CreateTexture(kreslic, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, SIRKA, VYSKA);
    }
    if (!textura) {
        duvodSdl("window: it cannot be created on the display");
        zavriOkno();
        return grNotDetected;
    }
    // The screen starts cleared to colour 0.
    void *mista;
    int rozestup;
    if (SDL_LockTexture(textura, nullptr, &mista, &rozestup) == 0) {
        for (int y = 0; y < VYSKA; y++)
            memset(static_cast<char *>(mista) + static_cast<ptrdiff_t>(y) * rozestup, 0,
                   static_cast<size_t>(SIRKA) * 4);
        SDL_UnlockTexture(textura);
    }
    zniceno = ohlaseno = false;
    hlidejOkno();
    grafUdalostiNa(popisovacUdalosti());
    prekresli();
    SDL_StartTextInput();
    frontaVyprazdni(&fronta);
    *s = SIRKA;
    *v = VYSKA;
    return grOk;
}

void okno_zobraz(const unsigned char *pix, int s, int v) {
    if (!textura || zniceno) return;
    // Only the rows that changed go into the texture; the window shows all of it.
    int od, po;
    grafZmeneneRadky(&od, &po);
    if (po > v) po = v;
    if (po > VYSKA) po = VYSKA;
    if (po <= od) return;
    SDL_Rect pas = {0, od, SIRKA, po - od};
    void *mista;
    int rozestup;
    if (SDL_LockTexture(textura, &pas, &mista, &rozestup) != 0) return;
    for (int y = od; y < po; y++) {
        uint32_t *radek = reinterpret_cast<uint32_t *>(static_cast<char *>(mista) +
                                                       static_cast<ptrdiff_t>(y - od) * rozestup);
        const unsigned char *zdroj = pix + static_cast<size_t>(y) * static_cast<size_t>(s);
        for (int x = 0; x < s && x < SIRKA; x++) radek[x] = 0xFF000000u | graf_paleta[zdroj[x] & 15];
    }
    SDL_UnlockTexture(textura);
    prekresli();
}

// PC scan codes of the extended keys, as the console gives them after a 0.
int kodRozsirene(SDL_Keycode k) {
    switch (k) {
    case SDLK_UP: return KL_NAHORU;
    case SDLK_DOWN: return KL_DOLU;
    case SDLK_LEFT: return KL_VLEVO;
    case SDLK_RIGHT: return KL_VPRAVO;
    case SDLK_HOME: return KL_HOME;
    case SDLK_END: return KL_END;
    case SDLK_PAGEUP: return KL_PGUP;
    case SDLK_PAGEDOWN: return KL_PGDN;
    case SDLK_INSERT: return KL_INSERT;
    case SDLK_DELETE: return KL_DELETE;
    case SDLK_F1: return KL_F1;
    case SDLK_F2: return KL_F2;
    case SDLK_F3: return KL_F3;
    case SDLK_F4: return KL_F4;
    case SDLK_F5: return KL_F5;
    case SDLK_F6: return KL_F6;
    case SDLK_F7: return KL_F7;
    case SDLK_F8: return KL_F8;
    case SDLK_F9: return KL_F9;
    case SDLK_F10: return KL_F10;
    case SDLK_F11: return KL_F11;
    case SDLK_F12: return KL_F12;
    default: return -1;
    }
}

int okno_klavesa() {
    int k = frontaVyber(&fronta);
    if (k >= 0) return k;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            zavrenoOknem();   // closing the window counts as a key press (Escape)
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                zavrenoOknem();
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                     e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                prekresli();   // uncovered: the texture still holds the frame
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                klavesyPriFokusu();
            break;
        case SDL_SYSWMEVENT:
            udalostSystemu(e.syswm.msg);
            break;
        case SDL_TEXTINPUT:
            // Characters as typed, with shift and the keyboard layout: the bytes
            // of the text, as the terminal would deliver them.
            if (zahodKlavesu()) break;
            {
                int bajty[sizeof e.text.text];
                int n = 0;
                for (const char *c = e.text.text; *c; c++) bajty[n++] = static_cast<unsigned char>(*c);
                frontaVloz(&fronta, bajty, n);
            }
            break;
        case SDL_KEYDOWN: {
            if (zahodKlavesu()) break;
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                doFronty(KL_ENTER);
            } else if (k == SDLK_ESCAPE) {
                doFronty(KL_ESCAPE);
            } else if (k == SDLK_BACKSPACE) {
                doFronty(KL_BACKSPACE);
            } else if (k == SDLK_TAB) {
                doFronty(KL_TAB);
            } else if ((e.key.keysym.mod & KMOD_CTRL) && k >= SDLK_a && k <= SDLK_z) {
                doFronty(static_cast<int>(k - SDLK_a + 1));   // no text event for Ctrl
            } else {
                int sken = kodRozsirene(k);
                const int kody[2] = {0, sken};
                if (sken >= 0) frontaVloz(&fronta, kody, 2);
            }
            break;
        }
        default:
            break;
        }
    }
    // A window destroyed by another program counts as closed, as a closed window
    // does (Escape), once.
    if (zniceno && !ohlaseno) {
        ohlaseno = true;
        zavrenoOknem();
    }
    return frontaVyber(&fronta);
}

void okno_zavri() {
    SDL_StopTextInput();
    zavriOkno();
    dokonciZavreni();
    bool bylo_zniceno = zniceno;
    // Events of the closed window (its last keys, its close) must not reach the
    // next one.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    frontaVyprazdni(&fronta);
    zniceno = ohlaseno = false;
    // After a window destroyed under it, SDL's state of the display is not to be
    // trusted: the video starts afresh at the next drawing.
    if (bylo_zniceno) ukonciVideo();
}

} // namespace

int oknoStartVidea() { return SDL_InitSubSystem(SDL_INIT_VIDEO); }

void nastavStartVidea(int (*start)(void)) {
    if (video_bezi) ukonciVideo();
    okno_start_videa = start ? start : oknoStartVidea;
}

const graf_ovladac graf_okno = {"window", okno_otevri, okno_zobraz, okno_klavesa, okno_zavri};
