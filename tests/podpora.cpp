#include "podpora.h"

#include "platform/konzole.h"

namespace {
[[noreturn]] void vyhod(int kod) { throw KonecProcesu{kod}; }
} // namespace

void zachytavejKonec() { nastavKonec(vyhod); }
