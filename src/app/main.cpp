// The program's entry point: the start-up sequence, then the main window.

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <string>
#include <vector>

#include "app/mainwindow/main_window.h"
#include "app/platform/qt_message_box.h"
#include "app/platform/qt_program_launcher.h"
#include "core/startup/app_path.h"
#include "core/startup/command_line.h"
#include "app/startup/libmpv_check.h"
#include "app/startup/process_setup.h"
#include "core/startup/program_help.h"
#include "app/startup/quit_signals.h"
#include "core/startup/startup_sequence.h"
#include "core/startup/sys_network_adapters.h"
#include "core/web/service_addresses.h"
#include "core/files/file_problems.h"
#include "core/tray/problem_notice.h"

using namespace tevano::app;

namespace {

// The command line as one text: at most one address or path, possibly split by the shell.
std::string CommandLine(const QStringList& arguments) {
    return arguments.mid(1).join(' ').toStdString();
}

// The list pages show this picture from their own folder.
void InstallListPicture(const QString& appPath) {
    const QString target = appPath + "/i.gif";
    if (!QFile::exists(target)) {
        QFile::copy(":/skin/i.gif", target);
        QFile::setPermissions(
            target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Help and version need no display and leave the settings and lists alone.
    switch (tevano::ClassifyCommandLine(std::vector<std::string>(argv + 1, argv + argc))) {
        case tevano::CommandLineRequest::Help:
            std::fputs(tevano::TevanoHelp().c_str(), stdout);
            return 0;
        case tevano::CommandLineRequest::Version:
            std::fputs(tevano::TevanoVersion(TEVANO_VERSION).c_str(), stdout);
            return 0;
        case tevano::CommandLineRequest::Run:
            break;
    }
    SetUpProcessBeforeApplication();
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    app.setApplicationName("Tevano");
    app.setDesktopFileName("org.tevano.Tevano");  // the desktop entry, for the window's icon
    app.setQuitOnLastWindowClosed(false);

    const std::string command = CommandLine(app.arguments());
    const std::string appPath = tevano::CurrentAppPath();
    const tevano::ServiceAddresses addresses =
        tevano::LoadServiceAddresses(appPath + "/config.dll");

    {
        LibmpvCheck player;
        QtMessageBox messages;
        QtProgramLauncher launcher;
        tevano::SysNetworkAdapters adapters;
        if (!tevano::RunStartupSequence(appPath, addresses.PlayerDownloadUrl,
                                        {player, messages, launcher, adapters})) {
            return 0;
        }
    }
    const QString folder = QString::fromStdString(appPath);
    InstallListPicture(folder);

    // The download engine built with the program lies in its "Qvod" folder.
    MainWindow window(folder, addresses, QvodPlayer::Output::Video,
                      (QCoreApplication::applicationDirPath() + "/Qvod/").toStdString());
    // Problems with the program's files are told in the window, one event later, since they
    // arise inside the handlers that write them.
    tevano::SetFileProblemSink([&window](const std::string& text) {
        QMetaObject::invokeMethod(
            &window,
            [&window, text] { window.run([&] { tevano::TellProblem(window.form(), text); }); },
            Qt::QueuedConnection);
    });
    struct SinkReset {
        ~SinkReset() { tevano::SetFileProblemSink(nullptr); }
    } sinkReset;
    if (!window.load(command)) return 0;  // handed over to the running instance
    // The program ends when its last form is gone: the main window, or after it the
    // recommendation window.
    QObject::connect(&window, &MainWindow::formsGone, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    QuitSignals signals_([&window] { window.run([&] { window.form().ttt_v(); }); });
    window.show();
    return app.exec();
}
