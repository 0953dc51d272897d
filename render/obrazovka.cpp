// Graphics start-up for the renderers.
#include "render/obrazovka.h"

#include "platform/grafika.h"
#include "platform/konzole.h"

int inicGraf() {
    int gr_driver = 0;   // automatic detection: the first driver that can open
    int gmode = 0;
    initgraph(&gr_driver, &gmode, "");
    int gerr = graphresult();
    if (gerr != grOk) {
        kchyba("%s", grapherrormsg(gerr));
        // Without graphics the program cannot do its work: a failure, so the exit
        // code says so (a zero code here would report the failure as success).
        ukonci(1);
    }
    // The viewport is the whole screen with clipping on: pixel coordinates are
    // screen coordinates.
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    return 1;
}
