#include "ui/menu.h"

int main() { menu(); }
