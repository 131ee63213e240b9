// Two starts of the real program: the second hands its command line to the first and ends.
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>
#include <QtTest>

#include "app/mainwindow/instance_channel.h"
#include "core/settings/ini_file.h"
#include "site_launcher.h"
#include "test_media.h"

using namespace tevano::app;

namespace {

// Visible top-level windows titled "Tevano", as the X server lists them.
int VisibleWindows() {
    // Counts the lines xdotool prints, one window id per line. If xdotool is missing, fails or
    // outlasts the 10 s wait, the output is empty and the count is 0, which the callers' timed
    // checks then read as no window.
    QProcess x;
    x.start("xdotool", {"search", "--onlyvisible", "--name", "^Tevano$"});
    x.waitForFinished(10000);
    return QString::fromUtf8(x.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size();
}

}  // namespace

// Qt runs the private slots in declaration order against the one first instance started in
// initTestCase. Each test therefore sees the list file left by the ones before, and the SIGTERM
// test has to stay last because it ends that instance.
class HandoverTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_siteData;
    SiteLauncher m_site;
    QTemporaryDir m_app;
    QString m_clip;
    QProcess m_first;

    QString Program() const { return m_app.path() + "/tevano"; }

    // Starts a second copy with args and waits up to 60 s for it. finished tells the caller
    // whether it ended by itself, since after kill() the returned exit code says nothing about the
    // hand-over.
    int RunSecond(const QStringList& args, bool* finished) {
        QProcess second;
        second.start(Program(), args);
        *finished = second.waitForFinished(60000);
        if (!*finished) second.kill();
        return second.exitCode();
    }

private slots:
    void initTestCase() {
        // TEVANO_SITE_DATA may name a folder with the sample media, for pictures worth showing.
        QVERIFY(m_site.Start(qEnvironmentVariable("TEVANO_SITE_DATA", m_siteData.path()).toStdString()));
        m_clip = ClipIn(m_app.path());
        QVERIFY(!m_clip.isEmpty());
        // The program keeps its files next to itself: run a copy in a folder of our own.
        QVERIFY(QFile::copy(TEVANO_BIN, Program()));
        // The settings file sits beside the copied program. Pointing Site/base at the reference
        // site keeps the first instance's requests local, and initTestCase then waits for one of
        // them in that site's log.
        const std::string settings = (m_app.path() + "/config.dll").toStdString();
        tevano::WriteIni(settings, "Site", "base", m_site.Url("/"));
        m_first.setProgram(Program());
        m_first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_first.start();
        QVERIFY(m_first.waitForStarted(10000));
        // Both waits must pass before any test runs: exactly one visible window, and the site
        // having served gun.html.
        QTRY_VERIFY_WITH_TIMEOUT(VisibleWindows() == 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromStdString(m_site.Log()).contains("GET /js/ads/gun.html"), 60000);
    }

    void secondStartWithAFileHandsItOver() {
        bool finished = false;
        QCOMPARE(RunSecond({m_clip}, &finished), 0);
        QVERIFY(finished);
        // A hand-over shows up as the path at the head of date_f.dat; 20 s allows for the first
        // instance to read the socket and write the list.
        QTRY_VERIFY_WITH_TIMEOUT(FirstLine(m_app.path() + "/date_f.dat").contains(m_clip), 20000);
        // The hand-over hides and shows the window; the list is written before the window is
        // mapped again.
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindows(), 1, 10000);
        QCOMPARE(m_first.state(), QProcess::Running);
    }

    void aPathThatDoesNotExistIsListedAndSurvived() {
        bool finished = false;
        // A path that cannot exist must still be handed over and listed. The extra second lets the
        // first instance fail on it, if it would, before its state is checked.
        QCOMPARE(RunSecond({"/no/such/folder/film.webm"}, &finished), 0);
        QVERIFY(finished);
        QTRY_VERIFY_WITH_TIMEOUT(
            FirstLine(m_app.path() + "/date_f.dat").contains("/no/such/folder/film.webm"), 20000);
        QTest::qWait(1000);
        QCOMPARE(m_first.state(), QProcess::Running);
    }

    void secondStartWithoutArgumentsRaisesTheWindow() {
        QProcess unmap;
        // Unmapping through xdotool hides the window without the program's doing, so only the
        // second start's raise can make it visible again.
        unmap.start("bash", {"-c", "xdotool search --onlyvisible --name '^Tevano$' windowunmap"});
        unmap.waitForFinished(10000);
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindows(), 0, 10000);
        const QString before = FirstLine(m_app.path() + "/date_f.dat");
        bool finished = false;
        QCOMPARE(RunSecond({}, &finished), 0);
        QVERIFY(finished);
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindows(), 1, 20000);
        // With no arguments nothing is added to the list, so its first line must be exactly what
        // it was before.
        QCOMPARE(FirstLine(m_app.path() + "/date_f.dat"), before);
    }

    void brokenHandOverMessagesAreSurvived() {
        // probe is used only for serverName(). Built for the same folder, it gives the name the
        // running first instance is reached on, as the listing below shows.
        InstanceChannel probe(m_app.path());
        const QByteArray invalidUtf8 = "/tmp/\xff\xfe-not-utf8.webm";
        // A frame is a 4-byte big-endian length followed by that many bytes. Here the prefix holds
        // 21, the size of the invalid UTF-8 path.
        QByteArray framed(4, '\0');
        qToBigEndian<quint32>(invalidUtf8.size(), framed.data());
        const QByteArray messages[] = {
            QByteArray::fromHex("000000ff") + "/cut/off",  // announces more than it brings
            QByteArray("\x01\x02", 2),                     // not even a length
            framed + invalidUtf8,
        };
        // Each message goes over its own connection and ends with a disconnect, so an unfinished
        // message cannot run into the next one.
        for (const QByteArray& message : messages) {
            QLocalSocket socket;
            socket.connectToServer(probe.serverName());
            QVERIFY(socket.waitForConnected(5000));
            socket.write(message);
            QVERIFY(socket.waitForBytesWritten(5000));
            socket.disconnectFromServer();
        }
        QTRY_VERIFY_WITH_TIMEOUT(FirstLine(m_app.path() + "/date_f.dat").contains("-not-utf8.webm"),
                                 20000);
        // Only the well-framed message is listed. The one announcing 255 bytes but bringing 8 must
        // not be listed from what did arrive.
        QVERIFY(!FirstLine(m_app.path() + "/date_f.dat").contains("/cut/off"));
        QCOMPARE(m_first.state(), QProcess::Running);
    }

    // Another user can make any name under /tmp before the program starts.
    void aSquatterOfAPredictableNameGetsNothing() {
        QTemporaryDir other;
        // Rebuilds a guessable per-user, per-folder name: tevano-<uid>-<first 12 hex digits of the
        // SHA-1 of the folder's absolute path>.
        const QByteArray folder =
            QCryptographicHash::hash(QDir(other.path()).absolutePath().toUtf8(),
                                     QCryptographicHash::Sha1)
                .toHex()
                .left(12);
        const QString predictable =
            QString("tevano-%1-%2").arg(getuid()).arg(QString::fromLatin1(folder));
        QLocalServer squatter;
        // removeServer clears a leftover socket file of that name so listen() can take it.
        QLocalServer::removeServer(predictable);
        QVERIFY(squatter.listen(predictable));
        InstanceChannel channel(other.path());
        QVERIFY(!channel.PrevInstance());
        QVERIFY(channel.isListening());
        // The channel must neither take the squatter for a previous instance nor listen under the
        // temp folder. 200 ms later the squatter must still have no connection.
        QVERIFY(!channel.serverName().startsWith(QDir::tempPath()));
        QTest::qWait(200);
        QVERIFY(!squatter.hasPendingConnections());
    }

    void terminationRunsTheQuitProcedure() {
        ::kill(static_cast<pid_t>(m_first.processId()), SIGTERM);
        // SIGTERM is used rather than QProcess::kill. A process ended by a signal it does not
        // handle is reported as CrashExit, so NormalExit with code 0 shows the program quit on its
        // own after the signal.
        QVERIFY(m_first.waitForFinished(30000));
        QCOMPARE(m_first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_first.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(HandoverTest)
#include "handover_test.moc"
