/*
 * Wires the transport bar's controls to handlers and turns clicks, drags and keys into player
 * calls. Buttons switch between normal and hover pictures and show a tip box. The seek and volume
 * thumbs convert between pixels and seconds or percent by their share of SeekRange or VolumeRange,
 * and the arrow keys step time and volume. The constructor registers the handlers and the
 * destructor removes them, except the Click of buttons 1, 5 and 6, which this class never
 * registers. All state lives in the form and the player.
 */
#include "core/playback/transport.h"

#include <algorithm>
#include <cmath>

#include "core/lists/file_name_of.h"
#include "core/lists/fit_to_width.h"
#include "core/playback/format_time.h"
#include "core/playback/progress_keeper.h"

namespace tevano {

namespace {

using K = ControlEventKind;

constexpr const char* kOpenTitle = "选择播放文件";
constexpr const char* kOpenFilter =
    "影音文件|*.rm;*.rmvb;*.wmv;*.mp3;*wma;*mid;*wav;*mpg;*mp4|所有文件|*.*";

// Positions are whole pixels and whole seconds; a half goes to the even neighbour.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// A button picture is the image cell named "but" plus its slot, e.g. But(11) is "but11".
PictureCell But(int slot) { return {"but" + std::to_string(slot), 0, 0, 0, 0, true}; }

std::string ButtonName(int index) { return "bo_but" + std::to_string(index); }

// The pictures of the buttons whose look does not depend on a state: normal, hover.
constexpr int kNormalSlot[] = {2, 3, 7, 11, 0, 14, 16, 18};
// Both arrays are indexed by button number 0..7. Entries 0 and 2 are never read, since
// NormalPicture and HoverPicture pick those two buttons from the play and mute state.
constexpr int kHoverSlot[] = {5, 6, 9, 12, 13, 15, 17, 19};

}  // namespace

Transport::Transport(BA1& form, QvodControl* player, FileDialog* dialog)
    : m_form(form), m_player(player), m_dialog(dialog) {
    for (int i = 0; i < 8; ++i) {
        const std::string name = ButtonName(i);
        // Only these five buttons get a Click here, while all eight get hover handling.
        if (i == 0 || i == 2 || i == 3 || i == 4 || i == 7) {
            m_form.On(name, K::Click, [this, i](const ControlEvent&) { bo_but_Click(i); });
        }
        m_form.On(name, K::MouseMove,
                  [this, i](const ControlEvent& e) { bo_but_MouseMove(i, e.x, e.y); });
        // Leaving the button is the move outside it that the mouse capture would deliver.
        m_form.On(name, K::Leave, [this, i](const ControlEvent&) { bo_but_MouseMove(i, -1, -1); });
    }
    m_form.On("gunt", K::MouseDown, [this](const ControlEvent& e) { gunt_MouseDown(e.button, e.x); });
    m_form.On("gunt", K::MouseUp, [this](const ControlEvent&) { gunt_MouseUp(); });
    m_form.On("gunt1", K::MouseMove,
              [this](const ControlEvent& e) { gunt1_MouseMove(e.button, e.x); });
    m_form.On("gunt1", K::MouseUp, [this](const ControlEvent&) { gunt1_MouseUp(); });
    m_form.On("huan", K::MouseDown, [this](const ControlEvent& e) { huan_MouseDown(e.button, e.x); });
    m_form.On("huan", K::MouseUp, [this](const ControlEvent&) { huan_MouseUp(); });
    m_form.On("yin", K::MouseDown, [this](const ControlEvent& e) { yin_MouseDown(e.button, e.x); });
    m_form.On("bo_y", K::MouseDown, [this](const ControlEvent& e) { bo_y_MouseDown(e.button, e.x); });
    m_form.On("bo_v", K::MouseMove, [this](const ControlEvent& e) { bo_v_MouseMove(e.button, e.x); });
}

Transport::~Transport() {
    for (int i = 0; i < 8; ++i) {
        for (K kind : {K::Click, K::MouseMove, K::Leave}) {
            // Next and previous keep the handlers their owner gave them.
            if (kind == K::Click && (i == 1 || i == 5 || i == 6)) continue;
            m_form.On(ButtonName(i), kind, nullptr);
        }
    }
    for (const char* name : {"gunt", "gunt1", "huan", "yin", "bo_y", "bo_v"}) {
        for (K kind : {K::MouseDown, K::MouseMove, K::MouseUp}) m_form.On(name, kind, nullptr);
    }
}

// ---- buttons ---------------------------------------------------------------------------

void Transport::bo_but_Click(int index) {
    BA1& f = m_form;
    f.tip.Hide();
    switch (index) {
        case 0:
            PlayPause();
            break;
        case 1:
            f.bo_but_Click(1);
            break;
        case 2:
            // The mute button is flipped first and then read back, so the player follows what the
            // button shows: -1 mutes, 0 unmutes.
            f.transport.SetMuteButton(!f.transport.Muted());
            if (m_player) m_player->SetMute(f.transport.Muted() ? -1 : 0);
            break;
        case 3:
            // Full screen is entered only while the player reports playing.
            if (!m_player || m_player->PlayState() != QvodControl::kPlaying) return;
            f.transport.bo_but[3].Picture = But(11);
            f.tip.Hide();
            m_player->SetFullScreen(-1);
            break;
        case 4:
            OpenFile();
            break;
        case 7:
            f.transport.bo_but[7].Picture = But(18);
            f.npc_Click(11);
            break;
        default:
            break;
    }
}

void Transport::PlayPause() {
    BA1& f = m_form;
    PlaybackContext& pc = f.playback;
    if (!m_player || m_player->Url().empty()) return;
    // The button's look, not the player's state, decides whether this pauses or plays.
    if (f.transport.PlayButtonPlaying()) {
        f.video.CoverVideo();
        m_player->SetVisible(false);
        // In web-player mode a pause stops the poll and swaps the web pane for the player instead
        // of pausing it. Only a native pause stores the progress.
        if (pc.WebPlayerMode == 1) {
            f.Timer1.Enabled = false;
            f.video.Web2.Visible = false;
            f.video.ShowPlayer(true);
        } else {
            m_player->Pause();
            KeepProgressNow(f, m_player->Position());
        }
        f.transport.SetPlayButton(false);
        f.status.Set("已暂停");
    } else {
        // Clearing ResumeDone lets the next playing tick redo the resume seek, which moves only if
        // the player is before ResumePosition.
        pc.ResumeDone = 0;
        m_player->Play();
        f.Timer1.Enabled = true;
        f.transport.SetPlayButton(true);
        f.status.Set("正在播放");
    }
}

void Transport::OpenFile() {
    BA1& f = m_form;
    PlaybackContext& pc = f.playback;
    f.transport.bo_but[4].Picture = But(0);
    f.tip.Hide();
    if (!m_dialog) return;
    const std::string file = m_dialog->OpenFile(kOpenTitle, ParseFileFilter(kOpenFilter));
    // An empty name leaves the item, the lists and the mode untouched.
    if (file.empty()) return;
    // Outside the web player, the current item is first stopped through the form's button 1.
    if (pc.WebPlayerMode == 0) f.bo_but_Click(1);
    if (m_player) {
        m_player->SetUrl(file);
        m_player->Play();
    }
    f.Timer1.Enabled = true;
    f.video.SetItemName(FitToWidth(FileNameOf(file), 30));
    f.UpdateTitleAd();
    f.Lists().AddLocalEntry(f.video.bo_name.Caption, file, 0);
    // List 2 with the path as key is what StoreItemProgress needs to find this file's record.
    // ForgetItemProgress clears the resume and episode state left from the previous item.
    pc.ItemList = 2;
    pc.ItemKey = file;
    pc.ForgetItemProgress();
    if (pc.WebPlayerMode == 1) {
        f.video.ShowPlayer(true);
        if (BrowserPane* web2 = f.Pane(pane::Web2)) web2->Navigate("about:blank");
    }
    // The mode is reset only after the check above, which needs the mode the file was opened in.
    pc.WebPlayerMode = 0;
    f.npc_Click(8);
}

PictureCell Transport::NormalPicture(int index) const {
    // Play and mute pick their picture by state: a playing play button shows but1, a paused one
    // but2.
    if (index == 0) return But(m_form.transport.PlayButtonPlaying() ? 1 : 2);
    if (index == 2) return But(m_form.transport.Muted() ? 8 : 7);
    return But(kNormalSlot[index]);
}

PictureCell Transport::HoverPicture(int index) const {
    if (index == 0) return But(m_form.transport.PlayButtonPlaying() ? 4 : 5);
    if (index == 2) return But(m_form.transport.Muted() ? 10 : 9);
    return But(kHoverSlot[index]);
}

void Transport::bo_but_MouseMove(int index, int x, int y) {
    BA1& f = m_form;
    Control& b = f.transport.bo_but[index];
    // Edge pixels count as inside, while the Leave handler's -1, -1 always lands outside.
    const bool inside = x >= 0 && x <= b.Width && y >= 0 && y <= b.Height;
    if (!inside) {
        b.Picture = NormalPicture(index);
        f.tip.Hide();
        return;
    }
    b.Picture = HoverPicture(index);
    ShowTip(index);
}

void Transport::ShowTip(int index) {
    BA1& f = m_form;
    const Control& b = f.transport.bo_but[index];
    f.tip.SetText(b.ToolTipText, 3, 6);
    // The tip is centred on a point near the button's right edge, offset per layout. With Left
    // 100, Width 30 and a tip 60 wide, compact gives 100 + 30 - 11 - 30 = 89 and normal gives 309.
    const double half = f.tip.p1.Width / 2.0;
    if (f.CompactMode == 1) {
        f.tip.ShowAt(RoundHalfEven(b.Left + b.Width - 11 - half), f.ScaleHeight() - 50);
    } else {
        f.tip.ShowAt(RoundHalfEven(b.Left + b.Width + 209 - half), f.ScaleHeight() - 55);
    }
}

// ---- seek bar --------------------------------------------------------------------------

void Transport::gunt_MouseDown(int button, int x) {
    if (button == kLeftButton) m_form.transport.gunt1.Left = x;
}

void Transport::huan_MouseDown(int button, int x) {
    if (button == kLeftButton) m_form.transport.gunt1.Left = x;
}

void Transport::gunt1_MouseMove(int buttons, int x) {
    if ((buttons & kLeftButton) == 0) return;
    // The move is added to the thumb's Left and kept within 0..SeekRange; a negative range pins it
    // at 0.
    m_form.transport.gunt1.Left = std::clamp(m_form.transport.gunt1.Left + x, 0, std::max(0, SeekRange()));
}

void Transport::gunt_MouseUp() { SeekTo(0); }

// Seeks from the thumb land 2 s early, except when it sits within 2 px of the start.
void Transport::gunt1_MouseUp() { SeekTo(m_form.transport.gunt1.Left > 2 ? -2 : 0); }

void Transport::huan_MouseUp() { SeekTo(-2); }

void Transport::SeekTo(double offset) {
    const int range = SeekRange();
    // Before the length is known (or the bar has a size) a place on the bar means no time.
    if (!m_player || range <= 0 || m_player->Duration() <= 0) return;
    // With a range of 390, Left 195 and a duration of 600, the share is 0.5, so 300 plus the
    // offset -2 gives 298.
    const double share = static_cast<double>(m_form.transport.gunt1.Left) / range;
    SeekWithin(RoundHalfEven(share * m_player->Duration() + offset));
}

void Transport::SeekWithin(int seconds) {
    m_player->SetPosition(std::max(0, seconds));
    // A seek that the player puts past the end is pulled back to 2 s before the end, never below
    // 0.
    if (m_player->Duration() < m_player->Position()) {
        m_player->SetPosition(std::max(0, m_player->Duration() - 2));
    }
}

void Transport::PlaceThumb(int seconds) {
    const int range = SeekRange();
    // A range of 0 or less pins the thumb at 0 through the clamp below.
    if (!m_player || m_player->Duration() <= 0) return;
    m_form.transport.gunt1.Left = std::clamp(
        RoundHalfEven(static_cast<double>(seconds) / m_player->Duration() * range), 0,
        std::max(0, range));
}

void Transport::SeekToTime(int seconds) {
    if (!m_player || m_player->Duration() <= 0) return;
    SeekWithin(seconds);
    // The thumb uses the position the player reports after SeekWithin, so a pulled-back seek shows
    // where it landed.
    PlaceThumb(m_player->Position());
    ShowTimes();
}

// ---- volume bar ------------------------------------------------------------------------

void Transport::Unmute() {
    m_form.transport.SetMuteButton(false);
    if (m_player) m_player->SetMute(0);
}

void Transport::yin_MouseDown(int button, int x) {
    if (button != kLeftButton) return;
    Unmute();
    // A click past the track is capped at VolumeRange; one left of it reaches the 0 clamp in
    // SetVolumeFromThumb.
    SetVolumeFromThumb(std::min(x, VolumeRange()), false);
}

void Transport::bo_y_MouseDown(int button, int x) { yin_MouseDown(button, x); }

void Transport::bo_v_MouseMove(int buttons, int x) {
    if ((buttons & kLeftButton) == 0) return;
    Unmute();
    const int left = m_form.transport.bo_v.Left + x;
    // A drag that would leave the track is ignored, and the thumb stays at its last place.
    if (left < 0 || left > VolumeRange()) return;
    SetVolumeFromThumb(left, true);
}

void Transport::SetVolumeFromThumb(int left, bool tip) {
    BA1& f = m_form;
    const int range = VolumeRange();
    f.transport.bo_v.Left = left;
    f.transport.bo_y.Width = left;
    if (range <= 0) return;
    // The player's range is 0..100, whatever a click left of the track would make of it.
    const int volume = std::clamp(static_cast<int>(std::floor(100.0 * left / range)), 0, 100);
    if (m_player) m_player->SetVolume(volume);
    if (tip) f.transport.bo_v.ToolTipText = std::to_string(volume);
    ShowVolume();
}

void Transport::ShowVolume() {
    const int volume = m_player ? m_player->Volume() : 0;
    m_form.status.Set("音量：" + std::to_string(volume) + "%");
}

void Transport::ShowVolumeAt(int percent) {
    // The player's range is 0..100; steps past either end stop there.
    m_player->SetVolume(std::clamp(percent, 0, 100));
    ShowVolume();
    m_form.transport.bo_v.Left =
        RoundHalfEven(static_cast<double>(VolumeRange()) * m_player->Volume() / 100);
    m_form.transport.bo_y.Width = m_form.transport.bo_v.Left;
}

void Transport::SetVolumeLevel(int percent) {
    Unmute();
    // The player check is needed here because ShowVolumeAt uses the player without one.
    if (m_player) ShowVolumeAt(percent);
}

// ---- keys ------------------------------------------------------------------------------

void Transport::ShowTimes() {
    m_form.status.SetTimes(FormatTime(m_player->Position()) + " / " +
                                        FormatTime(m_player->Duration()));
}

void Transport::Form_KeyDown(int keyCode) {
    BA1& f = m_form;
    // Keys act only while the player view is shown.
    if (!f.video.PlayerShown()) return;
    QvodControl* q = m_player;
    switch (keyCode) {
        case kKeySpace:
            bo_but_Click(0);
            break;
        case kKeyLeft:
            // The poll is off while the key seeks, so no tick redraws in between. Every key that
            // gets past the check above turns it back on at the end.
            f.Timer1.Enabled = false;
            // At position 0 the arrow keys do nothing.
            if (q && q->Position() > 0) {
                q->SetPosition(q->Position() - 10);
                // Stepping back 10 from 4 s gives -6, which is pulled back to 0.
                if (q->Position() < 0) q->SetPosition(0);
                PlaceThumb(q->Position());
                ShowTimes();
            }
            break;
        case kKeyRight:
            f.Timer1.Enabled = false;
            if (q && q->Position() > 0) {
                q->SetPosition(q->Position() + 10);
                // An unknown length (0) is no end to stop before.
                if (q->Duration() > 0 && q->Duration() < q->Position()) {
                    q->SetPosition(q->Duration() - 2);
                }
                PlaceThumb(q->Position() + 10);
                ShowTimes();
            }
            break;
        case kKeyUp:
        case kKeyDown:
            Unmute();
            // Up and down step 10 points, and ShowVolumeAt clamps, so up from 95 gives 100.
            if (q) ShowVolumeAt(q->Volume() + (keyCode == kKeyUp ? 10 : -10));
            break;
        default:
            break;
    }
    f.Timer1.Enabled = true;
}

}  // namespace tevano
