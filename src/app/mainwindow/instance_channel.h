#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>

#include "core/platform/single_instance.h"

namespace tevano::app {

// One running instance per user and program folder. The first start listens on a local socket
// in the user's private runtime folder; a later start connects and hands over its command line.
// Each end checks that the other runs as the same user. The lock file, in the same folder,
// closes the window in which two starts at once would both listen.
class InstanceChannel : public QObject, public tevano::SingleInstance {
    Q_OBJECT
public:
    explicit InstanceChannel(const QString& appPath, QObject* parent = nullptr);
    ~InstanceChannel() override;

    bool PrevInstance() override;
    bool HandOver(const std::string& commandLine) override;

    // Largest command line accepted from a second start.
    static constexpr qint64 kMaxMessage = 64 * 1024;

    // Called with each complete command line handed over.
    std::function<void(const std::string&)> onCommand;

    // The socket's full path ("" without a private folder) and whether this instance listens.
    QString serverName() const { return m_name; }
    bool isListening() const { return m_server.isListening(); }

private:
    bool ConnectToRunning(int timeoutMs);
    void Accept();

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    QLocalSocket m_client;
    bool m_decided = false;
    bool m_previous = false;
};

}  // namespace tevano::app
