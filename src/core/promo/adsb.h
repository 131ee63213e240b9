#pragma once

#include <string>
#include <vector>

#include "core/form/form_timer.h"
#include "core/promo/popup_form.h"

namespace tevano {

// The corner popup: an ad page at the screen's lower right corner, above every other window,
// whose close picture appears after 2 s.
class adsb : public PopupForm {
public:
    // Design size: 300 x 180 pixels.
    static constexpr int kWidthTwips = 4500;
    static constexpr int kHeightTwips = 2700;

    adsb(std::string baseUrl, PopupServices services);

    // Places the form 80 twips left of the screen's right edge and 450 twips above its bottom,
    // makes it top-most and loads the ad page.
    void Form_Load();
    void Timer1_Timer();

    std::vector<TimerEntry> Timers() override { return {{"Timer1", &Timer1}}; }

    FormTimer Timer1{2000, true};

private:
    std::string m_baseUrl;
};

}  // namespace tevano
