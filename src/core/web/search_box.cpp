/*
 * Drives the search box through its caption. The hint fills an empty box, a click clears the hint,
 * and losing focus or a form click restores it. The button or Enter loads the search pane. A term
 * equal to LastSearch after trimming only shows the results again, without reloading.
 */
#include "core/web/search_box.h"

#include "core/web/pane_events.h"
#include "core/web/search_address.h"

namespace tevano {

namespace {

std::string TrimSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Only spaces are trimmed. For example, "  ab " gives "ab", while tabs stay.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool HasHint(const std::string& text) { return text.find("请输入") != std::string::npos; }

}  // namespace

SearchBox::SearchBox(BA1& form) : m_form(form) {
    if (m_form.layout.soso.Caption.empty()) m_form.layout.soso.Caption = kHint;
    m_form.On("sok", ControlEventKind::Click, [this](const ControlEvent&) { sok_Click(); });
}

SearchBox::~SearchBox() { m_form.On("sok", ControlEventKind::Click, nullptr); }

bool SearchBox::ShowsHint() const { return HasHint(m_form.layout.soso.Caption); }

void SearchBox::sok_Click() {
    const std::string& text = m_form.layout.soso.Caption;
    const std::string term = TrimSpaces(text);
    // HasHint tests the untrimmed text, so any text containing the hint's opening words is ignored
    // as a term.
    if (term.empty() || HasHint(text)) return;
    if (term != TrimSpaces(LastSearch)) {
        if (BrowserPane* pane = m_form.Pane(PaneEvents::Webso)) {
            pane->Navigate(SearchAddress(m_form.Addresses().BaseUrl, term));
        }
        // LastSearch is updated only when the pane load is attempted for a new term.
        LastSearch = term;
    }
    m_form.layout.ShowSearchResults();
}

void SearchBox::soso_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    sok_Click();
}

void SearchBox::soso_Click() {
    if (HasHint(m_form.layout.soso.Caption)) m_form.layout.soso.Caption.clear();
}

void SearchBox::RestoreHintIfEmpty() {
    if (TrimSpaces(m_form.layout.soso.Caption).empty()) m_form.layout.soso.Caption = kHint;
}

void SearchBox::soso_LostFocus() { RestoreHintIfEmpty(); }

void SearchBox::Form_Click() { RestoreHintIfEmpty(); }

}  // namespace tevano
