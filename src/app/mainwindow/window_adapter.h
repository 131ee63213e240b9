/*
 * Declares the core's window-system interface over MainWindow, which owns the adapter and is
 * reached through a pointer the adapter does not own. The adapter also keeps the topmost setting
 * last asked for, which topmost() reports, and the normal geometry from before the last maximize.
 */
#pragma once

#include <QRect>

#include "core/platform/window_system.h"

namespace tevano::app {

class MainWindow;

// The window system as the core sees it, over the main window's widget and its screen.
class WindowAdapter : public tevano::WindowSystem {
public:
    explicit WindowAdapter(MainWindow* window) : m_window(window) {}

    tevano::PixelSize WorkArea() const override;
    tevano::PixelSize ScreenSize() const override;
    tevano::WindowState State() const override;
    void SetState(tevano::WindowState state) override;
    void SetSize(int width, int height) override;
    void MoveTo(int left, int top) override;
    bool IsVisible() const override;
    void Show() override;
    void Hide() override;
    void SetTopmost(bool on) override;
    void SetCursor(int mousePointer) override;
    void StartSystemMove() override;
    void StartSystemResize(int hitTest) override;

    bool topmost() const { return m_topmost; }

private:
    MainWindow* m_window;
    bool m_topmost = false;
    QRect m_normal;
};

}  // namespace tevano::app
