/*
 * Polls the player once a second through Timer1 and turns its reports into the form's status
 * label, play button, time text, seek thumb and buffered bar. On the way it makes the resume seek,
 * feeds the progress keeper, and starts the next-episode preload or lookup held by NextEpisode.
 * The constructor hands Timer2, Timer4 and buttons 5 and 6 to that NextEpisode, and the destructor
 * clears those handlers, so none of them call into a destroyed monitor. The state shared between
 * ticks lives in the form's PlaybackContext, which each tick reads and updates.
 */
#include "core/playback/status_monitor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/playback/format_time.h"
#include "core/promo/player_ad_slot.h"
#include "core/web/link_protocol.h"

namespace tevano {

StatusMonitor::StatusMonitor(BA1& form, QvodControl* player, TransferControl* inet)
    : m_form(form), m_player(player), m_next(form, player, inet), m_progress(form) {
    m_form.Timer1.OnTick = [this] { Timer1_Timer(); };
    m_form.Timer2.OnTick = [this] { m_next.Timer2_Timer(); };
    m_form.Timer4.OnTick = [this] { m_next.Timer4_Timer(); };
    // The index is captured by value, so each button's handler keeps its own number.
    for (int index : {5, 6}) {
        m_form.On("bo_but" + std::to_string(index), ControlEventKind::Click,
                  [this, index](const ControlEvent&) { m_next.StepButton_Click(index); });
    }
}

StatusMonitor::~StatusMonitor() {
    m_form.Timer1.OnTick = nullptr;
    m_form.Timer2.OnTick = nullptr;
    m_form.Timer4.OnTick = nullptr;
    m_form.On("bo_but5", ControlEventKind::Click, nullptr);
    m_form.On("bo_but6", ControlEventKind::Click, nullptr);
}

bool StatusMonitor::BalloonsWanted() const {
    return m_form.Settings().Balloons();
}

void StatusMonitor::ShowIdle() {
    m_form.transport.SetPlayButton(false);
    m_form.status.Set("准备就绪");
    m_form.transport.huan.Left = -30;
}

bool StatusMonitor::StatusOf(int state, int rate, std::string& text) const {
    const std::string r = std::to_string(rate);
    switch (state) {
        case QvodControl::kIdle:
            // Idle with a URL still set means an item was played to its end; without one the
            // player is simply ready.
            text = m_player->Url().empty() ? "准备就绪" : "播放完毕";
            return true;
        case QvodControl::kStopped:
            text = "已停止";
            return true;
        case QvodControl::kPaused:
            text = "已暂停";
            return true;
        case QvodControl::kBuffering:
            text = "正在缓冲 (" + r + "Kbps/S)";
            return true;
        case QvodControl::kWaiting:
            text = "等待中";
            return true;
        case QvodControl::kPlayEnded:
            text = "播放结束";
            return true;
        case QvodControl::kPreparing:
            text = "准备读";
            return true;
        case QvodControl::kReconnecting:
            text = "重连中";
            return true;
        case QvodControl::kDownloadingSeed:
            text = "BT种子下载中";
            return true;
        case QvodControl::kConnecting:
            text = "正在连接 (" + r + "KB/S)";
            return true;
        case QvodControl::kStopping:
            text = "正在停止";
            return true;
        default:
            return false;
    }
}

void StatusMonitor::Timer1_Timer() {
    BA1& f = m_form;
    PlaybackContext& pc = f.playback;
    QvodControl* q = m_player;
    // Without a player or URL nothing else is read, so the thumb and times keep what the last tick
    // set.
    if (!q || q->Url().empty()) {
        ShowIdle();
        return;
    }
    pc.LastPosition = q->Position();

    // A length not known yet (0) is no end: otherwise every stream without one would count as
    // finished from its first second on.
    if (q->Duration() > 0 && q->Position() > q->Duration() - 2 && q->Position() > 0) {
        // The end timer starts within the last two seconds: with a duration of 100, from position
        // 99 on.
        f.Timer2.Enabled = true;
        // With balloons off, a tick near the end stops here, leaving the label, times and bars as
        // the previous tick set them.
        if (!BalloonsWanted()) return;
        if (pc.NextEpisodeLink.Queued()) {
            f.Tray().TrayBalloon("正在准备播放下一集！", f.Caption);
        }
    }

    // The rate is shown as a 16-bit value; a larger one shows as the largest, never negative.
    const int rate = std::clamp(q->DownloadRate(), int{INT16_MIN}, int{INT16_MAX});

    // DownloadProgress is on the 0..1000 scale used by the buffered bar below, so more than 601 is
    // past about 60 %. NextEpisodeUrl "1" blocks both preload and lookup, and NextBufferStarted
    // limits the preload to once per item.
    if (q->DownloadProgress() > 601 && pc.NextEpisodeUrl != "1" && pc.NextBufferStarted == 0) {
        if (pc.NextEpisodeUrl != "0") {
            q->Preload(pc.NextEpisodeUrl);
            pc.NextBufferStarted = 1;
            if (BalloonsWanted()) f.Tray().TrayBalloon("开始缓冲下一集！", f.Caption);
        } else {
            // While NextEpisodeUrl stays "0", this lookup is asked for again on every tick that
            // passes the test above.
            m_next.FetchNextEpisode();
        }
    }

    const int state = q->PlayState();
    if (state == QvodControl::kPlaying) {
        // The resume seek only goes forward and is made once, until ResumeDone is cleared. With
        // resume at 300 s, a player at 12 s jumps to 300; a player at 310 s stays, and the seek
        // still counts as done.
        if (pc.ResumePosition > 0 && pc.ResumeDone == 0) {
            if (q->Position() < pc.ResumePosition) q->SetPosition(pc.ResumePosition);
            pc.ResumeDone = 1;
        }
    }
    UpdatePlayerAdSlot(f, q, state);
    if (state == QvodControl::kPlaying) {
        // ResumePosition tracks each playing tick, so a later resume targets the last position
        // seen while playing.
        pc.ResumePosition = q->Position();
        m_progress.PlayingTick(q->Position());
        f.video.next_s.Visible = false;
        m_form.transport.SetPlayButton(true);
        // During the first 6 s, or while no download rate is reported, the stream's bit rate is
        // shown instead.
        if (rate < 1 || q->Position() <= 6) {
            f.status.Set("播放中(" + std::to_string(q->BitRate()) + " Kbps)");
        } else {
            f.status.Set("播放中(" + std::to_string(rate) + " Kbps/S)");
        }
    } else {
        std::string text;
        if (StatusOf(state, rate, text)) f.status.Set(text);
        // Other states leave the play button as it was.
        if (state == QvodControl::kIdle || state == QvodControl::kStopped ||
            state == QvodControl::kPaused) {
            m_form.transport.SetPlayButton(false);
        }
    }

    f.status.SetTimes(FormatTime(q->Position()) + " / " + FormatTime(q->Duration()));

    // The thumb travels over the bar's width minus its own. With a bar of 400, a thumb of 10 and
    // 30 s of 120, that is lround(0.25 × 390) = 98.
    const int track = f.transport.gunt.Width - f.transport.gunt1.Width;
    const int duration = q->Duration();
    f.transport.gunt1.Left =
        duration != 0
            ? static_cast<int>(std::lround(static_cast<double>(q->Position()) / duration * track))
            : 0;

    // The times sit 13 px in from the player's right edge.
    f.status.times.Left = f.video.qvod.Width - f.status.times.Width - 13;
    f.status.times.Top = 3;
    f.transport.gunt1.ToolTipText = FormatTime(q->Position());

    const int progress = q->DownloadProgress();
    if (progress >= 1) {
        // A bar 400 wide at progress 601 gives 400 × 601 / 1000 = 240.4, drawn as 240.
        f.transport.huan.Move(0, 0, static_cast<int>(std::lround(f.transport.gunt.Width * progress / 1000.0)),
                    f.transport.huan.Height);
    } else {
        // Below 1 the buffered bar is parked off the left edge with no width.
        f.transport.huan.Left = -30;
        f.transport.huan.Width = 0;
    }
}

}  // namespace tevano
