#pragma once

#include <cstdint>
#include <string>

namespace tevano {

// A picture shown by a control: one cell of an image, or the whole image stretched over the
// control. `source` names the image ("202" for a skin holder, "but3" for a transport picture);
// "" shows none.
struct PictureCell {
    std::string source;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool stretch = false;

    bool operator==(const PictureCell&) const = default;
};

// What the logic reads and writes of one control on a form. Positions are pixels inside the
// control's container; colours are 0x00BBGGRR as the rest of the system keeps them.
struct Control {
    bool Visible = true;
    bool Enabled = true;
    std::string Caption;
    std::string ToolTipText;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    uint32_t ForeColor = 0xFFFFFF;
    uint32_t BackColor = 0x000000;
    bool AutoSize = false;
    PictureCell Picture;
    // A check box's state: 1 checked, 0 not.
    int Value = 0;
    // A label fills its background only when opaque (1); its text is left (0),
    // right (1) or centred (2).
    int BackStyle = 0;
    int Alignment = 0;

    void Move(int left, int top) {
        Left = left;
        Top = top;
    }
    void Move(int left, int top, int width, int height) {
        Left = left;
        Top = top;
        Width = width;
        Height = height;
    }
};

}  // namespace tevano
