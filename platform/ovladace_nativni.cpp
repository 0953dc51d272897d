// The drivers of a native build: the console a run starts with and the graphics
// drivers of automatic detection, in the order tried, as it picks the best adapter:
// a window where a display is there, else the terminal the program runs in.
#include "platform/graf_ovladac.h"
#include "platform/konzole_ovladac.h"

const konzole_ovladac *const konzole_vychozi = &konzole_terminal;

const graf_ovladac *const graf_vychozi[] = {&graf_okno, &graf_terminal};
const int graf_vychozich = sizeof graf_vychozi / sizeof graf_vychozi[0];
