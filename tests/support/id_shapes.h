#pragma once

#include <string>

// The shape of a fallback machine identifier: 11 to 17 decimal digits.
inline bool IsFallbackId(const std::string& id) {
    if (id.size() < 11 || id.size() > 17) return false;
    for (const char c : id) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// "" or two-digit hexadecimal groups joined by ":".
inline bool IsHardwareAddress(const std::string& text) {
    if (text.empty()) return true;
    if (text.size() % 3 != 2) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (i % 3 == 2 ? c != ':' : !hex) return false;
    }
    return true;
}
