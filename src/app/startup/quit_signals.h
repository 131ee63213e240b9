#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tevano::app {

// Turns SIGTERM and SIGINT into a call on the UI thread, so that the end of a session runs the
// quit procedure (which stores the playing position).
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void()> onQuit, QObject* parent = nullptr);
    ~QuitSignals() override;

private:
    std::function<void()> m_onQuit;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace tevano::app
