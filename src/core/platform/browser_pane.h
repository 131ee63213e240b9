#pragma once

#include <string>

namespace tevano {

// One embedded web pane (`Web1` ... `Web8`, `Webso`). Navigations the program starts to one of its
// own link schemes never reach the engine: the app raises the pane's before-navigate event with
// the exact text at once.
class BrowserPane {
public:
    virtual ~BrowserPane() = default;

    virtual void Navigate(const std::string& url) = 0;
    // No script error dialogs.
    virtual void SetSilent(bool silent) = 0;
};

}  // namespace tevano
