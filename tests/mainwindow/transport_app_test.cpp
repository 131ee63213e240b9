// The transport bar in the real window, on the real player and the reference site: buttons,
// seek bar, keys, full screen and the file dialog.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QtTest>

#include "app_window.h"
#include "app/form/control_widget.h"
#include "site_launcher.h"
#include "app/startup/process_setup.h"
#include "test_media.h"

using namespace tevano::app;

// The tests drive the real widgets with mouse and key events, and most of them start from Playing,
// so the 20 s clip is already running when they begin.
class TransportAppTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_siteData;
    SiteLauncher m_site;
    QTemporaryDir m_media;
    QString m_clip;

    // A window playing the 20 s clip.
    std::unique_ptr<AppWindow> Playing(QvodPlayer::Output output = QvodPlayer::Output::Headless) {
        // Returns null at the first failed step: the window not opening, playback not reaching
        // kPlaying within 30 s, or the bar not showing it within 5 s. The caller's QVERIFY(inst)
        // then fails instead of testing a half-started window.
        auto inst = OpenAppWindow(m_site.Url("/"), m_clip.toStdString(), {}, output);
        if (!inst) return nullptr;
        MainWindow& w = *inst->window;
        if (!QTest::qWaitFor([&] { return w.player()->PlayState() == tevano::QvodControl::kPlaying; },
                             30000)) {
            return nullptr;
        }
        // Once the monitor has shown the item playing, the bar knows it too.
        if (!QTest::qWaitFor([&] { return w.form().transport.PlayButtonPlaying(); }, 5000)) return nullptr;
        return inst;
    }

    // QVERIFY2 here returns only from Click, so a missing or hidden control is recorded as a
    // failure and the click is skipped. A null point, including an explicit QPoint(0, 0), means
    // the control's centre.
    static void Click(MainWindow& w, const char* control, QPoint at = {}) {
        ControlWidget* c = w.controlWidget(control);
        QVERIFY2(c && c->isVisible(), control);
        QTest::mouseClick(c, Qt::LeftButton, {}, at.isNull() ? c->rect().center() : at);
    }

    // Runs `answer` on the file dialog once it shows (the click that opens it waits for it).
    static void WhenDialogOpens(std::function<void(QFileDialog*)> answer) {
        // Polls the top-level widgets every 100 ms. The timer fires inside the modal dialog's own
        // event loop while the click that opened it is still waiting. It stops and deletes itself
        // at the first visible QFileDialog, and keeps polling until one appears.
        auto* poll = new QTimer;
        poll->setInterval(100);
        QObject::connect(poll, &QTimer::timeout, [poll, answer] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QFileDialog*>(top);
                if (!d || !d->isVisible()) continue;
                poll->stop();
                poll->deleteLater();
                answer(d);
                return;
            }
        });
        poll->start();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_site.Start(m_siteData.path().toStdString()));
        m_clip = ClipIn(m_media.path());
        QVERIFY(!m_clip.isEmpty());
    }

    void pauseResumeAndMute() {
        auto inst = Playing();
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QvodPlayer& p = *w.player();
        Click(w, "bo_but0");
        // Pause is checked two ways: the state changes, and the position stays put for 1.5 s.
        // After resuming, playback must move at least a second on.
        QTRY_COMPARE_WITH_TIMEOUT(p.PlayState(), int(tevano::QvodControl::kPaused), 5000);
        QCOMPARE(QString::fromStdString(w.form().transport.bo_but[0].ToolTipText), QString("播放"));
        const int paused = p.Position();
        QTest::qWait(1500);
        QCOMPARE(p.Position(), paused);
        Click(w, "bo_but0");
        QTRY_COMPARE_WITH_TIMEOUT(p.PlayState(), int(tevano::QvodControl::kPlaying), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(p.Position() >= paused + 1, 5000);

        Click(w, "bo_but2");
        // Mute is read from the engine's own property, not from the form.
        QTRY_COMPARE_WITH_TIMEOUT(p.engineProperty("mute").toBool(), true, 5000);
        Click(w, "bo_but2");
        QTRY_COMPARE_WITH_TIMEOUT(p.engineProperty("mute").toBool(), false, 5000);
    }

    void seekBarClickLandsWhereItIsMade() {
        auto inst = Playing();
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QvodPlayer& p = *w.player();
        QTRY_VERIFY_WITH_TIMEOUT(p.Duration() > 0, 5000);
        const tevano::BA1& f = w.form();
        // The thumb's width is taken off the bar, so range is the travel of its left edge. For a
        // 400-pixel bar and a 16-pixel thumb, x = 288, and a 20 s clip targets 15 s.
        const int range = f.transport.gunt.Width - f.transport.gunt1.Width;
        // Three quarters along the track, on the bar beside the thumb and the buffered part.
        const int x = range * 3 / 4;
        const double target = 0.75 * p.Duration();
        // huan lies over gunt, so at zero width the click reaches the seek bar itself; refresh
        // pushes the change to the widgets first.
        w.form().transport.huan.Width = 0;  // the buffered bar would take the click
        w.refresh();
        Click(w, "gunt", QPoint(x, 4));
        // The seek must land within a second of the target, read from the engine's time-pos.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(p.engineProperty("time-pos").toDouble() - target) < 1.0,
                                 5000);
    }

    void keysReachThePlayerButNotTheSearchBox() {
        auto inst = Playing();
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QvodPlayer& p = *w.player();
        w.activateWindow();
        auto* edit = w.findChild<QLineEdit*>("sosoEdit");
        QVERIFY(edit);
        edit->setFocus();
        const QString typed = edit->text();
        // In the search box, Space types a space and Left only moves the cursor. The text gains
        // exactly one character and playback is untouched.
        QTest::keyClick(edit, Qt::Key_Space);
        QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(edit->text(), typed + " ");
        QTest::qWait(300);
        QCOMPARE(p.PlayState(), int(tevano::QvodControl::kPlaying));

        edit->clearFocus();
        w.setFocus();
        // After at least 2 s of playback, Right must take the engine 9 s or more past the
        // whole-second position read before the key, e.g. from 2 to 11.
        QTRY_VERIFY_WITH_TIMEOUT(p.Position() >= 2, 5000);
        const int before = p.Position();
        QTest::keyClick(&w, Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(p.engineProperty("time-pos").toDouble() >= before + 9, 5000);
        const int volume = p.Volume();
        QTest::keyClick(&w, Qt::Key_Down);
        // Down lowers the volume by 10, clamped at 0, and the status caption reports the new
        // value.
        QCOMPARE(p.Volume(), std::max(0, volume - 10));
        QCOMPARE(QString::fromStdString(w.form().status.zhun.Caption),
                 QString("音量：%1%").arg(std::max(0, volume - 10)));
        QTest::keyClick(&w, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(p.PlayState(), int(tevano::QvodControl::kPaused), 5000);
    }

    void fullScreenAndBack() {
        // Runs twice, from the normal layout and from compact mode, each time with a real video
        // output so the player can become its own window.
        for (bool compact : {false, true}) {
            auto inst = Playing(QvodPlayer::Output::Video);
            QVERIFY(inst);
            MainWindow& w = *inst->window;
            QvodPlayer& p = *w.player();
            if (compact) {
                w.run([&] { w.form().npc_Click(3); });
                QTest::qWait(500);
            }
            // Both geometries are kept so the test can check that leaving full screen puts the
            // player back exactly and leaves the main window unmoved.
            const QRect window = w.geometry();
            const QRect player = p.geometry();
            w.run([&] { w.form().Raise("bo_but3", {tevano::ControlEventKind::Click}); });
            QTRY_VERIFY_WITH_TIMEOUT(p.isWindow() && p.isFullScreen(), 5000);
            QTRY_COMPARE_WITH_TIMEOUT(p.geometry(), p.screen()->geometry(), 5000);
            // A tick of the monitor does not pull it back into the window.
            QTest::qWait(1500);
            QCOMPARE(p.geometry(), p.screen()->geometry());
            // Each pass leaves full screen a different way: a double-click in compact mode, Escape
            // otherwise.
            if (compact) {
                QTest::mouseDClick(&p, Qt::LeftButton);
            } else {
                QTest::keyClick(&p, Qt::Key_Escape);
            }
            QTRY_VERIFY_WITH_TIMEOUT(!p.isWindow(), 5000);
            QTRY_COMPARE_WITH_TIMEOUT(p.geometry(), player, 5000);
            QCOMPARE(w.geometry(), window);
            QVERIFY(p.isVisible());
        }
    }

    void openFileThroughTheDialog() {
        auto inst = Playing();
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        // The same clip under a name the dialog's first filter shows.
        const QString other = m_media.filePath("晚霞.mp4");
        // The copy's .mp4 name lets the dialog's first filter list it, and the same name is later
        // expected as the caption.
        QVERIFY(QFile::copy(m_clip, other));

        // Cancelled: the item plays on.
        QString title;
        QStringList filters;
        WhenDialogOpens([&](QFileDialog* d) {
            title = d->windowTitle();
            filters = d->nameFilters();
            d->reject();
        });
        // Click returns only after the dialog closes, so title and filters are already filled in
        // when they are compared.
        Click(w, "bo_but4");
        QCOMPARE(title, QString("选择播放文件"));
        QCOMPARE(filters, QStringList({"影音文件 (*.rm *.rmvb *.wmv *.mp3 *wma *mid *wav *mpg *mp4)",
                                       "所有文件 (*.*)"}));
        // Cancelling leaves the current item in the player.
        QCOMPARE(QString::fromStdString(w.player()->Url()), m_clip);

        WhenDialogOpens([&](QFileDialog* d) {
            // As a user types the path and presses Enter.
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            if (!name) return;
            name->setText(other);
            // Return in the name field accepts the dialog with that path.
            QTest::keyClick(name, Qt::Key_Return);
        });
        Click(w, "bo_but4");
        // Url holds the new path as soon as the dialog returns; playing, the caption and the list
        // entry follow.
        QCOMPARE(QString::fromStdString(w.player()->Url()), other);
        QTRY_COMPARE_WITH_TIMEOUT(w.player()->PlayState(), int(tevano::QvodControl::kPlaying),
                                  30000);
        QCOMPARE(QString::fromStdString(w.form().video.bo_name.Caption), QString("晚霞.mp4"));
        QVERIFY(FirstLine(inst->dir.path() + "/date_f.dat").contains(other));
    }

    void soundKeptAcrossStarts() {
        auto inst = OpenAppWindow(m_site.Url("/"), "", {}, QvodPlayer::Output::Headless);
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        const tevano::BA1& f = w.form();
        // Half way along the volume track, then muted.
        const int half = (f.transport.yin.Width - f.transport.bo_v.Width) / 2;
        // A click half way along yin sets a volume strictly between 0 and 100; bo_but2 then mutes.
        Click(w, "yin", QPoint(half, 4));
        Click(w, "bo_but2");
        const int volume = w.player()->Volume();
        QVERIFY(volume > 0 && volume < 100);
        const std::string settings = inst->settings();
        // Muted is polled for up to 5 s. Once it reads 1, Volume must already hold the player's
        // value.
        QTRY_COMPARE_WITH_TIMEOUT(tevano::ReadIni(settings, "Sound", "Muted", ""), std::string("1"),
                                  5000);
        QCOMPARE(tevano::ReadIni(settings, "Sound", "Volume", ""), std::to_string(volume));

        // The next start.
        tevano::ServiceAddresses addresses = tevano::DefaultServiceAddresses();
        // The next start reuses the same folder and settings file, pointed at the reference site.
        addresses.BaseUrl = addresses.SiteRootUrl = m_site.Url("/");
        // The old window is destroyed before the new one is built on the same folder, so the two
        // never run at once.
        inst->window.reset();
        inst->window = std::make_unique<MainWindow>(inst->dir.path(), addresses,
                                                    QvodPlayer::Output::Headless);
        QVERIFY(inst->window->load(""));
        MainWindow& next = *inst->window;
        QCOMPARE(next.player()->Volume(), volume);
        QVERIFY(next.form().transport.Muted());
        // The mute picture and the knob position must come back from the settings, not only the
        // engine's volume and mute.
        QCOMPARE(QString::fromStdString(next.form().transport.bo_but[2].Picture.source), QString("but8"));
        QCOMPARE(next.form().transport.bo_v.Left, half);
        QTRY_COMPARE_WITH_TIMEOUT(next.player()->engineProperty("volume").toInt(), volume, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(next.player()->engineProperty("mute").toBool(), true, 5000);
    }
};

// Same start-up order as the other window tests. Qt's own dialog is forced before QApplication is
// built, so WhenDialogOpens can find it as a QFileDialog.
int main(int argc, char** argv) {
    SetUpProcessBeforeApplication();
    // The desktop's own dialog cannot be driven from here; Qt's has the same title and filter.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    TransportAppTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "transport_app_test.moc"
