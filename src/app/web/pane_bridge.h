#pragma once

#include <QObject>
#include <QString>

namespace tevano::app {

// What the script injected into a pane's pages reports: a navigation to one of the program's link
// schemes, caught and cancelled in the page with its address exactly as the page has it, and the
// link under the pointer at a right-click. The script runs in a world of its own, out of the pages'
// reach.
class PaneBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void appNav(const QString& how, const QString& url) { emit linkCaught(how, url); }
    Q_INVOKABLE void contextLink(const QString& href) { emit contextLinkReported(href); }

signals:
    void linkCaught(const QString& how, const QString& url);
    void contextLinkReported(const QString& href);
};

}  // namespace tevano::app
