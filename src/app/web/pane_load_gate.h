#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <vector>

namespace tevano::app {

class WebPane;

// Holds the panes' page loads back while the program opens the item given on its command line.
// Nine pages starting to load on a small machine compete with the player for the processor, and
// the user who starts the program with a file is waiting for its picture, not for the catalogue.
// The panes' navigations still run at once (their before-navigate handlers included); only the
// web engine's loading waits.
class PaneLoadGate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void hold() { m_held = true; }
    bool held() const { return m_held; }
    // Starts every held load, in the order they were asked for.
    void release();

    // True when the load is kept for later; a pane's newer load replaces its older one.
    bool defer(WebPane* pane, const QUrl& url);

private:
    struct HeldLoad {
        QPointer<WebPane> pane;
        QUrl url;
    };
    bool m_held = false;
    std::vector<HeldLoad> m_loads;
};

}  // namespace tevano::app
