#pragma once

#include <QWidget>
#include <memory>

#include "core/settings/ba3.h"

namespace tevano::app {

class FormView;
class QtFolderDialog;
class QtMessageBox;

// The settings dialog `BA3` on screen: a window owned by the main window (modeless, on top of
// it), showing the core's form through the form host. It deletes itself when the form unloads.
class SettingsDialog : public QWidget {
    Q_OBJECT
public:
    SettingsDialog(const QString& appPath, QWidget* owner);
    ~SettingsDialog() override;

    tevano::BA3& form() { return *m_form; }
    FormView& view() { return *m_view; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<QtMessageBox> m_messages;
    std::unique_ptr<QtFolderDialog> m_folders;
    std::unique_ptr<tevano::BA3> m_form;
    FormView* m_view = nullptr;
    bool m_unloading = false;
};

}  // namespace tevano::app
