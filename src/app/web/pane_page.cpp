#include "app/web/pane_page.h"

#include <QDesktopServices>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QRegularExpression>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "core/web/link_protocol.h"
#include "app/web/pane_bridge.h"

namespace tevano::app {

namespace {

// Catches clicks on the program's links and navigations to them from scripts, cancels them and
// reports the address exactly as the page has it; reports the link under the pointer at a
// right-click and keeps the browser's own menu shut.
QString HookScript() {
    QFile channel(":/qtwebchannel/qwebchannel.js");
    channel.open(QIODevice::ReadOnly);
    return QString::fromUtf8(channel.readAll()) + QStringLiteral(R"(
(function () {
  var RE = /^(%1):/i, bridge = null, queue = [];
  function send(how, url) { bridge ? bridge.appNav(how, url) : queue.push([how, url]); }
  new QWebChannel(qt.webChannelTransport, function (c) {
    bridge = c.objects.bridge;
    queue.forEach(function (x) { bridge.appNav(x[0], x[1]); });
    queue = [];
  });
  function linkOf(target) {
    var a = target && target.closest ? target.closest('a[href]') : null;
    return a ? a.getAttribute('href') : '';
  }
  document.addEventListener('click', function (e) {
    var h = linkOf(e.target);
    if (h && RE.test(h)) { e.preventDefault(); e.stopImmediatePropagation(); send('click', h); }
  }, true);
  if (window.navigation) {
    navigation.addEventListener('navigate', function (e) {
      var u = e.destination.url;
      if (RE.test(u) && e.cancelable) { e.preventDefault(); send('navigate', u); }
    });
  }
  document.addEventListener('contextmenu', function (e) {
    e.preventDefault();
    if (bridge) bridge.contextLink(linkOf(e.target));
  }, true);
})();
)")
                                                      .arg(QString::fromStdString(tevano::AppSchemeNames()));
}

// The desktop's sans-serif family as fontconfig resolves it. Characters it lacks (CJK) fall back
// through fontconfig too, which picks the CJK font the set-up installs.
QString DesktopSansFamily() {
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    return QFontInfo(font).family();
}

// The page the engine loads a new window into: its first address goes to the desktop's
// browser, and the page is gone.
class NewWindowPage : public QWebEnginePage {
public:
    NewWindowPage(QWebEngineProfile* profile, QObject* parent,
                  std::function<void(const QUrl&)> opened)
        : QWebEnginePage(profile, parent), m_opened(std::move(opened)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // A script's window starts blank before it is given an address.
        if (!isMainFrame || url.isEmpty() || url.scheme() == "about") return true;
        if (!m_done) {
            m_done = true;
            if (!tevano::IsAppScheme((url.scheme() + ":").toStdString())) m_opened(url);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void(const QUrl&)> m_opened;
    bool m_done = false;
};

}  // namespace

QWebEnginePage* PanePage::createWindow(WebWindowType) {
    return new NewWindowPage(profile(), this, [this](const QUrl& url) {
        QDesktopServices::openUrl(url);
        emit newWindowOpened(url);
    });
}

PanePage::PanePage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent),
      m_bridge(new PaneBridge(this)),
      m_channel(new QWebChannel(this)) {
    m_channel->registerObject("bridge", m_bridge);
    setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    // Without this, script navigations to unknown schemes never reach acceptNavigationRequest.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    // The engine's default is a serif face; the pages are written for the desktop's sans-serif.
    static const QString sans = DesktopSansFamily();
    settings()->setFontFamily(QWebEngineSettings::StandardFont, sans);
    settings()->setFontFamily(QWebEngineSettings::SansSerifFont, sans);
    static const QString source = HookScript();
    QWebEngineScript hook;
    hook.setName("tevano-links");
    hook.setInjectionPoint(QWebEngineScript::DocumentCreation);
    hook.setWorldId(QWebEngineScript::ApplicationWorld);
    hook.setRunsOnSubFrames(true);
    hook.setSourceCode(source);
    scripts().insert(hook);
}

bool PanePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // Our schemes reach this point only when the page's script missed them; their text is lost
    // here (see the bridge), so they are simply not loaded.
    if (tevano::IsAppScheme((url.scheme() + ":").toStdString())) return false;
    const bool fromPage = type == NavigationTypeLinkClicked ||
                          type == NavigationTypeFormSubmitted || type == NavigationTypeOther;
    if (fromPage && isMainFrame && onPageNavigation && onPageNavigation(url)) return false;
    return true;
}

void PanePage::javaScriptAlert(const QUrl& origin, const QString& msg) {
    if (!m_silent) QWebEnginePage::javaScriptAlert(origin, msg);
}

bool PanePage::javaScriptConfirm(const QUrl& origin, const QString& msg) {
    return m_silent ? false : QWebEnginePage::javaScriptConfirm(origin, msg);
}

bool PanePage::javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                                QString* result) {
    return m_silent ? false : QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
}

}  // namespace tevano::app
