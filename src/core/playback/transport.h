#pragma once

#include <string>

#include "core/mainwindow/ba1.h"
#include "core/platform/file_dialog.h"
#include "core/platform/qvod_control.h"

namespace tevano {

// Key codes of the main window's key-down event.
enum TransportKey : int { kKeySpace = 32, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40 };

// The transport bar under the video: the buttons play/pause (0), mute (2), full screen (3), open
// file (4) and right panel (7) with the hover pictures and the tip box, the seek bar, the volume
// bar and the keys. Stop (1) is the form's own; next and previous belong to the status monitor.
// It gives the form's controls their handlers for as long as it lives.
class Transport {
public:
    // The pointers may be null: without a player the buttons that need one do nothing, without
    // a dialog no file is opened.
    Transport(BA1& form, QvodControl* player, FileDialog* dialog);
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    void bo_but_Click(int index);
    // A mouse move over button `index` in its pixels; a move outside it ends the hover.
    void bo_but_MouseMove(int index, int x, int y);

    void gunt_MouseDown(int button, int x);
    void gunt_MouseUp();
    void gunt1_MouseMove(int buttons, int x);
    void gunt1_MouseUp();
    void huan_MouseDown(int button, int x);
    void huan_MouseUp();

    void yin_MouseDown(int button, int x);
    void bo_y_MouseDown(int button, int x);
    void bo_v_MouseMove(int buttons, int x);

    // A key pressed in the main window (outside text fields).
    void Form_KeyDown(int keyCode);

    // A seek to a time asked from outside the bar (the desktop's media controls), kept as the
    // bar keeps its seeks: nothing before the length is known, never past the end. The thumb
    // and the times follow.
    void SeekToTime(int seconds);
    // The volume asked from outside the bar, set as the up and down keys set it.
    void SetVolumeLevel(int percent);

private:
    void PlayPause();
    void OpenFile();
    void ShowTip(int index);
    PictureCell NormalPicture(int index) const;
    PictureCell HoverPicture(int index) const;
    int SeekRange() const { return m_form.transport.gunt.Width - m_form.transport.gunt1.Width; }
    int VolumeRange() const { return m_form.transport.yin.Width - m_form.transport.bo_v.Width; }
    // Seeks to the thumb's place on the bar plus `offset` seconds.
    void SeekTo(double offset);
    // Seeks to `seconds`, then back inside the item when that lies past its end.
    void SeekWithin(int seconds);
    // The seek thumb at a time; without a length it stays where it is.
    void PlaceThumb(int seconds);
    // The player's volume at `percent` (kept within 0..100), shown on the bar and the status.
    void ShowVolumeAt(int percent);
    void Unmute();
    // Puts the volume thumb at `left` and the volume where it points.
    void SetVolumeFromThumb(int left, bool tip);
    void ShowVolume();
    void ShowTimes();

    BA1& m_form;
    QvodControl* m_player;
    FileDialog* m_dialog;
};

}  // namespace tevano
