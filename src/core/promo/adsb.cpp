/*
 * Places the corner popup top-most at the lower right and loads its page. On the first timer tick
 * it shows the close picture.
 */
#include "core/promo/adsb.h"

#include <utility>

namespace tevano {

adsb::adsb(std::string baseUrl, PopupServices services)
    : PopupForm(kWidthTwips, kHeightTwips, 18, 8, services), m_baseUrl(std::move(baseUrl)) {
    Timer1.OnTick = [this] { Timer1_Timer(); };
}

void adsb::Form_Load() {
    WindowSystem* window = m_services.window;
    if (window) {
        const PixelSize screen = window->ScreenSize();
        // Pixels times 15 gives twips: a 1920-pixel screen yields Left = 28800 − 4500 − 80 =
        // 24220, which is moved to pixel 1614.
        Left = screen.width * 15 - Width - 80;
        Top = screen.height * 15 - Height - 450;
        window->SetTopmost(true);
        window->MoveTo(Left / 15, Top / 15);
    }
    if (m_services.Web1) m_services.Web1->Navigate(m_baseUrl + "js/ads/fudong.html");
    Timer1.Enabled = true;
}

void adsb::Timer1_Timer() {
    Timer1.Enabled = false;
    Picture1.Visible = true;
}

}  // namespace tevano
