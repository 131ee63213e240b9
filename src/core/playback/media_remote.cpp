#include "core/playback/media_remote.h"

#include "core/mainwindow/ba1.h"
#include "core/playback/transport.h"

namespace tevano {

void MediaRemote::Click(int button) {
    m_form.Raise("bo_but" + std::to_string(button), {ControlEventKind::Click});
}

void MediaRemote::PlayPause() { Click(0); }

// The play button's click pauses or plays by the button's own state, which turns at the click
// while the engine follows a moment later.
void MediaRemote::Play() {
    if (m_player && !m_form.transport.PlayButtonPlaying()) Click(0);
}

void MediaRemote::Pause() {
    if (m_player && m_form.transport.PlayButtonPlaying()) Click(0);
}

void MediaRemote::Stop() { Click(1); }

void MediaRemote::Next() {
    if (m_form.transport.bo_but[5].Enabled) Click(5);
}

void MediaRemote::Previous() {
    if (m_form.transport.bo_but[6].Enabled) Click(6);
}

void MediaRemote::SeekBy(int seconds) {
    if (m_player) m_transport.SeekToTime(m_player->Position() + seconds);
}

void MediaRemote::SeekTo(int seconds) {
    // A time outside the item is ignored, as the desktop's controls expect.
    if (!m_player || seconds < 0 || seconds > m_player->Duration()) return;
    m_transport.SeekToTime(seconds);
}

void MediaRemote::SetVolume(int percent) { m_transport.SetVolumeLevel(percent); }

MediaRemote::State MediaRemote::Now() const {
    State s;
    if (!m_player) return s;
    s.volume = m_player->Volume();
    s.canGoNext = m_form.transport.bo_but[5].Enabled;
    s.canGoPrevious = m_form.transport.bo_but[6].Enabled;
    if (m_player->Url().empty()) return s;
    s.canPlay = true;
    s.title = m_form.video.bo_name.Caption;
    s.lengthSeconds = m_player->Duration();
    s.positionSeconds = m_player->Position();
    s.canSeek = s.lengthSeconds > 0;
    const int state = m_player->PlayState();
    if (state == QvodControl::kIdle || state == QvodControl::kStopped ||
        state == QvodControl::kPlayEnded) {
        s.status = Status::Stopped;
    } else if (state == QvodControl::kPaused) {
        s.status = Status::Paused;
    } else {
        // Opening or buffering: it plays as soon as it can.
        s.status = Status::Playing;
    }
    return s;
}

}  // namespace tevano
