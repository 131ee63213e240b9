#include "app/mainwindow/instance_channel.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QtEndian>

#include "core/startup/private_runtime.h"

namespace tevano::app {

namespace {

// A message is a 4-byte big-endian length and that many bytes of command line.
QByteArray Frame(const std::string& text) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), out.data());
    out.append(text.data(), static_cast<qsizetype>(text.size()));
    return out;
}

}  // namespace

InstanceChannel::InstanceChannel(const QString& appPath, QObject* parent) : QObject(parent) {
    const QByteArray folder =
        QCryptographicHash::hash(QDir(appPath).absolutePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    // In a folder only this user may enter: a name under /tmp could be taken by another user
    // first, who would then receive the command lines or hold the lock.
    const QString runtime = QString::fromStdString(tevano::CurrentPrivateRuntimeFolder());
    if (!runtime.isEmpty())
        m_name = QString("%1/tevano-%2").arg(runtime, QString::fromLatin1(folder));
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceChannel::Accept);
}

InstanceChannel::~InstanceChannel() {
    m_server.close();
    if (m_lock) m_lock->unlock();
}

bool InstanceChannel::ConnectToRunning(int timeoutMs) {
    m_client.connectToServer(m_name);
    // Only an instance of this user's own is told the command line.
    if (m_client.waitForConnected(timeoutMs) &&
        tevano::PeerIsThisUser(static_cast<int>(m_client.socketDescriptor())))
        return true;
    m_client.abort();
    return false;
}

bool InstanceChannel::PrevInstance() {
    if (m_decided) return m_previous;
    m_decided = true;
    // Without a private folder there is no safe channel: run alone.
    if (m_name.isEmpty()) return false;
    // listen() is no lock: ask first, and hold the lock file while this instance lives.
    m_lock = std::make_unique<QLockFile>(m_name + ".lock");
    m_lock->setStaleLockTime(0);
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (ConnectToRunning(500)) {
            m_previous = true;
            return true;
        }
        if (m_lock->tryLock(200)) {
            QLocalServer::removeServer(m_name);
            m_server.listen(m_name);
            m_previous = false;
            return false;
        }
        // Another start holds the lock and is about to listen: ask again.
        QThread::msleep(50);
    }
    // Nobody answers and the lock stays taken: run as the first instance without the server.
    m_previous = false;
    return false;
}

bool InstanceChannel::HandOver(const std::string& commandLine) {
    if (m_client.state() != QLocalSocket::ConnectedState && !ConnectToRunning(1000)) return false;
    m_client.write(Frame(commandLine));
    const bool ok = m_client.waitForBytesWritten(2000);
    m_client.disconnectFromServer();
    if (m_client.state() != QLocalSocket::UnconnectedState) m_client.waitForDisconnected(1000);
    return ok;
}

void InstanceChannel::Accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!tevano::PeerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            buffer->append(socket->readAll());
            // A sender that floods the socket is dropped.
            if (buffer->size() > kMaxMessage + 4) socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            socket->deleteLater();
            if (buffer->isEmpty() || buffer->size() > kMaxMessage + 4) return;
            const quint32 length =
                buffer->size() >= 4 ? qFromBigEndian<quint32>(buffer->constData()) : 0;
            // A message that was cut off still brings the window to the front, without
            // playing a part of a command.
            std::string command;
            if (buffer->size() >= 4 && length == static_cast<quint32>(buffer->size() - 4)) {
                command.assign(buffer->constData() + 4, length);
            }
            if (onCommand) onCommand(command);
        });
    }
}

}  // namespace tevano::app
