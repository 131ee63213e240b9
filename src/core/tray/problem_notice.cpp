/*
 * Shows a problem text as a tray balloon captioned with the form's caption, and on the status
 * line.
 */
#include "core/tray/problem_notice.h"

#include "core/mainwindow/ba1.h"

namespace tevano {

void TellProblem(BA1& form, const std::string& text) {
    form.Tray().TrayBalloon(text, form.Caption);
    form.SetStatus(text);
}

}  // namespace tevano
