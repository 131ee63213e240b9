/*
 * Finds the neighbouring episodes of a series through the service and keeps the results in the
 * form's PlaybackContext. Two PendingRequest slots share the transfer control. m_fetch fills
 * NextEpisodeLink and NextEpisodeUrl, and m_step serves the step buttons and navigates Web1. Both
 * go through RequestEpisode, which tags each reply with the key it asked for. A failed fetch
 * starts Timer4, which repeats the fetch. Timer2 ends an item.
 */
#include "core/playback/next_episode.h"

#include "core/lists/escape_text.h"
#include "core/web/episode_request.h"
#include "core/web/link_protocol.h"

namespace tevano {

namespace {

// A key of "0", or a key without a '-', names no episode, so nothing is asked for it.
bool NamesAnEpisode(const std::string& key) {
    return key != "0" && key.find('-') != std::string::npos;
}

}  // namespace

NextEpisode::NextEpisode(BA1& form, QvodControl* player, TransferControl* inet)
    : m_form(form), m_player(player), m_fetch(inet), m_step(inet) {}

void NextEpisode::RequestEpisode(
    PendingRequest& slot, int step,
    std::function<void(bool current, const std::string& reply, const std::string& index)> then) {
    const EpisodeKey key = EpisodeKey::Parse(m_form.playback.EpisodeKey);
    int index = 0;
    // An index that is no number asks nothing: the reply counts as failed.
    if (!ParseInt32(key.index, index)) {
        // Through FetchNextEpisode, this empty reply reaches ApplyNextEpisodeReply's error branch
        // and starts the retry timer. Through StepEpisode, it only runs `then`.
        then(true, "", "");
        return;
    }
    // The value is widened before adding, so INT_MAX plus one cannot overflow. Index "3" with step
    // 1 asks for "4".
    const std::string nextIndex = std::to_string(static_cast<long long>(index) + step);
    // A reply that arrives after another item has started belongs to nothing any more.
    slot.Start(EpisodeRequestUrl(m_form.Addresses().BaseUrl, key.id, key.source, nextIndex),
               [this, then = std::move(then), nextIndex,
                askedFor = m_form.playback.EpisodeKey](const std::string& reply) {
                   then(m_form.playback.EpisodeKey == askedFor, reply, nextIndex);
               });
}

void NextEpisode::CancelRequests() {
    m_fetch.Cancel();
    m_step.Cancel();
}

void NextEpisode::FetchNextEpisode(std::function<void()> then) {
    PlaybackContext& pc = m_form.playback;
    // While a fetch waits, the call returns at once and this `then` never runs.
    if (m_fetch.Waiting()) return;
    if (!m_form.Settings().ResolveNextEpisode()) {
        // With resolution switched off, the link becomes "0" and `then` runs without a request.
        pc.NextEpisodeLink = "0";
        if (then) then();
        return;
    }
    if (!NamesAnEpisode(pc.EpisodeKey)) {
        if (then) then();
        return;
    }
    RequestEpisode(m_fetch, 1,
                   [this, then = std::move(then)](bool current, const std::string& reply,
                                                  const std::string& nextIndex) {
                       // A stale reply changes nothing, and its `then` is dropped.
                       if (!current) return;
                       ApplyNextEpisodeReply(reply, nextIndex);
                       if (then) then();
                   });
}

void NextEpisode::ApplyNextEpisodeReply(const std::string& reply, const std::string& nextIndex) {
    PlaybackContext& pc = m_form.playback;
    const EpisodeKey key = EpisodeKey::Parse(pc.EpisodeKey);
    // "1" and "0" are stored as they are in both fields. A reply holding '$' is parsed into an
    // address and a title. Anything else, including the "" of a failed request, counts as an
    // error.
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
        pc.NextEpisodeLink = NextEpisodeLink::QueuedLink(
            PlayDescriptor{"qvod", EscapeText(r.address), key.title, r.title,
                           std::to_string(key.id), key.source, nextIndex}
                .Link());
    } else {
        // The error path announces a later retry and starts Timer4, whose second tick fetches
        // again.
        pc.NextEpisodeLink = "3";
        pc.NextEpisodeUrl = "0";
        pc.RetryTicks = 0;
        pc.NextBufferStarted = 1;
        m_form.Tray().TrayBalloon("读取下一集数据出错，稍后将重新读取！", m_form.Caption);
        m_form.Timer4.Enabled = true;
    }
}

void NextEpisode::StepEpisode(int direction, std::function<void()> then) {
    // Direction 1 steps back by one; any other value steps forward.
    const int step = direction == 1 ? -1 : 1;
    const auto done = [&then] {
        if (then) then();
    };
    if (!NamesAnEpisode(m_form.playback.EpisodeKey)) return done();
    const EpisodeKey key = EpisodeKey::Parse(m_form.playback.EpisodeKey);
    int index = 0;
    // Stepping back from index 0 asks nothing. An index that is not a number still goes to
    // RequestEpisode, which answers "" at once.
    if (ParseInt32(key.index, index) && index == 0 && step == -1) return done();
    RequestEpisode(m_step, step,
                   [this, key, then = std::move(then)](bool current, const std::string& reply,
                                                       const std::string& nextIndex) {
                       // Only a '$' reply for the still-current item navigates Web1, with the kind
                       // the reply names. `then` runs in every case, stale or failed.
                       if (current && reply != "1" && reply != "0" && reply.find('$') != std::string::npos) {
                           const EpisodeReply r = EpisodeReply::Parse(reply);
                           const PlayDescriptor d{r.kind,   EscapeText(r.address),
                                                  key.title, r.title,
                                                  std::to_string(key.id), key.source,
                                                  nextIndex};
                           if (BrowserPane* web1 = m_form.Pane(pane::Web1)) web1->Navigate(d.Link());
                       }
                       if (then) then();
                   });
}

void NextEpisode::StepButton_Click(int index) {
    if (index != 5 && index != 6) return;
    m_form.bo_but_Click(index);  // hides the hover tip as every transport click does
    Control& button = m_form.transport.bo_but[index];
    // The button stays disabled while its request waits: a second click cannot queue up.
    button.Enabled = false;
    // Button 5 passes direction 2 (forward), and button 6 passes 1 (back). The callback re-enables
    // the button and restores its picture, even when nothing was asked.
    StepEpisode(index == 5 ? 2 : 1, [this, index] {
        Control& b = m_form.transport.bo_but[index];
        b.Enabled = true;
        b.Picture = {index == 5 ? "but14" : "but16", 0, 0, 0, 0, true};
    });
}

void NextEpisode::Timer2_Timer() {
    PlaybackContext& pc = m_form.playback;
    m_form.video.CoverVideo();
    if (m_player) m_player->SetVisible(false);
    m_form.status.Set("播放完毕");
    m_form.Timer2.Enabled = false;
    pc.ResumePosition = 1;
    pc.LastPosition = 1;
    const NextEpisodeLink& link = pc.NextEpisodeLink;
    // A due retry skips the queued check and goes straight to the marker page. Otherwise only a
    // queued next episode stops Timer1, shows next_s and navigates Web2.
    if (link.state() != NextEpisodeLink::State::RetryDue) {
        if (!link.Queued()) return;
        m_form.Timer1.Enabled = false;
        m_form.video.next_s.Visible = true;
    }
    if (BrowserPane* web2 = m_form.Pane(pane::Web2)) web2->Navigate(m_form.Addresses().MarkerUrl);
}

void NextEpisode::Timer4_Timer() {
    PlaybackContext& pc = m_form.playback;
    pc.RetryTicks += 1;
    // The first tick only counts, so the fetch repeats on the second. Timer4 then stays off until
    // a new failure restarts it.
    if (pc.RetryTicks < 2) return;
    m_form.Timer4.Enabled = false;
    // This callback runs after the reply has been applied, so the values it clears for
    // NextBufferStarted and RetryTicks are the ones that remain.
    FetchNextEpisode([&pc] {
        pc.NextBufferStarted = 0;
        pc.RetryTicks = 0;
    });
}

}  // namespace tevano
