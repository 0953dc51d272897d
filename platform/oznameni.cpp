// The native build's notices: nobody around the program listens (platform/oznameni.h).
#include "platform/oznameni.h"

void oznam(const oznameni &) {}
