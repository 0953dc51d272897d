// The pieces of text the lab's files are made of: strings escaped for XML (the SVG
// plots) and quoted for JSON, and numbers (with one decimal for SVG coordinates).
#include <cstdio>
#include <string>

#include "lab/lab.h"

std::string xml(const std::string &s) {
    std::string r;
    for (char c : s) {
        if (c == '&') r += "&amp;";
        else if (c == '<') r += "&lt;";
        else if (c == '>') r += "&gt;";
        else if (c == '"') r += "&quot;";
        else r += c;
    }
    return r;
}

std::string f1(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

std::string kratce(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

std::string jsonRetezec(const std::string &t) {
    std::string r = "\"";
    for (char c : t) {
        if (c == '"' || c == '\\') r += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            r += b;
        } else r += c;
    }
    return r + "\"";
}
