#include "ui/menu.h"

#include "platform/konzole.h"

void menu() { ukonci(0); }
