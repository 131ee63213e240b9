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

private:
    void PlayPause();
    void OpenFile();
    void ShowTip(int index);
    PictureCell NormalPicture(int index) const;
    PictureCell HoverPicture(int index) const;
    int SeekRange() const { return m_form.gunt.Width - m_form.gunt1.Width; }
    int VolumeRange() const { return m_form.yin.Width - m_form.bo_v.Width; }
    // Seeks to `seconds`, then back inside the item when that lies past its end.
    void SeekTo(double seconds);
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
