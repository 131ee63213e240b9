// The real program killed (SIGKILL) while it plays a film: the local list keeps the film's
// position no more than 30 s behind where it was, and after a restart the film resumes there.
#include <signal.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

#include "app/mainwindow/main_window.h"
#include "app/platform/qt_message_box.h"
#include "app/platform/qt_program_launcher.h"
#include "app/startup/libmpv_check.h"
#include "app/startup/process_setup.h"
#include "app/web/web_pane.h"
#include "core/settings/ini_file.h"
#include "core/startup/startup_sequence.h"
#include "core/startup/sys_network_adapters.h"
#include "core/web/service_addresses.h"
#include "site_launcher.h"
#include "test_media.h"

using namespace tevano::app;

class CrashProgressTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_siteData;
    SiteLauncher m_site;
    QTemporaryDir m_app;
    QString m_film;

    QString Program() const { return m_app.path() + "/tevano"; }

    // The position stored for `path` in the local list; -1 when the list does not name it.
    int StoredPosition() const {
        QFile list(m_app.path() + "/date_f.dat");
        if (!list.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : list.readAll().split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split('|');
            if (fields.size() == 3 && QString::fromUtf8(fields[1]) == m_film) {
                return fields[2].toInt();
            }
        }
        return -1;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_site.Start(m_siteData.path().toStdString()));
        // The program keeps its files next to itself: run a copy in a folder of our own.
        QVERIFY(QFile::copy(TEVANO_BIN, Program()));
        m_film = m_app.path() + "/film.webm";
        QVERIFY(MakeClip(m_film, 90, 150));
        tevano::WriteIni((m_app.path() + "/config.dll").toStdString(), "Site", "base",
                         m_site.Url("/"));
    }

    void killedWhilePlayingResumesWithinThirtySeconds() {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(Program(), {m_film});
        QVERIFY(program.waitForStarted(10000));
        // Listed before it opens: from here on its position can only be smaller than the time
        // gone by.
        QTRY_VERIFY_WITH_TIMEOUT(StoredPosition() == 0, 60000);
        QElapsedTimer sinceListed;
        sinceListed.start();
        // Long enough that the first store (29 s of playing) has come even if the film took
        // a while to open, and short of the second.
        QTest::qWait(55000);
        const double atMost = sinceListed.elapsed() / 1000.0;
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        QVERIFY(program.waitForFinished(10000));

        const int stored = StoredPosition();
        QVERIFY2(stored >= atMost - 30 && stored <= atMost,
                 qPrintable(QString("stored %1 s, killed at most %2 s in").arg(stored).arg(atMost)));

        // The next start, as the program's own entry runs it, then the film from the list.
        const std::string app = m_app.path().toStdString();
        LibmpvCheck check;
        QtMessageBox messages;
        QtProgramLauncher launcher;
        tevano::SysNetworkAdapters adapters;
        QVERIFY(tevano::RunStartupSequence(app, "", {check, messages, launcher, adapters}));
        QCOMPARE(StoredPosition(), stored);
        tevano::ServiceAddresses addresses = tevano::DefaultServiceAddresses();
        addresses.BaseUrl = addresses.SiteRootUrl = m_site.Url("/");
        MainWindow w(m_app.path(), addresses, QvodPlayer::Output::Headless);
        QVERIFY(w.load(""));
        w.show();
        w.run([&] { w.form().SelectListTab(8); });
        // The list page's link to its first line, as the page raises it.
        w.run([&] { w.pane(tevano::pane::Web3)->beforeNavigate("open://1"); });
        QTRY_COMPARE_WITH_TIMEOUT(w.player()->PlayState(), int(tevano::QvodControl::kPlaying),
                                  30000);
        QTRY_VERIFY_WITH_TIMEOUT(w.player()->engineProperty("time-pos").toDouble() >= stored - 1,
                                 10000);
        QVERIFY(w.player()->engineProperty("time-pos").toDouble() < stored + 10);
    }
};

int main(int argc, char** argv) {
    SetUpProcessBeforeApplication();
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    CrashProgressTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "crash_progress_e2e_test.moc"
