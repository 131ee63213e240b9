#pragma once

namespace tevano {

// Width in pixels of the band along the window's edges that resizes it.
constexpr int kEdgeBand = 3;

// Border codes as the window system numbers them.
enum HitTestCode : int {
    kHitNone = 0,
    kHitCaption = 2,
    kHitLeft = 10,
    kHitRight = 11,
    kHitTop = 12,
    kHitTopLeft = 13,
    kHitTopRight = 14,
    kHitBottom = 15,
    kHitBottomLeft = 16,
    kHitBottomRight = 17,
};

struct EdgeHit {
    int cursor;  // mouse-pointer constant
    int code;    // HitTestCode

    bool operator==(const EdgeHit&) const = default;
};

// Which border a point of the window's inner area (w × h pixels) lies on; first match wins.
EdgeHit HitTestEdge(int x, int y, int w, int h);

// Whether a point lies strictly inside the band-free inner rectangle.
bool InsideInnerRect(int x, int y, int w, int h);

}  // namespace tevano
