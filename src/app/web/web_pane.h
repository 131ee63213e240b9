#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>

#include "core/platform/browser_pane.h"

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace tevano::app {

class PaneLoadGate;
class PanePage;

// One of the main window's browser panes: a web view on the panes' shared profile that reports
// its navigations and loads as the program's pane events. The view, and with the first view the
// profile and the web engine itself, are made when the pane first loads something: starting the
// engine is a large part of the program's start, and a start that plays a file can do without it
// until the picture is shown. (A web view makes a page of its own as soon as it is shown, so the
// pane holds the view rather than being one.)
class WebPane : public QWidget, public tevano::BrowserPane {
    Q_OBJECT
public:
    using ProfileSource = std::function<QWebEngineProfile*()>;
    WebPane(const QString& name, ProfileSource profile, QWidget* parent = nullptr);
    ~WebPane() override;

    // Loads `url` in the engine, making the view first if need be.
    void loadNow(const QUrl& url);
    // The engine's view and page; nullptr until the pane first loads.
    QWebEngineView* view() const { return m_view; }
    QWebEnginePage* page() const;

    // Raises the before-navigate event first; a cancelled navigation, and any to one of the
    // program's link schemes, never reaches the engine.
    void Navigate(const std::string& url) override;
    void SetSilent(bool silent) override;
    // While `gate` holds, the engine's loads wait in it (nullptr: load at once).
    void setLoadGate(PaneLoadGate* gate) { m_loadGate = gate; }
    // Lets the pane's pages start media without a user gesture (set before the first load).
    void setMediaStartsByItself(bool on) { m_mediaByItself = on; }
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
    // The page opened a window (shown by the desktop's browser, not here).
    std::function<void()> onNewWindow;

signals:
    void paneLoadFinished(const QUrl& url, bool ok);
    void contextLinkReported(const QString& href);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool RaiseBeforeNavigate(const std::string& url);
    PanePage* EnsurePage();

    ProfileSource m_profile;
    QWebEngineView* m_view = nullptr;
    PanePage* m_page = nullptr;
    bool m_silent = false;
    PaneLoadGate* m_loadGate = nullptr;
    bool m_mediaByItself = false;
    QUrl m_lastLoaded;
    bool m_lastOk = false;
    int m_loadsFinished = 0;
    QString m_contextLink;
};

}  // namespace tevano::app
