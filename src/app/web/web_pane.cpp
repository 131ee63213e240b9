#include "web/web_pane.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

WebPane::WebPane(const QString& name, QWebEngineProfile* profile, QWidget* parent)
    : QWebEngineView(parent) {
    setObjectName(name);
    setPage(new QWebEnginePage(profile, this));
    // No pane ever shows the browser's own context menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    page()->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    page()->settings()->setDefaultTextEncoding("UTF-8");
    page()->setBackgroundColor(QColor(0x1e, 0x1e, 0x1e));
    connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
        // A navigation that was stopped is no load result.
        if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus) return;
        m_lastLoaded = info.url();
        m_lastOk = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        ++m_loadsFinished;
        emit paneLoadFinished(m_lastLoaded, m_lastOk);
    });
}

QUrl WebPane::ToUrl(const std::string& url) {
    const QString text = QString::fromStdString(url);
    if (text.startsWith('/')) return QUrl::fromLocalFile(text);
    return QUrl(text);
}

void WebPane::Navigate(const std::string& url) { load(ToUrl(url)); }
