#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "app/playback/mpv_library.h"
#include "app/playback/qvod_player.h"
#include "app/startup/libmpv_check.h"
#include "test_media.h"

using namespace tevano::app;

// A machine without the system's libmpv but with a copy in the program folder: the check says
// so, and the player plays on that copy. Its own process, so no other copy is loaded before.
class BundledLibmpvTest : public QObject {
    Q_OBJECT
private slots:
    void playsOnTheBundledCopy();
};

void BundledLibmpvTest::playsOnTheBundledCopy() {
    QTemporaryDir appPath;
    QVERIFY(QDir(appPath.path()).mkdir("Qvod"));
    const QString system = QFileInfo(TEVANO_MPV_LIBDIR "/libmpv.so.2").canonicalFilePath();
    QVERIFY2(!system.isEmpty(), TEVANO_MPV_LIBDIR "/libmpv.so.2");
    const QString bundled = appPath.filePath("Qvod/libmpv.so.2");
    QVERIFY(QFile::copy(system, bundled));
    const QString clip = appPath.filePath("clip.webm");
    QVERIFY(MakeClip(clip, 3));

    LibmpvCheck check({"libmpv-absent.so.9"});
    QCOMPARE(check.Check(appPath.path().toStdString()), tevano::PlayerCheck::Outcome::Bundled);
    const MpvLibrary* inUse = MpvLibrary::InUse();
    QVERIFY(inUse);
    QCOMPARE(QString::fromStdString(inUse->path()), bundled);

    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    player.SetUrl(clip.toStdString());
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(tevano::QvodControl::kPlaying), 10000);
    QCOMPARE(player.Duration(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(player.Position() >= 1, 5000);
    // Nothing fell back to the system's copy.
    QVERIFY(!dlopen(qPrintable(system), RTLD_NOW | RTLD_NOLOAD));
}

QTEST_MAIN(BundledLibmpvTest)
#include "bundled_libmpv_test.moc"
