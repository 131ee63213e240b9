#pragma once

#include <QWebEngineView>
#include <string>

#include "platform/browser_pane.h"

class QWebEngineProfile;

// One of the main window's browser panes: a web view on the panes' shared profile.
class WebPane : public QWebEngineView, public tevano::BrowserPane {
    Q_OBJECT
public:
    WebPane(const QString& name, QWebEngineProfile* profile, QWidget* parent = nullptr);

    void Navigate(const std::string& url) override;
    void SetSilent(bool silent) override { m_silent = silent; }
    bool silent() const { return m_silent; }

    // The address as the program gave it: local paths become file addresses.
    static QUrl ToUrl(const std::string& url);

    // The last finished load and whether it succeeded.
    QUrl lastLoadedUrl() const { return m_lastLoaded; }
    bool lastLoadOk() const { return m_lastOk; }
    int loadsFinished() const { return m_loadsFinished; }

signals:
    void paneLoadFinished(const QUrl& url, bool ok);

private:
    bool m_silent = false;
    QUrl m_lastLoaded;
    bool m_lastOk = false;
    int m_loadsFinished = 0;
};
