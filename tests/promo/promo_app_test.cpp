// The update check and the promotions in the real window against the reference site: the
// manifest 6 s after start, the corner popup 20 s after it, the recommendation window at quit,
// the update question, and the ad slots' fallbacks.
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

#include "app/form/control_widget.h"
#include "app/form/form_view.h"
#include "app/promo/popup_window.h"
#include "app/promo/promo_windows.h"
#include "app/promo/promo_wiring.h"
#include "app/startup/process_setup.h"
#include "app/web/web_pane.h"
#include "app_window.h"
#include "site_launcher.h"

using namespace tevano::app;

// Takes the addresses the program hands to the desktop's browser.
class DesktopBrowser : public QObject {
    Q_OBJECT
public:
    // The addresses the program opened, in the order they came.
    QStringList opened;
public slots:
    // The slot is found by the name "open" given to setUrlHandler, so renaming it breaks the
    // redirection.
    void open(const QUrl& url) { opened << url.toString(); }
};

// One site runs for all tests, started in initTestCase. init clears the site's log and the browser
// list before each test, and notes the manifest count so that only the current window's request is
// counted.
class PromoAppTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_siteData;
    SiteLauncher m_site;
    DesktopBrowser m_browser;
    // The number of wen.txt requests seen before the current test's window opened.
    int m_manifestsBefore = 0;

    // The manifest requests the site has seen, and whether this test's window made one.
    int ManifestRequests() const { return m_site.Logged("GET", "/lib/wen.txt"); }
    // Exactly one more than before, so a repeated fetch would also fail the check.
    bool ManifestAsked() const { return ManifestRequests() == m_manifestsBefore + 1; }

    void SetManifest(const QByteArray& body) {
        // Truncating lets a shorter body fully replace the previous test's manifest. Fields are
        // split by "====", and the last field is the version that LatestVersion shows.
        QFile f(m_siteData.path() + "/wen.txt");
        // QVERIFY in this void helper only returns from the helper, so the calling test carries
        // on.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(body);
    }

    // Answers the first message box that shows with `button`, and keeps its text. The poll
    // ends with the answer.
    static QTimer* AnswerBox(QMessageBox::StandardButton button, QString* text) {
        // The timer has no parent and deletes itself once it has answered. If no box ever shows,
        // it keeps polling until the caller deletes it.
        auto* poll = new QTimer;
        poll->setInterval(100);
        QObject::connect(poll, &QTimer::timeout, [poll, button, text] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(top);
                // Other top-level widgets, such as the main window and popups, are skipped, as are
                // hidden boxes.
                if (!box || !box->isVisible()) continue;
                // Stopping first keeps the poll from finding the same box again while it closes.
                poll->stop();
                poll->deleteLater();
                *text = box->windowTitle() + "|" + box->text();
                box->button(button)->click();
                return;
            }
        });
        poll->start();
        return poll;
    }

private slots:
    void initTestCase() {
        // The site serves from the temporary folder. If it fails to start, the whole test case
        // stops.
        QVERIFY(m_site.Start(m_siteData.path().toStdString()));
        // Every http address the program sends to the desktop browser reaches m_browser.open
        // instead.
        QDesktopServices::setUrlHandler("http", &m_browser, "open");
    }

    void init() {
        m_site.Clear();
        m_browser.opened.clear();
        m_manifestsBefore = ManifestRequests();
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("http"); }

    void checkAfterSixSecondsThenCornerPopupAtTheCorner() {
        SetManifest("0====1====1====1====1.0\r\n");
        QElapsedTimer sinceLoad;
        sinceLoad.start();
        auto inst = OpenAppWindow(m_site.Url("/"));
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QTRY_VERIFY_WITH_TIMEOUT(ManifestAsked(), 20000);
        // The bound is 100 ms below the 6 s timer, as a margin for timer timing.
        QVERIFY2(sinceLoad.elapsed() >= 5900, "the check waits for its timer");
        QTRY_COMPARE_WITH_TIMEOUT(w.form().PlayerAdState, 1, 5000);
        QCOMPARE(w.form().BannerAdState, 2);
        QCOMPARE(QString::fromStdString(w.form().LatestVersion), QString("1.0"));
        QVERIFY(w.form().Timer8.Enabled);
        QVERIFY(!w.form().Timer5.Enabled);

        PromoWindows& popups = w.promo().windows();
        QTRY_VERIFY_WITH_TIMEOUT(popups.cornerPopup() && popups.cornerPopup()->isVisible(), 30000);
        // 6 s plus the 20 s popup delay, less the same 100 ms margin.
        QVERIFY(sinceLoad.elapsed() >= 25900);
        PopupWindow& popup = *popups.cornerPopup();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Sizes are scaled by 15, a margin is taken off, and the result is scaled back. On a
        // 1920-wide screen with a form width of 4500: (28800 - 4500 - 80) / 15 = 1614 after
        // integer division.
        QCOMPARE(popup.x(), (screen.width() * 15 - popup.form().Width - 80) / 15);
        QCOMPARE(popup.y(), (screen.height() * 15 - popup.form().Height - 450) / 15);
        QVERIFY(popup.windowFlags() & Qt::WindowStaysOnTopHint);
        QTRY_VERIFY_WITH_TIMEOUT(popup.pane()->loadsFinished() > 0, 15000);
        QVERIFY(popup.pane()->lastLoadOk());
        QVERIFY(popup.pane()->lastLoadedUrl().toString().endsWith("/js/ads/fudong.html"));
        QTRY_VERIFY_WITH_TIMEOUT(popup.view().widget("Picture1")->isVisible(), 5000);

        // A click on the ad opens its page in the desktop's browser and closes the popup.
        QPointer<PopupWindow> gone = &popup;
        QWidget* page = popup.pane()->view()->focusProxy();
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(60, 90));
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened.size(), 1, 10000);
        QVERIFY(m_browser.opened[0].startsWith(QString::fromStdString(m_site.Url("/play.htm?"))));
        // The QPointer becomes null only when the popup is destroyed, not merely hidden.
        QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 5000);
        QVERIFY(!popups.anyOpen());
    }

    void quitWithTheExitFlagShowsTheRecommendationWindowThenEnds() {
        SetManifest("1====0====0====0====1.0");
        auto inst = OpenAppWindow(m_site.Url("/"));
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(w.form().ExitPopupFlag), QString("1"),
                                  20000);
        QVERIFY(!w.form().Timer8.Enabled);
        QSignalSpy gone(&w, &MainWindow::formsGone);
        // The main window hides at once, but formsGone must wait for the recommendation window.
        w.run([&] { w.form().ttt_v(); });
        QVERIFY(!w.isVisible());
        PopupWindow* window = w.promo().windows().recommendation();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QString("推荐"));
        QTRY_VERIFY_WITH_TIMEOUT(window->pane()->loadsFinished() > 0, 15000);
        QVERIFY(window->pane()->lastLoadedUrl().toString().endsWith("/js/ads/tui.html"));
        // The short wait shows that formsGone is held back while the recommendation window is
        // open.
        QTest::qWait(200);
        QCOMPARE(gone.count(), 0);
        ControlWidget* closer = window->view().widget("Picture1");
        QTRY_VERIFY_WITH_TIMEOUT(closer->isVisible(), 5000);
        // Clicking the window's Picture1 control closes it, and only then do the forms go.
        QTest::mouseClick(closer, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 5000);
    }

    void quitWithoutTheFlagEndsAtOnce() {
        SetManifest("0====0====0====0====1.0");
        auto inst = OpenAppWindow(m_site.Url("/"));
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QSignalSpy gone(&w, &MainWindow::formsGone);
        w.run([&] { w.form().ttt_v(); });
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 5000);
        // Without the flag, no recommendation window is ever made.
        QVERIFY(!w.promo().windows().recommendation());
    }

    void acceptedUpdateWithoutAnUpdaterOpensItsAddress() {
        SetManifest("1====1====0====0====2.0");
        auto inst = OpenAppWindow(m_site.Url("/"));
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QSignalSpy gone(&w, &MainWindow::formsGone);
        QString shown;
        // With no local updater, answering Yes opens the update address in the browser and ends
        // the program without a recommendation window.
        AnswerBox(QMessageBox::Yes, &shown);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);
        QCOMPARE(shown, QString("Tevano提示：|检测到最新版本 2.0 ,你需要现在升级吗？"));
        QCOMPARE(m_browser.opened,
                 QStringList{QString::fromStdString(m_site.Url("/update/update.exe"))});
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 5000);
        QVERIFY(!w.promo().windows().recommendation());
    }

    void declinedUpdateStartsNothingAndTheTrayCheckAsksAgain() {
        SetManifest("0====0====0====0====2.0");
        auto inst = OpenAppWindow(m_site.Url("/"));
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QFile updater(inst->dir.path() + "/update.exe");
        QVERIFY(updater.open(QIODevice::WriteOnly));
        // The script leaves a marker file beside itself when run, so the test can see that the
        // updater ran.
        updater.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/updater-ran\"\n");
        updater.close();
        // The script must be executable by its owner to be started.
        updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QString shown;
        AnswerBox(QMessageBox::No, &shown);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);
        QVERIFY(w.isVisible());

        // The tray's check asks the same question; this time the local updater starts.
        shown.clear();
        AnswerBox(QMessageBox::Yes, &shown);
        // The tray's check asks again. The Yes answered above now starts the local file, opens no
        // browser and hides the window.
        w.run([&] { w.form().shengji(); });
        QCOMPARE(shown, QString("Tevano提示：|检测到最新版本 2.0 ,你需要现在升级吗？"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(inst->dir.path() + "/updater-ran"), 10000);
        QVERIFY(m_browser.opened.isEmpty());
        QVERIFY(!w.isVisible());
    }

    void aManifestOverTheTransfersCapIsNoManifest() {
        // Valid at its start, then padded past the transfer's 1 MiB cap.
        SetManifest("1====1====1====1====2.0" + QByteArray(2 * 1024 * 1024, ' '));
        auto inst = OpenAppWindow(m_site.Url("/"));
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QString shown;
        // The unique_ptr deletes the poll at the end, since no box appears to stop it.
        std::unique_ptr<QTimer> poll(AnswerBox(QMessageBox::No, &shown));
        QTRY_VERIFY_WITH_TIMEOUT(ManifestAsked(), 20000);
        QTest::qWait(1500);  // the reply, refused, has come by now
        // Nothing from the refused manifest is applied: no question, no flags, no timer and no
        // version.
        QVERIFY(shown.isEmpty());
        QCOMPARE(QString::fromStdString(w.form().ExitPopupFlag), QString("0"));
        QCOMPARE(w.form().PlayerAdState, 0);
        QVERIFY(!w.form().Timer8.Enabled);
        QVERIFY(w.form().LatestVersion.empty());
    }

    void failedAdPagesShowTheFallbackAndHideTheBanner() {
        SetManifest("0====0====1====1====1.0");
        // One ad page gets its connection reset and the other gets an HTTP 500.
        QVERIFY(m_site.Fault("path=/js/ads/qvodad.html&kind=reset"));
        QVERIFY(m_site.Fault("path=/js/ads/gun.html&kind=status&code=500"));
        auto inst = OpenAppWindow(m_site.Url("/"));
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        // State 2 is the failed player ad: the adp fallback shows and ad_huan hides. Banner state
        // 1 goes with a hidden BAD.
        QTRY_COMPARE_WITH_TIMEOUT(w.form().PlayerAdState, 2, 15000);
        QVERIFY(w.form().video.adp.Visible);
        QVERIFY(!w.form().video.ad_huan.Visible);
        QTRY_COMPARE_WITH_TIMEOUT(w.form().BannerAdState, 1, 15000);
        // The manifest's switches come later and switch neither back on.
        QTRY_VERIFY_WITH_TIMEOUT(ManifestAsked(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(w.form().LatestVersion), QString("1.0"),
                                  5000);
        QCOMPARE(w.form().PlayerAdState, 2);
        QCOMPARE(w.form().BannerAdState, 1);
        QVERIFY(!w.form().video.BAD.Visible);
        QVERIFY(!w.controlWidget("BAD")->isVisible());
    }
};

int main(int argc, char** argv) {
    // Process setup runs in two halves around the QApplication constructor, and that order is kept
    // here.
    SetUpProcessBeforeApplication();
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    PromoAppTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "promo_app_test.moc"
