#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/platform/folder_dialog.h"

namespace tevano::app {

// The folder dialog over QFileDialog, opened on the initial folder (or the nearest one that
// exists).
class QtFolderDialog : public tevano::FolderDialog {
public:
    // `beforeShow` runs before the dialog opens, so the window shows the state it was left in.
    explicit QtFolderDialog(QWidget* owner, std::function<void()> beforeShow = {})
        : m_owner(owner), m_beforeShow(std::move(beforeShow)) {}

    std::string ChooseFolder(const std::string& initial, const std::string& title) override;

private:
    QPointer<QWidget> m_owner;
    std::function<void()> m_beforeShow;
};

}  // namespace tevano::app
