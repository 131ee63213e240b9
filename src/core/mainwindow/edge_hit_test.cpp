/*
 * Classifies a point against a 3-pixel band along the window's edges, testing the right edge and
 * its corners first, then the left, then the top and bottom.
 */
#include "core/mainwindow/edge_hit_test.h"

namespace tevano {

EdgeHit HitTestEdge(int x, int y, int w, int h) {
    const int b = kEdgeBand;
    const bool midY = b < y && y < h - b;
    const bool midX = b < x && x < w - b;
    // With w = 100 and h = 80, the point (98, 40) lies in the right band with y mid-height, so it
    // yields {9, kHitRight}.
    if (x >= w - b && midY) return {9, kHitRight};
    if (x >= w - b && y <= b) return {6, kHitTopRight};
    if (x >= w - b && y >= h - b) return {8, kHitBottomRight};
    if (x <= b && midY) return {9, kHitLeft};
    if (x <= b && y <= b) return {8, kHitTopLeft};
    if (x <= b && y >= h - b) return {6, kHitBottomLeft};
    if (midX && y <= b) return {7, kHitTop};
    if (midX && y >= h - b) return {7, kHitBottom};
    return {0, kHitNone};
}

bool InsideInnerRect(int x, int y, int w, int h) {
    const int b = kEdgeBand;
    // A point exactly on the band's inner boundary, such as x = 3, counts as an edge and not as
    // inside.
    return b < x && x < w - b && b < y && y < h - b;
}

}  // namespace tevano
