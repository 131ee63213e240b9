/*
 * Puts the core's BA3 form on screen: the form gets a message box and a folder dialog as services,
 * its Unload and Repaint hooks drive this widget, and FormView draws it. Form_Load runs before the
 * first refresh. With WA_DeleteOnClose, any close destroys the widget.
 */
#include "app/settings/settings_dialog.h"

#include <QCloseEvent>

#include "app/form/form_view.h"
#include "app/platform/qt_folder_dialog.h"
#include "app/platform/qt_message_box.h"

namespace tevano::app {

SettingsDialog::SettingsDialog(const QString& appPath, QWidget* owner)
    : QWidget(owner, Qt::Dialog) {
    setObjectName("BA3");
    setAttribute(Qt::WA_DeleteOnClose);
    if (owner) setWindowIcon(owner->windowIcon());
    m_messages = std::make_unique<QtMessageBox>(this);
    // The callback reads m_view, which is set only further down, so it must not run before then.
    m_folders = std::make_unique<QtFolderDialog>(this, [this] { m_view->refresh(); });
    m_form = std::make_unique<tevano::BA3>(appPath.toStdString(),
                                           tevano::BA3Services{m_messages.get(), m_folders.get()});
    setWindowTitle(QString::fromStdString(m_form->Caption));
    setFixedSize(tevano::BA3::kWidth, tevano::BA3::kHeight);
    m_view = new FormView(*m_form, this);
    // The form's Unload closes the widget, which then deletes itself; m_unloading records that the
    // close came from the form.
    m_form->Unload = [this] {
        m_unloading = true;
        close();
    };
    // The waiting label shows before the engine is stopped and its files rewritten.
    m_form->Repaint = [this] {
        m_view->refresh();
        repaint();
    };
    // Loading before the first refresh makes the view show the loaded values.
    m_form->Form_Load();
    m_view->refresh();
}

// The view is stopped here too, for a dialog destroyed without closing.
SettingsDialog::~SettingsDialog() { m_view->stop(); }

void SettingsDialog::closeEvent(QCloseEvent* event) {
    // The close box is Cancel: nothing is stored.
    m_view->stop();
    event->accept();
}

}  // namespace tevano::app
