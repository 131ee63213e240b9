/*
 * Runs QvodPlayer headless against a local reference site that serves generated clips. The site
 * can be told, per path, to send slowly, stall, reset or fail. initTestCase makes three
 * eight-second clips under media/ and starts the site on that folder once. cleanup clears the
 * site's faults after each test, so no fault carries into the next. Tests count the site's logged
 * GETs, including 206 range replies, to see what the player fetched.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "app/playback/qvod_player.h"
#include "site_launcher.h"
#include "test_media.h"

using namespace tevano::app;

// The player fetching media from the reference site, whose test control slows or stalls paths.
class QvodPlayerHttpTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void progressRisesToTheWholeWhileFetching();
    void starvedItemBuffersAndRecovers();
    void stalledConnectionShowsConnectingThenPlays();
    void preloadedItemIsFetchedBeforeItPlays();
    void abandonedPreloadIsNotFetchedAgain();
    void failingRepliesEndIdle_data();
    void failingRepliesEndIdle();

private:
    // This folder lives for the whole run and serves as the site's root.
    QTemporaryDir m_dir;
    SiteLauncher m_site;
};

using State = tevano::QvodControl::State;

void QvodPlayerHttpTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath("media"));
    for (const char* name : {"first", "next", "slow"})
        QVERIFY(MakeClip(m_dir.filePath(QString("media/%1.webm").arg(name)), 8));
    QVERIFY(m_site.Start(m_dir.path().toStdString()));
}

void QvodPlayerHttpTest::cleanup() { QVERIFY(m_site.Clear()); }

void QvodPlayerHttpTest::progressRisesToTheWholeWhileFetching() {
    // About 250 KB at 50 KB/s: five seconds of fetching, faster than it plays.
    QVERIFY(m_site.Fault("path=/media/slow.webm&kind=slow&kbps=50"));
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    QList<int> states;
    connect(&player, &QvodPlayer::playStateChanged, [&](int s) { states << s; });
    player.SetUrl(m_site.Url("/media/slow.webm"));
    player.Play();
    // Play reports kConnecting at once, before any data arrives; the first signalled state must
    // also be kConnecting.
    QCOMPARE(player.PlayState(), int(State::kConnecting));

    int maxRate = 0;
    int previous = 0;
    bool partial = false;
    QElapsedTimer clock;
    clock.start();
    // Polls every 100 ms until progress reaches 1000, the value for the whole item, or until 30 s
    // pass.
    while (player.DownloadProgress() < 1000 && clock.elapsed() < 30000) {
        QTest::qWait(100);
        const int progress = player.DownloadProgress();
        // Progress must never fall between two polls.
        QVERIFY2(progress >= previous, qPrintable(QString("%1 < %2").arg(progress).arg(previous)));
        previous = progress;
        // At least one poll must see a value strictly between 0 and 1000, so progress cannot jump
        // from empty straight to whole.
        partial = partial || (progress > 0 && progress < 1000);
        maxRate = qMax(maxRate, player.DownloadRate());
    }
    QCOMPARE(player.DownloadProgress(), 1000);
    QVERIFY(partial);
    // The site sends at 50 KB/s, so the rate must be positive and under 200; a rate in other units
    // would break the upper bound.
    QVERIFY2(maxRate > 0 && maxRate < 200, qPrintable(QString::number(maxRate)));
    QVERIFY(states.contains(State::kPlaying));
    QCOMPARE(states.first(), int(State::kConnecting));
    QCOMPARE(player.Duration(), 8);
    QVERIFY(player.BitRate() > 100);
}

void QvodPlayerHttpTest::starvedItemBuffersAndRecovers() {
    // Slower than the media's own rate: playback must wait for the cache, then go on.
    QVERIFY(m_site.Fault("path=/media/slow.webm&kind=slow&kbps=15"));
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    QList<int> states;
    connect(&player, &QvodPlayer::playStateChanged, [&](int s) { states << s; });
    player.SetUrl(m_site.Url("/media/slow.webm"));
    player.Play();
    QTRY_VERIFY_WITH_TIMEOUT(states.contains(State::kBuffering), 30000);
    // The rate is what the site sends, in KB/s.
    QTRY_VERIFY_WITH_TIMEOUT(player.DownloadRate() >= 10 && player.DownloadRate() <= 20, 10000);
    // The search starts at the first kBuffering, so playing must resume after the stall, not only
    // appear before it.
    QTRY_VERIFY_WITH_TIMEOUT(
        states.mid(states.indexOf(State::kBuffering)).contains(State::kPlaying), 30000);

    // A seek past what has arrived asks the site for a range from there and plays on.
    const int ranges = m_site.Logged("GET", "/media/slow.webm", 206);
    QVERIFY(player.DownloadProgress() < 700);
    player.SetPosition(6);
    // A time-pos above 6.2 shows playback moved on from the seek point rather than stopping there.
    QTRY_VERIFY_WITH_TIMEOUT(player.engineProperty("time-pos").toDouble() > 6.2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_site.Logged("GET", "/media/slow.webm", 206) > ranges, 30000);
}

void QvodPlayerHttpTest::stalledConnectionShowsConnectingThenPlays() {
    // The site holds the reply for 1.5 s. The 1400 ms floor allows timer slack and shows
    // kConnecting lasted through the stall.
    QVERIFY(m_site.Fault("path=/media/next.webm&kind=stall&ms=1500"));
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    player.SetUrl(m_site.Url("/media/next.webm"));
    QElapsedTimer clock;
    clock.start();
    player.Play();
    QTRY_VERIFY_WITH_TIMEOUT(player.PlayState() != State::kConnecting, 20000);
    QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
}

void QvodPlayerHttpTest::preloadedItemIsFetchedBeforeItPlays() {
    const std::string first = "/media/first.webm";
    const std::string next = "/media/next.webm";
    // The count is taken first because the site's log spans the whole run.
    const int before = m_site.Logged("GET", next);
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    player.SetUrl(m_site.Url(first));
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    player.Preload(m_site.Url(next));
    // The preload's request reaches the site while the first item keeps playing.
    QTRY_VERIFY_WITH_TIMEOUT(m_site.Logged("GET", next) > before, 10000);
    QCOMPARE(player.PlayState(), int(State::kPlaying));  // the current item goes on

    // As the system switches items: stop, set the address, play.
    player.Stop();
    player.SetUrl(m_site.Url(next));
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(player.DownloadProgress(), 1000, 10000);
    // Played from what was fetched ahead: no second request for it.
    QCOMPARE(m_site.Logged("GET", next), before + 1);
}

void QvodPlayerHttpTest::abandonedPreloadIsNotFetchedAgain() {
    const std::string next = "/media/next.webm";
    const int before = m_site.Logged("GET", next);
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    player.SetUrl(m_site.Url("/media/first.webm"));
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    player.Preload(m_site.Url(next));
    QTRY_VERIFY_WITH_TIMEOUT(m_site.Logged("GET", next) > before, 10000);
    const int fetched = m_site.Logged("GET", next);

    // Two other items started in turn: the next episode of the first is not asked for again.
    for (const char* other : {"/media/slow.webm", "/media/first.webm"}) {
        player.Stop();
        player.SetUrl(m_site.Url(other));
        player.Play();
        QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(player.DownloadProgress(), 1000, 10000);
    }
    // The half-second wait gives any late request time to reach the log before the count is
    // compared.
    QTest::qWait(500);
    QCOMPARE(m_site.Logged("GET", next), fetched);
}

// Each row adds a fault for next.webm: a reset connection, two HTTP error codes and a body that is
// not media.
void QvodPlayerHttpTest::failingRepliesEndIdle_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("connection reset") << "kind=reset";
    QTest::newRow("not found") << "kind=status&code=404";
    QTest::newRow("server error") << "kind=status&code=500";
    QTest::newRow("text instead of media") << "kind=body&body=0";
}

void QvodPlayerHttpTest::failingRepliesEndIdle() {
    QFETCH(QString, fault);
    QVERIFY(m_site.Fault("path=/media/next.webm&" + fault.toStdString()));
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    const std::string url = m_site.Url("/media/next.webm");
    player.SetUrl(url);
    player.Play();
    // Every failure must settle in kIdle and keep the address, with progress and duration back at
    // 0.
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kIdle), 20000);
    QCOMPARE(player.Url(), url);
    QCOMPARE(player.DownloadProgress(), 0);
    QCOMPARE(player.Duration(), 0);

    // Once the site answers again, Play retries the same address.
    QVERIFY(m_site.Clear());
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
}

QTEST_MAIN(QvodPlayerHttpTest)
#include "qvod_player_http_test.moc"
