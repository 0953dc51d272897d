// Shared test support: catching the end of the process in-process.
#pragma once

// Thrown by the test's end-of-process hook instead of exiting.
struct KonecProcesu {
    int kod;
};

// Makes ukonci() throw KonecProcesu{kod} instead of exiting.
void zachytavejKonec();
