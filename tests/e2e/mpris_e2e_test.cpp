// The desktop's media controls over a session bus of the test's own (dbus-run-session): a
// client on its own connection drives the real window and player through MPRIS2.
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QtTest>

#include "app/desktop/mpris_service.h"
#include "app/startup/process_setup.h"
#include "app_window.h"
#include "site_launcher.h"
#include "test_media.h"

using namespace tevano::app;

namespace {

constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";

}  // namespace

// Counts the PropertiesChanged signals that name a property.
class ChangeWatcher : public QObject {
    Q_OBJECT
public:
    QStringList changed;
public slots:
    void propertiesChanged(const QString&, const QVariantMap& properties, const QStringList&) {
        changed += properties.keys();
    }
};

class MprisE2eTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_siteData;
    SiteLauncher m_site;
    QTemporaryDir m_media;
    QString m_clip;
    // The desktop's side: a connection of its own, so every call goes through the bus.
    QDBusConnection m_client{QDBusConnection::connectToBus(QDBusConnection::SessionBus, "client")};

    // A call answered by the window's own thread: waited for with the event loop running.
    QDBusMessage Call(const QString& service, const QString& interface, const QString& method,
                      const QVariantList& args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(service, kPath, interface, method);
        m.setArguments(args);
        QDBusPendingCall call = m_client.asyncCall(m, 10000);
        if (!QTest::qWaitFor([&] { return call.isFinished(); }, 15000)) return {};
        return call.reply();
    }
    QVariant Get(const QString& service, const char* property) {
        const QDBusMessage reply = Call(service, "org.freedesktop.DBus.Properties", "Get",
                                        {QString(kPlayer), QString(property)});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return reply.arguments().first().value<QDBusVariant>().variant();
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_client.isConnected(), "run under dbus-run-session");
        QVERIFY(m_site.Start(m_siteData.path().toStdString()));
        m_clip = ClipIn(m_media.path());
        QVERIFY(!m_clip.isEmpty());
    }

    void mediaKeysMoveTheRealPlayer() {
        const QString service = QString::fromLatin1(MprisService::kServiceName);
        // Watching from before the player is there, as a panel widget does.
        ChangeWatcher watcher;
        QVERIFY(m_client.connect(service, kPath, "org.freedesktop.DBus.Properties",
                                 "PropertiesChanged", &watcher,
                                 SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        auto inst = OpenAppWindow(m_site.Url("/"), m_clip.toStdString(), {},
                                  QvodPlayer::Output::Headless);
        QVERIFY(inst);
        MainWindow& w = *inst->window;
        QvodPlayer& p = *w.player();
        QTRY_COMPARE_WITH_TIMEOUT(p.PlayState(), int(tevano::QvodControl::kPlaying), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(w.form().transport.PlayButtonPlaying() && p.Duration() > 0, 5000);

        QCOMPARE(w.mpris()->serviceName(), service);
        QVERIFY(m_client.interface()->isServiceRegistered(service));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.changed.contains("PlaybackStatus"), 5000);

        QTRY_COMPARE_WITH_TIMEOUT(Get(service, "PlaybackStatus").toString(), QString("Playing"),
                                  5000);
        const QVariantMap meta = qdbus_cast<QVariantMap>(Get(service, "Metadata"));
        QCOMPARE(meta.value("xesam:title").toString(), QString("clip.webm"));
        QCOMPARE(meta.value("mpris:length").toLongLong(), qlonglong(p.Duration()) * 1000000);

        // PlayPause pauses and resumes the engine, as the play button does.
        const auto statusChanges = [&] { return watcher.changed.count("PlaybackStatus"); };
        const qsizetype changes = statusChanges();
        QCOMPARE(Call(service, kPlayer, "PlayPause").type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(p.engineProperty("pause").toBool(), true, 5000);
        QCOMPARE(QString::fromStdString(w.form().transport.bo_but[0].ToolTipText), QString("播放"));
        QTRY_COMPARE_WITH_TIMEOUT(Get(service, "PlaybackStatus").toString(), QString("Paused"),
                                  5000);
        QTRY_VERIFY_WITH_TIMEOUT(statusChanges() > changes, 5000);
        Call(service, kPlayer, "PlayPause");
        QTRY_COMPARE_WITH_TIMEOUT(p.engineProperty("pause").toBool(), false, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(p.PlayState(), int(tevano::QvodControl::kPlaying), 5000);

        // Seek moves the engine by the offset, in microseconds.
        const double before = p.engineProperty("time-pos").toDouble();
        Call(service, kPlayer, "Seek", {qlonglong(8) * 1000000});
        QTRY_VERIFY_WITH_TIMEOUT(p.engineProperty("time-pos").toDouble() >= before + 7, 5000);
        QVERIFY(p.engineProperty("time-pos").toDouble() < before + 12);

        // A position for the item that plays is taken; one for another item is not.
        const QDBusObjectPath track = meta.value("mpris:trackid").value<QDBusObjectPath>();
        Call(service, kPlayer, "SetPosition",
             {QVariant::fromValue(QDBusObjectPath("/org/tevano/other")), qlonglong(15) * 1000000});
        Call(service, kPlayer, "SetPosition", {QVariant::fromValue(track), qlonglong(3) * 1000000});
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(p.engineProperty("time-pos").toDouble() - 3) < 1.5, 5000);

        // The volume, as the volume bar sets it.
        Call(service, "org.freedesktop.DBus.Properties", "Set",
             {QString(kPlayer), QString("Volume"), QVariant::fromValue(QDBusVariant(0.3))});
        QTRY_COMPARE_WITH_TIMEOUT(p.engineProperty("volume").toInt(), 30, 5000);
        QCOMPARE(QString::fromStdString(w.form().status.zhun.Caption), QString("音量：30%"));

        Call(service, kPlayer, "Stop");
        QTRY_COMPARE_WITH_TIMEOUT(Get(service, "PlaybackStatus").toString(), QString("Stopped"),
                                  5000);

        // The window gone, the name goes with it.
        inst.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!m_client.interface()->isServiceRegistered(service), 5000);
    }
};

int main(int argc, char** argv) {
    SetUpProcessBeforeApplication();
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    MprisE2eTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "mpris_e2e_test.moc"
