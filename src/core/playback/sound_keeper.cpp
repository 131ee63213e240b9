/*
 * Restores and saves the player's volume and mute in a settings section of their own. Restore
 * seeds the cached m_volume and m_muted with what it read (-1 when unusable). Store compares
 * against that cache, so unchanged values are not rewritten.
 */
#include "core/playback/sound_keeper.h"

#include <string>

#include "core/mainwindow/ba1.h"
#include "core/settings/ini_file.h"
#include "core/settings/program_settings.h"

namespace tevano {

namespace {

// A stored number, or -1 when the key is missing, no number, or outside lo..hi.
int StoredNumber(const std::string& file, const char* key, int lo, int hi) {
    const std::string text = ReadIni(file, SoundKeeper::kSection, key, "");
    if (text.empty()) return -1;
    const int value = ProgramSettings::ToNumber(text);
    // A 0 from ToNumber counts as a stored zero only when the text holds nothing but '0'
    // characters: "00" reads as 0, "x" as -1.
    if (value == 0 && text.find_first_not_of("0") != std::string::npos) return -1;
    return value >= lo && value <= hi ? value : -1;
}

}  // namespace

void SoundKeeper::Restore() {
    if (!m_player) return;
    const std::string& file = m_file;
    m_volume = StoredNumber(file, "Volume", 0, 100);
    m_muted = StoredNumber(file, "Muted", 0, 1);
    if (m_volume >= 0) m_player->SetVolume(m_volume);
    if (m_muted >= 0) {
        m_form.transport.SetMuteButton(m_muted == 1);
        // The player's mute takes -1 for on and 0 for off, as the transport bar sets it.
        m_player->SetMute(m_muted == 1 ? -1 : 0);
    }
}

void SoundKeeper::Store() {
    if (!m_player) return;
    const int volume = m_player->Volume();
    const int muted = m_form.transport.Muted() ? 1 : 0;
    const std::string& file = m_file;
    // The cache follows only a successful write, so a failed write is tried again on the next
    // Store.
    if (volume != m_volume && WriteIni(file, kSection, "Volume", std::to_string(volume))) {
        m_volume = volume;
    }
    if (muted != m_muted && WriteIni(file, kSection, "Muted", std::to_string(muted))) {
        m_muted = muted;
    }
}

}  // namespace tevano
