// The drivers of the web page's build: the page's terminal widget is the console,
// and its canvas the one graphics screen there is.
#include "platform/graf_ovladac.h"
#include "platform/konzole_ovladac.h"

const konzole_ovladac *const konzole_vychozi = &konzole_web;

const graf_ovladac *const graf_vychozi[] = {&graf_web};
const int graf_vychozich = sizeof graf_vychozi / sizeof graf_vychozi[0];
