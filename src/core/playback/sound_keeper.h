#pragma once

#include <string>

#include "core/platform/qvod_control.h"

namespace tevano {

class BA1;

// The volume and the mute state kept across starts, in the settings file's section "Sound"
// ("Volume" 0..100, "Muted" 1 or 0): a section of the program's own, which the start-up repair
// and the settings dialog leave alone.
class SoundKeeper {
public:
    static constexpr const char* kSection = "Sound";

    // `settingsFile` is the form's `config.dll`, known before its load handler runs. The
    // player may be null: nothing is then restored or stored.
    SoundKeeper(BA1& form, QvodControl* player, std::string settingsFile)
        : m_form(form), m_player(player), m_file(std::move(settingsFile)) {}

    // At start, before the load handler's layout places the volume thumb: the player's volume
    // and mute as last stored, and the mute button with them. Values missing or unusable leave
    // the player's own.
    void Restore();
    // Writes the volume and the mute state when they differ from what was last read or written,
    // so it may be called as often as they may change.
    void Store();

private:
    BA1& m_form;
    QvodControl* m_player;
    std::string m_file;
    int m_volume = -1;
    int m_muted = -1;
};

}  // namespace tevano
