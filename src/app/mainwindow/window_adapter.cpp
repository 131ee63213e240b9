/*
 * Carries out the core's window requests on MainWindow and its screen, taking the primary screen
 * when the widget has none. SetState remembers the geometry from before a maximize and restores it
 * on the way back to normal. Moves and resizes are offered to the window manager first. When the
 * platform has no native window or refuses, they fall back to the window's own pointer-following
 * mode.
 */
#include "app/mainwindow/window_adapter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "core/mainwindow/edge_hit_test.h"
#include "app/mainwindow/main_window.h"

namespace tevano::app {

namespace {

QScreen* ScreenOf(const QWidget* w) {
    QScreen* s = w->screen();
    return s ? s : QGuiApplication::primaryScreen();
}

// Corner codes give two edges. Any code not listed gives none, and StartSystemResize then does
// nothing.
Qt::Edges EdgesOf(int hitTest) {
    switch (hitTest) {
        case tevano::kHitLeft:
            return Qt::LeftEdge;
        case tevano::kHitRight:
            return Qt::RightEdge;
        case tevano::kHitTop:
            return Qt::TopEdge;
        case tevano::kHitBottom:
            return Qt::BottomEdge;
        case tevano::kHitTopLeft:
            return Qt::TopEdge | Qt::LeftEdge;
        case tevano::kHitTopRight:
            return Qt::TopEdge | Qt::RightEdge;
        case tevano::kHitBottomLeft:
            return Qt::BottomEdge | Qt::LeftEdge;
        case tevano::kHitBottomRight:
            return Qt::BottomEdge | Qt::RightEdge;
        default:
            return {};
    }
}

}  // namespace

tevano::PixelSize WindowAdapter::WorkArea() const {
    const QRect r = ScreenOf(m_window)->availableGeometry();
    return {r.width(), r.height()};
}

tevano::PixelSize WindowAdapter::ScreenSize() const {
    const QRect r = ScreenOf(m_window)->geometry();
    return {r.width(), r.height()};
}

tevano::WindowState WindowAdapter::State() const {
    if (m_window->isMinimized()) return tevano::WindowState::Minimized;
    if (m_window->isMaximized()) return tevano::WindowState::Maximized;
    return tevano::WindowState::Normal;
}

void WindowAdapter::SetState(tevano::WindowState state) {
    const bool wasMaximized = m_window->isMaximized();
    // The geometry is saved only on the way into maximized, so a second maximize keeps the first
    // normal geometry.
    if (state == tevano::WindowState::Maximized && !wasMaximized) m_normal = m_window->geometry();
    // Clears both size states and keeps the rest, such as full screen or active.
    Qt::WindowStates s = m_window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == tevano::WindowState::Minimized) s |= Qt::WindowMinimized;
    if (state == tevano::WindowState::Maximized) s |= Qt::WindowMaximized;
    m_window->setWindowState(s);
    // The state is ours at once, whatever the window manager does with it later.
    if (state == tevano::WindowState::Maximized && !m_window->isMinimized()) {
        m_window->setGeometry(ScreenOf(m_window)->availableGeometry());
    }
    // m_normal is invalid until a maximize has saved it, and until then the widget keeps whatever
    // size it has.
    if (state == tevano::WindowState::Normal && wasMaximized && m_normal.isValid()) {
        m_window->setGeometry(m_normal);
    }
}

void WindowAdapter::SetSize(int width, int height) {
    if (m_window->isMaximized()) return;
    m_window->resize(width, height);
}

void WindowAdapter::MoveTo(int left, int top) {
    // Positions count from the work area's corner: with the area at (0, 32), MoveTo(10, 10) puts
    // the window at (10, 42).
    const QRect area = ScreenOf(m_window)->availableGeometry();
    m_window->move(area.left() + left, area.top() + top);
}

bool WindowAdapter::IsVisible() const { return m_window->isVisible(); }

void WindowAdapter::Show() {
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void WindowAdapter::Hide() { m_window->hide(); }

void WindowAdapter::SetTopmost(bool on) {
    m_topmost = on;
    // Once a native window exists the flag goes on it, since QWidget::setWindowFlag would hide the
    // widget until it is shown again.
    if (QWindow* w = m_window->windowHandle()) {
        w->setFlag(Qt::WindowStaysOnTopHint, on);
    } else {
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    }
}

void WindowAdapter::SetCursor(int mousePointer) {
    // Codes 6 to 9 pick the resize cursors, and every other code restores the default.
    switch (mousePointer) {
        case 6:
            m_window->setCursor(Qt::SizeBDiagCursor);
            break;
        case 7:
            m_window->setCursor(Qt::SizeVerCursor);
            break;
        case 8:
            m_window->setCursor(Qt::SizeFDiagCursor);
            break;
        case 9:
            m_window->setCursor(Qt::SizeHorCursor);
            break;
        default:
            m_window->unsetCursor();
            break;
    }
}

void WindowAdapter::StartSystemMove() {
    QWindow* w = m_window->windowHandle();
    // Without a native window, or when the platform refuses, the window follows the pointer
    // itself.
    if (!w || !w->startSystemMove()) m_window->BeginManualMove();
}

void WindowAdapter::StartSystemResize(int hitTest) {
    const Qt::Edges edges = EdgesOf(hitTest);
    if (!edges) return;
    QWindow* w = m_window->windowHandle();
    if (!w || !w->startSystemResize(edges)) m_window->BeginManualResize(edges);
}

}  // namespace tevano::app
