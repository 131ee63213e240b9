// bench_startup [RUNS]: (1) time from process start to the first video frame of a local file
// given on the command line, the program beside mpv on the same file, alternating, medians and
// their ratio; (2) the memory (sum of PSS over the program and its web-engine helpers) at idle
// with the nine panes loaded from the reference site.
//
// The program's side runs this binary again as a child that does what the program's entry point
// does (start-up sequence, main window, load of the command line) and ends as soon as the first
// frame is drawn; mpv's side is `mpv --frames=1`, which ends after its first frame as well.
#include <unistd.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>

#include "mainwindow/main_window.h"
#include "platform/qt_message_box.h"
#include "platform/qt_program_launcher.h"
#include "settings/ini_file.h"
#include "site_fixture.h"
#include "startup/libmpv_check.h"
#include "startup/startup_sequence.h"
#include "startup/sys_network_adapters.h"
#include "web/service_addresses.h"

// Outside any namespace: the resource initialiser is a global function.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace {

int Child(int argc, char** argv) {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    InitResources();
    std::setlocale(LC_NUMERIC, "C");
    const std::string file = argv[2];
    const std::string appPath = argv[3];
    tevano::ServiceAddresses addresses = tevano::LoadServiceAddresses(appPath + "/config.dll");
    {
        LibmpvCheck player;
        QtMessageBox messages;
        QtProgramLauncher launcher;
        tevano::SysNetworkAdapters adapters;
        tevano::RunStartupSequence(appPath, addresses.PlayerDownloadUrl,
                                   {player, messages, launcher, adapters});
    }
    QElapsedTimer phase;
    phase.start();
    MainWindow window(QString::fromStdString(appPath), addresses);
    const qint64 built = phase.elapsed();
    if (!window.load(file)) return 2;
    const qint64 loaded = phase.elapsed();
    window.show();
    const qint64 shown = phase.elapsed();
    if (qEnvironmentVariableIsSet("BENCH_PHASES")) {
        std::fprintf(stderr, "phases: window %lld, load %lld, show %lld ms\n", built, loaded,
                     shown);
    }
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.player()->framesDrawn() > 0) {
            if (qEnvironmentVariableIsSet("BENCH_PHASES")) {
                std::fprintf(stderr, "first frame %lld ms\n", phase.elapsed());
            }
            _exit(0);
        }
    });
    poll.start(2);
    QTimer::singleShot(60000, [] { _exit(3); });
    return app.exec();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds from start to exit of a process, or -1 when it failed.
double TimeRun(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(90000) || p.exitCode() != 0) return -1;
    return t.nsecsElapsed() / 1e6;
}

long PssKb(qint64 pid) {
    QFile f(QString("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("Pss:")) return line.mid(4).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// The process and every process below it.
std::vector<qint64> Tree(qint64 root) {
    std::vector<qint64> all{root};
    for (size_t i = 0; i < all.size(); ++i) {
        QDirIterator it("/proc/" + QString::number(all[i]) + "/task");
        while (it.hasNext()) {
            QFile children(it.next() + "/children");
            if (!children.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& pid : children.readAll().split(' ')) {
                if (pid.trimmed().toLongLong() > 0) all.push_back(pid.trimmed().toLongLong());
            }
        }
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "--child") return Child(argc, argv);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    SiteFixture site;
    if (!site.Start()) {
        std::fprintf(stderr, "bench_startup: the reference site did not start\n");
        return 1;
    }
    QTemporaryDir work;
    const QString clip = MakeClip(work.path());
    const QString appDir = work.path() + "/app";
    QDir().mkpath(appDir);
    tevano::WriteIni((appDir + "/config.dll").toStdString(), "Site", "base",
                     site.base().toStdString());

    // First frame, side by side.
    std::vector<double> ours, peer;
    for (int i = 0; i < runs; ++i) {
        const double a = TimeRun(app.applicationFilePath(), {"--child", clip, appDir});
        const double b = TimeRun("mpv", {"--no-config", "--really-quiet", "--frames=1", "--vo=gpu",
                                         "--gpu-sw=yes", "--ao=null", clip});
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "bench_startup: run %d failed (tevano %.0f, mpv %.0f)\n", i, a, b);
            return 1;
        }
        ours.push_back(a);
        peer.push_back(b);
    }
    const double mo = Median(ours), mp = Median(peer);
    std::printf(
        "first frame of a local file, median of %d: tevano %.0f ms, mpv %.0f ms, "
        "ratio %.2f\n",
        runs, mo, mp, mo / mp);

    // Memory at idle with the nine panes loaded.
    const QString program = appDir + "/tevano";
    QFile::copy(TEVANO_BIN, program);
    QProcess tevano;
    tevano.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tevano.start(program, {});
    QDeadlineTimer loaded(120000);
    while (!loaded.hasExpired() && !site.log().contains("GET /js/ads/gun.html")) QTest::qWait(500);
    QTest::qWait(15000);
    long total = 0;
    const std::vector<qint64> tree = Tree(tevano.processId());
    for (qint64 pid : tree) total += PssKb(pid);
    std::printf("idle with nine panes: %zu processes, PSS %.0f MB\n", tree.size(), total / 1024.0);
    tevano.terminate();
    tevano.waitForFinished(20000);
    return 0;
}
