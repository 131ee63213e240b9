/*
 * Shows Qt's file-open dialog for the core, running the beforeShow callback first and turning the
 * core's filters into Qt's filter string.
 */
#include "app/platform/qt_file_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace tevano::app {

// For example, Video with *.mp4 and *.mkv gives "Video (*.mp4 *.mkv)", and an empty list gives an
// empty filter.
QString QtFileDialog::QtFilter(const std::vector<tevano::FileFilter>& filters) {
    QStringList entries;
    for (const tevano::FileFilter& f : filters) {
        QStringList patterns;
        for (const std::string& p : f.patterns) patterns << QString::fromStdString(p);
        entries << QString::fromStdString(f.name) + " (" + patterns.join(' ') + ")";
    }
    return entries.join(";;");
}

std::string QtFileDialog::OpenFile(const std::string& title,
                                   const std::vector<tevano::FileFilter>& filters) {
    if (m_beforeShow) m_beforeShow();
    const QString file = QFileDialog::getOpenFileName(m_owner, QString::fromStdString(title),
                                                      QString(), QtFilter(filters));
    // A cancelled dialog gives an empty string.
    return file.toStdString();
}

}  // namespace tevano::app
