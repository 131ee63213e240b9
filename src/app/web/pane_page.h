#pragma once

#include <QWebEnginePage>
#include <functional>

class QWebChannel;

namespace tevano::app {

class PaneBridge;

// A pane's page: the program's link schemes are caught by a script in the page and never load;
// every other navigation a page starts by itself is offered to the pane first.
class PanePage : public QWebEnginePage {
    Q_OBJECT
public:
    PanePage(QWebEngineProfile* profile, QObject* parent);

    PaneBridge* bridge() const { return m_bridge; }
    void setSilent(bool silent) { m_silent = silent; }
    bool silent() const { return m_silent; }

    // Asked for navigations that a page starts (links, forms, scripts); true cancels.
    std::function<bool(const QUrl&)> onPageNavigation;

signals:
    // The page opened a window of its own; its address went to the desktop's browser.
    void newWindowOpened(const QUrl& url);

protected:
    // A window a page opens (an ad's link, a script) is shown by the desktop's browser, never
    // in a pane of the program's.
    QWebEnginePage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& origin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

private:
    PaneBridge* m_bridge;
    QWebChannel* m_channel;
    bool m_silent = false;
};

}  // namespace tevano::app
