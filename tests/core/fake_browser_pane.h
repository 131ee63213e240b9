#pragma once

#include <string>
#include <vector>

#include "platform/browser_pane.h"

// Records what the core asks of a pane.
class FakeBrowserPane : public tevano::BrowserPane {
public:
    void Navigate(const std::string& url) override { navigations.push_back(url); }
    void SetSilent(bool silent) override { this->silent = silent; }

    std::vector<std::string> navigations;
    bool silent = false;
};
