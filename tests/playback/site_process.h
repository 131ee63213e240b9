/*
 * Runs the reference site as a child process for playback tests and talks to it over loopback
 * HTTP. start picks a free port, launches the program with test control on, and polls the request
 * log until the site answers. request is the one blocking HTTP helper, and fault, clear and logged
 * are built on it. The destructor stops the process, so each instance owns one site for its
 * lifetime.
 */
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

// The reference site run as a child process on a free loopback port, with its test control on.
class SiteProcess {
public:
    // A probe listening on port 0 lets the system choose a free port, which is closed again before
    // the child binds it. Readiness is a 200 from /test/log, polled every 50 ms for up to 20 s
    // after a 10 s start wait. A child that exits during the wait ends it at once with false.
    bool start(const QString& program, const QString& dataDir) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost)) return false;
        m_port = probe.serverPort();
        probe.close();
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, {"--port", QString::number(m_port), "--data", dataDir, "--listen",
                                  "127.0.0.1", "--test-control"});
        if (!m_process.waitForStarted(10000)) return false;
        for (QDeadlineTimer deadline(20000); !deadline.hasExpired();) {
            if (request("GET", "/test/log").first == 200) return true;
            if (m_process.state() != QProcess::Running) return false;
            QThread::msleep(50);
        }
        return false;
    }

    // Asks the child to end and kills it if it has not exited after 5 s, then waits again so the
    // process does not outlive the object.
    ~SiteProcess() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(5000);
    }

    QString url(const QString& path) const {
        return QString("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }

    // Status (0 when no answer) and body of one request, waited for with a deadline.
    QPair<int, QByteArray> request(const QByteArray& method, const QString& pathAndQuery) {
        QNetworkRequest req{QUrl(url(pathAndQuery))};
        req.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
        // An explicit empty body, so that a POST carries its Content-Length.
        QNetworkReply* reply = method == "POST" ? m_network.post(req, QByteArray())
                                                : m_network.sendCustomRequest(req, method);
        // A local event loop blocks until the reply finishes or the 10 s single shot quits it,
        // whichever comes first.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        // An unfinished reply means the deadline fired, which gives status 0 and an empty body.
        // abort then stops such a reply before it is deleted later.
        const int status = reply->isFinished()
                               ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                               : 0;
        const QByteArray body = reply->isFinished() ? reply->readAll() : QByteArray();
        reply->abort();
        reply->deleteLater();
        return {status, body};
    }

    bool fault(const QString& query) {
        return request("POST", "/test/fault?" + query).first == 200;
    }
    bool clear() { return request("POST", "/test/clear").first == 200; }
    // Request-log lines ("METHOD PATH STATUS MS") with this method and path (and status).
    int logged(const QString& method, const QString& path, int status = 0) {
        // Status 0 matches any status. Lines with fewer than three fields never count, such as the
        // empty piece after a final newline.
        int count = 0;
        for (const QByteArray& line : request("GET", "/test/log").second.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() >= 3 && fields[0] == method.toUtf8() && fields[1] == path.toUtf8() &&
                (status == 0 || fields[2].toInt() == status))
                ++count;
        }
        return count;
    }

private:
    QProcess m_process;
    QNetworkAccessManager m_network;
    quint16 m_port = 0;
};
