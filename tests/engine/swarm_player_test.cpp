// The player control with peer-to-peer items: it asks the real engine and plays its stream.
#include <QtTest>
#include <filesystem>

#include "app/playback/qvod_player.h"
#include "engine_rig.h"

using namespace tevano::app;
using State = tevano::QvodControl::State;

// QTest runs these slots in order, calling initTestCase once before the others; each test builds
// its own engine and headless player.
class SwarmPlayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void playsFromTheWebSeedAndKeepsTheFile();
    void saysSoWhenTheEngineIsKilled();
    void waitsForAnEngineAndStillStops();
    void preloadStartsTheDownload();

private:
    // One site, seeded once and shared by every test, serving the clip as web seed and metadata.
    std::unique_ptr<SeededSite> m_site;
};

void SwarmPlayerTest::initTestCase() {
    m_site = std::make_unique<SeededSite>();
    QVERIFY(!m_site->bytes.empty());
    QVERIFY(m_site->Start());
}

// The player gets its engine folder through a callback and records each state change. This lets
// the test prove that playback never passed through reconnecting.
void SwarmPlayerTest::playsFromTheWebSeedAndKeepsTheFile() {
    TempFolder root;
    EngineRig engine(root.path());
    QVERIFY(engine.Start());
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    player.setEngineFolder([&] { return engine.folder(); });
    QList<int> states;
    connect(&player, &QvodPlayer::playStateChanged, [&](int s) { states << s; });
    player.SetUrl(m_site->Address({m_site->site.Url("/media/clip.webm")}));
    player.Play();
    // The state changes synchronously on Play, before any engine reply.
    QCOMPARE(player.PlayState(), int(State::kDownloadingSeed));
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 30000);
    // The engine answered all along: asked about the item before its add arrived, it is not lost.
    QVERIFY(!states.contains(int(State::kReconnecting)));
    QTRY_VERIFY_WITH_TIMEOUT(player.Position() >= 1, 10000);
    QCOMPARE(player.Duration(), 20);
    // Progress reaches 1000 together with the engine state "complete", and the downloaded file
    // equals the clip.
    QTRY_COMPARE_WITH_TIMEOUT(player.DownloadProgress(), 1000, 60000);
    QCOMPARE(player.swarmState(), std::string("complete"));
    QVERIFY(ReadFile(engine.downloads() + "clip.webm") == m_site->bytes);

    // A seek far ahead plays on from there.
    player.SetPosition(15);
    // Position passing 16 after a seek to 15 shows playback went on from the new place.
    QTRY_VERIFY_WITH_TIMEOUT(player.Position() >= 16, 10000);
    player.Stop();
    QCOMPARE(player.PlayState(), int(State::kStopped));
}

// The engine is killed with SIGKILL, so its endpoint file stays behind while nothing listens on
// its port.
void SwarmPlayerTest::saysSoWhenTheEngineIsKilled() {
    TempFolder root;
    EngineRig engine(root.path());
    QVERIFY(engine.Start());
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    player.setEngineFolder([&] { return engine.folder(); });
    player.SetUrl(m_site->Address({m_site->site.Url("/media/clip.webm")}));
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 30000);
    ::kill(engine.pid(), SIGKILL);
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kReconnecting), 10000);

    // The next item, asked for while the engine is gone and its endpoint file is left behind,
    // waits for an engine instead of failing; started again, the engine serves it.
    QList<int> states;
    connect(&player, &QvodPlayer::playStateChanged, [&](int s) { states << s; });
    // The trailing '|' makes this text differ from the address already set; it still parses, since
    // the player goes on to play it.
    player.SetUrl(m_site->Address({m_site->site.Url("/media/clip.webm")}) + "|");
    player.Play();
    // Long enough for a given-up item to have shown as idle or stopped in the recorded states.
    QTest::qWait(2500);
    QCOMPARE(player.PlayState(), int(State::kReconnecting));
    QVERIFY2(!states.contains(int(State::kIdle)) && !states.contains(int(State::kStopped)),
             "the item was given up");
    // Starting the same rig again is all the player needs to recover and play.
    QVERIFY(engine.Start());
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 30000);
}

void SwarmPlayerTest::waitsForAnEngineAndStillStops() {
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    // An empty folder means no engine can be found at all.
    player.setEngineFolder([] { return std::string(); });
    player.SetUrl(m_site->Address({}));
    player.Play();
    QTest::qWait(2500);
    // With no engine the player keeps waiting rather than failing, and reports no progress.
    QCOMPARE(player.PlayState(), int(State::kReconnecting));
    QCOMPARE(player.DownloadProgress(), 0);
    // Stop still ends a wait that never reached an engine.
    player.Stop();
    QCOMPARE(player.PlayState(), int(State::kStopped));
    player.SetUrl("qvod://1|nothex|a.webm");
    player.Play();
    // The check is immediate: a bad hash is refused at Play with no engine involved.
    QCOMPARE(player.PlayState(), int(State::kIdle));  // a malformed address is refused
}

// Preload makes the engine fetch the whole file while the player itself stays idle.
void SwarmPlayerTest::preloadStartsTheDownload() {
    TempFolder root;
    EngineRig engine(root.path());
    QVERIFY(engine.Start());
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    player.setEngineFolder([&] { return engine.folder(); });
    player.Preload(m_site->Address({m_site->site.Url("/media/clip.webm")}));
    QVERIFY(engine.WaitForState(m_site->metadata.infoHash, "complete", 60));
    QVERIFY(ReadFile(engine.downloads() + "clip.webm") == m_site->bytes);
    QCOMPARE(player.PlayState(), int(State::kIdle));  // nothing plays
}

// Supplies main, which creates the Qt application and runs the slots above.
QTEST_MAIN(SwarmPlayerTest)
#include "swarm_player_test.moc"
