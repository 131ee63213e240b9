#pragma once

#include <cstdint>

namespace tevano {

struct Rgb {
    int red;
    int green;
    int blue;
};

// Colours are stored as 0x00BBGGRR; this is the one place that turns them into components.
inline Rgb ToRgb(uint32_t bgr) {
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
            static_cast<int>((bgr >> 16) & 0xFF)};
}

}  // namespace tevano
