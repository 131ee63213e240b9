/*
 * Binds the form's Timer8 tick and exit-popup step to this object for its lifetime. Each call is
 * forwarded to the popup windows when a window set was given.
 */
#include "core/promo/promotions.h"

namespace tevano {

Promotions::Promotions(BA1& form, PopupWindows* windows) : m_form(form), m_windows(windows) {
    m_form.Timer8.OnTick = [this] { Timer8_Timer(); };
    m_form.ShowExitPopupIfWanted = [this] { ShowExitPopupIfWanted(); };
}

Promotions::~Promotions() {
    m_form.Timer8.OnTick = nullptr;
    m_form.ShowExitPopupIfWanted = nullptr;
}

void Promotions::Timer8_Timer() {
    m_form.Timer8.Enabled = false;
    if (m_windows) m_windows->ShowCornerPopup();
}

void Promotions::ShowExitPopupIfWanted() {
    if (!m_windows) return;
    // Only the exact text "1" shows the window; "01" or " 1" do not.
    if (m_form.ExitPopupFlag == "1") {
        m_windows->ShowRecommendation();
    } else {
        m_windows->UnloadRecommendation();
    }
}

}  // namespace tevano
