/*
 * Shows a modal QMessageBox owned by the given widget, mapping the portable icon and button
 * choices onto Qt's and the pressed button back to an Answer.
 */
#include "app/platform/qt_message_box.h"

#include <QMessageBox>

namespace tevano::app {

tevano::MessageBox::Answer QtMessageBox::Show(const std::string& text, const std::string& title,
                                              Buttons buttons, Icon icon) {
    QMessageBox box(m_owner);
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::None:
            break;
    }
    // Only YesNo reads the result, and any close other than Yes counts as No; every other Buttons
    // value gets a single Ok button and answers Ok.
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

}  // namespace tevano::app
