// Base64: see base64.h.
#include "platform/base64.h"

#include <cstdint>

namespace {

const char base64_znaky[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string base64(const unsigned char *d, size_t n) {
    std::string s;
    s.reserve((n + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < n; i += 3) {
        uint32_t w = (uint32_t{d[i]} << 16) | (uint32_t{d[i + 1]} << 8) | d[i + 2];
        s += base64_znaky[(w >> 18) & 63];
        s += base64_znaky[(w >> 12) & 63];
        s += base64_znaky[(w >> 6) & 63];
        s += base64_znaky[w & 63];
    }
    if (i < n) {
        uint32_t w = uint32_t{d[i]} << 16;
        if (i + 1 < n) w |= uint32_t{d[i + 1]} << 8;
        s += base64_znaky[(w >> 18) & 63];
        s += base64_znaky[(w >> 12) & 63];
        s += i + 1 < n ? base64_znaky[(w >> 6) & 63] : '=';
        s += '=';
    }
    return s;
}
