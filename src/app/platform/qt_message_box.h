#pragma once

#include <QPointer>
#include <QWidget>

#include "core/platform/message_box.h"

namespace tevano::app {

// Message boxes over QMessageBox, owned by the main window when there is one.
class QtMessageBox : public tevano::MessageBox {
public:
    explicit QtMessageBox(QWidget* owner = nullptr) : m_owner(owner) {}

    Answer Show(const std::string& text, const std::string& title, Buttons buttons,
                Icon icon) override;

private:
    QPointer<QWidget> m_owner;
};

}  // namespace tevano::app
