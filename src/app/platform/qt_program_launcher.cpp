/*
 * Starts programs as detached processes and hands other targets to the desktop's default handler.
 */
#include "app/platform/qt_program_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace tevano::app {

bool QtProgramLauncher::StartDetached(const std::string& program,
                                      const std::vector<std::string>& arguments, Window) {
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), args);
}

bool QtProgramLauncher::Open(const std::string& target) {
    const QString text = QString::fromStdString(target);
    const QUrl url = text.startsWith('/') ? QUrl::fromLocalFile(text) : QUrl(text);
    return QDesktopServices::openUrl(url);
}

}  // namespace tevano::app
