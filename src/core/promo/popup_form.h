#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/form/control.h"
#include "core/form/form.h"
#include "core/platform/browser_pane.h"
#include "core/platform/window_system.h"

namespace tevano {

// What a popup form talks to: its own window and its browser pane. Both must outlive the form.
struct PopupServices {
    WindowSystem* window = nullptr;
    BrowserPane* Web1 = nullptr;
};

// What the corner popup `adsb` and the recommendation window `ba4` share: an ad page in `Web1`
// framed by `Pc1`, a close picture `Picture1` that appears after a while, and the close paths
// (the picture, or the ad opening a window of its own).
class PopupForm : public Form {
public:
    // Size in twips, as the form keeps it.
    int Left = 0;
    int Top = 0;
    int Width;
    int Height;

    Control Pc1, Web1, Picture1;

    // Closes the window: set by the app. The form must not be used once it has run.
    std::function<void()> Unload;

    void Picture1_Click() { UnloadForm(); }
    // The user clicked the ad, which opened a window of its own (the desktop's browser shows
    // it); the popup has done its job.
    void Web1_NewWindow2() { UnloadForm(); }
    void Web1_DownloadBegin();
    // The window's inner size changed; nothing is laid out while it is minimised.
    void Form_Resize(bool minimized);

    std::vector<ControlEntry> Controls() override;

    int ScaleWidth() const { return Width / 15; }
    int ScaleHeight() const { return Height / 15; }

protected:
    // closeRight: how far the close picture's left edge lies from Pc1's right edge; closeTop:
    // its top.
    PopupForm(int widthTwips, int heightTwips, int closeRight, int closeTop,
              PopupServices services);
    void UnloadForm();

    PopupServices m_services;

private:
    int m_closeRight;
    int m_closeTop;
    bool m_unloaded = false;
};

}  // namespace tevano
