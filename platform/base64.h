// Base64 (the standard alphabet, padded with '='): the terminal picture driver's
// kitty images and the lab's pictures embedded in SVG as data addresses. In the
// platform's sources that every build compiles, so the web build has it too.
#pragma once

#include <cstddef>
#include <string>

// The n bytes at d in base64.
std::string base64(const unsigned char *d, size_t n);
