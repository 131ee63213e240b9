#pragma once

#include "core/mainwindow/ba1.h"
#include "core/platform/popup_windows.h"

namespace tevano {

// The main window's side of the popups: gives `Timer8` (the corner popup's delay) its handler
// and the quit procedure its last step, while it lives.
class Promotions {
public:
    Promotions(BA1& form, PopupWindows* windows);
    ~Promotions();
    Promotions(const Promotions&) = delete;
    Promotions& operator=(const Promotions&) = delete;

    // Shows the corner popup once, about 20 s after the manifest switched it on.
    void Timer8_Timer();
    // The last step of quitting: the recommendation window when the manifest asked for it,
    // else none. The program ends when that window has closed.
    void ShowExitPopupIfWanted();

private:
    BA1& m_form;
    PopupWindows* m_windows;
};

}  // namespace tevano
