// The key wait of the menu and of every screen below it, and what the end of the
// input means for the run.
#pragma once

// Every key wait of the menu and its commands: the first code of cekejNaStisk (0 for
// an extended key, whose second code is read too). When the input has ended no key
// will come, and the run ends here as on quit (code 0), the screen left as it is.
int cekejNaKlavesu();
// The same end after a command below the menu gave up its wait for a key because
// the input had ended (the prompt returned, the renderer failed): nothing when the
// input goes on.
void konecPriKonciVstupu();
