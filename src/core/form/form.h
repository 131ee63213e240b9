#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/form/control.h"
#include "core/form/form_timer.h"

namespace tevano {

// How the app shows a control. A host is a place the app fills with a widget of its own (a
// browser pane, the player). A frame is a container with its caption on its border; a check
// box keeps its state in `Value` (0 or 1) and a text box its text in `Caption`, both written
// back by the app as the user changes them.
enum class ControlKind {
    Container, Picture, Label, Glyph, Line, Thumb, Field, Host, Frame, CheckBox, TextBox, Button
};

// One control of a form with the container it sits in ("" = the form itself).
struct ControlEntry {
    std::string name;
    std::string parent;
    Control* control;
    ControlKind kind = ControlKind::Container;
};

struct TimerEntry {
    std::string name;
    FormTimer* timer;
};

// The mouse events of a control; coordinates in the control's pixels. `button` is one
// MouseButton for presses and releases, the flags of the buttons held for moves.
enum class ControlEventKind { MouseDown, MouseMove, MouseUp, Click, DblClick, Leave };
struct ControlEvent {
    ControlEventKind kind;
    int button = 0;
    int x = 0;
    int y = 0;
};

// A window of the program as the core keeps it: its controls, its timers and the handlers of
// its controls' events. The app shows any form through one host that builds a widget per
// control, forwards the events here and shows the controls again afterwards.
class Form {
public:
    using Handler = std::function<void(const ControlEvent&)>;

    virtual ~Form() = default;

    // Every control with its container, in creation order (later ones lie on top).
    virtual std::vector<ControlEntry> Controls() = 0;
    virtual std::vector<TimerEntry> Timers() = 0;

    Control* Find(const std::string& name);

    // Gives a control's event its handler (replacing one it had); an empty handler removes it.
    // The parts of a form register their own handlers and remove them when they go.
    void On(const std::string& control, ControlEventKind kind, Handler handler);
    bool Handles(const std::string& control, ControlEventKind kind) const;
    // Runs the handler of the event; false when the control has none for it.
    bool Raise(const std::string& control, const ControlEvent& event);

private:
    std::map<std::pair<std::string, ControlEventKind>, Handler> m_handlers;
};

}  // namespace tevano
