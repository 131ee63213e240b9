#include "core/mainwindow/frame_pieces.h"

namespace tevano {

std::array<FramePiece, 8> FramePieces(int w, int h) {
    return {{
        {{0, 55, 35, 8}, {0, 55, 35, h - 55}},         // left edge
        {{45, 55, 35, 8}, {w - 35, 55, 35, h - 55}},   // right edge
        {{35, 63, 10, 45}, {35, h - 45, w - 70, 45}},  // bottom edge
        {{0, 63, 35, 45}, {0, h - 45, 35, 45}},        // bottom-left corner
        {{45, 63, 35, 45}, {w - 35, h - 45, 35, 45}},  // bottom-right corner
        {{40, 0, 10, 55}, {40, 0, w - 70, 55}},        // top edge
        {{0, 0, 40, 55}, {0, 0, 40, 55}},              // top-left corner
        {{50, 0, 30, 55}, {w - 30, 0, 30, 55}},        // top-right corner
    }};
}

RoundRegion WindowRoundRegion(int widthTwips, int heightTwips) {
    const int w = widthTwips / 15;
    const int h = heightTwips / 15;
    return {{0, 0, w + 1, h + 1}, 4, 4};
}

}  // namespace tevano
