/*
 * Routes the main window's pane events. The constructor registers the two retry clicks on the
 * form, and the destructor unregisters them. BeforeNavigate2 hands each pane to its own handler.
 * The load hooks set or read CatalogueError and SidePageError, which the retry clicks reset to 0
 * before reloading. The web player pane's handler cancels any address that carries the marker
 * prefix. Episode lookups run through m_resolution, a single request slot on the Inet1 transfer
 * control.
 */
#include "core/web/pane_events.h"

#include <utility>

#include "core/promo/banner_slot.h"

namespace tevano {

namespace {

// The part of an address that identifies the marker: its scheme and the first label of its host
// ("http://tevano-marker" of "http://tevano-marker.invalid/next").
std::string MarkerPrefix(const std::string& marker) {
    const size_t scheme = marker.find("://");
    if (scheme == std::string::npos) return marker;
    const size_t end = marker.find_first_of(".:/?#", scheme + 3);
    return end == std::string::npos ? marker : marker.substr(0, end);
}

}  // namespace

// m_resolution reads m_services.Inet1 after the move. This works because m_services is declared
// before m_resolution, and members are initialized in declaration order.
PaneEvents::PaneEvents(BA1& form, PaneServices services)
    : m_form(form), m_services(std::move(services)), m_resolution(m_services.Inet1) {
    m_form.On("w2", ControlEventKind::Click, [this](const ControlEvent&) { w2_Click(); });
    m_form.On("w6", ControlEventKind::Click, [this](const ControlEvent&) { w6_Click(); });
}

// Clearing both handlers keeps the form from calling lambdas that capture a destroyed this.
PaneEvents::~PaneEvents() {
    m_form.On("w2", ControlEventKind::Click, nullptr);
    m_form.On("w6", ControlEventKind::Click, nullptr);
}

void PaneEvents::Navigate(Pane pane, const std::string& url) {
    // A pane the form does not return (null) is skipped without a load.
    if (BrowserPane* p = m_form.Pane(pane)) p->Navigate(url);
}

void PaneEvents::ShowWebPlayer() {
    // Showing the web player here only means hiding the native player when it is shown.
    if (m_form.video.PlayerShown()) {
        m_form.video.ShowPlayer(false);
    }
}

void PaneEvents::ShowError(Control& panel, Control& picture) {
    picture.Picture = {"w3", 0, 0, 0, 0, true};
    panel.Visible = true;
}

bool PaneEvents::BeforeNavigate2(Pane pane, const std::string& url) {
    switch (pane) {
        case Web1:
            return Web1_BeforeNavigate2(url);
        case Web2:
            return Web2_BeforeNavigate2(url);
        case Web3:
            return Web3_BeforeNavigate2(url);
        case Web4:
            return Web4_BeforeNavigate2(url);
        case Web5:
            return Web5_BeforeNavigate2(url);
        case Webso:
            return Webso_BeforeNavigate2(url);
        // Web6, Web7 and Web8 have no link protocol, so their navigations are never cancelled
        // here.
        default:
            return false;
    }
}

bool PaneEvents::Web2_BeforeNavigate2(const std::string& url) {
    // Any address containing the marker prefix is cancelled, so the marker page never loads. With
    // play-next off, Timer1 is enabled. With it on, a queued next-episode link is sent to the
    // catalogue pane. With neither, nothing further happens.
    if (url.find(MarkerPrefix(m_form.Addresses().MarkerUrl)) == std::string::npos) return false;
    if (!m_form.Settings().PlayNextEpisode()) {
        m_form.Timer1.Enabled = true;
    } else if (m_form.playback.NextEpisodeLink.Queued()) {
        Navigate(Web1, m_form.playback.NextEpisodeLink.Link());
    }
    return true;
}

void PaneEvents::DownloadBegin(Pane pane) {
    // Script errors of the pages raise no dialogs.
    if (BrowserPane* p = m_form.Pane(pane)) p->SetSilent(true);
}

void PaneEvents::DownloadComplete(Pane pane) {
    // While the pane's error flag is 1, a finished load leaves the error panel up instead of
    // showing the catalogue or hiding w5.
    if (pane == Web1 && m_form.CatalogueError != 1) {
        m_form.layout.ShowCatalogue();
    } else if (pane == Web5 && m_form.SidePageError != 1) {
        m_form.tabs.w5.Visible = false;
    } else if (pane == Web8) {
        Web8_DownloadComplete(m_form);
    }
}

void PaneEvents::NavigateError(Pane pane, const std::string& url) {
    // Only the service's own pages count; other failures are left to the page.
    const std::string& base = m_form.Addresses().BaseUrl;
    // The empty check is needed because find("") matches at 0, which would treat every failure as
    // the service's.
    if (base.empty() || url.find(base) == std::string::npos) return;
    switch (pane) {
        case Web1:
            ShowError(m_form.layout.w1, m_form.layout.w2);
            m_form.layout.Pic1.Visible = false;
            // The flag makes DownloadComplete keep the error panel until w2_Click clears it.
            m_form.CatalogueError = 1;
            break;
        case Webso:
            ShowError(m_form.layout.w1, m_form.layout.w2);
            m_form.layout.pso.Visible = false;
            break;
        case Web5:
            ShowError(m_form.tabs.w5, m_form.tabs.w6);
            m_form.SidePageError = 1;
            break;
        case Web7:
            // The player's ad page failed: the static picture stands in for good.
            m_form.video.ad_huan.Visible = false;
            m_form.video.adp.Visible = true;
            m_form.PlayerAdState = 2;
            break;
        case Web8:
            Web8_NavigateError(m_form);
            break;
        default:
            break;
    }
}

void PaneEvents::w2_Click() {
    // The flag is cleared before reloading so that the completed load shows the catalogue again.
    m_form.CatalogueError = 0;
    Navigate(Web1, m_form.Addresses().BaseUrl);
    m_form.layout.pso.Visible = false;
}

void PaneEvents::w6_Click() {
    m_form.SidePageError = 0;
    Navigate(Web5, m_form.Addresses().BaseUrl + "/right.asp");
}

}  // namespace tevano
