/*
 * Creates the corner popup and the recommendation window only when asked, each a PopupWindow
 * around a core form made by a factory lambda that receives the base URL. Both windows share one
 * web profile, made on first use. A Show call returns early while its window exists and has not
 * unloaded, and Close asks such a window to unload. The QPointer members turn null once a window
 * is destroyed. Each window's formUnloaded is passed on as popupClosed, so the owner can then ask
 * anyOpen.
 */
#include "app/promo/promo_windows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineProfile>

#include "app/promo/popup_window.h"
#include "core/promo/adsb.h"
#include "core/promo/ba4.h"

namespace tevano::app {

PromoWindows::PromoWindows(std::string baseUrl, QObject* parent)
    : QObject(parent), m_baseUrl(std::move(baseUrl)) {}

PromoWindows::~PromoWindows() {
    // The windows' pages must go before their profile.
    delete m_corner.data();
    delete m_recommend.data();
}

QWebEngineProfile* PromoWindows::profile() {
    // The ad pages keep nothing: a profile of their own, in memory only.
    if (!m_profile) m_profile = new QWebEngineProfile(this);
    return m_profile;
}

bool PromoWindows::anyOpen() const {
    // A window that still exists but has unloaded counts as closed.
    return (m_corner && !m_corner->unloaded()) || (m_recommend && !m_recommend->unloaded());
}

void PromoWindows::ShowCornerPopup() {
    // An unloaded window that still exists does not block a new one; the member then points at the
    // new window.
    if (m_corner && !m_corner->unloaded()) return;
    auto* window = new PopupWindow(
        "adsb", "Tevano",
        [this](tevano::PopupServices s) { return std::make_unique<tevano::adsb>(m_baseUrl, s); },
        profile());
    m_corner = window;
    connect(window, &PopupWindow::formUnloaded, this, &PromoWindows::popupClosed);
    auto& form = static_cast<tevano::adsb&>(window->form());
    window->showLoaded([&form] { form.Form_Load(); });
}

void PromoWindows::ShowRecommendation() {
    if (m_recommend && !m_recommend->unloaded()) return;
    auto* window = new PopupWindow(
        "ba4", QString::fromUtf8("推荐"),
        [this](tevano::PopupServices s) { return std::make_unique<tevano::ba4>(m_baseUrl, s); },
        profile());
    m_recommend = window;
    connect(window, &PopupWindow::formUnloaded, this, &PromoWindows::popupClosed);
    // The window opens in the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->geometry();
        // With a 1920x1080 screen at the origin, its center is (959,539), so a 400x300 frame moves
        // to top-left (760,390); without a primary screen the window keeps its geometry.
        frame.moveCenter(screen->geometry().center());
        window->move(frame.topLeft());
    }
    auto& form = static_cast<tevano::ba4&>(window->form());
    window->showLoaded([&form] { form.Form_Load(); });
}

void PromoWindows::UnloadCornerPopup() { Close(m_corner); }

void PromoWindows::UnloadRecommendation() { Close(m_recommend); }

// Both unload methods come here; a null or already unloaded window is left alone, so unloading
// twice does nothing more.
void PromoWindows::Close(QPointer<PopupWindow>& window) {
    if (window && !window->unloaded()) window->unload();
}

}  // namespace tevano::app
