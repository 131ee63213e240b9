#pragma once

namespace tevano {

enum class WindowState { Normal, Minimized, Maximized };

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The main window as the window system sees it. Sizes are pixels of the window's inner area
// (the window has no system frame).
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    virtual PixelSize WorkArea() const = 0;
    virtual PixelSize ScreenSize() const = 0;

    virtual WindowState State() const = 0;
    virtual void SetState(WindowState state) = 0;

    virtual void SetSize(int width, int height) = 0;
    virtual void MoveTo(int left, int top) = 0;

    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    virtual void SetTopmost(bool on) = 0;
    // Mouse-pointer constants: 0 default, 6 NE-SW, 7 N-S, 8 NW-SE, 9 W-E.
    virtual void SetCursor(int mousePointer) = 0;
    // The system's own move and size loops; `hitTest` is a border code 10-17.
    virtual void StartSystemMove() = 0;
    virtual void StartSystemResize(int hitTest) = 0;
};

}  // namespace tevano
