#include "web/web_pane.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "web/pane_bridge.h"
#include "web/pane_page.h"

WebPane::WebPane(const QString& name, QWebEngineProfile* profile, QWidget* parent)
    : QWebEngineView(parent), m_page(new PanePage(profile, this)) {
    setObjectName(name);
    setPage(m_page);
    // No pane ever shows the browser's own context menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    m_page->settings()->setDefaultTextEncoding("UTF-8");
    m_page->setBackgroundColor(QColor(0x1e, 0x1e, 0x1e));
    m_page->onPageNavigation = [this](const QUrl& url) {
        return RaiseBeforeNavigate(url.toString(QUrl::FullyEncoded).toStdString());
    };
    connect(m_page->bridge(), &PaneBridge::linkCaught, this,
            [this](const QString&, const QString& url) { RaiseBeforeNavigate(url.toStdString()); });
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
}

WebPane::~WebPane() {
    // The page outlives this part of the view; its last signals must not reach the callbacks.
    disconnect(m_page, nullptr, this, nullptr);
    disconnect(m_page->bridge(), nullptr, this, nullptr);
    m_page->onPageNavigation = nullptr;
}

void WebPane::SetSilent(bool silent) { m_page->setSilent(silent); }

bool WebPane::silent() const { return m_page->silent(); }

QUrl WebPane::ToUrl(const std::string& url) {
    const QString text = QString::fromStdString(url);
    if (text.startsWith('/')) return QUrl::fromLocalFile(text);
    return QUrl(text);
}

bool WebPane::RaiseBeforeNavigate(const std::string& url) {
    return beforeNavigate && beforeNavigate(url);
}

void WebPane::Navigate(const std::string& url) {
    if (RaiseBeforeNavigate(url)) return;
    // The engine cannot carry these addresses (their text does not survive as a URL).
    if (PanePage::IsAppScheme(QString::fromStdString(url))) return;
    load(ToUrl(url));
}
