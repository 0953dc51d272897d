// The main menu: the spine of the program that owns all state of a run.
#pragma once

// Shows the menu, reads one key at a time and runs its commands; never returns.
// The process ends through the quit key (code 0) or a fatal error.
[[noreturn]] void menu();
