// Browsing, searching and playing from the catalogue with the whole main window: the real web
// engine in every pane, the real player (headless output) and libcurl against the reference site.
#include <QApplication>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QElapsedTimer>
#include <csignal>
#include <filesystem>
#include <memory>

#include "core/lists/escape_text.h"
#include "app/form/control_widget.h"
#include "app/mainwindow/main_window.h"
#include "core/settings/ini_file.h"
#include "site_launcher.h"
#include "app/startup/process_setup.h"
#include "app/startup/quit_signals.h"
#include "temp_folder.h"
#include "app/web/curl_transfer.h"
#include "app/web/pane_wiring.h"
#include "core/web/service_addresses.h"
#include "app/web/web_pane.h"

using namespace tevano::app;

namespace {

enum Pane { Web1 = 0, Web2 = 1, Web3 = 2, Web5 = 4, Webso = 8 };

QVariant Eval(WebPane* pane, const QString& script) {
    QVariant result;
    QEventLoop loop;
    pane->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

}  // namespace

class BrowseE2E : public QObject {
    Q_OBJECT

private:
    tevano::BA1& form() { return m_window->form(); }
    WebPane* pane(int i) { return m_window->pane(i); }
    std::string base() const { return m_site.Url("/"); }

    // Waits until the pane shows a page whose address contains `part`, loaded fine.
    bool WaitLoaded(int i, const QString& part, int ms = 20000) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (pane(i)->lastLoadOk() &&
                pane(i)->lastLoadedUrl().toString(QUrl::FullyEncoded).contains(part)) {
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

    // Clicks the first link matching the selector with the mouse, as a user would.
    bool ClickLink(int i, const QString& selector, Qt::MouseButton button = Qt::LeftButton) {
        const QVariantList rect =
            Eval(pane(i), QString("(function(){var a=document.querySelector('%1');"
                                  "if(!a)return [];a.scrollIntoView({block:'center'});"
                                  "var r=a.getBoundingClientRect();"
                                  "return [r.left+r.width/2,r.top+r.height/2];})()")
                              .arg(selector))
                .toList();
        if (rect.size() != 2) return false;
        QWidget* target = pane(i)->view() ? pane(i)->view()->focusProxy() : nullptr;
        if (!target) return false;
        QTest::mouseClick(target, button, {}, QPoint(rect[0].toInt(), rect[1].toInt()));
        return true;
    }

    std::string HistoryTop() {
        const std::string text = m_app.Read("date.dat");
        return text.substr(0, text.find("\r\n"));
    }

    TempFolder m_app;
    TempFolder m_data;
    SiteLauncher m_site;
    std::unique_ptr<MainWindow> m_window;

private slots:
    void initTestCase() {
        std::filesystem::create_directory_symlink(TEVANO_SAMPLE_DIR "/media", m_data.File("media"));
        QVERIFY(m_site.Start(m_data.path()));
        m_app.Write("date.dat", "\r\n");
        m_app.Write("date_f.dat", "\r\n");
        tevano::ServiceAddresses addresses = tevano::DefaultServiceAddresses();
        addresses.BaseUrl = addresses.SiteRootUrl = base();
        m_window = std::make_unique<MainWindow>(QString::fromStdString(m_app.path()), addresses,
                                                QvodPlayer::Output::Headless);
        QVERIFY(m_window->load(""));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(WaitLoaded(Web1, QString::fromStdString(base())));
        QTRY_VERIFY_WITH_TIMEOUT(
            Eval(pane(Web1), "document.querySelectorAll('a[href^=\"eeqvod://\"]').length").toInt() >
                0,
            10000);
    }

    // Before any click in it: a page of the catalogue pane may not start media by itself.
    void catalogueKeepsTheGestureRuleForMedia() {
        const QString media = QString::fromStdString(m_site.Url("/media/film-101.webm"));
        Eval(pane(Web1), QString("(function(){var v=document.createElement('video');v.src='%1';"
                                 "v.play().then(function(){window.tevanoPlay='played';},"
                                 "function(e){window.tevanoPlay=e.name;});})()")
                             .arg(media));
        QTRY_VERIFY_WITH_TIMEOUT(!Eval(pane(Web1), "window.tevanoPlay || ''").toString().isEmpty(),
                                 10000);
        QCOMPARE(Eval(pane(Web1), "window.tevanoPlay").toString(), QString("NotAllowedError"));
    }

    void filmPlaysAndTopsTheHistory() {
        QVERIFY(ClickLink(Web1, "a[href^=\"eeqvod://qvod\"]"));
        const QString media = QString::fromStdString(m_site.Url("/media/film-101.webm"));
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(m_window->player()->Url()), media, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->player()->PlayState(),
                                  int(tevano::QvodControl::kPlaying), 10000);
        QVERIFY(HistoryTop().starts_with("101|%u661F%u6CB3%u65C5%u4EBA|"));
        QCOMPARE(form().playback.ItemKey, std::string("101"));
        QVERIFY(form().video.qvod.Visible);
        QVERIFY(WaitLoaded(Web3, "c.htm"));
        QTRY_VERIFY_WITH_TIMEOUT(Eval(pane(Web3), "document.body.innerText")
                                     .toString()
                                     .contains(QString::fromUtf8("星河旅人")),
                                 10000);
    }

    // The list page names no font: Latin text shows in the desktop's sans-serif, Chinese in the
    // CJK font of the set-up.
    void listPageShowsInSansSerif() {
        const QVariantList widths =
            Eval(pane(Web3),
                 "(function(){function w(f,t){var s=document.createElement('span');"
                 "s.style.whiteSpace='pre';if(f)s.style.fontFamily=f;s.textContent=t;"
                 "document.body.appendChild(s);var r=s.getBoundingClientRect().width;s.remove();"
                 "return r;}var l='Wide Latin Text, Mostly Wwww', c='\u7535\u5f71\u5267\u96c6';"
                 "return [w('',l),w('sans-serif',l),w('serif',l),w('',c),"
                 "w('\"WenQuanYi Micro Hei\"',c)];})()")
                .toList();
        QCOMPARE(widths.size(), 5);
        QCOMPARE(widths[0].toDouble(), widths[1].toDouble());
        QVERIFY(widths[0].toDouble() != widths[2].toDouble());
        QCOMPARE(widths[3].toDouble(), widths[4].toDouble());
    }

    void historyPageReplaysAndReportsItsLinks() {
        m_window->run([&] { form().npc_Click(7); });  // the history tab
        QTRY_VERIFY_WITH_TIMEOUT(pane(Web3)->isVisible(), 5000);
        // The row's menu opens (modal) on the right-click; it is closed unchosen.
        bool rowMenuShown = false;
        QTimer closeMenu;
        QObject::connect(&closeMenu, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || menu->objectName() != "webc") return;
            rowMenuShown = true;
            menu->close();
        });
        closeMenu.start(50);
        QVERIFY(ClickLink(Web3, "a[href^=\"open://\"]", Qt::RightButton));
        QTRY_COMPARE_WITH_TIMEOUT(pane(Web3)->contextLink(), QString("open://1"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(rowMenuShown, 5000);
        closeMenu.stop();
        m_window->run([&] { m_window->player()->Stop(); });
        QVERIFY(ClickLink(Web3, "a[href^=\"open://\"]"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromStdString(m_window->player()->Url()).endsWith("/media/film-101.webm"),
            10000);
        QCOMPARE(form().playback.ItemKey, std::string("101"));
        QVERIFY(HistoryTop().starts_with("101|"));
        // The side pane opens the film's page by its id, not an error panel.
        QVERIFY(WaitLoaded(Web5, "show.asp?id=101"));
        QVERIFY(!form().tabs.w5.Visible);
        m_window->run([&] { form().npc_Click(6); });
    }

    // Starting an item stops (and covers) the one playing: the status monitor must show the
    // next one again, and its status, time and seek bar must move.
    void laterItemsAreShownAndTheirTimeMoves() {
        QTRY_COMPARE_WITH_TIMEOUT(m_window->player()->PlayState(),
                                  int(tevano::QvodControl::kPlaying), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->player()->isVisible(), 5000);
        QVERIFY(ClickLink(Web1, "a[href*=\"film-102.webm\"]"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromStdString(m_window->player()->Url()).endsWith("/media/film-102.webm"),
            10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->player()->isVisible(), 10000);
        QVERIFY(!m_window->controlWidget("bo_ad")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(form().status.zhun.Caption.starts_with("播放中("), 5000);
        QCOMPARE(form().transport.bo_but[0].ToolTipText, std::string("暂停"));
        QTRY_VERIFY_WITH_TIMEOUT(form().status.times.Caption.ends_with(" / 00:20"), 5000);
        const std::string first = form().status.times.Caption;
        QTRY_VERIFY_WITH_TIMEOUT(form().status.times.Caption != first, 5000);
        QVERIFY(form().status.times.Caption > first);
        QTRY_VERIFY_WITH_TIMEOUT(form().transport.gunt1.Left > 0, 5000);
        QVERIFY(form().transport.huan.Width > 0);

        // With next episodes on, an episode is resolved, pre-buffered and followed by the next
        // one when it ends, and that one is shown too.
        QVERIFY(tevano::WriteIni(form().SettingsFile, "S_q", "s_h", "2"));
        QVERIFY(tevano::WriteIni(form().SettingsFile, "S_q", "s_bo", "2"));
        QVERIFY(ClickLink(Web1, "a[href^=\"eebovod://202-1-0-\"]"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromStdString(m_window->player()->Url()).endsWith("/media/s202-e1.webm"),
            10000);
        QTRY_VERIFY_WITH_TIMEOUT(form().playback.NextEpisodeUrl.ends_with("/media/s202-e2.webm"),
                                 10000);
        QVERIFY(m_site.Log().find("GET /h.asp?id=202&v=1&v1=1 200") != std::string::npos);
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromStdString(m_window->player()->Url()).endsWith("/media/s202-e2.webm"),
            20000);
        QCOMPARE(form().playback.EpisodeKey, std::string("202-1-1-Night Shift Diaries"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->player()->isVisible(), 10000);
        QVERIFY(!m_window->controlWidget("next_s")->isVisible());
        QVERIFY(tevano::WriteIni(form().SettingsFile, "S_q", "s_h", "1"));
        QTRY_VERIFY2_WITH_TIMEOUT(form().status.times.Caption.ends_with(" / 00:10"),
                                  form().status.times.Caption.c_str(), 5000);
    }

    void episodeLinkAsksTheServiceThenPlays() {
        QVERIFY(ClickLink(Web1, "a[href^=\"eebovod://202-1-0-\"]"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromStdString(m_window->player()->Url()).endsWith("/media/s202-e1.webm"),
            10000);
        QVERIFY(m_site.Log().find("GET /h.asp?id=202&v=1&v1=0 200") != std::string::npos);
        QVERIFY(HistoryTop().starts_with("202|"));
        QCOMPARE(form().playback.EpisodeKey, std::string("202-1-0-Night Shift Diaries"));
    }

    void webPlayerItemAndLiveChannelShowTheSitesPage() {
        QVERIFY(ClickLink(Web1, "a[href^=\"eeqvod://html5\"]"));
        QVERIFY(WaitLoaded(Web2, "play.htm?html5$$$http"));
        // The click was made in the catalogue; the web player starts its media by itself.
        const QString playing =
            "(function(){var v=document.querySelector('video');"
            "return !!v && !v.paused && v.currentTime > 0;})()";
        QTRY_VERIFY_WITH_TIMEOUT(Eval(pane(Web2), playing).toBool(), 10000);
        QVERIFY(form().video.Pic2.Visible);
        QVERIFY(!form().video.qvod.Visible);
        QCOMPARE(form().playback.WebPlayerMode, 1);
        QVERIFY(HistoryTop().starts_with("104|"));

        QVERIFY(ClickLink(Web1, "a[href^=\"eetvs://\"]"));
        QVERIFY(WaitLoaded(Web2, "tv/eebotv.htm?ch="));
        QTRY_VERIFY_WITH_TIMEOUT(Eval(pane(Web2), playing).toBool(), 10000);
        QCOMPARE(form().video.bo_name.Caption, std::string("新闻频道"));
        m_window->run([&] { form().ggx_Click(); });  // back to the player
    }

    void endOfItemMarkerStartsTheNextEpisode() {
        QVERIFY(tevano::WriteIni(form().SettingsFile, "S_q", "s_bo", "2"));
        const std::string next = "eeqvod://qvod&&&" +
                                 tevano::EscapeText(m_site.Url("/media/s202-e3.webm")) +
                                 "&&&Night&&&E3&&&202&&&1&&&2";
        form().playback.NextEpisodeLink = next;
        // Keeps the status monitor from resolving (and so clearing) the link meanwhile.
        form().playback.NextBufferStarted = 1;
        const int loads = pane(Web2)->loadsFinished();
        m_window->run([&] { pane(Web2)->Navigate(form().Addresses().MarkerUrl); });
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromStdString(m_window->player()->Url()).endsWith("/media/s202-e3.webm"),
            10000);
        QCOMPARE(form().playback.EpisodeKey, std::string("202-1-2-Night"));
        QTest::qWait(300);
        QVERIFY(!pane(Web2)->lastLoadedUrl().toString().contains("marker"));
        QVERIFY(pane(Web2)->loadsFinished() <= loads + 1);  // about:blank at most
    }

    void seriesLinkOpensTheSidePane() {
        QVERIFY(ClickLink(Web1, "a[href^=\"eeshow://show.asp?id=201\"]"));
        QVERIFY(WaitLoaded(Web5, "show.asp?id=201"));
        QCOMPARE(form().tabs.CurrentTab, 6);
        QVERIFY(form().layout.l2.Visible);

        // The side page's links: an episode goes to the catalogue pane's handler and plays, a
        // search link opens the results over the catalogue.
        QVERIFY(ClickLink(Web5, "a[href^=\"eebovod://201-1-1-\"]"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromStdString(m_window->player()->Url()).endsWith("/media/s201-e2.webm"),
            10000);
        QVERIFY(ClickLink(Web5, "a[href^=\"/search.asp\"]"));
        QVERIFY(WaitLoaded(Webso, "search.asp?searchword="));
        QVERIFY(form().layout.pso.Visible);
        QVERIFY(!form().layout.Pic1.Visible);
        QVERIFY(WaitLoaded(Web5, "show.asp?id=201"));  // the side page stays
        QVERIFY(ClickLink(Webso, "a[href^=\"fanhome://\"]"));
        QTRY_VERIFY_WITH_TIMEOUT(form().layout.Pic1.Visible, 5000);
    }

    void searchInChineseAndEnglishThenHome() {
        auto* edit = m_window->findChild<QLineEdit*>("sosoEdit");
        QVERIFY(edit);
        QCOMPARE(edit->text(), QString::fromUtf8("请输入电影名称、主演"));
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), QString());
        // Chinese text arrives through the input method, as a committed string.
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromUtf8("江湖"));
        QApplication::sendEvent(edit, &typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(WaitLoaded(Webso, "search.asp?searchword=%E6%B1%9F%E6%B9%96"));
        QVERIFY(form().layout.pso.Visible);
        QVERIFY(!form().layout.Pic1.Visible);
        QTRY_VERIFY_WITH_TIMEOUT(Eval(pane(Webso), "document.body.innerText")
                                     .toString()
                                     .contains(QString::fromUtf8("江湖小厨")),
                                 10000);

        edit->clear();
        QTest::keyClicks(edit, "Night & Day");
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(WaitLoaded(Webso, "searchword=Night%20%26%20Day"));
        edit->clear();
        QTest::keyClicks(edit, "Night");
        QTest::keyClick(edit, Qt::Key_Enter);
        QVERIFY(WaitLoaded(Webso, "searchword=Night"));
        QTRY_VERIFY_WITH_TIMEOUT(
            Eval(pane(Webso), "document.body.innerText").toString().contains("Night Shift Diaries"),
            10000);

        QVERIFY(ClickLink(Webso, "a[href^=\"fanhome://\"]"));
        QTRY_VERIFY_WITH_TIMEOUT(!form().layout.pso.Visible, 5000);
        QVERIFY(form().layout.Pic1.Visible);
    }

    // A stalled service holds up nothing: the film goes on, the window answers, and the last
    // episode link clicked is the one that plays once the service answers.
    void stalledServiceNeverFreezesTheWindow() {
        QVERIFY(ClickLink(Web1, "a[href*=\"film-102.webm\"]"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->player()->Url().ends_with("/media/film-102.webm"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->player()->PlayState(),
                                  int(tevano::QvodControl::kPlaying), 10000);
        QVERIFY(m_site.Fault("path=/h.asp&kind=stall&ms=10000"));

        qint64 longestGap = 0;
        QElapsedTimer sinceLast;
        sinceLast.start();
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceLast.restart());
        });
        probe.start(10);

        const int position = m_window->player()->Position();
        QVERIFY(ClickLink(Web1, "a[href^=\"eebovod://201-1-0-\"]"));
        QTRY_COMPARE_WITH_TIMEOUT(form().status.zhun.Caption, std::string("正在搜索资源，请稍后"), 5000);
        QVERIFY(ClickLink(Web1, "a[href^=\"eebovod://202-1-0-\"]"));
        // The caption bar's right-panel button answers while both requests wait.
        const std::string tip = form().npc(11).ToolTipText;
        QTest::mouseClick(m_window->controlWidget("npc11"), Qt::LeftButton);
        QCOMPARE_NE(form().npc(11).ToolTipText, tip);
        QTest::mouseClick(m_window->controlWidget("npc11"), Qt::LeftButton);
        QCOMPARE(form().npc(11).ToolTipText, tip);
        QTest::qWait(1000);
        QVERIFY2(m_window->player()->Url().ends_with("/media/film-102.webm"),
                 m_window->player()->Url().c_str());
        QVERIFY(m_window->player()->Position() > position);

        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromStdString(m_window->player()->Url()).endsWith("/media/s202-e1.webm"),
            25000);
        QCOMPARE(form().playback.EpisodeKey, std::string("202-1-0-Night Shift Diaries"));
        // The superseded request was asked first, so its reply would have come before this one.
        QTest::qWait(500);
        QVERIFY(m_window->player()->Url().ends_with("/media/s202-e1.webm"));
        probe.stop();
        // Ten seconds of stall against a loop that never stopped for long (the bound leaves room
        // for a loaded machine or a sanitizer build; bench/stall measures it).
        QVERIFY2(longestGap < 3000, QByteArray::number(longestGap));
        QVERIFY(m_site.Request("POST", "/test/clear").status == 200);
    }

    void stalledEpisodeRequestEndsAtTheTimeout() {
        auto* wiring = m_window->findChild<PaneWiring*>("paneWiring");
        QVERIFY(wiring);
        wiring->transfer().setLimits({1000, 1500, 1 << 20});
        QVERIFY(m_site.Fault("path=/h.asp&kind=stall&ms=5000"));
        // Nothing plays meanwhile: the status monitor would write over the error within a second.
        m_window->run([&] { form().bo_but_Click(1); });
        const std::string before = m_window->player()->Url();
        QVERIFY(ClickLink(Web1, "a[href^=\"eebovod://201-1-0-\"]"));
        QTRY_COMPARE_WITH_TIMEOUT(form().status.zhun.Caption, std::string("读取数据出错，请返回重试"),
                                  10000);
        QCOMPARE(form().playback.NextEpisodeLink, std::string("1"));
        QCOMPARE(m_window->player()->Url(), before);
        QVERIFY(m_site.Request("POST", "/test/clear").status == 200);
        wiring->transfer().setLimits();
        // The film plays on for the quit below, which stores its position.
        m_window->run([&] { form().Raise("bo_but0", {tevano::ControlEventKind::Click}); });
        QTRY_VERIFY_WITH_TIMEOUT(form().transport.PlayButtonPlaying(), 5000);
    }

    void serviceDownShowsTheErrorPanelUntilRetry() {
        const int port = m_site.port();
        m_site.Stop();
        ControlWidget* w2 = m_window->controlWidget("w2");
        QVERIFY(w2);
        w2->onClick();
        QTRY_VERIFY_WITH_TIMEOUT(form().layout.w1.Visible, 10000);
        QCOMPARE(form().CatalogueError, 1);
        QVERIFY(!form().layout.Pic1.Visible);

        QVERIFY(m_site.Start(m_data.path(), true, port));
        w2->onClick();
        QTRY_VERIFY_WITH_TIMEOUT(!form().layout.w1.Visible, 10000);
        QVERIFY(form().layout.Pic1.Visible);
        QCOMPARE(form().CatalogueError, 0);
    }

    // Last, since it ends the window: SIGTERM while a request stalls ends it at once and leaves
    // the lists whole.
    void quitSignalDuringAStallEndsAtOnce() {
        QVERIFY(m_site.Fault("path=/h.asp&kind=stall&ms=10000"));
        QuitSignals quit([this] { m_window->run([&] { form().ttt_v(); }); });
        bool unloaded = false;
        connect(m_window.get(), &MainWindow::unloaded, [&] { unloaded = true; });
        QVERIFY(ClickLink(Web1, "a[href^=\"eebovod://201-1-0-\"]"));
        QTRY_COMPARE_WITH_TIMEOUT(form().status.zhun.Caption, std::string("正在搜索资源，请稍后"), 5000);
        const std::string history = m_app.Read("date.dat");
        QElapsedTimer clock;
        clock.start();
        std::raise(SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(unloaded, 5000);
        const qint64 unloadedAfter = clock.elapsed();
        m_window.reset();
        // Unloaded at once and gone well before the stalled reply could come.
        QVERIFY2(unloadedAfter < 2000, QByteArray::number(unloadedAfter));
        QVERIFY2(clock.elapsed() < 5000, QByteArray::number(clock.elapsed()));
        // The playing item's position was stored; every record is still whole.
        const std::string after = m_app.Read("date.dat");
        QCOMPARE(std::count(after.begin(), after.end(), '\n'),
                 std::count(history.begin(), history.end(), '\n'));
        QVERIFY(after.ends_with("\r\n"));
        QVERIFY(m_site.Request("POST", "/test/clear").status == 200);
    }

    void cleanupTestCase() { m_window.reset(); }
};

int main(int argc, char** argv) {
    SetUpProcessBeforeApplication();
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    BrowseE2E test;
    return QTest::qExec(&test, argc, argv);
}

#include "browse_e2e_test.moc"
