#pragma once

#include <array>

namespace tevano {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

struct FramePiece {
    PixelRect source;       // inside the 80 × 108 frame template
    PixelRect destination;  // inside the window
};

// The window frame as eight stretched pieces of the template, in drawing order, for a window
// of w × h pixels. The template's centre is not used.
std::array<FramePiece, 8> FramePieces(int w, int h);

struct RoundRegion {
    PixelRect bounds;
    int ellipseWidth;
    int ellipseHeight;
};

// The rounded outline the window is clipped to, from its size in twips.
RoundRegion WindowRoundRegion(int widthTwips, int heightTwips);

}  // namespace tevano
