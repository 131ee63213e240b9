#pragma once

#include <QWidget>
#include <functional>

#include "core/form/control.h"
#include "core/form/form.h"

namespace tevano::app {

// A widget that shows one control of a form as the core's model holds it: background colour,
// picture cell or caption. Mouse events go to the handlers the window sets.
class ControlWidget : public QWidget {
    Q_OBJECT
public:
    using Kind = tevano::ControlKind;

    ControlWidget(const QString& name, Kind kind, tevano::Control* control, QWidget* parent);

    // Takes geometry, visibility and contents from the model.
    void sync();

    const tevano::Control& control() const { return *m_control; }
    Kind kind() const { return m_kind; }

    // Handlers; coordinates in the widget's pixels.
    std::function<void(int button, int x, int y)> onPress;
    std::function<void(int buttons, int x, int y)> onMove;
    std::function<void(int button, int x, int y)> onRelease;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    std::function<void()> onLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Check boxes, text boxes and buttons are the desktop's own widgets inside the control.
    void MakeInputWidget();

    Kind m_kind;
    QWidget* m_input = nullptr;
    tevano::Control* m_control;
    tevano::PictureCell m_shownPicture;
    QString m_shownCaption;
};

// The VB-style button number of a Qt button, and the flags of the buttons held.
int ButtonNumber(Qt::MouseButton button);
int ButtonFlags(Qt::MouseButtons buttons);
QColor FromBgr(uint32_t bgr);

}  // namespace tevano::app
