// The main window in this process, on the real engine, player and reference site.
#include "app/mainwindow/main_window.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QWindow>
#include <QtTest>

#include "app/form/control_widget.h"
#include "app/platform/qt_message_box.h"
#include "app/platform/qt_program_launcher.h"
#include "core/settings/ini_file.h"
#include "app_window.h"
#include "site_launcher.h"
#include "test_media.h"
#include "app/startup/libmpv_check.h"
#include "app/startup/process_setup.h"
#include "core/startup/startup_sequence.h"
#include "core/startup/sys_network_adapters.h"
#include "app/tray/system_tray.h"
#include "core/web/service_addresses.h"
#include "app/web/web_pane.h"

using namespace tevano::app;

namespace {

// Screenshots for the documentation, when TEVANO_SHOTS names a folder.
void Shot(QWidget& w, const char* name) {
    // Does nothing unless TEVANO_SHOTS is set, so ordinary runs write no files; a failed save is
    // ignored.
    const QString folder = qEnvironmentVariable("TEVANO_SHOTS");
    if (!folder.isEmpty()) w.grab().save(folder + "/" + name + ".png");
}

}  // namespace

// Each test opens its own AppWindow, with its own folder in inst->dir, against the one reference
// site and media folder set up in initTestCase.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_siteData;
    SiteLauncher m_site;
    QTemporaryDir m_media;
    QString m_clip;

    // Forwards to OpenAppWindow with the reference site's root. command becomes the command line,
    // and set carries name/value pairs such as h_w, h_h or quit.
    std::unique_ptr<AppWindow> Open(
        const std::string& command = "",
        const std::vector<std::pair<const char*, const char*>>& set = {}) {
        return OpenAppWindow(m_site.Url("/"), command, set);
    }

private slots:
    void initTestCase() {
        // TEVANO_SITE_DATA may name a folder with the sample media, for pictures worth showing.
        QVERIFY(m_site.Start(qEnvironmentVariable("TEVANO_SITE_DATA", m_siteData.path()).toStdString()));
        // ClipIn writes the test clip into the media folder. An empty path means it could not, and
        // every playing test depends on it.
        m_clip = ClipIn(m_media.path());
        QVERIFY(!m_clip.isEmpty());
    }

    void opensAndLoadsAllNinePanes() {
        auto inst = Open();
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QTRY_VERIFY_WITH_TIMEOUT(w.isVisible(), 10000);
        // 983 × 521 is the size with no stored h_w and h_h.
        QCOMPARE(w.size(), QSize(983, 521));
        // Each of the nine panes must finish a load successfully within 120 s; the failure message
        // names the pane that did not.
        for (int i = 0; i < 9; ++i) {
            QTRY_VERIFY2_WITH_TIMEOUT(w.pane(i)->loadsFinished() > 0 && w.pane(i)->lastLoadOk(),
                                      qPrintable(w.pane(i)->objectName()), 120000);
        }
        QCOMPARE(w.pane(0)->lastLoadedUrl().toString(), QString::fromStdString(m_site.Url("/")));
        QVERIFY(w.pane(2)->lastLoadedUrl().toLocalFile().endsWith("/c.htm"));
        QVERIFY(w.pane(4)->lastLoadedUrl().toString().endsWith("//right.asp"));
        // The site log shows these requests actually reached the reference site, beyond the panes
        // reporting success.
        const QString log = QString::fromStdString(m_site.Log());
        for (const char* path : {"GET //right.asp", "GET /tj/tj.asp?id=", "GET /js/ads/qvodad.html",
                                 "GET /js/ads/gun.html"}) {
            QVERIFY2(log.contains(path), path);
        }
        // The frame, the caption buttons and the right tab are drawn from the skin.
        QTRY_VERIFY_WITH_TIMEOUT(w.controlWidget("npc2")->isVisible(), 5000);
        // npc2 sits 32 pixels in from the right edge (983 − 32 = 951), 4 down, 24 pixels square.
        QCOMPARE(w.controlWidget("npc2")->geometry(), QRect(983 - 32, 4, 24, 24));
        const QImage image = w.grab().toImage();
        // A pixel near the top and one in the body must differ in colour, so the window is not one
        // plain background.
        QVERIFY(image.pixelColor(500, 10) != image.pixelColor(500, 200));
        QTest::qWait(3000);  // let the pages draw their pictures
        Shot(w, "mainwindow");
    }

    void playsTheCommandLineAndListsIt() {
        auto inst = Open(m_clip.toStdString());
        MainWindow& w = *inst->window;
        // The panes wait for the picture: none has started its engine while the file opens.
        QCOMPARE(w.player()->PlayState(), int(tevano::QvodControl::kConnecting));
        // Checked at once after Open, while the file is still connecting: no pane has created its
        // view yet.
        for (int i = 0; i < 9; ++i) QVERIFY(!w.pane(i)->view());
        QTRY_COMPARE_WITH_TIMEOUT(w.player()->PlayState(), int(tevano::QvodControl::kPlaying),
                                  30000);
        QCOMPARE(QString::fromStdString(w.form().video.bo_name.Caption), QString("clip.webm"));
        // The played path heads the date_f.dat list in this window's own folder.
        QVERIFY(FirstLine(inst->dir.path() + "/date_f.dat").contains(m_clip));
        QCOMPARE(w.form().tabs.CurrentTab, 8);
        QTRY_VERIFY_WITH_TIMEOUT(w.player()->framesDrawn() > 10, 30000);
        for (int i : {0, 3, 4}) {
            QTRY_VERIFY_WITH_TIMEOUT(w.pane(i)->loadsFinished() > 0, 120000);
        }
        QTest::qWait(3000);
        Shot(w, "playing");
        w.run([&] { w.form().npc_Click(3); });
        // Compact mode's 5800 × 4800 twips is 387 × 320 pixels.
        QTRY_COMPARE_WITH_TIMEOUT(w.size(), QSize(387, 320), 10000);
        QTest::qWait(1500);
        Shot(w, "compact");
    }

    void panesLoadWhenTheCommandLineCannotPlay() {
        // The file does not exist. The panes must still load, though playback never starts.
        auto inst = Open(m_media.filePath("missing.webm").toStdString());
        MainWindow& w = *inst->window;
        for (int i : {0, 2, 4}) {
            QTRY_VERIFY2_WITH_TIMEOUT(w.pane(i)->loadsFinished() > 0 && w.pane(i)->lastLoadOk(),
                                      qPrintable(w.pane(i)->objectName()), 60000);
        }
        QVERIFY(w.player()->PlayState() != tevano::QvodControl::kPlaying);
    }

    void compactModeAndBack() {
        auto inst = Open("", {{"h_w", "15000"}, {"h_h", "9000"}});
        MainWindow& w = *inst->window;
        w.run([&] { w.form().npc_Click(3); });
        QTRY_COMPARE_WITH_TIMEOUT(w.size(), QSize(387, 320), 10000);
        QVERIFY(w.controlWidget("jbi")->isVisible());
        QVERIFY(!w.controlWidget("npc0")->isVisible());
        QVERIFY(!w.controlWidget("l2")->isVisible());
        // The player spans the window less 2 pixels on each side.
        QCOMPARE(w.player()->geometry().width(), 387 - 4);
        // Compact mode goes down to 4100 × 3000 twips and no further.
        w.resize(100, 100);
        // 4100 × 3000 twips is 273 × 200 pixels, so the 100 × 100 request is raised to that.
        QTRY_COMPARE_WITH_TIMEOUT(w.size(), QSize(273, 200), 10000);
        w.run([&] { w.form().jbi_Click(); });
        // Leaving compact mode returns to the stored 15000 × 9000 twips, 1000 × 600 pixels.
        QTRY_COMPARE_WITH_TIMEOUT(w.size(), QSize(1000, 600), 10000);
        QVERIFY(w.controlWidget("npc0")->isVisible());
        QVERIFY(w.controlWidget("l2")->isVisible());
    }

    void panelTogglesAndMinimumSizes() {
        auto inst = Open("", {{"h_w", "15000"}, {"h_h", "9000"}});
        MainWindow& w = *inst->window;
        QTRY_COMPARE_WITH_TIMEOUT(w.width(), 1000, 10000);
        const int centre = w.player()->width();
        w.run([&] { w.form().npc_Click(11); });
        // Hiding the right side shrinks the window by 227 pixels while the player keeps its width.
        QTRY_COMPARE_WITH_TIMEOUT(w.width(), 1000 - 227, 10000);
        QVERIFY(!w.controlWidget("l2")->isVisible());
        QCOMPARE(w.player()->width(), centre);
        w.run([&] { w.form().npc_Click(10); });
        QVERIFY(!w.controlWidget("l3")->isVisible());
        // Hiding the left side keeps the window width, so the player gains the 217 pixels the left
        // side held.
        QCOMPARE(w.player()->width(), centre + 217);
        // Both panels hidden: 5500 × 4900 twips at least.
        w.resize(200, 200);
        // 5500 × 4900 twips is 367 × 327 pixels, the floor with both sides hidden.
        QTRY_COMPARE_WITH_TIMEOUT(w.size(), QSize(367, 327), 10000);
        w.run([&] { w.form().npc_Click(11); });
        w.run([&] { w.form().npc_Click(10); });
        // Showing both sides raises the floor to 13000 × 7000 twips, 867 × 467 pixels, and a
        // smaller resize afterwards cannot go below it.
        QTRY_VERIFY_WITH_TIMEOUT(w.width() >= 867 && w.height() >= 467, 10000);
        w.resize(300, 200);
        QTRY_COMPARE_WITH_TIMEOUT(w.size(), QSize(867, 467), 10000);
    }

    void pinKeepsTheWindowOnTop() {
        auto inst = Open();
        MainWindow& w = *inst->window;
        QTRY_VERIFY_WITH_TIMEOUT(w.windowHandle() != nullptr, 10000);
        w.run([&] { w.form().npc_Click(4); });
        // The flag is read straight after the click, so pinning must reach the native window
        // without waiting.
        QVERIFY(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.isVisible());
        w.run([&] { w.form().npc_Click(4); });
        QVERIFY(!(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    }

    void maximisedCoversTheWorkArea() {
        auto inst = Open();
        MainWindow& w = *inst->window;
        QTRY_VERIFY_WITH_TIMEOUT(w.isVisible(), 10000);
        // Without a window manager the X server keeps no maximised state; the size is ours.
        w.run([&] { w.form().Form_DblClick(); });
        // Double-clicking the form must fill the screen's available geometry, both in size and in
        // position.
        QTRY_COMPARE_WITH_TIMEOUT(w.size(), w.screen()->availableGeometry().size(), 10000);
        QCOMPARE(w.pos(), w.screen()->availableGeometry().topLeft());
        QCOMPARE(QString::fromStdString(w.form().npc(1).ToolTipText), QString("还原"));
    }

    void closeHidesToTheTrayWhenThereIsOne() {
        // A notification area of our own on this display.
        QProcess tray;
        tray.start("trayer", {"--SetDockType", "false", "--expand", "false", "--widthtype", "pixel",
                              "--width", "120"});
        // The test is skipped, not failed, when trayer cannot start. The next wait gives it time
        // to register as the notification area.
        if (!tray.waitForStarted(5000)) QSKIP("trayer is not installed (scripts/setup adds it)");
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
        // With quit=2 and a tray present, the close button must hide the window, not minimise it.
        auto inst = Open("", {{"quit", "2"}});
        MainWindow& w = *inst->window;
        QTRY_VERIFY_WITH_TIMEOUT(w.isVisible(), 10000);
        QVERIFY(w.tray()->isShown());
        w.run([&] { w.form().npc_Click(2); });
        QVERIFY(!w.isVisible());
        // Hidden rather than minimised, so the tray icon is the way back.
        QVERIFY(!w.isMinimized());
        // A left click on the icon brings the window back, the next one hides it again.
        w.tray()->onLeftClick();
        QVERIFY(w.isVisible());
        w.tray()->onLeftClick();
        QVERIFY(!w.isVisible());
        w.tray()->onLeftClick();
        QVERIFY(w.isVisible());
        // The window and its tray icon go first, while trayer is still running.
        inst.reset();
        tray.terminate();
        tray.waitForFinished(5000);
    }

    void closeHidesOrQuitsAsSet() {
        {
            auto inst = Open("", {{"quit", "2"}});
            MainWindow& w = *inst->window;
            QTRY_VERIFY_WITH_TIMEOUT(w.isVisible(), 10000);
            QSignalSpy unloaded(&w, &MainWindow::unloaded);
            w.close();  // the window manager's close is the close button
            // With quit=2 the outcome depends on the display: hidden when a tray is available,
            // minimised otherwise. Either way unloaded is not emitted.
            if (QSystemTrayIcon::isSystemTrayAvailable()) {
                QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(w.isMinimized(), 5000);
            }
            QCOMPARE(unloaded.count(), 0);
        }
        {
            // With quit=1 and a clip playing, the close button unloads at once: unloaded fires
            // exactly once inside run, the window hides and playback stops.
            auto inst = Open(m_clip.toStdString(), {{"quit", "1"}});
            MainWindow& w = *inst->window;
            QSignalSpy unloaded(&w, &MainWindow::unloaded);
            QTRY_COMPARE_WITH_TIMEOUT(w.player()->PlayState(), int(tevano::QvodControl::kPlaying),
                                      30000);
            w.run([&] { w.form().npc_Click(2); });
            QCOMPARE(unloaded.count(), 1);
            QVERIFY(!w.isVisible());
            QVERIFY(w.player()->PlayState() != tevano::QvodControl::kPlaying);
        }
    }
};

// The two set-up calls bracket QApplication's construction in this order. QTest::qExec then runs
// initTestCase and the private slots in declaration order.
int main(int argc, char** argv) {
    SetUpProcessBeforeApplication();
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
