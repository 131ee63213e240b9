#include <QApplication>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/playback/qvod_player.h"
#include "test_media.h"

using namespace tevano::app;

// The player with real video output inside a window; needs an X display (Xvfb in CI).
class QvodPlayerVideoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void webPagesLoadWhileVideoPlays();
    void drawsVideoInsideItsArea();
    void fullScreenReturnsOnEscapeAndDoubleClick();
    void showsTheAdPageWhileNothingIsLoaded();
    void makesNoAdPageForAnItemPlayedAtOnce();

private:
    int distinctColours(QvodPlayer& player) const;

    QTemporaryDir m_dir;
    QString m_clip;
    QWidget m_window;
    QvodPlayer* m_player = nullptr;
};

using State = tevano::QvodControl::State;

void QvodPlayerVideoTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_clip = m_dir.filePath("clip.webm");
    QVERIFY(MakeClip(m_clip, 20));
    m_window.resize(640, 480);
    m_player = new QvodPlayer(&m_window);
    m_player->Move(20, 30, 320, 240);
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
}

int QvodPlayerVideoTest::distinctColours(QvodPlayer& player) const {
    const QImage image = player.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
    return colours.size();
}

void QvodPlayerVideoTest::webPagesLoadWhileVideoPlays() {
    // The web engine's work shares this thread with the drawing of the video: a page started
    // while a video plays must load, under the program's own event loop.
    QvodPlayer player(&m_window);
    player.Move(360, 30, 240, 180);
    player.show();
    player.SetUrl(m_clip.toStdString());
    player.Play();
    QTRY_VERIFY_WITH_TIMEOUT(player.framesDrawn() > 5, 10000);
    for (int i = 0; i < 9; ++i) {
        QFile page(m_dir.filePath(QString("page%1.html").arg(i)));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<p>page</p>");
    }
    // As many views as the main window has panes, each in a renderer of its own.
    std::vector<std::unique_ptr<QWebEngineView>> views;
    QEventLoop loop;
    int loaded = 0;
    for (int i = 0; i < 9; ++i) {
        views.push_back(std::make_unique<QWebEngineView>(&m_window));
        views.back()->setGeometry(20 + 60 * i, 300, 50, 50);
        views.back()->show();
        connect(views.back().get(), &QWebEngineView::loadFinished, &loop, [&](bool ok) {
            if (ok && ++loaded == 9) loop.quit();
        });
        views.back()->setUrl(QUrl::fromLocalFile(m_dir.filePath(QString("page%1.html").arg(i))));
    }
    // Nine small local pages load in about a second; a drawing that waits for each frame's
    // display time held them back for twenty and more, or for good in the program.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(loaded, 9);
    player.Stop();
}

void QvodPlayerVideoTest::drawsVideoInsideItsArea() {
    QvodPlayer& player = *m_player;
    QCOMPARE(player.Width(), 320);
    QCOMPARE(player.Height(), 240);
    QCOMPARE(player.geometry().topLeft(), QPoint(20, 30));
    // Black before anything plays.
    QVERIFY(distinctColours(player) <= 2);

    player.SetUrl(m_clip.toStdString());
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    const int frames = player.framesDrawn();
    QTRY_VERIFY_WITH_TIMEOUT(player.framesDrawn() > frames + 10, 10000);
    // The test pattern has many colours.
    QTRY_VERIFY_WITH_TIMEOUT(distinctColours(player) > 20, 5000);

    // Follows the container's placement.
    player.Move(0, 0, 400, 300);
    QCOMPARE(player.geometry(), QRect(0, 0, 400, 300));
    QTRY_VERIFY(player.grab().size() == QSize(400, 300));
    player.SetVisible(false);
    QVERIFY(!player.Visible());
    player.SetVisible(true);
    QVERIFY(player.Visible());
    player.Move(20, 30, 320, 240);
}

void QvodPlayerVideoTest::fullScreenReturnsOnEscapeAndDoubleClick() {
    QvodPlayer& player = *m_player;
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    const QSize screen = m_window.screen()->geometry().size();

    for (const bool byKey : {true, false}) {
        player.SetFullScreen(-1);
        QVERIFY(player.isFullScreen());
        QVERIFY(player.isWindow());
        QTRY_COMPARE_WITH_TIMEOUT(player.size(), screen, 5000);
        int frames = player.framesDrawn();
        QTRY_VERIFY_WITH_TIMEOUT(player.framesDrawn() > frames + 5, 10000);
        // The window's layout still sees, and may move, the control's place in it.
        QCOMPARE(player.Width(), byKey ? 320 : 300);
        player.Move(20, 30, byKey ? 300 : 320, 240);
        QCOMPARE(player.size(), screen);

        if (byKey)
            QTest::keyClick(&player, Qt::Key_Escape);
        else
            QTest::mouseDClick(&player, Qt::LeftButton);
        QVERIFY(!player.isFullScreen());
        QVERIFY(!player.isWindow());
        QTRY_COMPARE(player.geometry(), QRect(20, 30, byKey ? 300 : 320, 240));
        // Drawing goes on in the restored place.
        frames = player.framesDrawn();
        QTRY_VERIFY_WITH_TIMEOUT(player.framesDrawn() > frames + 5, 10000);
    }
}

void QvodPlayerVideoTest::showsTheAdPageWhileNothingIsLoaded() {
    QvodPlayer player(&m_window);
    player.Move(360, 30, 200, 150);
    player.show();
    QFile ad(m_dir.filePath("ad.html"));
    QVERIFY(ad.open(QIODevice::WriteOnly));
    ad.write("<html><body style='background:#c00'>ad</body></html>");
    ad.close();

    player.SetAdPageUrl(QUrl::fromLocalFile(ad.fileName()).toString().toStdString());
    QTRY_VERIFY_WITH_TIMEOUT(player.isAdPageShown(), 5000);
    player.SetUrl(m_clip.toStdString());
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    QVERIFY(!player.isAdPageShown());
    player.Stop();
    QVERIFY(player.isAdPageShown());
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    QVERIFY(!player.isAdPageShown());
    player.SetUrl("");
    QVERIFY(player.isAdPageShown());
}

void QvodPlayerVideoTest::makesNoAdPageForAnItemPlayedAtOnce() {
    // As at start with a file: the page is set, then the item plays before the next event.
    QvodPlayer player(&m_window);
    player.Move(360, 30, 200, 150);
    player.show();
    player.SetAdPageUrl("about:blank");
    player.SetUrl(m_clip.toStdString());
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(State::kPlaying), 10000);
    QVERIFY(!player.findChild<QWebEngineView*>());
    player.Stop();
    QTRY_VERIFY_WITH_TIMEOUT(player.isAdPageShown(), 5000);
}

int main(int argc, char** argv) {
    // The web engine shares GL contexts with the video view and cannot sandbox itself as root.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QvodPlayerVideoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qvod_player_video_test.moc"
