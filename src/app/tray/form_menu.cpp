/*
 * Fills a QMenu from the form's control entries whose parent is the container named like this
 * menu, and shows it modally, at window coordinates or at the pointer. Each action's trigger
 * passes a Click on that entry to the form through the caller's run.
 */
#include "app/tray/form_menu.h"

#include <QCursor>

namespace tevano::app {

FormMenu::FormMenu(QWidget* window, const QString& name, Place place)
    : m_window(window), m_place(place) {
    m_menu.setObjectName(name);
}

void FormMenu::attach(tevano::Form& form, std::function<void(std::function<void()>)> run) {
    const std::string root = m_menu.objectName().toStdString();
    for (const tevano::ControlEntry& e : form.Controls()) {
        // Only direct entries of this container are taken, in the order Controls() gives them.
        if (e.parent != root) continue;
        if (e.control->Caption == "-") {
            m_menu.addSeparator();
            continue;
        }
        QAction* action = m_menu.addAction(QString::fromStdString(e.control->Caption));
        action->setObjectName(QString::fromStdString(e.name));
        action->setEnabled(e.control->Enabled);
        action->setVisible(e.control->Visible);
        const std::string name = e.name;
        // The action is the context object, so the connection goes with it; the name is copied so
        // the handler does not rely on the entry.
        QObject::connect(action, &QAction::triggered, action, [&form, run, name] {
            run([&form, name] { form.Raise(name, {tevano::ControlEventKind::Click}); });
        });
    }
}

void FormMenu::Popup(int x, int y) {
    // A menu placed at the pointer ignores x and y.
    if (m_place == Place::AtPointer) return PopupAt(QCursor::pos());
    // Without a window, or once it is destroyed, x and y are used as screen coordinates.
    PopupAt(m_window ? m_window->mapToGlobal(QPoint(x, y)) : QPoint(x, y));
}

void FormMenu::PopupAt(const QPoint& global) { m_menu.exec(global); }

}  // namespace tevano::app
