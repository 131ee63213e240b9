/*
 * Draws each control of a core form from the model it points to, and turns Qt mouse events into
 * the handler callbacks the owner sets. The owner calls sync() to copy the model's geometry,
 * visibility, caption, value and picture into the widget; painting then reads the model directly.
 * Check boxes, text boxes and buttons get a Qt child widget that fills the control and writes user
 * changes back into the model. The free helpers convert button and colour values for the form's
 * handlers.
 */
#include "app/form/control_widget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include "core/form/colour.h"

namespace tevano::app {

namespace {

// Loads each skin picture from the resources once and reuses it from the pixmap cache under a
// "skin:" key.
QPixmap SkinPixmap(const std::string& source) {
    const QString key = "skin:" + QString::fromStdString(source);
    QPixmap pix;
    if (!QPixmapCache::find(key, &pix)) {
        pix.load(":/skin/" + QString::fromStdString(source) + ".png");
        QPixmapCache::insert(key, pix);
    }
    return pix;
}

}  // namespace

QColor FromBgr(uint32_t bgr) {
    const tevano::Rgb c = tevano::ToRgb(bgr);
    return QColor(c.red, c.green, c.blue);
}

int ButtonNumber(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

// Buttons held add up: left and middle together give 1 | 4 = 5.
int ButtonFlags(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

ControlWidget::ControlWidget(const QString& name, Kind kind, tevano::Control* control,
                             QWidget* parent)
    : QWidget(parent), m_kind(kind), m_control(control) {
    setObjectName(name);
    // Without tracking, onMove would fire only while a button is held.
    setMouseTracking(true);
    // These kinds fill their whole rectangle when painted, so Qt may skip clearing the background
    // first.
    if (kind == Kind::Container || kind == Kind::Line) setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f("WenQuanYi Micro Hei");
    f.setPixelSize(12);
    setFont(f);
    // Must follow setObjectName and setFont: the child takes its name and font from them.
    MakeInputWidget();
}

void ControlWidget::MakeInputWidget() {
    const QString caption = QString::fromStdString(m_control->Caption);
    switch (m_kind) {
        case Kind::CheckBox: {
            auto* box = new QCheckBox(caption, this);
            // The user's change goes into the model before the form hears of it.
            connect(box, &QCheckBox::clicked, this, [this](bool checked) {
                m_control->Value = checked ? 1 : 0;
                if (onClick) onClick();
            });
            m_input = box;
            break;
        }
        case Kind::TextBox: {
            auto* edit = new QLineEdit(caption, this);
            connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
                // Recording the typed text as shown keeps the next sync from repainting, and from
                // resetting the line edit's text and cursor.
                m_control->Caption = text.toStdString();
                m_shownCaption = text;
            });
            m_input = edit;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(caption, this);
            connect(button, &QPushButton::clicked, this, [this] {
                if (onClick) onClick();
            });
            m_input = button;
            break;
        }
        default:
            // Other kinds draw themselves, so m_input stays null.
            return;
    }
    m_input->setObjectName(objectName() + "Input");
    m_input->setFont(font());
}

void ControlWidget::sync() {
    const tevano::Control& c = *m_control;
    // Negative sizes in the model become 0, so a Width of -5 gives an empty widget, not an invalid
    // rectangle.
    const QRect g(c.Left, c.Top, std::max(0, c.Width), std::max(0, c.Height));
    if (geometry() != g) setGeometry(g);
    // Compared against the parent rather than the screen, so a control inside a hidden container
    // is not shown or hidden again on every sync.
    if (isVisibleTo(parentWidget()) != c.Visible) setVisible(c.Visible);
    const QString caption = QString::fromStdString(c.Caption);
    if (m_input) {
        // Each setter runs only on a change, so a refresh with nothing new does no work.
        if (m_input->geometry() != rect()) m_input->setGeometry(rect());
        if (m_input->isEnabled() != c.Enabled) m_input->setEnabled(c.Enabled);
        if (auto* box = qobject_cast<QCheckBox*>(m_input)) {
            if (box->text() != caption) box->setText(caption);
            // Only a Value of exactly 1 checks the box; any other value shows it unchecked.
            if (box->isChecked() != (c.Value == 1)) box->setChecked(c.Value == 1);
        } else if (auto* edit = qobject_cast<QLineEdit*>(m_input)) {
            if (edit->text() != caption) edit->setText(caption);
        } else if (auto* button = qobject_cast<QPushButton*>(m_input)) {
            if (button->text() != caption) button->setText(caption);
        }
    }
    // Repaints only when the picture cell or caption differs from what was last painted.
    if (!(m_shownPicture == c.Picture) || caption != m_shownCaption) {
        m_shownPicture = c.Picture;
        m_shownCaption = caption;
        update();
    }
    const QString tip = m_kind == Kind::Label || m_kind == Kind::Glyph
                            ? QString::fromStdString(c.ToolTipText)
                            : QString();
    // Other kinds get an empty tip, which clears one left over from before.
    if (toolTip() != tip) setToolTip(tip);
}

void ControlWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const tevano::Control& c = *m_control;
    switch (m_kind) {
        case Kind::Container:
            p.fillRect(rect(), FromBgr(c.BackColor));
            break;
        case Kind::Line:
            p.fillRect(rect(), QColor(0x33, 0x33, 0x33));
            break;
        case Kind::Picture: {
            if (c.Picture.source.empty()) break;
            const QPixmap pix = SkinPixmap(c.Picture.source);
            if (c.Picture.stretch) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawPixmap(rect(), pix);
            } else {
                // Draws just the cell at Picture.x/y with its width and height from the larger
                // skin image, at the widget's origin, unscaled.
                p.drawPixmap(QPoint(0, 0), pix,
                             QRect(c.Picture.x, c.Picture.y, c.Picture.width, c.Picture.height));
            }
            break;
        }
        case Kind::Label:
            // With any BackStyle other than 1 the label draws no background of its own.
            if (c.BackStyle == 1) p.fillRect(rect(), FromBgr(c.BackColor));
            p.setPen(FromBgr(c.ForeColor));
            // Alignment 2 centres, 1 aligns right, anything else aligns left; the text is always
            // one line, centred vertically.
            p.drawText(rect(),
                       (c.Alignment == 2   ? Qt::AlignHCenter
                        : c.Alignment == 1 ? Qt::AlignRight
                                           : Qt::AlignLeft) | Qt::AlignVCenter |
                           Qt::TextSingleLine,
                       QString::fromStdString(c.Caption));
            break;
        case Kind::Frame: {
            // A group box: the caption sits on the top border.
            p.fillRect(rect(), FromBgr(c.BackColor));
            const QString caption = QString::fromStdString(c.Caption);
            const int textWidth = fontMetrics().horizontalAdvance(caption);
            p.setPen(QColor(0xc8, 0xc8, 0xc8));
            // The border starts 7.5 pixels down so its top line runs through the middle of the
            // 16-pixel caption band.
            p.drawRect(QRectF(rect()).adjusted(0.5, 7.5, -0.5, -0.5));
            // Blanks the border behind the caption: for text 40 pixels wide this covers x 8 to 54,
            // and the text sits at 11 to 53.
            p.fillRect(QRect(8, 0, textWidth + 6, 16), FromBgr(c.BackColor));
            p.setPen(QColor(0x30, 0x30, 0x30));
            p.drawText(QRect(11, 0, textWidth + 2, 16), Qt::AlignLeft | Qt::AlignVCenter, caption);
            break;
        }
        case Kind::CheckBox:
        case Kind::TextBox:
        case Kind::Button:
            break;  // the desktop's widget inside draws itself
        case Kind::Glyph: {
            // A drawn cross, like the symbol-font glyph such buttons used.
            p.setRenderHint(QPainter::Antialiasing);
            QPen pen(FromBgr(c.ForeColor), 1.8);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            // Insetting the cross by 4.5 pixels keeps the round caps of the 1.8-pixel pen inside
            // the widget.
            const QRectF r = QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5);
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomLeft());
            break;
        }
        case Kind::Thumb: {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2f, 0x9b, 0xf0));
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            break;
        }
        case Kind::Field: {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QColor(0x4a, 0x4e, 0x56));
            p.setBrush(QColor(0x17, 0x18, 0x1b));
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            break;
        }
        case Kind::Host:
            break;  // the caller's widget fills a host; the view makes no widget for one
    }
}

void ControlWidget::mousePressEvent(QMouseEvent* e) {
    if (onPress) onPress(ButtonNumber(e->button()), e->position().x(), e->position().y());
}

void ControlWidget::mouseMoveEvent(QMouseEvent* e) {
    if (onMove) onMove(ButtonFlags(e->buttons()), e->position().x(), e->position().y());
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* e) {
    // Qt keeps sending the release to the widget that got the press, so the position may lie
    // outside this widget.
    if (onRelease) onRelease(ButtonNumber(e->button()), e->position().x(), e->position().y());
    // A click is a press and a release over the same control, with any button.
    if (onClick && rect().contains(e->position().toPoint())) onClick();
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (onDoubleClick) {
        onDoubleClick();
    } else {
        // Qt sends press, release, double-click, release; treating the double-click as a press
        // makes the second click a full press, release and click.
        mousePressEvent(e);
    }
}

void ControlWidget::leaveEvent(QEvent*) {
    if (onLeave) onLeave();
}

}  // namespace tevano::app
