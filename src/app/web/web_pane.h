#pragma once

#include <QWebEngineView>
#include <functional>
#include <string>

#include "platform/browser_pane.h"

class PanePage;
class QWebEngineProfile;

// One of the main window's browser panes: a web view on the panes' shared profile that reports
// its navigations and loads as the program's pane events.
class WebPane : public QWebEngineView, public tevano::BrowserPane {
    Q_OBJECT
public:
    WebPane(const QString& name, QWebEngineProfile* profile, QWidget* parent = nullptr);
    ~WebPane() override;

    // Raises the before-navigate event first; a cancelled navigation, and any to one of the
    // program's link schemes, never reaches the engine.
    void Navigate(const std::string& url) override;
    void SetSilent(bool silent) override;
    bool silent() const;

    // The address as the program gave it: local paths become file addresses.
    static QUrl ToUrl(const std::string& url);

    // The last finished load and whether it succeeded.
    QUrl lastLoadedUrl() const { return m_lastLoaded; }
    bool lastLoadOk() const { return m_lastOk; }
    int loadsFinished() const { return m_loadsFinished; }
    // The link under the pointer at the last right-click ("" for none), exactly as the page has it.
    const QString& contextLink() const { return m_contextLink; }

    // The pane events. beforeNavigate gets the address exactly as the page or the program wrote
    // it and returns true to cancel.
    std::function<bool(const std::string& url)> beforeNavigate;
    std::function<void()> onDownloadBegin;
    std::function<void()> onDownloadComplete;
    std::function<void(const std::string& url)> onNavigateError;

signals:
    void paneLoadFinished(const QUrl& url, bool ok);
    void contextLinkReported(const QString& href);

private:
    bool RaiseBeforeNavigate(const std::string& url);

    PanePage* m_page;
    QUrl m_lastLoaded;
    bool m_lastOk = false;
    int m_loadsFinished = 0;
    QString m_contextLink;
};
