// The link protocol of the catalogue (Web1), side (Web5) and search (Webso) panes.
#include "core/lists/escape_text.h"
#include "core/lists/fit_to_width.h"
#include "core/procwatch/download_engine.h"
#include "core/procwatch/find_process_id.h"
#include "core/web/episode_request.h"
#include "core/web/link_protocol.h"
#include "core/web/pane_events.h"

namespace tevano {

// HasScheme finds the scheme text anywhere in url, so the first scheme matched in this order
// decides. Addresses with none of the four load normally (false).
bool PaneEvents::Web1_BeforeNavigate2(const std::string& url) {
    if (HasScheme(url, kShowScheme)) {
        OpenSidePage(url);
    } else if (HasScheme(url, kLiveScheme)) {
        PlayLive(url);
    } else if (HasScheme(url, kEpisodeScheme)) {
        ResolveEpisode(url);
    } else if (HasScheme(url, kPlayScheme)) {
        PlayDescriptorLink(url);
    } else {
        return false;
    }
    return true;
}

bool PaneEvents::Web5_BeforeNavigate2(const std::string& url) {
    // Episode and play links in the side pane are sent on to the catalogue pane rather than
    // handled here.
    if (HasScheme(url, kEpisodeScheme) || HasScheme(url, kPlayScheme)) {
        Navigate(Web1, url);
        return true;
    }
    // Any address containing "search.asp" is redirected to the search pane, which is then shown
    // over the catalogue.
    if (url.find("search.asp") != std::string::npos) {
        Navigate(Webso, url);
        m_form.layout.ShowSearchResults();
        return true;
    }
    return false;
}

bool PaneEvents::Webso_BeforeNavigate2(const std::string& url) {
    if (HasScheme(url, kShowScheme) || HasScheme(url, kEpisodeScheme) ||
        HasScheme(url, kPlayScheme)) {
        Navigate(Web1, url);
        return true;
    }
    if (HasScheme(url, kHomeScheme)) {
        m_form.layout.pso.Visible = false;
        // With a catalogue error pending, only the error panel w1 comes back; otherwise the
        // catalogue does.
        if (m_form.CatalogueError != 0) {
            m_form.layout.w1.Visible = true;
        } else {
            m_form.layout.ShowCatalogue();
        }
        return true;
    }
    return false;
}

void PaneEvents::OpenSidePage(const std::string& url) {
    // Clearing the flag lets the completed side load hide the w5 error panel.
    if (m_form.SidePageError == 1) m_form.SidePageError = 0;
    std::string path = SchemePayload(url, kShowScheme, false);
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    Navigate(Web5, m_form.Addresses().SiteRootUrl + path);
    m_form.ShowRightPanel(true);
    if (m_form.tabs.CurrentTab != 6) m_form.npc_Click(6);
}

void PaneEvents::PlayLive(const std::string& url) {
    // A live link supersedes an episode lookup still waiting.
    m_resolution.Cancel();
    const auto fields = SplitFields(SchemePayload(url, kLiveScheme, true), kDescriptorSeparator);
    const std::string title = FieldAt(fields, 0);
    Navigate(Web2, m_form.Addresses().BaseUrl + "tv/eebotv.htm?" + FieldAt(fields, 1));
    m_form.video.SetItemName(FitToWidth(title, 30));
    m_form.UpdateTitleAd();
    // WebPlayerMode is set to 1 before bo_but_Click(1) runs, which happens only when the native
    // player holds a url.
    m_form.playback.WebPlayerMode = 1;
    if (m_services.QvodC && !m_services.QvodC->Url().empty()) m_form.bo_but_Click(1);
    ShowWebPlayer();
    m_form.ShowRightPanel(false);
}

void PaneEvents::ResolveEpisode(const std::string& url) {
    const EpisodeKey key = EpisodeKey::Parse(SchemePayload(url, kEpisodeScheme, true));
    m_form.status.Set("正在搜索资源，请稍后");
    m_resolution.Start(
        EpisodeRequestUrl(m_form.Addresses().BaseUrl, key.id, key.source, key.index),
        [this, key](const std::string& body) { OnEpisodeReply(key, body); });
}

void PaneEvents::OnEpisodeReply(const EpisodeKey& key, const std::string& body) {
    const EpisodeReply reply = EpisodeReply::Parse(body);
    // failed and hasFields are checked independently. A failed reply still plays when it has
    // fields. Without fields, the status set here is overwritten by the one below.
    if (reply.failed) {
        m_form.playback.NextEpisodeLink = "1";
        m_form.status.Set("读取数据出错，请重试");
    }
    if (reply.hasFields) {
        // The descriptor holds the link's escaped form, so the reply's address is escaped here,
        // and PlayItem unescapes it again.
        PlayItem(PlayDescriptor{reply.kind, EscapeText(reply.address), key.title, reply.title,
                                std::to_string(key.id), key.source, key.index});
    } else {
        m_form.Tray().TrayBalloon("读取数据出错，请返回重试！", m_form.Caption);
        m_form.status.Set("读取数据出错，请返回重试");
    }
}

void PaneEvents::StartTerminalIfMissing(bool readStoredFolder) {
    // Nothing starts without a process table and launcher, or when a process is found (nonzero
    // id).
    if (!m_services.processes || !m_services.launcher) return;
    if (FindProcessId(*m_services.processes, kTerminalProcess) != 0) return;
    // The stored engine folder is read only when asked and not known yet; the result stays in
    // QvodFolder.
    if (readStoredFolder && m_form.QvodFolder.empty()) {
        m_form.QvodFolder = m_form.Settings().EngineFolder();
    }
    // A failure to start is ignored; the next play tries again.
    StartDownloadEngine(*m_services.processes, *m_services.launcher,
                        EngineStartFolder(m_form.QvodFolder, "", m_services.shippedEngineFolder));
}

void PaneEvents::PlayDescriptorLink(const std::string& url) {
    PlayItem(PlayDescriptor::Parse(SchemePayload(url, kPlayScheme, true)));
}

void PaneEvents::PlayItem(const PlayDescriptor& d) {
    // What starts now supersedes an episode still being resolved.
    m_resolution.Cancel();
    PlaybackContext& pc = m_form.playback;
    QvodControl* player = m_services.QvodC;
    // A native player holding a url while not in web mode gets bo_but_Click(1) before the new item
    // starts.
    if (player && !player->Url().empty() && pc.WebPlayerMode == 0) m_form.bo_but_Click(1);
    StartTerminalIfMissing(true);

    const std::string title = UnescapeText(d.title);
    const std::string episode = UnescapeText(d.episode);
    const int id = Int32Or0(d.id);

    // Only kind "qvod" plays in the native player. Any other kind loads "play.htm?kind$$$address"
    // in Web2, with the address still in the link's escaped form.
    if (d.kind == "qvod") {
        pc.ResumePosition = 0;
        pc.WebPlayerMode = 0;
        if (player) {
            player->SetUrl(UnescapeText(d.address));
            player->Play();
        }
        if (!m_form.Timer1.Enabled) m_form.Timer1.Enabled = true;
        // ItemKey is the numeric id, so "0" when the id field is no number.
        pc.ItemKey = std::to_string(id);
        if (!m_form.video.PlayerShown()) {
            m_form.video.ShowPlayer(true);
        }
        // Blanking Web2 stops whatever page the web player was showing.
        Navigate(Web2, "about:blank");
    } else {
        pc.WebPlayerMode = 1;
        Navigate(Web2, m_form.Addresses().BaseUrl + "play.htm?" + d.kind + "$$$" + d.address);
        pc.ItemKey = "0";
        ShowWebPlayer();
        // In web mode the timer stops and the transport bars are reset to zero.
        m_form.Timer1.Enabled = false;
        m_form.transport.gunt1.Left = 0;
        m_form.transport.huan.Left = 0;
        m_form.transport.huan.Width = 0;
        m_form.status.SetTimes("");
    }

    // The title is unescaped. For example, id 12, source "2", index "5" and title "Title" give
    // "12-2-5-Title". A title containing "-" is cut at it when EpisodeKey::Parse reads the key
    // back.
    pc.EpisodeKey = std::to_string(id) + "-" + d.source + "-" + d.index + "-" + title;
    pc.NextEpisodeLink = "0";
    pc.NextBufferStarted = 0;
    pc.NextEpisodeUrl = "0";
    m_form.video.SetItemName(FitToWidth(title, 30) + "-" + episode);
    m_form.UpdateTitleAd();
    int source = 0;
    int index = 0;
    // History is written only when title and address are non-empty and source and index both parse
    // as integers; otherwise the play goes unrecorded.
    if (!title.empty() && !d.address.empty() && ParseInt32(d.source, source) &&
        ParseInt32(d.index, index)) {
        m_form.Lists().AddHistoryEntry(id, EscapeText(title), EscapeText(episode), d.kind,
                                       d.address, source, index, 0);
    }
    pc.ItemList = 1;
    if (!m_form.tabs.P5.Visible) m_form.npc_Click(6);
}

}  // namespace tevano
