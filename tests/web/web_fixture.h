#pragma once

#include <string>

#include "form_over_fakes.h"

// The main window over fakes, with its pane handlers connected to the panes as the app does it.
// The program folder has empty lists and no settings.
struct WebFixture : FormOverFakes {
    WebFixture() : FormOverFakes("") {
        form->tabs.P5.Visible = true;  // the side page's tab is the one selected at load
    }

    FakePane& pane(int index) { return panes[index]; }
    const std::string& base() const { return form->Addresses().BaseUrl; }
    // The page the link of a pane leads to: the pane raises its event as a click would.
    bool Click(int index, const std::string& url) {
        return events->BeforeNavigate2(static_cast<tevano::pane::Role>(index), url);
    }
    std::string History() const { return folder.Read("date.dat"); }
};
