#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "core/form/form.h"

class QTimer;
class QWidget;

namespace tevano::app {

class ControlWidget;

// Shows any core form: one widget per control under the form's root widget (containers and
// z-order as the form lists them), a real clock for each of its timers, and every mouse event
// of a control forwarded to the form's handlers, after which the controls are shown again.
// Controls of the host kind are widgets the caller makes (browser panes, the player): the view
// puts them into their containers and keeps them where the form places them.
class FormView : public QObject {
public:
    struct Hosted {
        QWidget* widget;
        int minimumSize = 0;      // a pane is never made smaller than 1 pixel
        bool alwaysShown = false;  // shown or hidden by its container only
    };

    FormView(tevano::Form& form, QWidget* root, QHash<QString, Hosted> hosted = {});
    ~FormView() override;

    tevano::Form& form() { return m_form; }
    ControlWidget* widget(const QString& name) const { return m_widgets.value(name); }

    // Shows what the controls hold now and starts or stops the timers to match.
    void refresh();
    // Runs a handler of the form, then shows its result.
    template <typename F>
    void run(F&& handler) {
        handler();
        refresh();
    }
    // Stops the clocks and the showing: the form has been unloaded.
    void stop();

    // Runs at the end of each refresh, for what the window shows beside the controls.
    std::function<void()> afterRefresh;

private:
    void Build();
    void Forward(ControlWidget* widget, const std::string& name);
    void SyncTimers();

    tevano::Form& m_form;
    QWidget* m_root;
    QHash<QString, Hosted> m_hosted;
    QHash<QString, ControlWidget*> m_widgets;
    std::vector<std::pair<const tevano::Control*, Hosted>> m_placed;
    std::vector<std::pair<tevano::FormTimer*, QTimer*>> m_timers;
    bool m_stopped = false;
};

}  // namespace tevano::app
