// update.exe: the program's updater. Started from the program's folder when the user agrees to
// an update, after which the program quits: it installs the site's signed release over the
// program's files, keeps the user's, and starts the program again, updated or as it was.

#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>
#include <csignal>
#include <cstdio>

#include "core/startup/app_path.h"
#include "core/web/service_addresses.h"
#include "release_public_key.h"
#include "update_run.h"

using tevano::updater::UpdateRun;

namespace {

// The desktop's software centre, at the program's page.
constexpr const char* kSoftwareCentre = "appstream://org.tevano.Tevano";

struct Arguments {
    QString program;  // --program-dir
    QString base;     // --base
    int stallSeconds = 30;
    bool batch = false;  // no windows: messages go to stderr, questions are answered no
};

Arguments Parse(const QStringList& args) {
    Arguments a;
    a.program = QCoreApplication::applicationDirPath();
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--batch") {
            a.batch = true;
        } else if (arg == "--program-dir" && hasValue) {
            a.program = args[++i];
        } else if (arg == "--base" && hasValue) {
            a.base = args[++i];
        } else if (arg == "--stall-seconds" && hasValue) {
            a.stallSeconds = std::max(1, args[++i].toInt());
        }
    }
    return a;
}

void Tell(const Arguments& a, const QString& text, bool problem) {
    if (a.batch) {
        std::fprintf(stderr, "update.exe: %s\n", text.toUtf8().constData());
        return;
    }
    QMessageBox box(problem ? QMessageBox::Warning : QMessageBox::Information,
                    QString::fromUtf8("Tevano提示："), text, QMessageBox::Ok);
    box.exec();
}

bool Writable(const QString& folder) {
    return ::access(folder.toLocal8Bit().constData(), W_OK) == 0 &&
           !QFile::exists(folder + "/" + tevano::kInstalledMarker);
}

}  // namespace

int main(int argc, char** argv) {
    // A write past a file-size limit fails with an error instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    app.setApplicationName("Tevano update");
    const Arguments args = Parse(app.arguments());
    const QString program = args.program;

    // An installed package is updated by the system's package manager, never in place.
    if (!Writable(program)) {
        const QString text = QString::fromUtf8(
            "Tevano "
            "是作为软件包安装的，程序文件夹不能写入。\n请在软件中心升级。现在打开软件中心吗？");
        if (args.batch) {
            Tell(args, text, true);
            return 2;
        }
        if (QMessageBox::question(nullptr, QString::fromUtf8("Tevano提示："), text) ==
            QMessageBox::Yes) {
            QDesktopServices::openUrl(QUrl(kSoftwareCentre));
        }
        return 2;
    }

    UpdateRun::Options options;
    options.program = program.toStdString();
    QString base = args.base;
    if (base.isEmpty()) {
        base = QString::fromStdString(
            tevano::LoadServiceAddresses(options.program.string() + "/config.dll").BaseUrl);
    }
    if (!base.endsWith('/')) base += '/';
    options.base = QUrl(base);
    options.key = *tevano::updater::FromHex<32>(kReleasePublicKeyHex);
    options.stallSeconds = args.stallSeconds;

    QWidget window;
    QProgressBar* bar = nullptr;
    QLabel* label = nullptr;
    if (!args.batch) {
        window.setWindowTitle(QString::fromUtf8("Tevano 升级"));
        auto* layout = new QVBoxLayout(&window);
        label = new QLabel(&window);
        bar = new QProgressBar(&window);
        bar->setRange(0, 100);
        layout->addWidget(label);
        layout->addWidget(bar);
        window.resize(360, 90);
        window.show();
    }

    UpdateRun run(options);
    int status = 1;
    QObject::connect(&run, &UpdateRun::progress, &app, [&](const QString& text, int percent) {
        if (label) label->setText(text);
        if (bar) bar->setValue(percent);
    });
    QObject::connect(&run, &UpdateRun::finished, &app, [&](bool ok, const QString& message) {
        status = ok ? 0 : 1;
        window.hide();
        Tell(args, message, !ok);
        // The program quit for the update: it starts again, the new version or the old one.
        QProcess::startDetached(program + "/tevano", {}, program);
        app.quit();
    });
    run.start();
    app.exec();
    return status;
}
