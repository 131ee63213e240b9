#pragma once

namespace tevano {

// A popup menu (the tray menu form's root `r_m`): modal, its command runs before Popup returns.
class PopupMenu {
public:
    virtual ~PopupMenu() = default;

    // Position in pixels of the main window; the app maps it to the screen.
    virtual void Popup(int x, int y) = 0;
};

}  // namespace tevano
