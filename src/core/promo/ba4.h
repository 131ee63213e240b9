#pragma once

#include <string>
#include <vector>

#include "core/form/form_timer.h"
#include "core/promo/popup_form.h"

namespace tevano {

// The recommendation window "推荐", shown after the main window has gone at quit: its close
// picture appears after 1 s and it closes itself after 20 s.
class ba4 : public PopupForm {
public:
    // Design size: 480 x 320 pixels.
    static constexpr int kWidthTwips = 7200;
    static constexpr int kHeightTwips = 4800;

    ba4(std::string baseUrl, PopupServices services);

    void Form_Load();
    void Timer1_Timer();
    void Timer2_Timer();

    std::vector<TimerEntry> Timers() override { return {{"Timer1", &Timer1}, {"Timer2", &Timer2}}; }

    std::string Caption = "推荐";
    FormTimer Timer1{20000, true};
    FormTimer Timer2{1000, true};

private:
    std::string m_baseUrl;
};

}  // namespace tevano
