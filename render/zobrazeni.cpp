// The view mapping from screen pixels to the scene's plane 0xy.
#include "render/render.h"

void urciMaxima(const mnohouhelnik *mn, int pocetmnoh, float *max, float *may,
                float *mix, float *miy, float *miz) {
    // Start from polygon 0 (and visit it again below, which changes nothing).
    *mix = static_cast<float>(mn[0].mix);
    *max = static_cast<float>(mn[0].max);
    *miy = static_cast<float>(mn[0].miy);
    *may = static_cast<float>(mn[0].may);
    *miz = static_cast<float>(mn[0].miz);
    for (int k = 0; k < pocetmnoh; k++) {
        if (mn[k].mix < *mix) *mix = static_cast<float>(mn[k].mix);
        if (mn[k].max > *max) *max = static_cast<float>(mn[k].max);
        if (mn[k].miy < *miy) *miy = static_cast<float>(mn[k].miy);
        if (mn[k].may > *may) *may = static_cast<float>(mn[k].may);
        if (mn[k].miz < *miz) *miz = static_cast<float>(mn[k].miz);
    }
}

void urciKoef(const mnohouhelnik *mn, int pocetmnoh, float maxx, float maxy,
              float *krok, float *Ox, float *Oy, float *miz) {
    float max, may, mix, miy;
    urciMaxima(mn, pocetmnoh, &max, &may, &mix, &miy, miz);

    // Centre of the integer bounding box.
    float delkax = max - mix;
    float Sx = delkax / 2 + mix;
    float delkay = may - miy;
    float Sy = may - delkay / 2;

    // One step for both axes, the larger of the two, so that the whole box fits into
    // 1/1.1 of the screen on the axis that sets it (a margin of about 4.5 % a side).
    // The factor is a double: the product and the quotient are formed in double and
    // only the quotient is rounded to float.
    float krokx = static_cast<float>(static_cast<double>(delkax) * 1.1 / static_cast<double>(maxx));
    float kroky = static_cast<float>(static_cast<double>(delkay) * 1.1 / static_cast<double>(maxy));
    *krok = krokx > kroky ? krokx : kroky;

    // Column maxx/2 stands for Sx and row maxy/2 for Sy; y grows upwards, so row 0
    // is the top of the box.
    *Ox = Sx - (maxx / 2) * *krok;
    *Oy = (maxy / 2) * *krok + Sy;
}
