#pragma once

namespace tevano {

// The promotion popups' windows, which the app makes when a form is first shown and drops when
// it is unloaded. Showing a form that is already shown leaves it as it is.
class PopupWindows {
public:
    virtual ~PopupWindows() = default;

    // The corner popup `adsb`, modeless.
    virtual void ShowCornerPopup() = 0;
    virtual void UnloadCornerPopup() = 0;
    // The recommendation window `ba4`, modeless.
    virtual void ShowRecommendation() = 0;
    virtual void UnloadRecommendation() = 0;
};

}  // namespace tevano
