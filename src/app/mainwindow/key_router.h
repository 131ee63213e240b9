#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace tevano::app {

// Hands the keys pressed in the given windows to the form's key-down handler before the widget
// with the focus gets them, as the form's key preview does. Keys typed into a text field or a
// web page stay there: a space in the search box is a space, not a pause.
class KeyRouter : public QObject {
public:
    // `windows`: the main window and the widgets that may become windows of their own (the
    // player in full screen). Install it on the application.
    KeyRouter(std::vector<QWidget*> windows, std::function<void(int keyCode)> onKey,
              QObject* parent);

    // The form's key code of a Qt key: ASCII keys as they are, the arrows 37-40, else 0.
    static int KeyCode(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Watched(QWidget* w) const;
    static bool TakesTyping(QWidget* w);

    std::vector<QPointer<QWidget>> m_windows;
    std::function<void(int)> m_onKey;
};

}  // namespace tevano::app
