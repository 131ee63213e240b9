/*
 * Makes a pane's web view and page on its first load and turns the page's signals into the pane's
 * callbacks. Every navigation passes through RaiseBeforeNavigate, and so through beforeNavigate,
 * first: one asked for by Navigate, one the page starts itself, or one caught by the page's link
 * script. Finished loads from loadingChanged update the last-load fields, then call
 * onDownloadComplete or onNavigateError.
 */
#include "app/web/web_pane.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "core/web/link_protocol.h"
#include "app/web/pane_bridge.h"
#include "app/web/pane_load_gate.h"
#include "app/web/pane_page.h"

namespace tevano::app {

namespace {

// Both the pane's own background and the page's background use this colour, so the pane looks the
// same before and after its view appears.
const QColor kPageBackground(0x1e, 0x1e, 0x1e);

}  // namespace

WebPane::WebPane(const QString& name, ProfileSource profile, QWidget* parent)
    : QWidget(parent), m_profile(std::move(profile)) {
    setObjectName(name);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Until its first page, the pane shows the colour the pages open with.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPageBackground);
    setPalette(palette);
    setAutoFillBackground(true);
}

QWebEnginePage* WebPane::page() const { return m_page; }

// The view is a plain child outside any layout, so it is sized by hand to cover the pane, here and
// when it is made.
void WebPane::resizeEvent(QResizeEvent*) {
    if (m_view) m_view->setGeometry(rect());
}

PanePage* WebPane::EnsurePage() {
    if (m_page) return m_page;
    m_view = new QWebEngineView(this);
    // No pane ever shows the browser's own context menu.
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setGeometry(rect());
    setFocusProxy(m_view);
    // The profile source is first called here, on the first load. The page is a child of the view,
    // and the silent flag set before this point is copied into it.
    m_page = new PanePage(m_profile(), m_view);
    m_page->setSilent(m_silent);
    m_view->setPage(m_page);
    m_view->show();
    m_page->settings()->setDefaultTextEncoding("UTF-8");
    // This is read only when the page is made, so setMediaStartsByItself after the first load
    // changes nothing.
    m_page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture,
                                     !m_mediaByItself);
    m_page->setBackgroundColor(kPageBackground);
    m_page->onPageNavigation = [this](const QUrl& url) {
        return RaiseBeforeNavigate(url.toString(QUrl::FullyEncoded).toStdString());
    };
    connect(m_page->bridge(), &PaneBridge::linkCaught, this,
            [this](const QString&, const QString& url) { RaiseBeforeNavigate(url.toStdString()); });
    connect(m_page, &PanePage::newWindowOpened, this, [this] {
        if (onNewWindow) onNewWindow();
    });
    connect(m_page->bridge(), &PaneBridge::contextLinkReported, this, [this](const QString& href) {
        m_contextLink = href;
        emit contextLinkReported(href);
    });
    connect(m_page, &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) {
                switch (info.status()) {
                    case QWebEngineLoadingInfo::LoadStartedStatus:
                        if (onDownloadBegin) onDownloadBegin();
                        return;
                    case QWebEngineLoadingInfo::LoadStoppedStatus:
                        // A navigation that was stopped or cancelled is no load result.
                        return;
                    case QWebEngineLoadingInfo::LoadSucceededStatus:
                        break;
                    case QWebEngineLoadingInfo::LoadFailedStatus:
                        // Interrupted by the next navigation: not a failure of the page.
                        if (info.errorCode() == -3) return;
                        break;
                }
                // Only succeeded loads and failed loads other than -3 reach here. Each is recorded
                // and counted before the signal and callbacks, so handlers reading lastLoadedUrl
                // see this load.
                m_lastLoaded = info.url();
                m_lastOk = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
                ++m_loadsFinished;
                emit paneLoadFinished(m_lastLoaded, m_lastOk);
                if (m_lastOk) {
                    if (onDownloadComplete) onDownloadComplete();
                } else if (onNavigateError) {
                    onNavigateError(info.url().toString(QUrl::FullyEncoded).toStdString());
                }
            });
    return m_page;
}

WebPane::~WebPane() {
    if (!m_page) return;
    // The page outlives this part of the view; its last signals must not reach the callbacks.
    disconnect(m_page, nullptr, this, nullptr);
    disconnect(m_page->bridge(), nullptr, this, nullptr);
    m_page->onPageNavigation = nullptr;
}

void WebPane::SetSilent(bool silent) {
    m_silent = silent;
    if (m_page) m_page->setSilent(silent);
}

bool WebPane::silent() const { return m_silent; }

void WebPane::loadNow(const QUrl& url) { EnsurePage()->load(url); }

QUrl WebPane::ToUrl(const std::string& url) {
    const QString text = QString::fromStdString(url);
    if (text.startsWith('/')) return QUrl::fromLocalFile(text);
    return QUrl(text);
}

bool WebPane::RaiseBeforeNavigate(const std::string& url) {
    return beforeNavigate && beforeNavigate(url);
}

void WebPane::Navigate(const std::string& url) {
    // beforeNavigate sees every address, app schemes included, before any is dropped. The gate is
    // asked last, so a held load has already passed the event.
    if (RaiseBeforeNavigate(url)) return;
    // The engine cannot carry these addresses (their text does not survive as a URL).
    if (tevano::IsAppScheme(url)) return;
    const QUrl target = ToUrl(url);
    if (m_loadGate && m_loadGate->defer(this, target)) return;
    loadNow(target);
}

}  // namespace tevano::app
