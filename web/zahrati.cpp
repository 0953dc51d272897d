// Warming the renderers up before the first drawing that is timed.
//
// In the web page the program is WebAssembly, and the browser first runs each
// function from a quickly made translation; only a function that has run for a while
// is compiled again, optimised, in the background. Without a warm-up the user's first
// drawings would be timed in the quick translation, several times slower than the
// later ones, and the first timing report would compare the two algorithms unfairly.
#include "web/zahrati.h"

#include "platform/grafika.h"
#include "platform/konzole.h"
#include "render/render.h"

namespace {

// Two overlapping polygons in tilted planes: every step of both algorithms runs
// (spans, depth tests won and lost, pixels inside and outside).
bod3d ctverec[] = {{0, 0, 0}, {100, 0, 10}, {100, 80, 20}, {0, 80, 10}};
bod3d trojuhelnik[] = {{30, 20, 30}, {130, 30, 0}, {60, 110, 5}};

} // namespace

extern "C" void zahrejRenderery(int rychle) {
    // Only while no graphics screen is open (getmaxx() is then -1): putpixel then
    // writes nowhere, so the drawings change nothing that is shown.
    if (getmaxx() >= 0) return;
    mnohouhelnik mn[2];
    if (!utvorMnohouhelnik(ctverec, 4, &mn[0])) return;
    if (!utvorMnohouhelnik(trojuhelnik, 3, &mn[1])) {
        uvolni(mn[0].pol);
        return;
    }
    mn[0].barva = 1;
    mn[1].barva = 2;
    // At the page's screen size, once each. The browser optimises a function once it
    // has done enough work, in the background, and a drawing in progress goes on in
    // the code it started with: the page calls this until the calls stop getting faster.
    const renderery &r = rychle ? renderery_rychle : renderery_vyklad;
    r.zbuf(mn, 2, 639, 479);
    r.vid2(mn, 2, 639, 479);
    uvolni(mn[0].pol);
    uvolni(mn[1].pol);
}
