/*
 * Tests MpvLibrary::Open and LibmpvCheck against the libmpv installed on the machine, plus the
 * fake libraries that report other client API versions. One test resolves every function named in
 * TEVANO_MPV_FUNCTIONS from the first system name and drives a headless engine through the table.
 * Data-driven tests check the error text for a missing file, a non-ELF file, an API outside 1.108
 * to 2.x, and another library. They also check that the check says Missing and names each refused
 * candidate when neither the system names nor Qvod/libmpv.so.2 under the app path are usable. The
 * last confirms that a real system copy gives Present and is loaded from outside the app path.
 */
#include "app/playback/mpv_library.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "app/startup/libmpv_check.h"

using namespace tevano::app;

// The run-time loader and the start-up check over the machine's real libmpv.
class MpvLibraryTest : public QObject {
    Q_OBJECT
private slots:
    void systemCopyResolvesAndRuns();
    void refusesWhatIsNotAUsableLibmpv_data();
    void refusesWhatIsNotAUsableLibmpv();
    void checkIsMissingWithoutAUsableCopy_data();
    void checkIsMissingWithoutAUsableCopy();
    void checkFindsTheSystemCopy();
};

void MpvLibraryTest::systemCopyResolvesAndRuns() {
    std::string error;
    // Opens the first system name. The error must be left empty on success.
    auto library = MpvLibrary::Open(MpvLibrary::SystemNames().front(), &error);
    QVERIFY2(library, error.c_str());
    QVERIFY(error.empty());
    QVERIFY(QFileInfo(QString::fromStdString(library->path())).isFile());
    const MpvLibrary::Functions& f = library->functions();
// Expands to one QVERIFY2 per function in the list, so a function added to the list is checked
// here without editing this test.
#define TEVANO_CHECK_RESOLVED(name) QVERIFY2(f.name, #name);
    TEVANO_MPV_FUNCTIONS(TEVANO_CHECK_RESOLVED)
#undef TEVANO_CHECK_RESOLVED

    // The table really drives the engine.
    mpv_handle* mpv = f.mpv_create();
    QVERIFY(mpv);
    // "config=no" keeps user configuration out, and the null video and audio outputs let the
    // engine initialize without a display or sound device.
    f.mpv_set_option_string(mpv, "config", "no");
    f.mpv_set_option_string(mpv, "vo", "null");
    f.mpv_set_option_string(mpv, "ao", "null");
    QCOMPARE(f.mpv_initialize(mpv), 0);
    // Zero-initialized so mpv fills it. mpv_free_node_contents then releases the string mpv
    // allocated inside it.
    mpv_node version{};
    QCOMPARE(f.mpv_get_property(mpv, "mpv-version", MPV_FORMAT_NODE, &version), 0);
    QCOMPARE(version.format, MPV_FORMAT_STRING);
    QVERIFY(QByteArray(version.u.string).startsWith("mpv "));
    f.mpv_free_node_contents(&version);
    QCOMPARE(QByteArray(f.mpv_error_string(MPV_ERROR_PROPERTY_UNAVAILABLE)),
             QByteArray("property unavailable"));
    f.mpv_terminate_destroy(mpv);
}

void MpvLibraryTest::refusesWhatIsNotAUsableLibmpv_data() {
    // The "@" is replaced with the temporary folder's path before opening.
    QTest::addColumn<QString>("file");  // "@" stands for the temporary folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << "@/absent/libmpv.so.2"
                                  << "No such file";
    QTest::newRow("not a library") << "@/text.so"
                                   << "invalid ELF header";
    // The fake libraries report 1.107 and 3.0, one just below and one above the accepted range
    // named in the message.
    QTest::newRow("too old") << TEVANO_FAKE_MPV_OLD
                             << "client API 1.107, the player needs 1.108 to 2.x";
    QTest::newRow("too new") << TEVANO_FAKE_MPV_FUTURE
                             << "client API 3.0, the player needs 1.108 to 2.x";
    // libc loads but lacks the mpv symbols, and the message lists the missing ones by name.
    QTest::newRow("another library")
        << "libc.so.6"
        << "libc.so.6: not a usable libmpv, it lacks mpv_client_api_version, mpv_create";
}

void MpvLibraryTest::refusesWhatIsNotAUsableLibmpv() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QFile text(dir.filePath("text.so"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("not an ELF object\n").repeated(20));
    text.close();

    // Preset to "stale", so passing requires Open to overwrite the error with the refusal reason.
    std::string error = "stale";
    const auto library = MpvLibrary::Open(file.replace("@", dir.path()).toStdString(), &error);
    QVERIFY(!library);
    QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
}

void MpvLibraryTest::checkIsMissingWithoutAUsableCopy_data() {
    QTest::addColumn<QStringList>("systemNames");
    // An empty array means Qvod/libmpv.so.2 is not created at all.
    QTest::addColumn<QByteArray>("bundled");  // contents of Qvod/libmpv.so.2; empty: no such file
    QTest::newRow("nothing anywhere") << QStringList{"libmpv-absent.so.9"} << QByteArray();
    QTest::newRow("no names, garbage copy") << QStringList{} << QByteArray("garbage");
    // The ELF magic is split into two literals because E and F are hex digits: written as one
    // literal, "\x7fELF" would be read as a single long hex escape.
    QTest::newRow("wrong library, garbage copy") << QStringList{"libmpv-absent.so.9", "libc.so.6"}
                                                 << QByteArray(
                                                        "\x7f"
                                                        "ELF");
}

void MpvLibraryTest::checkIsMissingWithoutAUsableCopy() {
    QFETCH(QStringList, systemNames);
    QFETCH(QByteArray, bundled);
    QTemporaryDir appPath;
    if (!bundled.isEmpty()) {
        QVERIFY(QDir(appPath.path()).mkdir("Qvod"));
        QFile copy(appPath.filePath("Qvod/libmpv.so.2"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(bundled);
    }
    std::vector<std::string> names;
    for (const QString& name : systemNames) names.push_back(name.toStdString());

    LibmpvCheck check(names);
    QCOMPARE(check.Check(appPath.path().toStdString()), tevano::PlayerCheck::Outcome::Missing);
    // Every candidate tried is named, with why it was refused.
    const QString reasons = QString::fromStdString(check.reasons());
    for (const QString& name : systemNames) QVERIFY2(reasons.contains(name), qPrintable(reasons));
    QVERIFY2(reasons.contains(appPath.filePath("Qvod/libmpv.so.2")), qPrintable(reasons));
}

void MpvLibraryTest::checkFindsTheSystemCopy() {
    QTemporaryDir appPath;
    // A default-constructed check uses the system names. The empty temporary app path holds no
    // bundled copy, so the library in use must come from elsewhere.
    LibmpvCheck check;
    QCOMPARE(check.Check(appPath.path().toStdString()), tevano::PlayerCheck::Outcome::Present);
    const MpvLibrary* inUse = MpvLibrary::InUse();
    QVERIFY(inUse);
    QVERIFY(!QString::fromStdString(inUse->path()).startsWith(appPath.path()));
}

QTEST_MAIN(MpvLibraryTest)
#include "mpv_library_test.moc"
