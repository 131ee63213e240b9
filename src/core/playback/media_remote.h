#pragma once

#include <string>

#include "core/platform/qvod_control.h"

namespace tevano {

class BA1;
class Transport;

// What the desktop's media controls (media keys, panel widgets) ask of the player and see of
// it. Every request goes through the handler of the button, bar or key that does the same, so
// it has the same effects on the window as a click.
class MediaRemote {
public:
    enum class Status { Stopped, Playing, Paused };
    struct State {
        Status status = Status::Stopped;
        std::string title;       // as the title label shows it; "" with nothing loaded
        int lengthSeconds = 0;   // 0 while not known
        int positionSeconds = 0;
        int volume = 0;          // 0..100
        bool canPlay = false;    // an item is loaded
        bool canSeek = false;    // its length is known
        bool canGoNext = false;  // the next and previous buttons take clicks
        bool canGoPrevious = false;
    };

    // The player may be null: nothing is then loaded and every request does nothing.
    MediaRemote(BA1& form, QvodControl* player, Transport& transport)
        : m_form(form), m_player(player), m_transport(transport) {}

    void PlayPause();  // the play button
    void Play();       // the play button, unless it shows the item playing
    void Pause();      // the play button, while it shows the item playing
    void Stop();       // the stop button
    void Next();       // the next button
    void Previous();   // the previous button
    void SeekBy(int seconds);
    void SeekTo(int seconds);
    void SetVolume(int percent);

    State Now() const;

private:
    void Click(int button);

    BA1& m_form;
    QvodControl* m_player;
    Transport& m_transport;
};

}  // namespace tevano
