/*
 * Loads the recommendation page on load. The shorter timer reveals the close picture and the
 * longer one closes the form; each fires once because it disables itself.
 */
#include "core/promo/ba4.h"

#include <utility>

namespace tevano {

ba4::ba4(std::string baseUrl, PopupServices services)
    : PopupForm(kWidthTwips, kHeightTwips, 55, 5, services), m_baseUrl(std::move(baseUrl)) {
    Timer1.OnTick = [this] { Timer1_Timer(); };
    Timer2.OnTick = [this] { Timer2_Timer(); };
}

void ba4::Form_Load() {
    if (m_services.Web1) m_services.Web1->Navigate(m_baseUrl + "js/ads/tui.html");
}

void ba4::Timer1_Timer() {
    Timer1.Enabled = false;
    UnloadForm();
}

void ba4::Timer2_Timer() {
    Timer2.Enabled = false;
    Picture1.Visible = true;
}

}  // namespace tevano
