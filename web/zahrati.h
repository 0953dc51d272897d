// The renderers' warm-up before the page's first timed drawing (web/zahrati.cpp).
#pragma once

// Warms the renderers up ("zahrej" = warm up): draws a small built-in scene at
// 639x479 with both renderers of one form (the engineered ones when rychle is not 0,
// else the lecture ones) while no graphics screen is open, so that nothing is shown;
// does nothing when one is open. The web page calls it before the menu starts, until
// the calls stop getting faster, so that the browser has optimised the renderers'
// code before the first drawing the user times. Built into the page only.
extern "C" void zahrejRenderery(int rychle);
