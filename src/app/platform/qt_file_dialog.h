#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/platform/file_dialog.h"

namespace tevano::app {

// The file-open dialog over QFileDialog: the desktop's own where it offers one.
class QtFileDialog : public tevano::FileDialog {
public:
    // `beforeShow` runs before the dialog opens, so the window shows the state it was left in.
    explicit QtFileDialog(QWidget* owner, std::function<void()> beforeShow = {})
        : m_owner(owner), m_beforeShow(std::move(beforeShow)) {}

    std::string OpenFile(const std::string& title,
                         const std::vector<tevano::FileFilter>& filters) override;

    // The filters in QFileDialog's syntax: "name (*.a *.b);;name (*.*)".
    static QString QtFilter(const std::vector<tevano::FileFilter>& filters);

private:
    QPointer<QWidget> m_owner;
    std::function<void()> m_beforeShow;
};

}  // namespace tevano::app
