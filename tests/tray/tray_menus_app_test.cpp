// The menus, the list commands and the settings dialog in the real window, driven as a user
// would: menus opened by their buttons and chosen with the mouse, boxes clicked, text typed.
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

#include "app/form/control_widget.h"
#include "app/form/form_view.h"
#include "app/settings/settings_dialog.h"
#include "app/startup/process_setup.h"
#include "app/tray/system_tray.h"
#include "app/tray/tray_menus.h"
#include "app/web/web_pane.h"
#include "app_window.h"
#include "core/lists/escape_text.h"
#include "core/lists/list_commands.h"
#include "core/settings/ini_file.h"
#include "site_launcher.h"

using namespace tevano::app;

namespace {

// Screenshots for the documentation, when TEVANO_SHOTS names a folder.
void Shot(QWidget& w, const char* name) {
    // Does nothing when the variable is unset or empty; a failed save is not reported.
    const QString folder = qEnvironmentVariable("TEVANO_SHOTS");
    if (!folder.isEmpty()) w.grab().save(folder + "/" + name + ".png");
}

// Runs `act` on the first visible top-level widget of type T that `match` accepts, once one
// shows (the click that opens a menu or a box waits for it).
template <typename T>
void WhenShown(std::function<bool(T*)> match, std::function<void(T*)> act) {
    // The timer is created on the heap and fires every 50 ms until a match. Callers register it
    // before the click that opens the widget, because that click can wait in the widget's own
    // event loop.
    auto* poll = new QTimer;
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, [poll, match, act] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* t = qobject_cast<T*>(top);
            if (!t || !t->isVisible() || !match(t)) continue;
            // Stopped before act runs, so a nested event loop started by act cannot fire the timer
            // again on the same widget. If nothing ever matches, the timer keeps polling.
            poll->stop();
            poll->deleteLater();
            act(t);
            return;
        }
    });
    poll->start();
}

// Chooses `entry` of the popup menu `menu` with the mouse once it opens.
void ChooseWhenOpen(const QString& menu, const QString& entry, const char* shot = nullptr) {
    WhenShown<QMenu>([menu](QMenu* m) { return m->objectName() == menu; },
                     [entry, shot](QMenu* m) {
                         if (shot) Shot(*m, shot);
                         for (QAction* a : m->actions()) {
                             if (a->text() != entry) continue;
                             // Clicks the centre of the entry's geometry, as a user would, instead
                             // of triggering the QAction directly.
                             QTest::mouseClick(m, Qt::LeftButton, {},
                                               m->actionGeometry(a).center());
                             return;
                         }
                         // With no entry of that text, the menu is closed so that the opening
                         // click returns. The test then fails on its later check instead of
                         // hanging.
                         m->close();
                     });
}

// Answers the next message box with `button`, keeping its text.
void AnswerWhenShown(QMessageBox::StandardButton button, QString* text) {
    // Takes the first visible message box of any kind.
    WhenShown<QMessageBox>([](QMessageBox*) { return true; },
                           [button, text](QMessageBox* box) {
                               *text = box->text();
                               // The text is saved before the click because the click closes the
                               // box.
                               QTest::mouseClick(box->button(button), Qt::LeftButton);
                           });
}

void Click(QWidget* widget) {
    // QVERIFY in a void helper returns only from the helper; the calling test goes on.
    QVERIFY(widget && widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QString Read(const QString& path) {
    QFile f(path);
    // Returns an empty string when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void Write(const QString& path, const QByteArray& content) {
    QFile f(path);
    // Truncate replaces any earlier content of the file.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

}  // namespace

// Keeps the addresses the program asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // The slot name must match the "open" passed to setUrlHandler, because QDesktopServices calls
    // it by name.
    void open(const QUrl& url) { opened << url; }
};

class TrayMenusAppTest : public QObject {
    Q_OBJECT

private:
    // One site on one data folder serves every test in this class. It is started once in
    // initTestCase.
    QTemporaryDir m_siteData;
    SiteLauncher m_site;
    UrlRecorder m_urls;

    // Null while no settings dialog is open; after the quit the tests expect it to be null again.
    SettingsDialog* Dialog(MainWindow& w) { return w.menus().settingsDialog(); }
    static QWidget* DialogControl(SettingsDialog* d, const char* name) {
        return d ? d->view().widget(name) : nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_site.Start(m_siteData.path().toStdString()));
        for (const char* scheme : {"http", "file"}) {
            // http and file addresses are both recorded instead of reaching a browser or file
            // manager.
            QDesktopServices::setUrlHandler(scheme, &m_urls, "open");
        }
    }

    void cleanupTestCase() {
        // The handlers are removed so they no longer point at the recorder once the test object is
        // gone.
        for (const char* scheme : {"http", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    }

    void mainMenuEntriesReachTheirCommands() {
        auto inst = OpenAppWindow(m_site.Url("/"));
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Each menu choice is registered before the click on npc5 that opens the "r_m" menu.
        ChooseWhenOpen("r_m", "官方主页", "menu-main");
        Click(w.controlWidget("npc5"));
        QTRY_COMPARE_WITH_TIMEOUT(m_urls.opened.size(), 1, 5000);
        QCOMPARE(m_urls.opened[0].toString().toStdString(), w.form().Addresses().OfficialSiteUrl);

        QString said;
        ChooseWhenOpen("r_m", "升级检测");
        AnswerWhenShown(QMessageBox::Ok, &said);
        Click(w.controlWidget("npc5"));
        QTRY_COMPARE_WITH_TIMEOUT(said, QString("你现在使用的是最新版本，无需升级！"), 5000);

        // Settings: page 1, owned by the main window, pin kept.
        w.run([&] { w.form().npc_Click(4); });
        ChooseWhenOpen("r_m", "软件设置");
        Click(w.controlWidget("npc5"));
        // The dialog appears only once the choice has been handled, so the test waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(Dialog(w) && Dialog(w)->isVisible(), 5000);
        SettingsDialog* d = Dialog(w);
        QCOMPARE(d->parentWidget(), &w);
        QCOMPARE(d->windowTitle(), QString("软件设置"));
        QVERIFY(w.form().caption.Pinned());
        // QTRY allows the page switch to show after the dialog does. p11 is on page 1; p10 is on
        // page 0.
        QTRY_VERIFY(DialogControl(d, "p11")->isVisible());
        QVERIFY(!DialogControl(d, "p10")->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(d));
        Shot(*d, "settings-options");
        // d_z2 switches to the folder page, p12.
        Click(DialogControl(d, "d_z2"));
        QVERIFY(DialogControl(d, "p12")->isVisible());
        Shot(*d, "settings-folder");
        // The second npc_Click(4) unpins, so the next step starts with the window unpinned.
        w.run([&] { w.form().npc_Click(4); });

        // About, from the tray icon while the window is hidden: the window comes back first.
        w.hide();
        ChooseWhenOpen("r_m", "关于我们");
        // The menu is opened from the tray icon this time, because the window is hidden and npc5
        // cannot be clicked.
        w.tray()->onRightClick();
        QTRY_VERIFY_WITH_TIMEOUT(w.isVisible(), 5000);
        // The same dialog object is reused and switched to page 0, not built again.
        QCOMPARE(Dialog(w), d);  // the open dialog, now on page 0
        QTRY_VERIFY(DialogControl(d, "p10")->isVisible());
        QVERIFY(!DialogControl(d, "p12")->isVisible());
        Shot(*d, "settings-about");

        // The spy is made before the quit is chosen, so the unload signal cannot be missed.
        QSignalSpy unloaded(&w, &MainWindow::unloaded);
        ChooseWhenOpen("r_m", "退出软件");
        Click(w.controlWidget("npc5"));
        QTRY_COMPARE_WITH_TIMEOUT(unloaded.count(), 1, 5000);
        QTRY_VERIFY(!Dialog(w));
    }

    void settingsDialogAppliesAFolderOrRefusesIt() {
        QTemporaryDir engine;
        const QString engineFolder = engine.path() + "/";
        // The CR LF and the extra attribute let the test check that the rewrite changes only
        // Defaultsavepath.
        const QByteArray xml = "<Set Defaultsavepath=\"/old/dl/\" Other=\"1\"/>\r\n";
        Write(engine.filePath("QvodPlayer.xml"), xml);
        // The qvodw setting points the app at the temporary engine folder; its trailing "/"
        // matters for the paths the app builds.
        auto inst = OpenAppWindow(m_site.Url("/"), "", {{"qvodw", qPrintable(engineFolder)}});
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString settings = QString::fromStdString(inst->settings());

        ChooseWhenOpen("r_m", "软件设置");
        Click(w.controlWidget("npc5"));
        QTRY_VERIFY_WITH_TIMEOUT(Dialog(w) && Dialog(w)->isVisible(), 5000);
        SettingsDialog* d = Dialog(w);
        auto* balloons = DialogControl(d, "Check18")->findChild<QCheckBox*>();
        QVERIFY(balloons && balloons->isChecked());
        // Clicked near the left edge, where the check box's indicator is, rather than at the
        // centre of a possibly wide widget.
        QTest::mouseClick(balloons, Qt::LeftButton, {}, QPoint(6, balloons->height() / 2));
        QVERIFY(!balloons->isChecked());

        Click(DialogControl(d, "d_z2"));
        auto* folder = DialogControl(d, "Text1")->findChild<QLineEdit*>();
        // The field starts with the Defaultsavepath read from QvodPlayer.xml.
        QCOMPARE(folder->text(), QString("/old/dl/"));
        const QString target = engine.filePath("films");
        folder->selectAll();
        QTest::keyClicks(folder, "relative/dl");
        // The settings file is read before Apply so the refused apply can be shown to have written
        // nothing.
        const QString before = Read(settings);
        QString said;
        AnswerWhenShown(QMessageBox::Ok, &said);
        // A relative folder is refused with a message; the settings file and the XML stay byte for
        // byte the same.
        Click(DialogControl(d, "cmdApply")->findChild<QPushButton*>());
        QTRY_VERIFY_WITH_TIMEOUT(said.contains("完整路径"), 5000);
        QCOMPARE(Read(settings), before);
        QCOMPARE(Read(engine.filePath("QvodPlayer.xml")).toUtf8(), xml);

        folder->selectAll();
        // The target folder does not exist yet; OK creates it, as checked at the end.
        QTest::keyClicks(folder, target);
        AnswerWhenShown(QMessageBox::Ok, &said);
        Click(DialogControl(d, "cmdOK")->findChild<QPushButton*>());
        QTRY_COMPARE_WITH_TIMEOUT(said, QString("缓存路径修改成功！"), 5000);
        QTRY_VERIFY(!Dialog(w));
        const std::string file = settings.toStdString();
        // The refused Apply wrote nothing, so these values come from OK alone, including the box
        // unchecked earlier.
        QCOMPARE(tevano::ReadIni(file, "S_q", "s_pao", ""), std::string("1"));
        for (const char* key : {"quit", "qvodk", "s_size", "s_h", "s_bo", "s_jd", "qvodqi"}) {
            QCOMPARE(tevano::ReadIni(file, "S_q", key, ""), std::string("2"));
        }
        // Both the INI and the XML receive the target with a "/" added. The XML keeps its other
        // attribute and its CR LF.
        QCOMPARE(tevano::ReadIni(engine.filePath("QvodCfg.ini").toStdString(), "NBQVODTERMINAL",
                                 "defaultsavepath", ""),
                 (target + "/").toStdString());
        QCOMPARE(Read(engine.filePath("QvodPlayer.xml")),
                 QString("<Set Defaultsavepath=\"%1/\" Other=\"1\"/>\r\n").arg(target));
        QVERIFY(QFileInfo(target).isDir());
    }

    void historyMenusDeleteDownloadsAndClearTheList() {
        QTemporaryDir engine;
        QTemporaryDir downloads;
        const QString dl = downloads.path() + "/";
        Write(engine.filePath("QvodCfg.ini"),
              "[NBQVODTERMINAL]\r\ndefaultsavepath=" + dl.toUtf8() + "\r\n");
        for (const char* name : {"Titanic.rmvb", "Tita.idx", "Other.avi"}) {
            Write(downloads.filePath(name), "x");
        }
        // Tita.idx is made read-only for its owner. Later it must survive the delete, with a
        // single failure balloon; its permissions are restored at the end.
        QFile::setPermissions(downloads.filePath("Tita.idx"), QFile::ReadOwner);
        auto inst =
            OpenAppWindow(m_site.Url("/"), "", {{"qvodw", qPrintable(engine.path() + "/")}});
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString app = inst->dir.path();
        // Builds one date.dat record. The escaped middle field carries the qvod link with the file
        // name, which the row menu acts on.
        const auto line = [](int id, const std::string& file) {
            return QByteArray::fromStdString(std::to_string(id) + "|T|E|qvod|" +
                                             tevano::EscapeText("qvod://1|AB|" + file + "|") +
                                             "|1|2|0");
        };
        Write(app + "/date.dat", line(1, "Titanic.rmvb") + "\r\n" + line(2, "Ghost.rmvb") + "\r\n");
        WebPane* history = w.pane(2);
        // Waits up to 60 s for the history pane's first load. The count is then kept so the next
        // wait can tell the rebuild's load apart.
        QTRY_VERIFY_WITH_TIMEOUT(history->loadsFinished() > 0, 60000);
        const int loads = history->loadsFinished();
        w.run([&] {
            // Rebuilds the history page from the records just written, then shows the pane with
            // npc_Click(7).
            w.form().Lists().RebuildListPage("date.dat");
            w.form().npc_Click(7);
        });
        QTRY_VERIFY_WITH_TIMEOUT(history->loadsFinished() > loads && history->isVisible(), 60000);
        // The spy is made before the delete so its balloon is counted.
        QSignalSpy balloons(w.tray(), &SystemTray::balloonShown);

        // A right-click on the first row: the page reports its link, the row menu opens there.
        QString asked;
        ChooseWhenOpen("webc", "删除下载", "menu-history");
        AnswerWhenShown(QMessageBox::Yes, &asked);
        // A QWebEngineView takes its input through its focus proxy, so mouse events are sent there
        // and not to the view.
        QWidget* page = history->view()->focusProxy();
        QVERIFY(page);
        // (40, 11) lies in the first row, which is Titanic.rmvb's record.
        QTest::mouseClick(page, Qt::RightButton, {}, QPoint(40, 11));
        QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 5000);
        // The question lists Tita.idx and Titanic.rmvb from the download folder, but not
        // Other.avi.
        QCOMPARE(asked,
                 "确定要删除 [" + dl + "] 下面的这些文件吗？\r\n\r\nTita.idx\r\nTitanic.rmvb\r\n");
        // Only the first record is removed; Ghost.rmvb's record stays with its CR LF.
        QTRY_COMPARE_WITH_TIMEOUT(Read(app + "/date.dat"), QString(line(2, "Ghost.rmvb") + "\r\n"),
                                  5000);
        QVERIFY(!QFile::exists(downloads.filePath("Titanic.rmvb")));
        QVERIFY(QFile::exists(downloads.filePath("Tita.idx")));
        QVERIFY(QFile::exists(downloads.filePath("Other.avi")));
        QCOMPARE(balloons.count(), 1);
        // Tita.idx could not be deleted, which gives exactly one balloon carrying the
        // delete-failed text.
        QCOMPARE(balloons[0][1].toString(), QString(tevano::ListCommands::kDeleteFailed));

        // The task label's menu: the download folder in the file manager, then the clear.
        m_urls.opened.clear();
        ChooseWhenOpen("c_fie", "管理下载文件", "menu-tasks");
        Click(w.controlWidget("qk"));
        QTRY_COMPARE_WITH_TIMEOUT(m_urls.opened.size(), 1, 5000);
        // The file manager is asked for the download folder as a file URL, which the recorder
        // catches.
        QCOMPARE(m_urls.opened[0], QUrl::fromLocalFile(dl));

        ChooseWhenOpen("c_fie", "删除任务列表");
        AnswerWhenShown(QMessageBox::Yes, &asked);
        Click(w.controlWidget("qk"));
        QTRY_COMPARE_WITH_TIMEOUT(asked, QString("确定要删除全部[历史观看]列表吗？"), 5000);
        // Clearing leaves date.dat holding one empty line, and the rebuilt c.htm shows the
        // no-records text.
        QTRY_COMPARE_WITH_TIMEOUT(Read(app + "/date.dat"), QString("\r\n"), 5000);
        QVERIFY(Read(app + "/c.htm").contains("暂无记录"));
        QFile::setPermissions(downloads.filePath("Tita.idx"), QFile::ReadOwner | QFile::WriteOwner);
    }
};

int main(int argc, char** argv) {
    SetUpProcessBeforeApplication();
    // Set before QApplication exists so message boxes are Qt widgets, which WhenShown can find
    // among the top-level widgets and click.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    TrayMenusAppTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tray_menus_app_test.moc"
