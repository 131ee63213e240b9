#include "app/form/form_view.h"

#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "app/form/control_widget.h"

namespace tevano::app {

using tevano::ControlEvent;
using K = tevano::ControlEventKind;

FormView::FormView(tevano::Form& form, QWidget* root, QHash<QString, Hosted> hosted)
    : QObject(root), m_form(form), m_root(root), m_hosted(std::move(hosted)) {
    Build();
}

FormView::~FormView() { stop(); }

void FormView::Build() {
    for (const tevano::ControlEntry& e : m_form.Controls()) {
        const QString name = QString::fromStdString(e.name);
        QWidget* parent = e.parent.empty() ? m_root : m_widgets.value(QString::fromStdString(e.parent));
        if (!parent) parent = m_root;
        if (e.kind == tevano::ControlKind::Host) {
            // A host the caller did not fill stays empty.
            if (auto it = m_hosted.find(name); it != m_hosted.end()) {
                it->widget->setParent(parent);
                m_placed.push_back({e.control, *it});
            }
            continue;
        }
        auto* w = new ControlWidget(name, e.kind, e.control, parent);
        m_widgets.insert(name, w);
        Forward(w, e.name);
    }
    for (const tevano::TimerEntry& t : m_form.Timers()) {
        auto* timer = new QTimer(this);
        // A coarse timer may fire up to 5 % early: a 20 s delay would end a second too soon.
        timer->setTimerType(Qt::PreciseTimer);
        tevano::FormTimer* formTimer = t.timer;
        connect(timer, &QTimer::timeout, this, [this, formTimer] {
            run([formTimer] { formTimer->Tick(); });
        });
        m_timers.push_back({formTimer, timer});
    }
}

void FormView::Forward(ControlWidget* w, const std::string& name) {
    const auto raise = [this, name](ControlEvent e) { run([&] { m_form.Raise(name, e); }); };
    w->onPress = [raise](int button, int x, int y) { raise({K::MouseDown, button, x, y}); };
    w->onMove = [raise](int buttons, int x, int y) { raise({K::MouseMove, buttons, x, y}); };
    w->onRelease = [raise](int button, int x, int y) { raise({K::MouseUp, button, x, y}); };
    w->onClick = [raise] { raise({K::Click}); };
    w->onLeave = [raise] { raise({K::Leave}); };
    // Without a double-click handler the second click is a press like the first.
    if (m_form.Handles(name, K::DblClick)) w->onDoubleClick = [raise] { raise({K::DblClick}); };
}

void FormView::refresh() {
    if (m_stopped) return;
    for (ControlWidget* w : std::as_const(m_widgets)) w->sync();
    for (const auto& [control, hosted] : m_placed) {
        // A hosted widget shown as a window of its own (the player in full screen) is not the
        // form's to place.
        if (hosted.widget->isWindow()) continue;
        const int least = hosted.minimumSize;
        const QRect g(control->Left, control->Top, std::max(least, control->Width),
                      std::max(least, control->Height));
        if (hosted.widget->geometry() != g) hosted.widget->setGeometry(g);
        if (hosted.alwaysShown && !hosted.widget->isVisibleTo(hosted.widget->parentWidget())) {
            hosted.widget->show();
        }
    }
    SyncTimers();
    if (afterRefresh) afterRefresh();
    m_root->update();
}

void FormView::stop() {
    m_stopped = true;
    for (auto& [formTimer, timer] : m_timers) timer->stop();
}

void FormView::SyncTimers() {
    for (auto& [formTimer, timer] : m_timers) {
        // A timer without a handler yet would only wake the program up for nothing.
        const bool wanted = formTimer->Enabled && formTimer->OnTick;
        if (wanted && !timer->isActive()) {
            timer->start(formTimer->Interval);
        } else if (!wanted && timer->isActive()) {
            timer->stop();
        }
    }
}

}  // namespace tevano::app
