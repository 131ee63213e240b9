/*
 * Opens a Qt folder picker after an optional hook, starting at the given folder or its nearest
 * existing ancestor; the chosen path returns as a std::string, empty when cancelled.
 */
#include "app/platform/qt_folder_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tevano::app {

std::string QtFolderDialog::ChooseFolder(const std::string& initial, const std::string& title) {
    if (m_beforeShow) m_beforeShow();
    // A folder not made yet opens its nearest existing parent.
    QString start = QString::fromStdString(initial);
    while (!start.isEmpty() && !QFileInfo(start).isDir()) {
        const QString parent = QFileInfo(QDir::cleanPath(start)).path();
        // A path that is its own parent, such as a root, ends the climb so the loop cannot spin.
        if (parent == start) break;
        start = parent;
    }
    return QFileDialog::getExistingDirectory(m_owner, QString::fromStdString(title), start)
        .toStdString();
}

}  // namespace tevano::app
