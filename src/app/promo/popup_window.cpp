/*
 * Shows one promotion form in a frameless tool window that does not take focus, and acts as that
 * form's window system. The constructor builds the web pane, then the form over this window and
 * pane, then a FormView that lays out the form with the pane hosted as "Web1". Form handlers run
 * through run, which skips them once the form has unloaded and refreshes the view after each one.
 * unload hides the window and deletes it later, so calls can still arrive meanwhile; m_unloaded
 * guards them.
 */
#include "app/promo/popup_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>

#include "app/form/form_view.h"
#include "app/web/web_pane.h"

namespace tevano::app {

PopupWindow::PopupWindow(const QString& name, const QString& caption, const MakeForm& make,
                         QWebEngineProfile* profile)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
    setWindowTitle(caption);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_pane = new WebPane(
        "Web1", [profile] { return profile; }, this);
    m_pane->setMediaStartsByItself(true);
    m_form = make({this, m_pane});
    setObjectName(name);
    resize(m_form->ScaleWidth(), m_form->ScaleHeight());
    QHash<QString, FormView::Hosted> hosted;
    hosted.insert("Web1", {m_pane, 1, true});
    m_view = new FormView(*m_form, this, hosted);
    // A form that unloads itself takes this path, so it hides and deletes the window just as a
    // user close does.
    m_form->Unload = [this] { unload(); };
    m_pane->onDownloadBegin = [this] { run([this] { m_form->Web1_DownloadBegin(); }); };
    m_pane->onNewWindow = [this] { run([this] { m_form->Web1_NewWindow2(); }); };
}

PopupWindow::~PopupWindow() {
    // Stopping the view and clearing the callbacks first keeps a late pane event from calling into
    // a form that is being destroyed.
    m_view->stop();
    m_pane->onDownloadBegin = nullptr;
    m_pane->onNewWindow = nullptr;
    // The pane's page goes before the form it reports to.
    delete m_pane;
    m_pane = nullptr;
}

void PopupWindow::showLoaded(const std::function<void()>& formLoad) {
    formLoad();
    // The load handler may unload the form; the window is then already hidden and queued for
    // deletion, so it must not be shown.
    if (m_unloaded) return;
    m_view->refresh();
    show();
}

void PopupWindow::run(const std::function<void()>& handler) {
    if (m_unloaded) return;
    handler();
    // A handler that unloaded the form has stopped the view, so no refresh follows.
    if (!m_unloaded) m_view->refresh();
}

void PopupWindow::unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    m_view->stop();
    hide();
    emit formUnloaded();
    // Unloading runs inside the form's own handlers: the window goes once they have returned.
    deleteLater();
}

void PopupWindow::resizeEvent(QResizeEvent*) {
    run([this] {
        // The form counts 15 units per pixel: a 400-pixel-wide window gives Width 6000.
        m_form->Width = width() * 15;
        m_form->Height = height() * 15;
        m_form->Form_Resize(isMinimized());
    });
}

void PopupWindow::closeEvent(QCloseEvent* event) {
    // A close from the window manager unloads the form, as its close picture does.
    event->accept();
    unload();
}

tevano::PixelSize PopupWindow::WorkArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->availableGeometry().width(), screen->availableGeometry().height()};
}

tevano::PixelSize PopupWindow::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

tevano::WindowState PopupWindow::State() const {
    return isMinimized() ? tevano::WindowState::Minimized : tevano::WindowState::Normal;
}

void PopupWindow::SetState(tevano::WindowState state) {
    if (state == tevano::WindowState::Minimized) {
        showMinimized();
    } else {
        showNormal();
    }
}

void PopupWindow::SetSize(int width, int height) { resize(width, height); }

void PopupWindow::MoveTo(int left, int top) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Positions are relative to the primary screen, so with that screen at (1920,0), MoveTo(10,20)
    // puts the window at (1930,20).
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    move(origin + QPoint(left, top));
}

void PopupWindow::SetTopmost(bool on) {
    const bool shown = isVisible();
    // Changing a window flag hides a shown widget in Qt, so a visible window is shown again.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) show();
}

}  // namespace tevano::app
