/*
 * Drives QvodPlayer over the real engine with no output, on a five-second clip generated once in a
 * temporary folder. One test walks a local file through connecting, playing, pause, seek, stop,
 * end and clearing. It compares the player's own values with engine properties read through
 * engineProperty. A data-driven test feeds missing, cut, non-media, malformed and unsupported
 * addresses; each must settle in an allowed state and leave the player able to play the clip. A
 * last test checks that volume is bounded to 0..100 and that mute reaches the engine.
 */
#include "app/playback/qvod_player.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "test_media.h"

using namespace tevano::app;

// The player over the real engine with null outputs, on clips generated for the run.
class QvodPlayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void playsALocalFileThroughItsStates();
    void badInputsEndInADefinedState_data();
    void badInputsEndInADefinedState();
    void volumeIsBoundedAndMuteReachesTheEngine();

private:
    QTemporaryDir m_dir;
    // This is the path of the five-second clip that every test reuses.
    QString m_clip;
};

using State = tevano::QvodControl::State;

void QvodPlayerTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_clip = m_dir.filePath("clip.webm");
    QVERIFY(MakeClip(m_clip, 5));
}

void QvodPlayerTest::playsALocalFileThroughItsStates() {
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    QList<int> states;
    connect(&player, &QvodPlayer::playStateChanged, [&](int s) { states << s; });
    QCOMPARE(player.PlayState(), int(State::kIdle));
    QCOMPARE(player.DownloadProgress(), 0);

    player.SetUrl(m_clip.toStdString());
    player.Play();
    QCOMPARE(player.PlayState(), int(State::kConnecting));
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    QElapsedTimer playing;
    playing.start();
    QCOMPARE(states.first(), int(State::kConnecting));
    QCOMPARE(player.Duration(), 5);
    // A local file counts as fully fetched, 1000, with a download rate of 0.
    QCOMPARE(player.DownloadProgress(), 1000);
    QCOMPARE(player.DownloadRate(), 0);
    // The expected bit rate in kbit/s is file bytes times 8, over 5 s, over 1000. For example,
    // 250000 bytes gives 400, and BitRate may then differ by up to a fifth, 80.
    const int kbps = int(QFileInfo(m_clip).size() * 8 / 5 / 1000);
    QVERIFY2(qAbs(player.BitRate() - kbps) <= kbps / 5,
             qPrintable(QString("%1 vs %2").arg(player.BitRate()).arg(kbps)));

    // The position follows the clock.
    QTRY_VERIFY_WITH_TIMEOUT(playing.elapsed() >= 1500, 5000);
    // Position is in whole seconds, so times 1000 it may trail the elapsed clock by up to a
    // second, plus 100 ms of slack.
    QVERIFY(qAbs(player.Position() * 1000 - playing.elapsed()) <= 1000 + 100);

    player.Pause();
    QTRY_COMPARE(player.engineProperty("pause").toBool(), true);
    QCOMPARE(player.PlayState(), int(State::kPaused));
    const double pausedAt = player.engineProperty("time-pos").toDouble();
    QTest::qWait(300);  // a paused engine must not move on in this time
    QCOMPARE(player.engineProperty("time-pos").toDouble(), pausedAt);

    // While paused, the new position reads back at once, and the engine's time-pos comes within
    // half a second of 3.
    player.SetPosition(3);
    QCOMPARE(player.Position(), 3);
    QTRY_VERIFY(qAbs(player.engineProperty("time-pos").toDouble() - 3.0) < 0.5);
    player.Play();
    QTRY_COMPARE(player.PlayState(), int(State::kPlaying));

    player.Stop();
    QCOMPARE(player.PlayState(), int(State::kStopped));
    QCOMPARE(player.Url(), m_clip.toStdString());
    // Stop keeps the url but sets Position to 0 and leaves the engine idle.
    QCOMPARE(player.Position(), 0);
    QTRY_COMPARE(player.engineProperty("idle-active").toBool(), true);

    // Play after Stop starts the item again; then it plays to its end and holds there.
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    QVERIFY(player.Position() <= 1);
    // The item ends in kPlayEnded with its position within 2 s of the 5 s duration. kStopped was
    // signalled only once, so reaching the end is not reported as a stop.
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlayEnded), 10000);
    QVERIFY(player.Position() > player.Duration() - 2);
    QCOMPARE(player.Duration(), 5);
    QCOMPARE(states.count(int(State::kStopped)), 1);

    // Play at the end starts over.
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    QVERIFY(player.Position() < 3);

    // A position set while the item is still opening is where it starts.
    player.Stop();
    player.Play();
    QCOMPARE(player.PlayState(), int(State::kConnecting));
    player.SetPosition(3);
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    QVERIFY(player.Position() >= 3);

    player.SetUrl("");
    // An empty url drops the player to kIdle at once and clears the duration.
    QCOMPARE(player.PlayState(), int(State::kIdle));
    QCOMPARE(player.Duration(), 0);
    QTRY_COMPARE(player.engineProperty("idle-active").toBool(), true);
}

void QvodPlayerTest::badInputsEndInADefinedState_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QList<int>>("allowed");
    // Every row except the cut file may end only in kIdle.
    const QList<int> idle{State::kIdle};

    QFile text(m_dir.filePath("notes.webm"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("this is not a media file\n").repeated(200));
    text.close();

    QFile clip(m_clip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    QFile cut(m_dir.filePath("cut.webm"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // The cut file is the first third of the real clip, so it can open and play before its data
    // runs out.
    cut.write(clip.read(clip.size() / 3));
    cut.close();

    // A playlist naming a real clip: the engine must not follow it.
    QFile list(m_dir.filePath("list.m3u"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(QString("#EXTM3U\n%1\n").arg(m_clip).toUtf8());
    list.close();

    // Listening and then closing leaves a local port with nothing behind it, so the
    // refused-connection row fails at connect.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    QTest::newRow("missing file") << m_dir.filePath("missing.webm") << idle;
    QTest::newRow("refused connection")
        << QString("http://127.0.0.1:%1/media/a.webm").arg(port) << idle;
    // A cut file plays what it holds and then ends.
    QTest::newRow("truncated file")
        << cut.fileName() << QList<int>{State::kIdle, State::kPlayEnded};
    QTest::newRow("not media") << text.fileName() << idle;
    QTest::newRow("empty") << "" << idle;
    QTest::newRow("garbage") << "%%\x01::<>" << idle;
    QTest::newRow("relative path") << "clip.webm" << idle;
    QTest::newRow("folder") << m_dir.path() << idle;
    QTest::newRow("playlist file") << list.fileName() << idle;
    // The engine-specific, ftp and stdin addresses, like the playlist row, must end idle rather
    // than play.
    QTest::newRow("engine protocol") << "av://lavfi:testsrc" << idle;
    QTest::newRow("ftp") << "ftp://127.0.0.1/a.webm" << idle;
    QTest::newRow("stdin") << "-" << idle;
}

void QvodPlayerTest::badInputsEndInADefinedState() {
    QFETCH(QString, url);
    QFETCH(QList<int>, allowed);
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    player.SetUrl(url.toStdString());
    player.Play();
    // Waits up to 10 s for an allowed state, then 500 ms more, and checks again so that a late
    // start still fails the row.
    QTRY_VERIFY2_WITH_TIMEOUT(allowed.contains(player.PlayState()),
                              qPrintable(QString::number(player.PlayState())), 10000);
    // Settled: nothing from the bad item plays later.
    QTest::qWait(500);
    QVERIFY2(allowed.contains(player.PlayState()), qPrintable(QString::number(player.PlayState())));
    QCOMPARE(player.Url(), url.toStdString());
    // Position and progress are checked only in kIdle, because a cut file that ended has played
    // part of itself.
    if (player.PlayState() == State::kIdle) {
        QCOMPARE(player.Position(), 0);
        QCOMPARE(player.DownloadProgress(), 0);
    }

    // The control stays usable.
    player.SetUrl(m_clip.toStdString());
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
}

void QvodPlayerTest::volumeIsBoundedAndMuteReachesTheEngine() {
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    struct Step {
        int set;
        int expected;
    };
    // The steps set 40, then 110 and -10, which clamp to 100 and 0, then 70; each value must also
    // reach the engine's volume property.
    for (const Step step : {Step{40, 40}, Step{110, 100}, Step{-10, 0}, Step{70, 70}}) {
        player.SetVolume(step.set);
        QCOMPARE(player.Volume(), step.expected);
        QTRY_COMPARE(player.engineProperty("volume").toDouble(), double(step.expected));
    }
    // Mute works with nothing loaded and keeps the volume.
    player.SetMute(-1);
    QTRY_COMPARE(player.engineProperty("mute").toBool(), true);
    player.SetMute(0);
    QTRY_COMPARE(player.engineProperty("mute").toBool(), false);
    QCOMPARE(player.Volume(), 70);
}

QTEST_MAIN(QvodPlayerTest)
#include "qvod_player_test.moc"
