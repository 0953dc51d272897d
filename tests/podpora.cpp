#include "podpora.h"

#include "platform/system.h"

namespace {
[[noreturn]] void vyhod(int kod) { throw KonecProcesu{kod}; }
} // namespace

void zachytavejKonec() { nastavKonec(vyhod); }
