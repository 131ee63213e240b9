#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "core/platform/window_system.h"
#include "core/promo/popup_form.h"

class QWebEngineProfile;

namespace tevano::app {

class FormView;
class WebPane;

// A promotion popup on screen: a frameless window that shows one core popup form (`adsb` or
// `ba4`) with its ad pane, and goes when the form unloads.
class PopupWindow : public QWidget, private tevano::WindowSystem {
    Q_OBJECT
public:
    using MakeForm =
        std::function<std::unique_ptr<tevano::PopupForm>(tevano::PopupServices services)>;
    // The form `name` is made over this window and its pane; `caption` is the window's title.
    PopupWindow(const QString& name, const QString& caption, const MakeForm& make,
                QWebEngineProfile* profile);
    ~PopupWindow() override;

    tevano::PopupForm& form() { return *m_form; }
    WebPane* pane() const { return m_pane; }
    FormView& view() { return *m_view; }
    bool unloaded() const { return m_unloaded; }

    // Shows the window as the form's load handler left it.
    void showLoaded(const std::function<void()>& formLoad);
    // Runs a handler of the form, then shows its result.
    void run(const std::function<void()>& handler);
    // Unloads the form: the window hides and goes.
    void unload();

signals:
    // The form unloaded itself (or was unloaded); the window is hidden and about to go.
    void formUnloaded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window system as the form sees it: the screen, the window's place and top-most state.
    tevano::PixelSize WorkArea() const override;
    tevano::PixelSize ScreenSize() const override;
    tevano::WindowState State() const override;
    void SetState(tevano::WindowState state) override;
    void SetSize(int width, int height) override;
    void MoveTo(int left, int top) override;
    bool IsVisible() const override { return isVisible(); }
    void Show() override { show(); }
    void Hide() override { hide(); }
    void SetTopmost(bool on) override;
    void SetCursor(int) override {}
    void StartSystemMove() override {}
    void StartSystemResize(int) override {}

    WebPane* m_pane = nullptr;
    std::unique_ptr<tevano::PopupForm> m_form;
    FormView* m_view = nullptr;
    bool m_unloaded = false;
};

}  // namespace tevano::app
