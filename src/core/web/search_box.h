#pragma once

#include <string>

#include "core/mainwindow/ba1.h"

namespace tevano {

// The search box `soso` (its text is the control's caption) with its button `sok`: a search
// opens the service's search page in the results pane over the catalogue.
class SearchBox {
public:
    explicit SearchBox(BA1& form);
    ~SearchBox();
    SearchBox(const SearchBox&) = delete;
    SearchBox& operator=(const SearchBox&) = delete;

    static constexpr const char* kHint = "请输入电影名称、主演";

    void sok_Click();
    // A key typed into the box; Enter runs the search and is swallowed (keyAscii becomes 0).
    void soso_KeyPress(int& keyAscii);
    void soso_Click();
    void soso_LostFocus();
    void Form_Click();

    // Whether the box shows the hint rather than a term (the app greys it).
    bool ShowsHint() const;

    // The trimmed text of the last search sent.
    std::string LastSearch;

private:
    void RestoreHintIfEmpty();

    BA1& m_form;
};

}  // namespace tevano
