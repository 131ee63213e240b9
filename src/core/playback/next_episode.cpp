#include "playback/next_episode.h"

#include "lists/escape_text.h"
#include "settings/ini_file.h"
#include "web/episode_request.h"
#include "web/link_protocol.h"

namespace tevano {

namespace {

constexpr const char* kSection = "S_q";

bool NamesAnEpisode(const std::string& key) {
    return key != "0" && key.find('-') != std::string::npos;
}

}  // namespace

NextEpisode::NextEpisode(BA1& form, QvodControl* player, TransferControl* inet)
    : m_form(form), m_player(player), m_inet(inet) {}

std::string NextEpisode::RequestEpisode(int step, std::string* nextIndex) {
    const EpisodeKey key = EpisodeKey::Parse(m_form.playback.EpisodeKey);
    int index = 0;
    // An index that is no number asks nothing: the reply counts as failed.
    if (!ParseInt32(key.index, index)) return "";
    const long long next = static_cast<long long>(index) + step;
    *nextIndex = std::to_string(next);
    if (!m_inet) return "";
    return m_inet->OpenURL(
        EpisodeRequestUrl(m_form.Addresses().BaseUrl, key.id, key.source, *nextIndex));
}

void NextEpisode::FetchNextEpisode() {
    PlaybackContext& pc = m_form.playback;
    if (Int32Or0(ReadIni(m_form.SettingsFile, kSection, "s_h", "0")) != 2) {
        pc.NextEpisodeLink = "0";
        return;
    }
    if (!NamesAnEpisode(pc.EpisodeKey)) return;
    const EpisodeKey key = EpisodeKey::Parse(pc.EpisodeKey);
    std::string nextIndex;
    const std::string reply = RequestEpisode(1, &nextIndex);
    if (reply == "1") {
        pc.NextEpisodeLink = "1";
        pc.NextEpisodeUrl = "1";
    } else if (reply == "0") {
        pc.NextEpisodeLink = "0";
        pc.NextEpisodeUrl = "0";
    } else if (reply.find('$') != std::string::npos) {
        const EpisodeReply r = EpisodeReply::Parse(reply);
        pc.NextEpisodeUrl = r.address;
        pc.NextBufferStarted = 0;
        // The kind is fixed: a next episode always plays in the player control.
        pc.NextEpisodeLink = PlayDescriptor{"qvod",   EscapeText(r.address),  key.title,
                                            r.title,  std::to_string(key.id), key.source,
                                            nextIndex}
                                 .Link();
    } else {
        pc.NextEpisodeLink = "3";
        pc.NextEpisodeUrl = "0";
        pc.RetryTicks = 0;
        pc.NextBufferStarted = 1;
        m_form.Tray().TrayBalloon("读取下一集数据出错，稍后将重新读取！", m_form.Caption);
        m_form.Timer4.Enabled = true;
    }
}

void NextEpisode::StepEpisode(int direction) {
    const int step = direction == 1 ? -1 : 1;
    if (!NamesAnEpisode(m_form.playback.EpisodeKey)) return;
    const EpisodeKey key = EpisodeKey::Parse(m_form.playback.EpisodeKey);
    int index = 0;
    if (ParseInt32(key.index, index) && index == 0 && step == -1) return;
    std::string nextIndex;
    const std::string reply = RequestEpisode(step, &nextIndex);
    if (reply == "1" || reply == "0" || reply.find('$') == std::string::npos) return;
    const EpisodeReply r = EpisodeReply::Parse(reply);
    const PlayDescriptor d{r.kind,   EscapeText(r.address),  key.title,
                           r.title,  std::to_string(key.id), key.source,
                           nextIndex};
    if (BrowserPane* web1 = m_form.Pane(0)) web1->Navigate(d.Link());
}

void NextEpisode::StepButton_Click(int index) {
    if (index != 5 && index != 6) return;
    m_form.bo_but_Click(index);  // hides the hover tip as every transport click does
    Control& button = m_form.bo_but[index];
    // The request blocks: a second click cannot queue up behind it.
    button.Enabled = false;
    StepEpisode(index == 5 ? 2 : 1);
    button.Enabled = true;
    button.Picture = {index == 5 ? "but14" : "but16", 0, 0, 0, 0, true};
}

void NextEpisode::Timer2_Timer() {
    PlaybackContext& pc = m_form.playback;
    m_form.bo_ad.Visible = true;
    m_form.QvodC.Visible = false;
    if (m_player) m_player->SetVisible(false);
    m_form.SetCaption(m_form.zhun, "播放完毕");
    m_form.Timer2.Enabled = false;
    pc.ResumePosition = 1;
    pc.LastPosition = 1;
    const std::string& link = pc.NextEpisodeLink;
    if (link != "3") {
        if (link.empty() || link == "1" || link == "0") return;
        m_form.Timer1.Enabled = false;
        m_form.next_s.Visible = true;
    }
    if (BrowserPane* web2 = m_form.Pane(1)) web2->Navigate(m_form.Addresses().MarkerUrl);
}

void NextEpisode::Timer4_Timer() {
    PlaybackContext& pc = m_form.playback;
    pc.RetryTicks += 1;
    if (pc.RetryTicks < 2) return;
    m_form.Timer4.Enabled = false;
    FetchNextEpisode();
    pc.NextBufferStarted = 0;
    pc.RetryTicks = 0;
}

}  // namespace tevano
