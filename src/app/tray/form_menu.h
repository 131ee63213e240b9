#pragma once

#include <QMenu>
#include <QPointer>
#include <functional>
#include <string>

#include "core/form/form.h"
#include "core/platform/popup_menu.h"

namespace tevano::app {

// One popup menu of a menu form: the entries of one container of the form, in its order, a
// caption "-" being a separator. A chosen entry raises its Click on the form. Modal, so the
// command has run when Popup returns.
class FormMenu : public tevano::PopupMenu {
public:
    enum class Place { AsAsked, AtPointer };

    FormMenu(QWidget* window, const QString& name, Place place);

    // Fills the menu from the form's container `name`; `run` runs a handler of the form and then
    // shows the windows again.
    void attach(tevano::Form& form, std::function<void(std::function<void()>)> run);

    // Position in pixels of the window, or the pointer's for a menu that opens at the pointer.
    void Popup(int x, int y) override;
    // Shows the menu at a screen position (the tray icon's right click).
    void PopupAt(const QPoint& global);

    QMenu* menu() { return &m_menu; }

private:
    QPointer<QWidget> m_window;
    Place m_place;
    QMenu m_menu;
};

}  // namespace tevano::app
